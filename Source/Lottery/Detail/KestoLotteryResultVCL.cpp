/*
 * Runs a lottery draw, lists the resulting code and prize time under the prize's header, and
 * trades a successful share for a second draw. The parameters fill the model with the header and
 * address, so they must arrive before the view loads and starts the first draw. Both draws go
 * through one model method that turns the service's reply into row items; the screen then rebuilds
 * its data source from those rows, and the item types choose the cells. The share cell reports its
 * tap to the screen through a weak delegate, and the screen opens the share sheet and asks for the
 * second draw. Service replies reach the model and the screen through weak pointers, so a late one
 * is dropped once they are gone.
 */
#include "Source/Lottery/Detail/KestoLotteryResultVCL.h"

#include "Source/Lottery/Detail/KestoLotteryDetailItems.h"
#include "Source/Lottery/Detail/KestoLotteryDetailModel.h"
#include "Source/Lottery/Detail/KestoLotteryDetailViews.h"
#include "Source/Lottery/Detail/KestoLotteryShare.h"
#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Components/Label/KestoDeleteLineLabel.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAddressListVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoJsonField.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoShareSocialBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoLotteryService.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Share/KestoShareContentManage.h"
#include "models/KestoCore/KestoCore/Share/KestoShareDealItem.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Format.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {

// A missing user, an unset id and an empty id all count as logged out.
bool loggedIn()
{
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    return user && user->userId && !user->userId->empty();
}

// Adds the label to the parent and also returns it. The cells keep the result in weak fields, so
// it is the parent's hold that keeps the label alive after the constructor ends.
std::shared_ptr<Label> addLabel(View& parent, const Rect& frame, double size, std::uint32_t rgb)
{
    auto label = Label::make(frame);
    label->setFont(Font::systemFont(size));
    label->setTextColor(Color::fromRGB(rgb));
    label->setBackgroundColor(Color::clear());
    parent.addSubview(label);
    return label;
}

// An unset text is measured as an empty one, so callers need no check of their own.
double textWidth(const Label& label)
{
    return sizeWithFont(label.text().value_or(""), label.font()).width;
}

// The frame set here is provisional: the content's final size is not known in a constructor, and
// placeHairline sets the real position at each layout.
std::shared_ptr<View> addHairline(View& parent)
{
    auto line = View::make(Rect::make(10, 0, 300, SuitOnePixelHeight()));
    line->setBackgroundColor(Color::fromRGB(0xDDDDDD));
    parent.addSubview(line);
    return line;
}

// Insets the line by 10 points on both sides and rests it on the bottom edge: content 320 wide
// gives a line from x = 10 to x = 310. A null line is skipped, so callers can pass the result of a
// lock directly.
void placeHairline(View* line, const View& content)
{
    if (!line) return;
    const Size size = content.bounds().size;
    line->setFrame(Rect::make(10, size.height - SuitOnePixelHeight(), size.width - 20, SuitOnePixelHeight()));
}

// Matches derived item types too, and a null object matches nothing.
template <class Item> bool is(const std::shared_ptr<Object>& object)
{
    return std::dynamic_pointer_cast<Item>(object) != nullptr;
}

} // namespace

// Model ------------------------------------------------------------------------------------

KestoLotteryResultModel::KestoLotteryResultModel()
    : lotteryService(KestoLotteryService::make())
    , headerItem(std::make_shared<KestoLotteryDetailHeaderItem>())
    , addressVo(std::make_shared<KestoAddressListVo>())
    , shareVo(std::make_shared<KestoShareVo>())
{
}

// Gives the rows of the first section, creating that section when the list is empty and replacing
// it when it is of another type. The reference points into the section, so it must not be kept
// after the section is replaced or removed.
std::vector<std::shared_ptr<Object>>& KestoLotteryResultModel::rows()
{
    if (items().empty()) items().push_back(std::make_shared<KestoTableRows>());
    auto section = std::dynamic_pointer_cast<KestoTableRows>(items().front());
    if (!section) {
        section = std::make_shared<KestoTableRows>();
        items().front() = section;
    }
    return section->rows;
}

// Turns "2020-03-05 10:00:00" into "2020年03月05日", dropping the time of day. A missing or
// unparsable time gives nullopt, which the time cell shows as an empty text.
std::optional<std::string> KestoLotteryResultModel::formatDateString(const std::optional<std::string>& time)
{
    if (!time) return std::nullopt;
    const auto date = DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(*time);
    if (!date) return std::nullopt;
    return DateFormatter("yyyy年MM月dd日").stringFromDate(*date);
}

// The first draw; the query dictionary is ignored because the request is built from headerItem and
// addressVo.
void KestoLotteryResultModel::loadItems(const Dictionary&, Completion completion, Failure failure)
{
    draw(false, std::move(completion), std::move(failure));
}

// The second draw, which the screen requests after a successful share.
void KestoLotteryResultModel::lotteryAction(Completion completion, Failure failure)
{
    draw(true, std::move(completion), std::move(failure));
}

// Does the work of both draws. The flag decides whether the new code replaces or extends the
// stored one, whether old result rows are removed first, and whether the new code row offers
// sharing. The rows change just on a successful draw, so a failed second draw leaves the table's
// contents intact.
void KestoLotteryResultModel::draw(bool second, Completion completion, Failure failure)
{
    // Here failure runs before this method returns, so a caller must have its loading state and
    // views ready before it starts a draw.
    if (!loggedIn()) {
        if (failure) failure(std::make_shared<QKErrorDescription>());
        return;
    }
    auto weak = weakAs<KestoLotteryResultModel>();
    lotteryService->getLotteryResult(
        KestoLotteryService::drawParams(
            headerItem && headerItem->vo ? headerItem->vo->dealId : std::nullopt, addressVo),
        [weak, second, completion, failure](const Value& reply) {
            // With the model gone, neither completion nor failure is called.
            auto self = weak.lock();
            if (!self) return;
            const Value user = objectForKey(reply, "user_status");
            const Value meta = objectForKey(user, "meta");
            // Stored before the success check because the screen reads it after a failed draw as
            // well. A negative value makes the first draw's callbacks log the user out; a missing
            // meta, or one that is neither number nor string, counts as 0 and does not.
            self->cookieStatus = meta.isNumber() || meta.isString() ? meta.intValue() : 0;
            const std::string drawn = kestoTextField(reply, "lottery_code").value_or("");
            const bool drew = KestoLotteryDrawSucceeded(reply);
            // A refused second draw gives no code: the codes shown stay as they were.
            if (!second)
                self->code = drawn;
            else if (drew)
                self->code = self->code.value_or("") + "  " + drawn;
            if (!drew) {
                if (failure) failure(std::make_shared<QKErrorDescription>());
                return;
            }
            auto& rows = self->rows();
            // Removes the previous code and time rows but keeps the header at index 0. With
            // header, code and time the end is min(3, 3) = 3, so rows 1 and 2 go; with two rows it
            // is 2, which keeps the range inside the vector.
            if (second && rows.size() > 1)
                rows.erase(rows.begin() + 1, rows.begin() + std::min<std::size_t>(3, rows.size()));
            std::shared_ptr<Object> codeRow;
            // After the second draw the code gets the item whose cell has no share button, so this
            // table offers no third draw.
            if (second) {
                auto row = std::make_shared<KestoLotteryResultVerifCodeItem>();
                row->verifyCode = self->code;
                codeRow = row;
            } else {
                auto row = std::make_shared<KestoLotteryResultShareVerifyCodeItem>();
                row->verifyCode = self->code;
                codeRow = row;
            }
            // The code goes in before the time; together they fill the positions 1 and 2 that a
            // second draw erases.
            rows.push_back(codeRow);
            auto time = std::make_shared<KestoLotteryResultTimeItem>();
            time->lotteryTime = formatDateString(kestoTextField(reply, "prize_time"));
            rows.push_back(time);
            if (completion) completion(nullptr);
        },
        [failure](const QKErrorDescriptionPtr& error) {
            // A request error leaves the code, the rows and cookieStatus at their earlier values.
            // This callback does not look at the model, so it reports even when the model is gone.
            if (failure) failure(error);
        });
}

// Rewrites the one shareVo in place for the chosen channel, so it must run again before each
// share. Without a header the deal's fields are passed as nullopt.
void KestoLotteryResultModel::resetShareVoContent(int shareType)
{
    const auto& vo = headerItem ? headerItem->vo : nullptr;
    KestoLotteryResetShareVo(*shareVo, vo ? vo->dealId : std::nullopt, vo ? vo->thumbnail : std::nullopt,
        vo ? vo->title : std::nullopt, shareType);
}

// Cells ------------------------------------------------------------------------------------

KestoLotteryResultHeaderCell::KestoLotteryResultHeaderCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoBaseCell(key, style, std::move(reuseIdentifier))
{
    // The subviews built here are kept in weak fields and owned by the content view; the later
    // methods lock each field and skip a view that is gone.
    setSelectionStyle(TableViewCellSelectionStyle::None);
    removeLineLayer();
    auto& content = *contentView();
    auto picture = QKImageView::make(Rect::make(10, 10, 80, 80));
    picture->setDefaultImage(QKURLCache::sharedCache()->imageForURL("bundle://common_list_default@2x.png"));
    content.addSubview(picture);
    picture_ = picture;
    auto title = addLabel(content, Rect::make(100, 10, 210, 36), 14, 0x3E4346);
    title->setNumberOfLines(2);
    title_ = title;
    price_ = addLabel(content, Rect::make(100, 62, 60, 20), 16, 0xE63B53);
    auto list = KestoDeleteLineLabel::make(Rect::make(160, 63, 60, 18));
    list->setFont(Font::systemFont(12));
    list->setTextColor(Color::fromRGB(0xACACAC));
    list->setBackgroundColor(Color::clear());
    content.addSubview(list);
    listPrice_ = list;
    auto count = addLabel(content, Rect::make(200, 64, 110, 16), 12, 0x999999);
    count->setTextAlignment(TextAlignment::Right);
    drawNum_ = count;
    line_ = addHairline(content);
}

// Null when the cell holds no header item, or when its item carries no details yet; callers must
// check.
std::shared_ptr<KestoLotteryDetailHeaderVo> KestoLotteryResultHeaderCell::headerVo() const
{
    auto item = std::dynamic_pointer_cast<KestoLotteryDetailHeaderItem>(item_);
    return item ? item->vo : nullptr;
}

// The base call comes first because headerVo reads item_, which this class does not set itself. An
// item without details leaves the labels as they were.
void KestoLotteryResultHeaderCell::setObject(std::shared_ptr<Object> object)
{
    KestoBaseCell::setObject(object);
    auto vo = headerVo();
    if (!vo) return;
    if (auto picture = picture_.lock()) picture->setUrlPath(vo->thumbnail);
    if (auto title = titleLabel()) title->setText(vo->title);
    if (auto price = priceLabel())
        price->setText(stringWithFormat("￥%@", Value(FenToYuanFormat(vo->price))));
    if (auto list = listPriceLabel())
        list->setText(stringWithFormat("￥%@", Value(FenToYuanFormat(vo->listPrice))));
    if (auto count = drawNumLabel())
        count->setText(stringWithFormat("%d人参与", vo->drawNum ? Value(*vo->drawNum).intValue() : 0));
    // The price labels are sized from their texts, so new texts need a new layout.
    setNeedsLayout();
}

// The price is placed before the list price, whose position follows from it. A price text 40
// points wide gives a price frame from x = 100 to 150, so the list price starts at x = 152, one
// point lower than the price.
void KestoLotteryResultHeaderCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    const double width = contentView()->bounds().size.width;
    if (auto title = titleLabel()) title->setFrame(Rect::make(100, 10, width - 110, 36));
    auto price = priceLabel();
    if (price) {
        Rect frame = price->frame();
        frame.size.width = textWidth(*price) + 10;
        price->setFrame(frame);
    }
    if (auto list = listPriceLabel(); list && price) {
        Rect frame = list->frame();
        frame.origin.x = price->frame().origin.x + price->frame().size.width + 2;
        frame.origin.y = price->frame().origin.y + 1;
        // As wide as its text: the strike-through runs the label's whole width.
        frame.size.width = textWidth(*list);
        list->setFrame(frame);
    }
    if (auto count = drawNumLabel()) count->setFrame(Rect::make(width - 120, 64, 110, 16));
    placeHairline(line_.lock().get(), *contentView());
}

KestoLotteryResultShareVerifyCodeCell::KestoLotteryResultShareVerifyCodeCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoBaseCell(key, style, std::move(reuseIdentifier))
{
    setSelectionStyle(TableViewCellSelectionStyle::None);
    auto& content = *contentView();
    auto caption = addLabel(content, Rect::make(0, 30, 100, 22), 15, 0x333333);
    caption->setText(std::string("您的抽奖码："));
    caption->setTextAlignment(TextAlignment::Right);
    lab_ = caption;
    code_ = addLabel(content, Rect::make(0, 30, 150, 22), 18, 0xE63B53);
    auto share = Button::make(Rect::make(0, 80, 200, 44));
    share->setBackgroundImage(
        QKURLCache::sharedCache()->imageForURL("bundle://luckyDraw_share@2x.png"), ControlStateNormal);
    // The closure holds a bare pointer to the cell. The button sits inside the cell's own content
    // view, so a shared pointer here would form a cycle that keeps both alive.
    share->addTarget([this](Control&) { shareAction(); }, ControlEventTouchUpInside, this);
    content.addSubview(share);
    share_ = share;
    auto hint = addLabel(content, Rect::make(0, 132, 320, 18), 12, 0x999999);
    hint->setTextAlignment(TextAlignment::Center);
    hint->setText(std::string("分享给好友，再获一个抽奖码"));
    // The hint has no field of its own: layoutSubviews finds it by this tag, so the two numbers
    // must agree and no other view in the content may use the tag.
    hint->setTag(1);
}

// An item of another type leaves the code label unchanged.
void KestoLotteryResultShareVerifyCodeCell::setObject(std::shared_ptr<Object> object)
{
    KestoBaseCell::setObject(object);
    auto item = std::dynamic_pointer_cast<KestoLotteryResultShareVerifyCodeItem>(object);
    if (!item) return;
    if (auto code = veriyCodeLabel()) code->setText(item->verifyCode);
}

// The right-aligned caption ends where the code begins, 10 points left of the middle. At a width
// of 320 the caption spans x = 50 to 150, the code takes 150 to 320 and the button starts at 60.
void KestoLotteryResultShareVerifyCodeCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    const double width = contentView()->bounds().size.width;
    const double centre = width / 2;
    if (auto caption = lab()) caption->setFrame(Rect::make(centre - 10 - 100, 30, 100, 22));
    if (auto code = veriyCodeLabel()) code->setFrame(Rect::make(centre - 10, 30, width - (centre - 10), 22));
    if (auto share = shareButton()) share->setFrame(Rect::make(centre - 100, 80, 200, 44));
    if (auto hint = contentView()->viewWithTag(1)) hint->setFrame(Rect::make(0, 132, width, 18));
}

// The screen sets the delegate when the cell is about to be displayed; without a live delegate the
// tap does nothing.
void KestoLotteryResultShareVerifyCodeCell::shareAction()
{
    if (auto delegate = delegate_.lock()) delegate->clickShare();
}

KestoLotteryResultVerifyCodeCell::KestoLotteryResultVerifyCodeCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoBaseCell(key, style, std::move(reuseIdentifier))
{
    setSelectionStyle(TableViewCellSelectionStyle::None);
    auto caption = addLabel(*contentView(), Rect::make(0, 45, 100, 22), 15, 0x333333);
    caption->setText(std::string("您的抽奖码："));
    caption->setTextAlignment(TextAlignment::Right);
    lab_ = caption;
    code_ = addLabel(*contentView(), Rect::make(0, 45, 150, 22), 18, 0xE63B53);
}

void KestoLotteryResultVerifyCodeCell::setObject(std::shared_ptr<Object> object)
{
    KestoBaseCell::setObject(object);
    auto item = std::dynamic_pointer_cast<KestoLotteryResultVerifCodeItem>(object);
    if (!item) return;
    if (auto code = veriyCodeLabel()) code->setText(item->verifyCode);
}

// Caption and code meet 40 points left of the middle: at a width of 320 the caption spans x = 20
// to 120 and the code takes the remaining 200 points.
void KestoLotteryResultVerifyCodeCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    const double width = contentView()->bounds().size.width;
    const double right = width / 2 - 40;
    if (auto caption = lab()) caption->setFrame(Rect::make(right - 100, 45, 100, 22));
    if (auto code = veriyCodeLabel()) code->setFrame(Rect::make(right, 45, width - right, 22));
}

KestoLotteryResultTimeCell::KestoLotteryResultTimeCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    setSelectionStyle(TableViewCellSelectionStyle::None);
    auto caption = addLabel(*contentView(), Rect::make(10, 12, 80, 20), 14, 0x666666);
    caption->setText(std::string("开奖时间："));
    caption_ = caption;
    time_ = addLabel(*contentView(), Rect::make(90, 12, 200, 20), 14, 0x333333);
}

void KestoLotteryResultTimeCell::setObject(std::shared_ptr<Object> object)
{
    QKTableViewCell::setObject(object);
    auto item = std::dynamic_pointer_cast<KestoLotteryResultTimeItem>(object);
    if (!item) return;
    // Writing an empty text for a missing time also clears a time left from an earlier item in a
    // reused cell.
    if (auto time = lotteryTimeLabel()) time->setText(item->lotteryTime.value_or(""));
}

// The time runs from x = 90 to 10 points before the right edge, 220 points at a width of 320; the
// caption keeps its constructor frame.
void KestoLotteryResultTimeCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    if (auto time = lotteryTimeLabel())
        time->setFrame(Rect::make(90, 12, contentView()->bounds().size.width - 100, 20));
}

// Maps each row item to its cell class and passes the rest to the base. The checks also match
// derived types, so an item type derived from one tested earlier would get the earlier cell; put
// such a type's check first.
QKCellClass KestoLotteryResultDataSource::cellClassForObject(
    TableView& tableView, const std::shared_ptr<Object>& object)
{
    if (is<KestoLotteryDetailHeaderItem>(object))
        return QKCellClass::of<KestoLotteryResultHeaderCell>("KestoLotteryResultHeaderCell");
    if (is<KestoLotteryResultVerifCodeItem>(object))
        return QKCellClass::of<KestoLotteryResultVerifyCodeCell>("KestoLotteryResultVerifyCodeCell");
    if (is<KestoLotteryResultTimeItem>(object))
        return QKCellClass::of<KestoLotteryResultTimeCell>("KestoLotteryResultTimeCell");
    if (is<KestoLotteryResultShareVerifyCodeItem>(object))
        return QKCellClass::of<KestoLotteryResultShareVerifyCodeCell>(
            "KestoLotteryResultShareVerifyCodeCell");
    return QKSectionedDataSource::cellClassForObject(tableView, object);
}

// Screen -----------------------------------------------------------------------------------

std::shared_ptr<KestoLotteryResultVCL> KestoLotteryResultVCL::make()
{
    auto screen = makeShared<KestoLotteryResultVCL>();
    // Requested when the screen is made, well before a tap on the share button can need it.
    KestoShareContentManage::sharedInstance().loadRemoteShareContent(KestoLotteryShareType);
    return screen;
}

void KestoLotteryResultVCL::registerClass()
{
    // The factory goes through make, so a screen created from the storyboard requests the share
    // content too.
    Storyboard::registerFactory(storyboardName, identifier, [] { return make(); });
}

KestoLotteryResultVCL::KestoLotteryResultVCL(MakeKey key)
    : KestoTableVCL(key)
{
}

// Null until setParameters has installed a model; the methods that use it return early in that
// case.
std::shared_ptr<KestoLotteryResultModel> KestoLotteryResultVCL::resultModel() const
{
    return std::dynamic_pointer_cast<KestoLotteryResultModel>(model());
}

// Builds a fresh model, so an earlier draw's codes and rows do not carry over. A missing
// parameter, or one of another type, leaves the empty object that the model's constructor made.
void KestoLotteryResultVCL::setParameters(const Value& params)
{
    KestoTableVCL::setParameters(params);
    auto m = std::make_shared<KestoLotteryResultModel>();
    if (auto header = params["headerItem"].objectAs<KestoLotteryDetailHeaderItem>()) m->headerItem = header;
    if (auto address = params["addressVo"].objectAs<KestoAddressListVo>()) m->addressVo = address;
    // The header must be the first row, because a second draw keeps row 0 and replaces the ones
    // after it. It is added after the parameter has been taken over, so that the row and
    // headerItem are the same object.
    m->rows().push_back(m->headerItem);
    setModel(m);
}

void KestoLotteryResultVCL::viewDidLoad()
{
    auto root = view();
    // The parent's bounds are preferred to the view's own when there is a parent. With a height of
    // 480 the table gets 416, which placeTableBelowNavigator later keeps while it moves the table
    // down.
    Rect frame = root->superview() ? root->superview()->bounds() : root->bounds();
    frame.size.height -= 64;
    if (NeedResetUIStyleLikeIOS7()) frame.origin.y += 20;
    auto table = TableView::make(frame, TableViewStyle::Grouped);
    table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    table->setDelegate(weakAs<TableViewDelegate>());
    table->setBackgroundColor(Color::white());
    root->addSubview(table);
    setTableView(table);
    KestoTableVCL::viewDidLoad();
    table->setBackgroundColor(Color::white());
    addBackButtonToNavigator(*this);
    placeTableBelowNavigator(*this, *table);
    // The foot view is held by the screen and not attached here: reloadTableData hands it to the
    // table, so the notes appear once a draw has succeeded.
    footView_ = View::make(Rect::make(0, 0, frame.size.width, 90));
    auto text = addLabel(*footView_, Rect::make(10, 10, frame.size.width - 20, 70), 12, 0x697486);
    text->setNumberOfLines(0);
    text->setText(
        std::string("1、开奖后，中奖名单将在活动页面公布；\n2、中奖后，工作人员会在3个工作日内联系您；\n3、"
                    "可在“我的抽奖”中查看抽奖记录。"));
    footTextView_ = text;
    // Last, because a logged-out user makes the draw fail within this call, and the error handling
    // then already works with the finished table.
    loadItems();
}

// Starts the first draw. Both callbacks finish updating the page before they look at cookieStatus,
// and a negative status logs the user out even when the draw itself succeeded.
void KestoLotteryResultVCL::loadItems()
{
    auto m = resultModel();
    if (!m) return;
    hidePageTip(*this);
    // Must come before the request: a draw refused for lack of a login calls dealError at once,
    // and an indicator shown after that would not be taken away.
    showPageLoading(*this, true);
    auto weak = weakAs<KestoLotteryResultVCL>();
    m->loadItems(
        Dictionary(),
        [weak](std::shared_ptr<Object>) {
            auto self = weak.lock();
            if (!self) return;
            self->reloadTableData();
            if (auto model = self->resultModel(); model && model->cookieStatus < 0) self->logOutSingleton();
        },
        [weak](std::shared_ptr<QKErrorDescription> error) {
            auto self = weak.lock();
            if (!self) return;
            self->dealError(error);
            if (auto model = self->resultModel(); model && model->cookieStatus < 0) self->logOutSingleton();
        });
}

// Copies the model's rows into a new data source, so later changes to the model stay invisible
// until this runs again. It also ends the loading state, which makes it the closing step of a
// successful draw.
void KestoLotteryResultVCL::reloadTableData()
{
    auto m = resultModel();
    if (!m) return;
    std::vector<QKItems> sections;
    std::vector<std::string> titles;
    for (const auto& section : m->items())
        if (auto rows = std::dynamic_pointer_cast<KestoTableRows>(section)) {
            // A section and its title are added together, so the two lists keep equal lengths even
            // when an entry of another type is skipped.
            sections.push_back(rows->rows);
            titles.emplace_back(" ");
        }
    setDataSource(std::make_shared<KestoLotteryResultDataSource>(std::move(sections), std::move(titles)));
    if (auto text = footTextView_.lock()) text->setTextColor(Color::fromRGB(0x697486));
    if (auto table = tableView()) table->setTableFooterView(footView_);
    hidePageTip(*this);
    showPageLoading(*this, false);
    resetLoadState();
}

// Keeps the loading indicator over the table's area, or over the whole view while there is no
// table.
Rect KestoLotteryResultVCL::getLoadingRect()
{
    auto table = tableView();
    return table ? table->frame() : view()->bounds();
}

// The error's details are not used: a missing login, a refused draw and a failed request show the
// same tip. The loading indicator goes first so that the tip takes its place.
void KestoLotteryResultVCL::dealError(const QKErrorDescriptionPtr&)
{
    showPageLoading(*this, false);
    resetLoadState();
    showPageTip(*this, std::string("抽奖失败"), std::string("抽奖失败"), 4);
}

std::shared_ptr<View> KestoLotteryResultVCL::viewForFooterInSection(TableView& tableView, int)
{
    auto footer = View::make(Rect::make(0, 0, tableView.bounds().size.width, 10));
    footer->setBackgroundColor(Color::fromRGB(0xF5F5F5));
    return footer;
}

// Cells come from the data source without a link to the screen, so the share cell gets its
// delegate here. The header's details are also remembered here for clickShare, which therefore
// depends on the header cell having been displayed.
void KestoLotteryResultVCL::willDisplayCell(TableView& tableView, TableViewCell& cell, IndexPath indexPath)
{
    KestoTableVCL::willDisplayCell(tableView, cell, indexPath);
    if (auto share = dynamic_cast<KestoLotteryResultShareVerifyCodeCell*>(&cell))
        share->setDelegate(weakAs<KestoLotteryResultShareVerifyCodeCellDelegate>());
    else if (auto header = dynamic_cast<KestoLotteryResultHeaderCell*>(&cell))
        headerVo_ = header->headerVo();
}

void KestoLotteryResultVCL::clickShare()
{
    auto m = resultModel();
    if (!m) return;
    m->deal = headerVo_;
    // The deal, headerVo_ and the header captured below are one object, so the flag is visible
    // through all of them.
    if (m->deal) m->deal->isBaoyou = true;
    auto weak = weakAs<KestoLotteryResultVCL>();
    auto header = headerVo_;
    KestoShowLotteryShareSheet(
        sharedAs<ViewController>(), m->shareVo, header ? header->dealId : std::nullopt,
        header ? header->title : std::nullopt,
        [m, header](KestoShareSocialBVO& config, int channel) -> std::shared_ptr<KestoShareVo> {
            // The share content depends on the channel, so shareVo is refilled before the
            // configuration builds its result from it. The closure owns the model and the header,
            // which keeps both alive while the sheet may still call it.
            m->resetShareVoContent(channel);
            auto item = std::make_shared<KestoShareDealItem>();
            item->lotteryDetailHeaderVo = header;
            return config.shareVoWithDeal(item, m->shareVo);
        },
        [weak](bool success) {
            if (auto self = weak.lock()) self->shareFinished(success);
        });
}

// A successful share leads to the second draw, and the success tip waits until that draw has added
// its code. A failed share and a failed draw show the same short tip and leave the table in place,
// unlike dealError, which puts up the page tip.
void KestoLotteryResultVCL::shareFinished(bool success)
{
    if (!success) {
        showFailTip("啊O，出错了，再试一下");
        return;
    }
    auto m = resultModel();
    if (!m) return;
    auto weak = weakAs<KestoLotteryResultVCL>();
    m->lotteryAction(
        [weak](std::shared_ptr<Object>) {
            auto self = weak.lock();
            if (!self) return;
            self->reloadTableData();
            self->showSuccessTip("分享成功，获赠一个抽奖码");
        },
        [weak](std::shared_ptr<QKErrorDescription>) {
            if (auto self = weak.lock()) self->showFailTip("啊O，出错了，再试一下");
        });
}

// The tip is put up before the screen leaves the navigation stack.
void KestoLotteryResultVCL::logOutSingleton()
{
    showTextTip(*this, std::string("登录状态错误，请重新登录"));
    KestoLotteryService::logOutLocally();
    goBackFromNavigator();
}

// Returns to the root and not one step back, so the screens in between are left as well. Outside a
// navigation controller it does nothing.
void KestoLotteryResultVCL::goBackFromNavigator()
{
    if (auto navigation = navigationController()) navigation->popToRootViewControllerAnimated(true);
}

void KestoLotteryResultVCL::showFailTip(const std::string& text)
{
    KestoLotteryShareTip(*this, text, false);
}

void KestoLotteryResultVCL::showSuccessTip(const std::string& text)
{
    KestoLotteryShareTip(*this, text, true);
}
