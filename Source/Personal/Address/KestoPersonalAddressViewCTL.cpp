/*
 * Shows one delivery address as a form of five rows, to be viewed, added, edited, made the default
 * or deleted. setParameters picks the mode before the view loads, and viewDidLoad then builds
 * rows, text, footer, bottom bar and region picker from it. A region passes through three places:
 * working_ follows the wheels, confirmed_ holds what a save sends, and record_ keeps the ids on
 * which the picker reopens. Saving, setting the default and deleting share requestUnderWay_, so
 * one runs at a time, and each ends in finish or requestFailed, which clear it.
 */
#include "Source/Personal/Address/KestoPersonalAddressViewCTL.h"

#include <algorithm>

#include "Source/Personal/Address/KestoAddressListModel.h"
#include "Source/Personal/Login/KestoAccountForm.h"
#include "Source/Personal/PerSet/KestoPersonalBars.h"
#include "framework/Core/QKURLCache.h"
#include "framework/Network/QKNetworkApiAdapter.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Common/Forward/QKForwardSegue.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "framework/QKUI/Table/QKTableViewCell.h"
#include "framework/QKUI/Table/QKTableViewDataSource.h"
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoNetworkNotReachableTipView.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "platform/device/Screen.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Toolbar.h"

using namespace platform;

namespace {

constexpr double rowHeight = 46;
constexpr double pickerHeight = 216;
// Used for the bottom bar, the picker's toolbar and the footer buttons, and taken off the table's
// height, so a change here moves all of them.
constexpr double barHeight = 44;

// One prebuilt row of the form: its title and field stay with the screen.
class KestoPersonalAddressRow : public Object {
public:
    std::shared_ptr<Label> title;
    std::shared_ptr<TextField> field;
    std::shared_ptr<ImageView> arrow;
};

// Has no content of its own: setObject puts the row's title, field and arrow into it. The text
// therefore stays with the screen's rows whatever happens to a cell.
class KestoPersonalAddressCell : public QKTableViewCell {
public:
    explicit KestoPersonalAddressCell(MakeKey key, TableViewCellStyle style = TableViewCellStyle::Default,
        std::string reuseIdentifier = "KestoPeronsonalAddressCellIdetifer")
        : QKTableViewCell(key, style, std::move(reuseIdentifier))
    {
        setSelectionStyle(TableViewCellSelectionStyle::None);
    }
    static double tableView(TableView&, const std::shared_ptr<Object>&) { return rowHeight; }
    static std::optional<std::string> qkIdentifier() { return std::nullopt; }
    void setObject(std::shared_ptr<Object> object) override
    {
        QKTableViewCell::setObject(object);
        auto row = std::dynamic_pointer_cast<KestoPersonalAddressRow>(object);
        // Any other kind of object leaves the cell without content. The arrow is null on every row
        // but the region row of an editable form, hence the check before each view is added.
        if (!row) return;
        for (const auto& view : {std::static_pointer_cast<View>(row->title), std::static_pointer_cast<View>(row->field),
                 std::static_pointer_cast<View>(row->arrow)})
            if (view) contentView()->addSubview(view);
    }
};

// Every row a new cell: the fields live in the rows, not in reused cells.
class KestoPersonalAddressDataSource : public QKTableViewDataSource {
public:
    using QKTableViewDataSource::QKTableViewDataSource;
    QKCellClass cellClassForObject(TableView&, const std::shared_ptr<Object>&) override
    {
        auto cls = QKCellClass::of<KestoPersonalAddressCell>("KestoPersonalAddressCell");
        cls.qkIdentifier = [] { return std::optional<std::string>(); };
        return cls;
    }
};

std::string trimmed(const std::string& text)
{
    return trimWhitespaceAndNewlines(text);
}

// Builds a button in one of two looks. A filled one is red with a white title and ignores
// titleColour; a plain one is grey, takes titleColour and aligns its title left, where the spaces
// at the start of the title serve as the indent.
std::shared_ptr<Button> footerButton(const std::string& title, double x, double y, double width, bool filled,
    unsigned titleColour)
{
    auto button = Button::make(Rect {x, y, width, barHeight});
    button->setTitle(title, ControlStateNormal);
    button->titleLabel()->setFont(Font::systemFont(14));
    button->layer()->setBorderWidth(0.3);
    button->layer()->setBorderColor(Color::fromRGB(0xD1D1D1));
    if (filled) {
        button->setBackgroundColor(Color::fromRGB(0xE63955));
        button->setTitleColor(Color::white(), ControlStateNormal);
    } else {
        button->setBackgroundColor(Color::fromRGB(0xF6F6F6));
        button->setTitleColor(Color::fromRGB(titleColour), ControlStateNormal);
        button->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Left);
    }
    return button;
}

} // namespace

// Makes the screen reachable in two ways: through the storyboard factory by name and identifier,
// and through the forward controller by class name. It has to run before anything asks for the
// screen by either.
void KestoPersonalAddressViewCTL::registerClass()
{
    Storyboard::registerFactory(storyboardName, identifier, [] { return makeShared<KestoPersonalAddressViewCTL>(); });
    KestoForwardController::registerPageClass(QKViewControllerClass::of<KestoPersonalAddressViewCTL>(className));
}

KestoPersonalAddressViewCTL::KestoPersonalAddressViewCTL(MakeKey key)
    : KestoTableVCL(key)
{
}

// Returns the text for the first rule that fails, or nullopt when the form may be sent. All the
// checks for missing values come before the length checks, so with a one-character receiver and no
// mobile number the user is told about the mobile number first.
std::optional<std::string> KestoPersonalAddressViewCTL::checkForm(const std::string& receiver,
    const std::string& mobile, const std::string& postCode, const KestoAddressRegion& region,
    bool countyColumnHasEntries, const std::string& street)
{
    if (receiver.empty()) return "收货人不能为空";
    if (mobile.empty()) return "手机号码不能为空";
    if (postCode.empty()) return "邮政编码不能为空";
    if (region.provinceId.empty() || region.cityId.empty()) return "所在地区不能为空";
    // A missing county is an error only if the picker's last column offered a real one; some
    // cities have none to choose.
    if (region.countyId.empty() && countyColumnHasEntries) return "所在地区不能为空";
    if (street.empty()) return "街道地址不能为空";
    // Lengths are in UTF-16 units, not bytes: two Chinese characters count as 2 and pass, though
    // they take six bytes in UTF-8. A character outside the basic plane counts as 2 by itself.
    const std::size_t length = utf16Length(receiver);
    if (length < 2 || length > 16) return "收货人长度2-16字符";
    if (utf16Length(mobile) != 11) return "请填写11位有效手机号";
    if (utf16Length(postCode) != 6) return "填写6位有效邮政编码";
    return std::nullopt;
}

// Has to run before the view loads, because the rows, the footer and the editable state are all
// built from what is set here.
void KestoPersonalAddressViewCTL::setParameters(const Value& params)
{
    KestoTableVCL::setParameters(params);
    auto given = params["addressVo"].objectAs<KestoAddressListVo>();
    if (given) record_ = given;
    // The styles are 0 for a stored address, 1 for the stored default, 2 for a new address and 3
    // for editing a stored one. A missing addressVo decides first, so a request for style 3
    // without a record becomes style 2.
    if (!given) {
        addressStyle_ = 2;
    } else if (params["addressStyle"].intValue() == 3) {
        addressStyle_ = 3;
    } else {
        addressStyle_ = given->isDefault == 1 ? 1 : 0;
    }
    // Styles 2 and 3 are always editable; 0 and 1 only when the caller passes edit.
    editable_ = addressStyle_ >= 2 || params["edit"].boolValue();
    needLog_ = params["needLog"].boolValue();
    returnScreen_ = params["addressListVCL"].objectAs<ViewController>();
    detailModel_ = std::make_shared<KestoAddressDetailModel>();
}

// Finds a field by its tag and gives null if there is none, as is the case before buildRows has
// run, so callers test the result.
std::shared_ptr<TextField> KestoPersonalAddressViewCTL::field(int tag) const
{
    for (const auto& f : fields_)
        if (f->tag() == tag) return f;
    return nullptr;
}

void KestoPersonalAddressViewCTL::viewDidLoad()
{
    // Covers a screen that is loaded without setParameters; the service calls below need the
    // model.
    if (!detailModel_) detailModel_ = std::make_shared<KestoAddressDetailModel>();
    const double top = 20;
    view()->setBackgroundColor(Color::fromRGB(0xE63955));
    view()->setClipsToBounds(true);
    const Rect bounds = view()->bounds();
    // The table lies between a 20 point strip at the top and the bottom bar. In a view 568 high it
    // gets 568 - 20 - 44 = 504.
    auto table = TableView::make(Rect {0, top, bounds.size.width, bounds.size.height - top - barHeight});
    table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    table->setBackgroundColor(Color::white());
    table->setDelegate(weakAs<TableViewDelegate>());
    view()->addSubview(table);
    // The table is handed over before the base viewDidLoad runs, so the base finds it in place.
    setTableView(table);
    KestoTableVCL::viewDidLoad();
    // After the base, which turns every list's separators off.
    table->setSeparatorStyle(TableViewCellSeparatorStyle::SingleLine);
    table->setSeparatorColor(Color::fromRGB(0xD3D3D3));
    // The order matters: fillForm looks the fields up by tag and would write nothing if the rows
    // were not there yet.
    buildRows();
    fillForm();
    buildFooter();

    // The bar at the bottom edge: back on the left, the action on the right.
    if (auto bar = KestoBottomNavigator(*this, std::nullopt)) {
        auto action = Button::make(Rect {bar->bounds().size.width - 108, 0, 108, barHeight});
        action->setBackgroundImage(
            KestoUtil::imageWithColor(Color::fromRGB(0xE63955), Rect {0, 0, 1, 1}), ControlStateNormal);
        action->setTitleColor(Color::white(), ControlStateNormal);
        action->titleLabel()->setFont(Font::systemFont(14));
        // The screen holds the button and the button holds the handler, so a strong reference in
        // the handler would keep the screen alive for good. The other callbacks take a weak one
        // for the same reason, or because a reply may arrive after the screen has gone.
        auto weakSelf = weakAs<KestoPersonalAddressViewCTL>();
        action->addTarget(
            [weakSelf](Control&) {
                if (auto self = weakSelf.lock()) self->editOrSave();
            },
            ControlEventTouchUpInside, this);
        bar->addSubview(action);
        actionButton_ = action;
        view()->bringSubviewToFront(bar.get());
    }

    // The picker and its bar, put on screen when the region row is tapped.
    picker_ = PickerView::make(Rect {0, bounds.size.height - pickerHeight, bounds.size.width, pickerHeight});
    picker_->setTag(pickerTag);
    picker_->setBackgroundColor(Color::white());
    picker_->setDataSource(weakAs<PickerViewDataSource>());
    picker_->setDelegate(weakAs<PickerViewDelegate>());
    auto weakSelf = weakAs<KestoPersonalAddressViewCTL>();
    auto toolbar = Toolbar::make(Rect {0, bounds.size.height - pickerHeight - barHeight, bounds.size.width, barHeight});
    toolbar->setBackgroundColor(Color::fromRGB(0xF7F7F7));
    auto cancel = BarButtonItem::make(std::string("取消"), [weakSelf] {
        if (auto self = weakSelf.lock()) self->cancelRegion();
    });
    auto done = BarButtonItem::make(std::string("确定"), [weakSelf] {
        if (auto self = weakSelf.lock()) self->confirmRegion();
    });
    cancel->style = done->style = BarButtonItemStyle::Done;
    toolbar->setItems({cancel, BarButtonItem::makeWithSystemItem(BarButtonSystemItem::FlexibleSpace), done});
    pickerBar_ = toolbar;
    detailModel_->addressManageService()->getCitiesList([weakSelf](const Value& reply) {
        auto self = weakSelf.lock();
        if (!self) return;
        // The whole tree arrives as one flat list linked by parentId. It is kept complete for
        // buildCities and buildCounties to filter, while entries whose parent is "1" also form the
        // province column. A reply without items leaves both lists empty, and the region row then
        // opens nothing.
        self->addressCityList_.clear();
        self->provinceList_.clear();
        if (const Array* items = reply["items"].array())
            for (const Value& each : *items)
                if (auto region = each.objectAs<KestoAddressCityVo>()) {
                    self->addressCityList_.push_back(region);
                    if (region->parentId == "1") self->provinceList_.push_back(region);
                }
        self->lookUpDefaultRows();
    });
    // Runs after the bar's button has been made, since it also sets that button's title and hides
    // or shows it.
    applyEditability();
    table->reloadData();
}

// Makes the rows in the order of the specs, which is their order on screen. The tag is what ties a
// field to its meaning for the rest of the class, so reordering the specs is harmless but changing
// a tag is not.
void KestoPersonalAddressViewCTL::buildRows()
{
    const double width = view()->bounds().size.width;
    struct RowSpec {
        const char* title;
        int tag;
        KeyboardType keyboard;
    } specs[] = {{"收货人姓名", receiverTag, KeyboardType::Default}, {"手机号码", mobileTag, KeyboardType::NumberPad},
        {"邮政编码", postCodeTag, KeyboardType::NumberPad}, {"所在地区", regionTag, KeyboardType::Default},
        {"街道地址", streetTag, KeyboardType::Default}};
    auto weakSelf = weakAs<KestoPersonalAddressViewCTL>();
    for (const auto& spec : specs) {
        auto row = std::make_shared<KestoPersonalAddressRow>();
        row->title = Label::make(Rect {12, 15, 74, 15});
        row->title->setText(std::string(spec.title));
        row->title->setFont(Font::systemFont(14));
        row->title->setTextColor(Color::fromRGB(0x666666));
        // The field leaves 30 points free on the right. In a view 320 wide it runs from 90 to 290,
        // and the region row's arrow starts at 290.
        row->field = TextField::make(Rect {90, 12, width - 120, 22});
        row->field->setTag(spec.tag);
        row->field->setFont(Font::systemFont(14));
        row->field->setTextColor(Color::fromRGB(0x333333));
        row->field->setBorderStyle(TextBorderStyle::None);
        row->field->setKeyboardType(spec.keyboard);
        row->field->setReturnKeyType(ReturnKeyType::Done);
        row->field->setClearButtonMode(TextFieldViewMode::WhileEditing);
        row->field->setEnablesReturnKeyAutomatically(true);
        row->field->setDelegate(weakAs<TextFieldDelegate>());
        row->field->setInputAccessoryView(KestoHideKeyboardToolbar([weakSelf] {
            if (auto self = weakSelf.lock()) self->hideKeyboard();
        }));
        // The arrow marks a row that can be opened, so a form that is only viewed does not get
        // one.
        if (spec.tag == regionTag && editable_) {
            row->arrow = ImageView::make(Rect {width - 30, 18, 6, 12});
            row->arrow->setImage(QKImage("bundle://personal_home_icon_right_arrow.png"));
        }
        fields_.push_back(row->field);
        rows_.push_back(row);
    }
    setDataSource(std::make_shared<KestoPersonalAddressDataSource>(rows_));
}

// Copies record_ into the fields and into confirmed_. It runs at load and again after each reload
// of the record, replacing whatever the fields held.
void KestoPersonalAddressViewCTL::fillForm()
{
    if (auto f = field(receiverTag)) f->setText(record_->receiverName);
    if (auto f = field(mobileTag)) f->setText(record_->mobile);
    if (auto f = field(streetTag)) f->setText(record_->address);
    if (auto f = field(postCodeTag)) f->setText(record_->postCode);
    // Without a province name the region text is left as it was; a missing city or county name
    // simply adds nothing.
    if (record_->provinceName)
        if (auto f = field(regionTag))
            f->setText(record_->provinceName.value_or("") + record_->cityName.value_or("")
                + record_->countyName.value_or(""));
    // Only values that are present are taken over, so a record without a county id does not clear
    // the one already in confirmed_.
    const auto take = [](std::string& into, const std::optional<std::string>& value) {
        if (value) into = *value;
    };
    take(confirmed_.provinceId, record_->provinceId);
    take(confirmed_.provinceName, record_->provinceName);
    take(confirmed_.cityId, record_->cityId);
    take(confirmed_.cityName, record_->cityName);
    take(confirmed_.countyId, record_->countyId);
    take(confirmed_.countyName, record_->countyName);
}

void KestoPersonalAddressViewCTL::buildFooter()
{
    auto table = tableView();
    // Called at load and at every appearance; once a footer is there the later calls do nothing,
    // so the buttons and their handlers are not added twice.
    if (!table || table->tableFooterView()) return;
    const double width = view()->bounds().size.width;
    // Extra space above the buttons on screens taller than 480 points; shorter ones get none.
    const double b = screenBounds().size.height > 480 ? 65 : 0;
    auto weakSelf = weakAs<KestoPersonalAddressViewCTL>();
    const auto onTap = [&](const std::shared_ptr<Button>& button, void (KestoPersonalAddressViewCTL::*step)()) {
        button->addTarget(
            [weakSelf, step](Control&) {
                if (auto self = weakSelf.lock()) ((*self).*step)();
            },
            ControlEventTouchUpInside, this);
    };
    std::shared_ptr<View> footer;
    if (addressStyle_ == 1) {
        footer = View::make(Rect {0, 0, width, 200});
        // Five points wider than the view on either side, so the left and right borders fall
        // outside it and only the lines above and below show.
        auto remove = footerButton("     删除收货地址", -5, b + 14, width + 10, false, 0xE63955);
        onTap(remove, &KestoPersonalAddressViewCTL::confirmDelete);
        footer->addSubview(remove);
    } else if (addressStyle_ == 0) {
        footer = View::make(Rect {-5, 0, width + 10, b + 200});
        auto makeDefaultButton = footerButton("     设为默认收货地址", 0, b + 14, width + 10, false, 0x444444);
        onTap(makeDefaultButton, &KestoPersonalAddressViewCTL::makeDefault);
        footer->addSubview(makeDefaultButton);
        // On a tall screen this starts at 65 + 78 + 10 = 153, below the default button that covers
        // 79 to 123. On a short one the two start at 78 and 14.
        auto remove = footerButton("     删除收货地址", 0, b + 78 + (b > 0 ? 10 : 0), width + 10, false, 0xE63955);
        onTap(remove, &KestoPersonalAddressViewCTL::confirmDelete);
        footer->addSubview(remove);
    } else {
        footer = View::make(Rect {0, 0, width, 200});
        auto saveButton = footerButton("保  存", (width - 300) / 2, 65, 300, true, 0xFFFFFF);
        // footerButton gives the bar's height of 44; this button is 40 high. In a view 320 wide it
        // starts at (320 - 300) / 2 = 10.
        saveButton->setFrame(Rect {(width - 300) / 2, 65, 300, 40});
        onTap(saveButton, &KestoPersonalAddressViewCTL::editOrSave);
        footer->addSubview(saveButton);
    }
    footer->setBackgroundColor(Color::white());
    table->setTableFooterView(footer);
}

// Reads the buttons back from the footer in the order they were added, so for style 0 the default
// button comes before delete. Without a table or a footer the result is empty.
std::vector<std::shared_ptr<Button>> KestoPersonalAddressViewCTL::footerButtons() const
{
    std::vector<std::shared_ptr<Button>> found;
    auto table = tableView();
    if (auto footer = table ? table->tableFooterView() : nullptr)
        for (const auto& each : footer->subviews())
            if (auto button = std::dynamic_pointer_cast<Button>(each)) found.push_back(button);
    return found;
}

void KestoPersonalAddressViewCTL::applyEditability()
{
    for (const auto& f : fields_) f->setEnabled(editable_);
    if (actionButton_) {
        // The bar's button only leads from viewing to editing, so it is hidden while the form can
        // be edited; in styles 2 and 3 the footer's button saves.
        actionButton_->setHidden(editable_);
        actionButton_->setTitle(std::string("修改"), ControlStateNormal);
    }
    // Opens an editable form with the cursor in the first row.
    if (editable_)
        if (auto f = field(receiverTag)) f->becomeFirstResponder();
}

void KestoPersonalAddressViewCTL::viewWillAppear(bool animated)
{
    KestoTableVCL::viewWillAppear(animated);
    buildFooter();
    // Styles 0 and 1 show stored data, which the edit screen opened from here may have changed, so
    // it is fetched again at each appearance. Styles 2 and 3 are left alone, as fillForm would
    // overwrite what the user has typed.
    if (addressStyle_ <= 1) reloadRecord();
}

// Fetches the record by id and swaps it in whole. Without an id there is nothing to ask for, and a
// reply without a usable record leaves the form as it stands.
void KestoPersonalAddressViewCTL::reloadRecord()
{
    if (!record_->idStr || !detailModel_) return;
    auto weakSelf = weakAs<KestoPersonalAddressViewCTL>();
    detailModel_->addressManageService()->getAddressDetail(
        makeDictionary({{"id", Value(*record_->idStr)}}),
        [weakSelf](const Value& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            auto vo = reply["items"].objectAs<KestoAddressListVo>();
            if (!vo) return;
            // An id of "0" is the reply for an address that no longer exists. The tip stays for
            // two seconds before the screen is popped, and the user may leave in that time, so
            // both the screen and its navigation controller are looked up again then.
            if (vo->idStr == "0") {
                showTextTip(*self, std::string("地址不存在或已删除"));
                RunLoop::main().postDelayed(2.0, [weakSelf] {
                    if (auto later = weakSelf.lock())
                        if (auto navigation = later->navigationController()) navigation->popViewControllerAnimated(true);
                });
                return;
            }
            self->record_ = vo;
            self->fillForm();
        },
        [weakSelf](const QKErrorDescriptionPtr& error) {
            if (auto self = weakSelf.lock()) self->dealError(error);
        });
}

// Puts the table back at 20, the top it has in viewDidLoad, undoing any shift made for the
// keyboard or the picker.
void KestoPersonalAddressViewCTL::hideKeyboard()
{
    setTableTop(20);
    for (const auto& f : fields_) f->resignFirstResponder();
}

// Moves the table without changing its size; a negative y slides the upper rows out of view to
// bring lower ones above the keyboard.
void KestoPersonalAddressViewCTL::setTableTop(double y)
{
    if (auto table = tableView()) {
        Rect frame = table->frame();
        frame.origin.y = y;
        table->setFrame(frame);
    }
}

void KestoPersonalAddressViewCTL::editOrSave()
{
    // A second tap while a request is out, or while the screen's model is loading, does nothing;
    // otherwise the same address could be sent twice.
    if (requestUnderWay_) return;
    if (auto m = model(); m && m->loading()) return;
    hideKeyboard();
    if (!editable_) {
        // A form that is only viewed does not turn editable in place. It opens this kind of screen
        // again with style 3 and passes on the screen to return to, so that a successful save can
        // go straight back there.
        KestoForwardSegue::ForwardTo(
            Value::dictionary({{QKVForwardSegueIdentifierKey, Value("KestoAddress@KestoAddressDetailCTL")},
                {"addressVo", Value(record_)}, {"addressStyle", Value(3)},
                {"addressListVCL", Value(returnScreen_.lock())}}),
            sharedAs<ViewController>());
        return;
    }
    save();
}

void KestoPersonalAddressViewCTL::showTipAlert(const std::string& text)
{
    // Held in tips_ because the click handler accepts only that alert. A newer alert takes the
    // place of the older one, whose clicks are then ignored.
    tips_ = EFAlertView::make(std::string("提示"), text, weakAs<EFAlertViewDelegate>(), 0, {"确认"});
    tips_->setTag(tipAlertTag);
    tips_->show();
}

// Checks the trimmed texts together with the confirmed region and sends them, as a new address in
// style 2 and as an edit otherwise. A failed check shows its text and sends nothing.
void KestoPersonalAddressViewCTL::save()
{
    const auto text = [&](int tag) {
        auto f = field(tag);
        return f ? trimmed(f->text()) : std::string();
    };
    const std::string receiver = text(receiverTag);
    const std::string street = text(streetTag);
    const std::string mobile = text(mobileTag);
    const std::string postCode = text(postCodeTag);
    // The blank entry "-1" does not count as a county. The column is also empty until the picker
    // has been opened, so a stored address without a county can be saved again without touching
    // the region.
    const bool countyColumnHasEntries
        = std::any_of(areaList_.begin(), areaList_.end(), [](const auto& e) { return e->cityId != "-1"; });
    if (auto failed = checkForm(receiver, mobile, postCode, confirmed_, countyColumnHasEntries, street)) {
        showTipAlert(*failed);
        return;
    }
    // The region comes from confirmed_ and not from the text in the row, so a wheel position that
    // was never confirmed is not sent. A new address has no id yet and sends an empty one.
    auto params = makeDictionary({{"receiver_name", Value(receiver)}, {"province_id", Value(confirmed_.provinceId)},
        {"province_name", Value(confirmed_.provinceName)}, {"city_id", Value(confirmed_.cityId)},
        {"city_name", Value(confirmed_.cityName)}, {"county_id", Value(confirmed_.countyId)},
        {"county_name", Value(confirmed_.countyName)}, {"address", Value(street)}, {"mobile", Value(mobile)},
        {"post_code", Value(postCode)}, {"Id", Value(record_->idStr.value_or(""))},
        {"isDefault", Value(record_->isDefault)}});
    auto weakSelf = weakAs<KestoPersonalAddressViewCTL>();
    // Fixed now and captured by value, so the reply is handled by the kind of request that was
    // sent.
    const bool adding = addressStyle_ == 2;
    auto done = [weakSelf, adding](const Value& reply) {
        auto self = weakSelf.lock();
        if (!self) return;
        if (!adding) {
            hidePopupLoadingView(*self);
            showPageLoading(*self, false);
        }
        self->postTip(adding ? 2268 : 2272);
        self->finish(reply);
    };
    auto failed = [weakSelf](const QKErrorDescriptionPtr& error) {
        if (auto self = weakSelf.lock()) self->requestFailed(error);
    };
    // Set before the call goes out, and cleared in finish or requestFailed; a path that ended in
    // neither would leave the save, default and delete buttons dead.
    requestUnderWay_ = true;
    const auto& service = detailModel_->addressManageService();
    if (adding) {
        if (needLog_) KestoUGCSingleton::sharedInstance().paramsLog(Event_Save_Address, Value());
        service->addAddress(params, done, failed);
    } else {
        service->editAddress(params, done, failed);
    }
    showPopupLoadingView(*this, std::string("正在保存"), true);
}

// Asks the server to make this address the default. Despite its name getDefaultAddress is given
// this record's id, and its reply is handled like that of a save.
void KestoPersonalAddressViewCTL::makeDefault()
{
    if (requestUnderWay_ || !record_->idStr) return;
    requestUnderWay_ = true;
    showPopupLoadingView(*this, std::string("设置默认地址"), true);
    auto weakSelf = weakAs<KestoPersonalAddressViewCTL>();
    detailModel_->addressManageService()->getDefaultAddress(
        makeDictionary({{"id", Value(*record_->idStr)}}),
        [weakSelf](const Value& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->postTip(2271);
            self->finish(reply);
        },
        [weakSelf](const QKErrorDescriptionPtr& error) {
            if (auto self = weakSelf.lock()) self->requestFailed(error);
        });
}

// Only asks; the request is sent from the alert's click handler. The order of the titles matters,
// because the handler takes index 0 as the go-ahead.
void KestoPersonalAddressViewCTL::confirmDelete()
{
    if (requestUnderWay_) return;
    tips_ = EFAlertView::make(
        std::nullopt, std::string("确定要删除该地址吗？删除后将不可恢复"), weakAs<EFAlertViewDelegate>(), 0, {"确定", "取消"});
    tips_->setTag(deleteAlertTag);
    tips_->show();
}

void KestoPersonalAddressViewCTL::deleteAddress()
{
    // Checked again although confirmDelete has done so, because another request may have started
    // while the alert was open. A record without an id has nothing to delete on the server.
    if (requestUnderWay_ || !record_->idStr) return;
    requestUnderWay_ = true;
    showPopupLoadingView(*this, std::string("删除当前地址"), true);
    auto weakSelf = weakAs<KestoPersonalAddressViewCTL>();
    detailModel_->addressManageService()->getDeleteAddress(
        makeDictionary({{"id", Value(*record_->idStr)}}),
        [weakSelf](const Value& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->postTip(2270);
            self->finish(reply);
        },
        [weakSelf](const QKErrorDescriptionPtr& error) {
            if (auto self = weakSelf.lock()) self->requestFailed(error);
        });
}

void KestoPersonalAddressViewCTL::EFAlertViewClickedButtonAtIndex(EFAlertView& alert, int index)
{
    // Ignores clicks from an alert that has since been replaced.
    if (&alert != tips_.get()) return;
    if (alert.tag() == deleteAlertTag && index == 0) deleteAddress();
    // Comes last, because alert refers to the object held by tips_ and its tag is still read
    // above.
    tips_.reset();
}

void KestoPersonalAddressViewCTL::postTip(int code)
{
    // Tells listeners which tip to show by number: 2268 after adding, 2270 after deleting, 2271
    // after setting the default and 2272 after an edit.
    NotificationCenter::defaultCenter().postNotificationName(
        KestoPersonalAddressViewCTLWillListTipNotification, std::make_shared<KestoAddressTipNumber>(code));
}

// The common end of a save, a default change and a delete that got a reply. It frees the buttons
// and removes the loaders first, so the screen can be used again even when it stays open.
void KestoPersonalAddressViewCTL::finish(const Value& reply)
{
    requestUnderWay_ = false;
    hidePopupLoadingView(*this);
    showPageLoading(*this, false);
    const Value ret = reply["ret"];
    // Only a ret that is present and 0 closes the screen. With {"ret": 9}, or with no ret at all,
    // the form stays and the callback below is not called.
    if (ret.isNilOrNull() || ret.intValue() != 0) return;
    // Runs before the pop, so the caller knows of the change by the time its screen comes back.
    if (addAddressallBack_) addAddressallBack_(Value());
    auto navigation = navigationController();
    if (!navigation) return;
    // Goes back to the given screen if it still exists, skipping a viewing screen in between;
    // otherwise it goes back one step.
    if (auto back = returnScreen_.lock()) {
        navigation->popToViewController(back.get(), true);
        return;
    }
    navigation->popViewControllerAnimated(true);
}

// A failed save, default or delete: the buttons work again. A failed reload of the record
// leaves a request still out guarded.
void KestoPersonalAddressViewCTL::requestFailed(const QKErrorDescriptionPtr& error)
{
    requestUnderWay_ = false;
    dealError(error);
}

// Clears the loaders, stores the error and picks a message. It leaves requestUnderWay_ alone, so a
// failed reload can use it while a save is out.
void KestoPersonalAddressViewCTL::dealError(const QKErrorDescriptionPtr& error)
{
    if (QKNetworkApiAdapter::sharedInstance().networkStatus() == 0)
        KestoNetworkNotReachableTipView::initWithTitle("当前处于无网络连接，请检查设置", {}, 3, 1, true)->show();
    showPageLoading(*this, false);
    hidePopupLoadingView(*this);
    resetLoadState();
    setNetErrorDescription(error);
    // The ranges are tested from the top. 10001 and above shows the message carried by the error,
    // 503 and 404 the repair notice, 401 opens the login page, and the rest, such as 400 or a
    // missing error, which counts as 0, the network notice. The first branch may use error
    // unchecked, since a null one never reaches it.
    const int code = error ? error->errorCode() : 0;
    if (code >= 10001) {
        showTextTip(*this, error->errorMessage());
    } else if (code >= 500 || code == 404) {
        showTipAlert("工程师们正在抢修，请稍后再试");
    } else if (code == 401) {
        KestoForwardSingleton::sharedInstance().forward().openLoginPage(Value());
    } else {
        showTipAlert("网络不稳定，请检查网络配置");
    }
}

// The region picker.

std::shared_ptr<KestoAddressCityVo> KestoPersonalAddressViewCTL::blankEntry() const
{
    // Stands in for a column that has nothing to offer, so the city and county wheels always have
    // a row 0. For a city without counties, confirming gives the county id "-1" and the name " ".
    auto blank = std::make_shared<KestoAddressCityVo>("-1", " ");
    blank->parentId = "-1";
    blank->pinyin = "";
    return blank;
}

// Maps a wheel to its list: 0 is the province, 1 the city and anything else the county. The result
// refers to the live list and changes when that column is rebuilt.
const std::vector<std::shared_ptr<KestoAddressCityVo>>& KestoPersonalAddressViewCTL::column(int component) const
{
    return component == 0 ? provinceList_ : component == 1 ? cityList_ : areaList_;
}

int KestoPersonalAddressViewCTL::pickerViewNumberOfRowsInComponent(PickerView&, int component)
{
    return static_cast<int>(column(component).size());
}

std::optional<std::string> KestoPersonalAddressViewCTL::pickerViewTitleForRow(PickerView&, int row, int component)
{
    const auto& list = column(component);
    // A row outside the list gets no title, which covers a wheel asking for a row of a column that
    // has just become shorter.
    if (row < 0 || row >= static_cast<int>(list.size())) return std::nullopt;
    return list[row]->name;
}

void KestoPersonalAddressViewCTL::lookUpDefaultRows()
{
    // While the user is turning the wheels, a city list that arrives late must not move the
    // starting rows back to the record's region.
    if (phase_ == Phase::browsing) return;
    const auto rowOf = [](const std::vector<std::shared_ptr<KestoAddressCityVo>>& list,
                           const std::optional<std::string>& id, int& row) {
        // No id, or an id that is not in the list, leaves the row as it was. That row may then
        // belong to an older list, so openRegionPicker checks its range before use.
        if (!id) return;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i]->cityId == id) {
                row = static_cast<int>(i);
                return;
            }
    };
    rowOf(provinceList_, record_->provinceId, defaultRows_[0]);
    rowOf(cityList_, record_->cityId, defaultRows_[1]);
    rowOf(areaList_, record_->countyId, defaultRows_[2]);
}

// Rebuilds the second column from working_.provinceId, which has to be set first. The county
// column is not touched, so callers choose a city next and then call buildCounties.
void KestoPersonalAddressViewCTL::buildCities()
{
    cityList_.clear();
    for (const auto& e : addressCityList_)
        if (e->parentId == working_.provinceId) cityList_.push_back(e);
    if (cityList_.empty()) cityList_.push_back(blankEntry());
    if (picker_) picker_->reloadComponent(1);
}

void KestoPersonalAddressViewCTL::buildCounties()
{
    areaList_.clear();
    for (const auto& e : addressCityList_)
        if (e->parentId == working_.cityId) areaList_.push_back(e);
    if (areaList_.empty()) areaList_.push_back(blankEntry());
    if (picker_) picker_->reloadComponent(2);
}

// Opens the wheels on the record's region. Each column depends on the choice in the one before it,
// so the steps go province, cities, city, counties, county, with a fresh lookup after each
// rebuild.
void KestoPersonalAddressViewCTL::openRegionPicker()
{
    if (!editable_) return;
    if (phase_ == Phase::closed) closePicker();
    for (const auto& f : fields_) f->resignFirstResponder();
    // Until the city list has arrived there is nothing to show, and the tap has no further effect.
    if (provinceList_.empty()) return;
    // Leaves the browsing phase in case the picker is already open; lookUpDefaultRows would
    // otherwise return at once.
    phase_ = Phase::opening;
    // Brings a row that does not fit back to 0 and stores it: row 7 in a new list of three becomes
    // 0. The list must not be empty, which the check above ensures for provinces and the blank
    // entry for the other two.
    const auto entry = [](const std::vector<std::shared_ptr<KestoAddressCityVo>>& list, int& row) {
        if (row < 0 || row >= static_cast<int>(list.size())) row = 0;
        return list[row];
    };
    lookUpDefaultRows();
    auto province = entry(provinceList_, defaultRows_[0]);
    working_.provinceId = province->cityId.value_or("");
    working_.provinceName = province->name.value_or("");
    buildCities();
    lookUpDefaultRows();
    auto city = entry(cityList_, defaultRows_[1]);
    working_.cityId = city->cityId.value_or("");
    working_.cityName = city->name.value_or("");
    buildCounties();
    lookUpDefaultRows();
    auto county = entry(areaList_, defaultRows_[2]);
    working_.countyId = county->cityId.value_or("");
    working_.countyName = county->name.value_or("");
    if (!picker_->superview()) {
        // At the view's foot as it is now: the view may have grown since it was loaded.
        const Rect bounds = view()->bounds();
        picker_->setFrame(Rect {0, bounds.size.height - pickerHeight, bounds.size.width, pickerHeight});
        pickerBar_->setFrame(
            Rect {0, bounds.size.height - pickerHeight - barHeight, bounds.size.width, barHeight});
        view()->addSubview(pickerBar_);
        view()->addSubview(picker_);
    }
    // The wheels are set to the rows that working_ was filled from, so what is shown and what is
    // held agree before the user starts.
    for (int c = 0; c < 3; ++c) picker_->selectRow(defaultRows_[c], c, false);
    phase_ = Phase::browsing;
    // In a low view the table slides up so that the region row stays visible above the wheels.
    if (view()->bounds().size.height < 500) setTableTop(-60);
}

// Stores the new choice and resets every column to its right. Turning the province wheel to row 3
// loads that province's cities, takes its city 0, loads that city's counties and takes county 0.
void KestoPersonalAddressViewCTL::pickerViewDidSelectRow(PickerView&, int row, int component)
{
    const auto& list = column(component);
    if (row < 0 || row >= static_cast<int>(list.size())) return;
    const auto take = [](const std::shared_ptr<KestoAddressCityVo>& e, std::string& id, std::string& name) {
        id = e->cityId.value_or("");
        name = e->name.value_or("");
    };
    if (component == 0) {
        take(list[row], working_.provinceId, working_.provinceName);
        // The old starting rows belonged to the previous choice, so they go back to 0 instead of
        // pointing into lists that have changed.
        defaultRows_[0] = defaultRows_[1] = defaultRows_[2] = 0;
        picker_->selectRow(0, 1, false);
        picker_->selectRow(0, 2, false);
        // working_ must already hold the new province here, as the cities are filtered by it; the
        // counties below need the new city in the same way.
        buildCities();
        take(cityList_[0], working_.cityId, working_.cityName);
        buildCounties();
        take(areaList_[0], working_.countyId, working_.countyName);
    } else if (component == 1) {
        take(list[row], working_.cityId, working_.cityName);
        defaultRows_[0] = defaultRows_[1] = defaultRows_[2] = 0;
        picker_->selectRow(0, 2, false);
        buildCounties();
        take(areaList_[0], working_.countyId, working_.countyName);
    } else {
        take(list[row], working_.countyId, working_.countyName);
        defaultRows_[0] = defaultRows_[1] = defaultRows_[2] = 0;
    }
}

// Reads the three wheels themselves instead of working_, and only now does the choice become part
// of the form.
void KestoPersonalAddressViewCTL::confirmRegion()
{
    if (!picker_) return;
    std::shared_ptr<KestoAddressCityVo> chosen[3];
    for (int c = 0; c < 3; ++c) {
        const auto& list = column(c);
        const int row = picker_->selectedRowInComponent(c);
        // Nothing has been changed at this point, so an invalid row leaves the form as it was and
        // the picker open.
        if (row < 0 || row >= static_cast<int>(list.size())) return;
        chosen[c] = list[row];
    }
    confirmed_ = {chosen[0]->cityId.value_or(""), chosen[0]->name.value_or(""), chosen[1]->cityId.value_or(""),
        chosen[1]->name.value_or(""), chosen[2]->cityId.value_or(""), chosen[2]->name.value_or("")};
    // The ids go back into record_ because lookUpDefaultRows reads them there; the next opening
    // then starts on this region and not on the one that was loaded.
    record_->provinceId = confirmed_.provinceId;
    record_->cityId = confirmed_.cityId;
    record_->countyId = confirmed_.countyId;
    if (auto f = field(regionTag)) f->setText(confirmed_.provinceName + confirmed_.cityName + confirmed_.countyName);
    closePicker();
    hideKeyboard();
}

void KestoPersonalAddressViewCTL::cancelRegion()
{
    // confirmed_ and record_ are not touched, so the turns made since opening are dropped and the
    // row keeps its text.
    hideKeyboard();
    closePicker();
}

// Can be called when nothing is open. Setting the phase to closed also lets lookUpDefaultRows work
// again.
void KestoPersonalAddressViewCTL::closePicker()
{
    if (pickerBar_) pickerBar_->removeFromSuperview();
    if (picker_) picker_->removeFromSuperview();
    phase_ = Phase::closed;
}

bool KestoPersonalAddressViewCTL::textFieldShouldBeginEditing(TextField& f)
{
    // The region row is a text field only in looks: refusing to edit keeps the keyboard away, and
    // the tap opens the wheels instead.
    if (f.tag() == regionTag) {
        openRegionPicker();
        return false;
    }
    // The keyboard is about to take the picker's place, so the two are never up together.
    closePicker();
    if (view()->bounds().size.height < 500) {
        // In a view lower than 500 the table rises with the row being edited: 0 for the receiver,
        // -20 for the mobile number, -40 for the post code and -80 for the street at the bottom.
        const double top = f.tag() == receiverTag ? 0 : f.tag() == mobileTag ? -20 : f.tag() == postCodeTag ? -40 : -80;
        setTableTop(top);
    }
    return true;
}

bool KestoPersonalAddressViewCTL::textFieldShouldReturn(TextField&)
{
    hideKeyboard();
    return true;
}

bool KestoPersonalAddressViewCTL::textFieldShouldChangeCharactersInRange(
    TextField& f, Range range, std::string_view)
{
    // The limit concerns the street only and looks at where the edit starts: a change at position
    // 99 goes through, one at 100 is refused.
    return f.tag() != streetTag || range.location < 100;
}
