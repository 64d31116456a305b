/*
 * Runs the wish list screen: it uploads the words held by the wish manager, loads the list, adds a
 * typed wish and deletes those chosen in edit mode. Adding and deleting go to the service first,
 * and only a reply with code 0 changes the model's list; reloadTableData then gives the table a
 * new data source and settles the empty tip and the edit button. Edit mode and the keyboard both
 * change the table's frame, so the normal frames are recorded once and restored from that record.
 * Request callbacks hold the screen weakly and do nothing once it is gone.
 */
#include "Source/Personal/WishList/KestoHeartWishListVCL.h"

#include "Source/Personal/Login/KestoPersonalLoginViewCTL.h"
#include "Source/Personal/Remind/KestoPersonalRemindEditBar.h"
#include "Source/Personal/WishList/KestoHeartWishListCell.h"
#include "Source/Personal/WishList/KestoHeartWishListDataSource.h"
#include "Source/Personal/WishList/KestoHeartWishListItem.h"
#include "Source/Personal/WishList/KestoHeartWishListModel.h"
#include "Source/Personal/WishList/KestoWishInputBar.h"
#include "Source/Personal/WishList/KestoWishManager.h"
#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Common/QKUIFunctions.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/Button/KestoRectangleBorderButton.h"
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoScreenTipView.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoHeartWishBVO.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Common/Utils/NSString+Kesto_Emoji_.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"

using namespace platform;

namespace {

constexpr double editBarWidth = 220;
constexpr double editBarHeight = 43;
// Times the slide of the edit bar and also the delayed removal of that bar in cancelWishAction; a
// shorter removal delay would take the bar away while it is still moving.
constexpr double slideDuration = 0.5;
constexpr double listDelay = 0.05;
constexpr std::uint32_t grey = 0xF0F0F0;
constexpr std::uint32_t deleteGrey = 0x848484;
constexpr std::uint32_t deleteRed = 0xE63955;
constexpr const char* networkError = "网络连接错误，请稍后再试";

// The reply's code; JSON null counts as absent, and so does a code that is not a number.
std::optional<int> replyCode(const Value& reply)
{
    const Value code = reply.isDictionary() ? reply["code"] : Value();
    if (!code.isNumber()) return std::nullopt;
    return code.intValue();
}

// Reads through each pointer unchecked, so the wishes must not be null; fetchDeleteElements
// returns none that are. A wish without a word yields an empty string, which keeps one entry per
// wish.
std::vector<std::string> wordsOf(const std::vector<std::shared_ptr<KestoHeartWishBVO>>& wishes)
{
    std::vector<std::string> words;
    for (const auto& wish : wishes)
        words.push_back(wish->keyword.value_or(""));
    return words;
}

} // namespace

void KestoHeartWishListVCL::registerClass()
{
    Storyboard::registerFactory(
        storyboardName, identifier, [] { return makeShared<KestoHeartWishListVCL>(); });
}

KestoHeartWishListVCL::KestoHeartWishListVCL(MakeKey key)
    : KestoTableVCL(key)
{
}

KestoHeartWishListVCL::~KestoHeartWishListVCL()
{
    NotificationCenter::defaultCenter().removeObserver(selectionKey_.get());
    // This key exists only between appearing and disappearing, so it may be null here.
    if (appearanceKey_) NotificationCenter::defaultCenter().removeObserver(appearanceKey_.get());
}

bool KestoHeartWishListVCL::hasRows() const
{
    return heartWishModel_ && !heartWishModel_->items().empty();
}

void KestoHeartWishListVCL::setParameters(const Value& params)
{
    KestoTableVCL::setParameters(params);
    // Zero heights mark the frames as not yet recorded; viewDidLayoutSubviews fills them in at the
    // next layout.
    tableRect_ = Rect {};
    navRect_ = Rect {};
    navTableRectFlag_ = false;
    navTableRectFlag2_ = false;
    wishWord_ = params["wishWord"].optionalString();
    heartWishModel_ = std::make_shared<KestoHeartWishListModel>();
    // Each row copies this pointer when it is laid out, so it has to be set before the first load.
    heartWishModel_->setVcl(weakAs<KestoHeartWishListVCL>());
    setModel(heartWishModel_);
    if (params["pageFrom"].intValue() == 4) {
        dealDetailFrom_ = 4;
        cId_ = params["cId"].optionalString();
    } else {
        // Any origin other than 4, a missing one included, is passed on to the search as 21 with
        // an empty cId.
        dealDetailFrom_ = 21;
        cId_ = std::string();
    }
    auto& center = NotificationCenter::defaultCenter();
    // Drops the observers of an earlier call first; otherwise a second call would leave two sets
    // and each notification would be handled twice.
    center.removeObserver(selectionKey_.get());
    auto weakSelf = weakAs<KestoHeartWishListVCL>();
    center.addObserver(selectionKey_, KestoHeartWishListVCLDidSelectKeyWordNotification, nullptr,
        [weakSelf](const Notification&) {
            if (auto self = weakSelf.lock()) self->didSelectKeyword();
        });
    center.addObserver(selectionKey_, KestoHeartWishListVCLDidCancelKeyWordNotification, nullptr,
        [weakSelf](const Notification&) {
            if (auto self = weakSelf.lock()) self->didCancelKeyword();
        });
}

void KestoHeartWishListVCL::buildViews()
{
    auto bar = qkNavigatorView();
    auto input = KestoAddWishInputBarAndTable(*this);
    topView_ = input;
    wishTextField_ = input->wishTextField();
    makeWishBtn_ = input->makeWishBtn();
    lineLayer_ = Layer::make();
    lineLayer_->setBackgroundColor(Color::fromRGB(0xD7D7D7));
    topView_->layer()->addSublayer(lineLayer_);
    auto weakSelf = weakAs<KestoHeartWishListVCL>();

    // Without a navigator bar there is neither a title nor an edit button, which is why both are
    // tested for null wherever they are used.
    if (bar) {
        heartWishTitle_
            = Label::make(Rect {60, 0, bar->bounds().size.width - 120, bar->bounds().size.height});
        heartWishTitle_->setText(std::string("我的心愿单"));
        heartWishTitle_->setFont(Font::systemFont(17));
        heartWishTitle_->setTextAlignment(TextAlignment::Center);
        heartWishTitle_->setTextColor(Color::white());
        bar->addSubview(heartWishTitle_);
        editWishButton_ = KestoWishEditButton(*bar, [weakSelf] {
            if (auto self = weakSelf.lock()) self->editWishAction();
        });
    }
}

void KestoHeartWishListVCL::viewDidLoad()
{
    resetStyleForIOS7(*this);
    addBackButtonToNavigator(*this);
    setGoBackBlock([](bool, const DictionaryPtr&) {});
    buildViews();
    KestoTableVCL::viewDidLoad();
    // The base screen adds its status strip while it loads.
    if (auto strip = view()->viewWithTag(kKestoStatusStripTag))
        strip->setBackgroundColor(Color::fromRGB(grey));
    if (auto table = tableView()) table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    // Stays hidden until reloadTableData finds rows, so edit mode cannot be entered from the
    // button on an empty list.
    if (editWishButton_) editWishButton_->setHidden(true);
    auto weakSelf = weakAs<KestoHeartWishListVCL>();
    view()->addGestureRecognizer(TapGestureRecognizer::make([weakSelf](GestureRecognizer&) {
        if (auto self = weakSelf.lock()) self->toDisappearKeyboard();
    }));
    if (auto input = std::dynamic_pointer_cast<KestoWishInputBar>(topView_))
        input->prefill(wishWord_, "想要的商品");
    loadItems();
}

void KestoHeartWishListVCL::viewDidLayoutSubviews()
{
    KestoTableVCL::viewDidLayoutSubviews();
    auto table = tableView();
    auto bar = qkNavigatorView();
    // Records the frames only while both heights are still 0. Edit mode and the keyboard move
    // these views later, and a layout pass at that time must not overwrite the normal frames with
    // the shifted ones.
    if (table && bar && tableRect_.size.height == 0 && navRect_.size.height == 0) {
        tableRect_ = table->frame();
        navRect_ = bar->frame();
    }
    view()->setBackgroundColor(Color::white());
    if (topView_ && lineLayer_) {
        // A layout pass can run inside an animation; without this the line would glide to its
        // place separately from the bar it belongs to.
        View::performWithoutAnimation([&] {
            const double hairline = SuitOnePixelHeight();
            lineLayer_->setFrame(
                Rect {0, topView_->bounds().size.height - hairline, topView_->bounds().size.width, hairline});
        });
    }
}

void KestoHeartWishListVCL::viewWillAppear(bool animated)
{
    KestoTableVCL::viewWillAppear(animated);
    Application::sharedApplication().setStatusBarStyle(StatusBarStyleDefault);
    // The key doubles as the sign that the observers are in place, so appearing twice without
    // disappearing does not register them again.
    if (appearanceKey_) return;
    appearanceKey_ = std::make_shared<int>(0);
    auto weakSelf = weakAs<KestoHeartWishListVCL>();
    KestoObserveWishScreenEvents(appearanceKey_,
        {[weakSelf](const Notification& note) {
             if (auto self = weakSelf.lock()) self->keyboardWillShow(note);
         },
            [weakSelf](const Notification& note) {
                if (auto self = weakSelf.lock()) self->keyboardWillHide(note);
            },
            [weakSelf] {
                if (auto self = weakSelf.lock()) self->appWillResignActivate();
            },
            [weakSelf] {
                if (auto self = weakSelf.lock()) self->appActivate();
            }});
}

void KestoHeartWishListVCL::viewWillDisappear(bool animated)
{
    KestoTableVCL::viewWillDisappear(animated);
    Application::sharedApplication().setStatusBarStyle(StatusBarStyleLightContent);
    if (!appearanceKey_) return;
    // One call removes all the observers registered under the key, and clearing the key lets the
    // next appearance register them anew.
    NotificationCenter::defaultCenter().removeObserver(appearanceKey_.get());
    appearanceKey_.reset();
}

// --- loading

void KestoHeartWishListVCL::loadItems()
{
    // Words waiting in the manager are uploaded before the list is fetched, so that the list which
    // comes back can already include them. With none waiting the list is fetched at once.
    const auto local = KestoWishManager::sharedInstance().getWishList();
    hidePageTip(*this);
    showPageLoading(*this, false);
    if (!hasRows()) showPageLoading(*this, true);
    if (local.empty()) {
        performLoadItem();
        return;
    }
    std::vector<std::string> words;
    for (const auto& wish : local)
        words.push_back(wish->wishWord.value_or(""));
    auto weakSelf = weakAs<KestoHeartWishListVCL>();
    heartWishModel_->addSomeAction(
        KestoHeartWishBatchParameters(words),
        [weakSelf](const Value& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            // Code 4 keeps the words for a later upload; an absent code counts as 0.
            const Value code = reply.isDictionary() ? reply["code"] : Value();
            // A nil reply keeps the words as well. They are cleared for any other code, and the
            // list is fetched in every case.
            if (!reply.isNil() && (code.isNilOrNull() ? 0 : code.intValue()) != 4)
                KestoWishManager::sharedInstance().clearWishList();
            RunLoop::main().postDelayed(listDelay, [weakSelf] {
                if (auto later = weakSelf.lock()) later->performLoadItem();
            });
        },
        [weakSelf](const QKErrorDescriptionPtr& error) {
            // A failed upload ends the load here: the words stay with the manager and the list is
            // not requested.
            if (auto self = weakSelf.lock()) self->dealError(error);
        });
}

void KestoHeartWishListVCL::performLoadItem()
{
    // The keyboard callbacks read this flag and hold back the empty tip while the list is still on
    // its way.
    heartWishModel_->setLoading(true);
    auto weakSelf = weakAs<KestoHeartWishListVCL>();
    heartWishModel_->loadItems(
        Dictionary(),
        [weakSelf](std::shared_ptr<Object>) {
            if (auto self = weakSelf.lock()) self->reloadTableData();
        },
        [weakSelf](std::shared_ptr<QKErrorDescription> error) {
            if (auto self = weakSelf.lock()) self->dealError(error);
        });
}

void KestoHeartWishListVCL::reloadTableData()
{
    setDataSource(std::make_shared<KestoHeartWishListDataSource>(heartWishModel_->items()));
    // The old tip goes before the rows are counted, so one left from an error or an empty list
    // does not cover rows that have arrived since.
    hidePageTip(*this);
    resetLoadState();
    showPageLoading(*this, false);
    heartWishModel_->setLoading(false);
    if (!hasRows()) {
        showEmptyTip();
        if (editWishButton_) editWishButton_->setHidden(true);
    } else if (editWishButton_) {
        editWishButton_->setHidden(false);
    }
}

void KestoHeartWishListVCL::showEmptyTip()
{
    showPageTip(std::string("许下你想要的商品愿望"), std::string("奎拉的专业买手会尽力为你低价谈下哦"), 5);
}

void KestoHeartWishListVCL::showErrorPageTip(std::int32_t tipType)
{
    showPageTip(std::nullopt, std::nullopt, tipType);
}

void KestoHeartWishListVCL::showPageTip(
    const std::optional<std::string>& title, const std::optional<std::string>& detail, int tipType)
{
    // The tip is found again by its tag and replaced, so repeated calls, as from the keyboard
    // callbacks, do not stack tips on one another.
    if (auto old = view()->viewWithTag(kKestoPageTipTag)) old->removeFromSuperview();
    auto tip = KestoScreenTipView::initWithTitle(
        title, detail, std::dynamic_pointer_cast<KestoScreenTipViewDelegate>(shared_from_this()), 1);
    for (const auto& label : {tip->titleLabel(), tip->subtitleLabel()}) {
        if (!label) continue;
        label->setFont(Font::systemFont(12));
        label->setTextColor(Color::fromRGB(0x999999));
    }
    tip->setTag(kKestoPageTipTag);
    tip->setBackgroundColor(Color::white());
    tip->setFrame(getLoadingRect());
    // The picture for every type without a case of its own, such as 1 or 4; type 0 has another, 2
    // and 3 share one, and 5 is the empty list.
    const char* picture = "bundle://message_network_error@2x.png";
    switch (tipType) {
    case 0:
        picture = "bundle://message_network_not_reachable@2x.png";
        break;
    case 2:
    case 3:
        picture = "bundle://message_server_error@2x.png";
        break;
    case 5:
        picture = "bundle://message_noheartwish@2x.png";
        break;
    default:
        break;
    }
    if (auto image = tip->centerImageView()) image->setImage(QKURLCache::sharedCache()->imageForURL(picture));
    if (tipType == 5)
        if (auto button = tip->centerButton()) button->setHidden(true);
    view()->addSubview(tip);
    tip->layoutIfNeeded();
    bringBubbleViewToFront(*this);
}

void KestoHeartWishListVCL::didClickScreenTipView(View&, View&)
{
    // Back to page one, so that the model empties the rows at the start of the load and the
    // loading view is shown in full.
    heartWishModel_->setPageNumber(1);
    navTableRectFlag_ = true;
    toDisappearKeyboard();
    loadItems();
}

Rect KestoHeartWishListVCL::getLoadingRect()
{
    auto table = tableView();
    return table ? table->frame() : Rect {};
}

// --- adding

void KestoHeartWishListVCL::editingChanged()
{
    // Blanks alone enable the button too; they are caught after trimming in makeWishBtnClicked.
    makeWishBtn_->setEnabled(!wishTextField_->text().empty());
}

bool KestoHeartWishListVCL::textFieldShouldChangeCharactersInRange(
    TextField& field, Range, std::string_view replacement)
{
    return KestoWishInputBar::allowsChange(field, replacement);
}

void KestoHeartWishListVCL::makeWishBtnClicked()
{
    // Leaves edit mode first, because a wish that is accepted lays all rows out again with nothing
    // selected.
    if (editStatus_) cancelWishAction();
    const std::string word = trimWhitespaceAndNewlines(wishTextField_->text());
    if (word.empty()) {
        showTextTip(*this, std::string("心愿词不可以为空哦"));
        return;
    }
    // Counts UTF-16 units after trimming, so a character outside the basic plane, as many emoji
    // are, counts as two.
    if (utf16Length(word) > maxWordLength) {
        showTextTip(*this, std::string("心愿词不可以超过10个字哦"));
        return;
    }
    const bool emoji = isContainsEmoji(word);
    // Off the iPad this stops before the field is cleared, so the word stays there to be
    // corrected. On an iPad the field is cleared and the keyboard dismissed first, and the same
    // tip follows further down.
    if (!QKIsPad() && emoji) {
        showTextTip(*this, std::string("心愿词不可以包含表情哦"));
        return;
    }
    KestoUGCSingleton::sharedInstance().paramsLog(
        Event_Wish_Success, Value::dictionary({{Event_Wish_Success_W, Value(word)}}));
    wishTextField_->setText(std::string());
    makeWishBtn_->setEnabled(false);
    // Must be set before the keyboard is dismissed, since keyboardWillHide reads it to pick the
    // table's frame and then clears it.
    navTableRectFlag_ = true;
    toDisappearKeyboard();
    if (emoji) {
        showTextTip(*this, std::string("心愿词不可以包含表情哦"));
        return;
    }
    if (heartWishModel_->items2().size() >= static_cast<std::size_t>(maxWishes)) {
        showTextTip(*this, std::string("只能许20个愿望，不要贪心哦"));
        return;
    }
    auto params = makeDictionary({{"key_word", Value(word)}, {"device", Value("ios")}});
    // Built from the typed word and put in the list only on code 0, so the new wish shows without
    // another load.
    auto wish = std::make_shared<KestoHeartWishBVO>();
    wish->keyword = word;
    wish->count = Value(0);
    showPopupLoadingView(*this, std::string("请求中..."), false);
    auto weakSelf = weakAs<KestoHeartWishListVCL>();
    heartWishModel_->addHeartWishAction(
        params,
        [weakSelf, wish, word](const Value& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            hidePopupLoadingView(*self);
            const auto code = replyCode(reply);
            // A missing or non-numeric code is an empty optional, which equals none of the
            // numbers, so it ends in the network error tip.
            if (code == 0) {
                auto& model = *self->heartWishModel_;
                // The layout appends rows, so the old ones go first. The new wish is put at the
                // front, and every later bubble may move to another row.
                model.items().clear();
                model.items2().insert(model.items2().begin(), wish);
                model.wrapperHeartWish(model.items2());
                self->reloadTableData();
                showTextTip(*self, std::string("添加成功"));
            } else if (code == 1) {
                showTextTip(*self, std::string("该心愿已存在，不用重复许愿哦"));
            } else if (code == 2) {
                // Kept for the alert's answer, which arrives later in
                // EFAlertViewClickedButtonAtIndex with only the alert and the button's index.
                self->wordSearch_ = word;
                auto alert = EFAlertView::make(std::string("提示"),
                    stringWithFormat("已经有\"%@\"相关的商品咯", Value(word)),
                    self->weakAs<EFAlertViewDelegate>(), 0, {"取消", "立即查看"});
                alert->setTag(searchAlertTag);
                if (auto detail = alert->detailLabel()) detail->setTextAlignment(TextAlignment::Center);
                alert->show();
            } else {
                showTextTip(*self, std::string(networkError));
            }
        },
        [weakSelf](const QKErrorDescriptionPtr& error) {
            auto self = weakSelf.lock();
            if (!self) return;
            hidePopupLoadingView(*self);
            self->dealError(error);
        });
}

void KestoHeartWishListVCL::toSearch(const std::string& word)
{
    // With origin 4 the parameters may hold no cId, so it is filled in before it is dereferenced
    // below.
    if (!cId_) cId_ = std::string();
    KestoForwardSegue::ForwardTo(
        Value::dictionary({{QKVForwardSegueIdentifierKey, Value("KestoSearchHomeVCL@KestoSearchHomeVCLID")},
            {"keyword", Value(word)}, {"pageFrom", Value(static_cast<std::uint32_t>(dealDetailFrom_))},
            {"cId", Value(*cId_)}}),
        sharedAs<ViewController>());
}

void KestoHeartWishListVCL::EFAlertViewClickedButtonAtIndex(EFAlertView& alert, int index)
{
    // Index 1 is the second title, which confirms; the first one cancels. The tag then tells the
    // search alert from the delete alert.
    if (index != 1) return;
    if (alert.tag() == searchAlertTag && wordSearch_) toSearch(*wordSearch_);
    if (alert.tag() == deleteAlertTag) confirmDelete();
}

// --- edit mode

void KestoHeartWishListVCL::setDeleteTitleColour(bool anySelected)
{
    auto bar = editBar();
    if (auto remove = bar ? bar->deleteButton() : nullptr)
        remove->setTitleColor(Color::fromRGB(anySelected ? deleteRed : deleteGrey), ControlStateNormal);
}

void KestoHeartWishListVCL::editWishAction()
{
    if (!editBar()) {
        createEditBar();
        if (heartWishTitle_) heartWishTitle_->setHidden(true);
        if (editWishButton_) editWishButton_->setHidden(true);
        toDisappearKeyboard();
    }
    // createEditBar leaves the bar hidden, so it has to be shown here after its slide has been set
    // up.
    if (auto bar = editBar()) bar->setHidden(false);
    editAction();
}

void KestoHeartWishListVCL::editAction()
{
    // The table is reloaded at once so that the bubbles take up the new state.
    editStatus_ = !editStatus_;
    if (auto table = tableView()) table->reloadData();
}

void KestoHeartWishListVCL::createEditBar()
{
    const double width = view()->bounds().size.width;
    const double y = NeedResetUIStyleLikeIOS7() ? 20 : 0;
    // Starts just past the right edge and fully transparent. On a view 320 wide it slides from x =
    // 320 to 320 - 220 = 100, while the navigator bar moves down by its own height and the table
    // grows by the same amount.
    auto bar = KestoPersonalRemindEditBar::make(Rect {width, y, editBarWidth, editBarHeight});
    bar->setBackgroundColor(Color::fromRGB(grey));
    bar->setHidden(true);
    bar->setAlpha(0);
    auto weakSelf = weakAs<KestoHeartWishListVCL>();
    for (const auto& button : {bar->allButton(), bar->deleteButton(), bar->cancelButton()})
        button->titleLabel()->setFont(Font::systemFont(15));
    bar->setActions(
        [weakSelf](Button& sender) {
            if (auto self = weakSelf.lock()) self->allWishAction(sender);
        },
        [weakSelf] {
            if (auto self = weakSelf.lock()) self->deleteWishAction();
        },
        [weakSelf] {
            if (auto self = weakSelf.lock()) self->cancelWishAction();
        },
        this);
    view()->addSubview(bar);
    editBar_ = bar;
    auto navigator = qkNavigatorView();
    auto table = tableView();
    // The recorded frames are the base, not the current ones, so entering edit mode again cannot
    // add the shift twice.
    const Rect nav = navRect_;
    const Rect list = tableRect_;
    View::animate(slideDuration, [&] {
        bar->setFrame(Rect {width - editBarWidth, y, editBarWidth, editBarHeight});
        bar->setAlpha(1);
        if (navigator)
            navigator->setFrame(
                Rect {nav.origin.x, nav.origin.y + nav.size.height, nav.size.width, nav.size.height});
        if (table)
            table->setFrame(
                Rect {list.origin.x, list.origin.y, list.size.width, list.size.height + nav.size.height});
    });
}

void KestoHeartWishListVCL::allWishAction(Button& sender)
{
    if (!hasRows()) return;
    // The button's title holds the state: it names what the next tap does. It has to flip in step
    // with multipleChoice_, which multipleSel turns over below; otherwise the title would promise
    // the opposite of what happens.
    if (sender.currentTitle() == std::optional<std::string>("全选")) {
        sender.setTitle(std::string("全不选"), ControlStateNormal);
        setDeleteTitleColour(true);
    } else {
        sender.setTitle(std::string("全选"), ControlStateNormal);
        setDeleteTitleColour(false);
    }
    if (auto bar = editBar()) {
        bar->setNeedsLayout();
        bar->layoutIfNeeded();
    }
    multipleSel();
}

void KestoHeartWishListVCL::multipleSel()
{
    if (!editStatus_) return;
    multipleChoice_ = !multipleChoice_;
    auto weakSelf = weakAs<KestoHeartWishListVCL>();
    heartWishModel_->selectAllOrCancelAllAction(multipleChoice_, [weakSelf](std::shared_ptr<Object>) {
        auto self = weakSelf.lock();
        if (auto table = self ? self->tableView() : nullptr) table->reloadData();
    });
}

void KestoHeartWishListVCL::didSelectKeyword()
{
    // The count is taken from the model, so the wish's flag must already be set when the
    // notification is posted.
    if (editStatus_ && !heartWishModel_->fetchDeleteElements().empty()) setDeleteTitleColour(true);
}

void KestoHeartWishListVCL::didCancelKeyword()
{
    // The colour turns back only when the last chosen wish is let go: with two chosen, releasing
    // one leaves the title red.
    if (editStatus_ && heartWishModel_->fetchDeleteElements().empty()) setDeleteTitleColour(false);
}

void KestoHeartWishListVCL::deleteWishAction()
{
    deleteAction();
}

void KestoHeartWishListVCL::deleteAction()
{
    // Asks nothing when no wish is chosen. The request itself waits for the alert's answer.
    if (!editStatus_ || !heartWishModel_->canPerformDeleteAction()) return;
    auto alert = EFAlertView::make(std::string("提示"), std::string("确定删除心愿吗？"),
        weakAs<EFAlertViewDelegate>(), 0, {"取消", "删除"});
    alert->setTag(deleteAlertTag);
    if (auto detail = alert->detailLabel()) {
        detail->setFont(Font::systemFont(16));
        detail->setTextAlignment(TextAlignment::Center);
    }
    alert->show();
}

void KestoHeartWishListVCL::confirmDelete()
{
    // Checked again because edit mode may have ended, or the choice changed, while the alert was
    // open.
    if (!editStatus_) return;
    const auto chosen = heartWishModel_->fetchDeleteElements();
    if (chosen.empty()) return;
    showPopupLoadingView(*this, std::string("请求中..."), false);
    auto weakSelf = weakAs<KestoHeartWishListVCL>();
    heartWishModel_->deleteSomeAction(
        KestoHeartWishBatchParameters(wordsOf(chosen)),
        [weakSelf](const Value& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            hidePopupLoadingView(*self);
            // An empty optional differs from 0, so a reply without a usable code counts as a
            // failure; the rows and the selection stay as they are, ready for another try.
            if (replyCode(reply) != 0) {
                showTextTip(*self, std::string(networkError));
                return;
            }
            self->setDeleteTitleColour(false);
            // The service has dropped the words by now, so the model only removes its own copies
            // and needs no reload. Its completion runs before this call returns.
            self->heartWishModel_->deleteAction([weakSelf](std::shared_ptr<Object>) {
                auto later = weakSelf.lock();
                if (!later) return;
                later->reloadTableData();
                if (later->hasRows()) return;
                // The tip for the empty list has just been added on top, so the navigator bar is
                // raised before it slides back to its place.
                if (auto navigator = later->qkNavigatorView())
                    later->view()->bringSubviewToFront(navigator.get());
                later->cancelWishAction();
            });
        },
        [weakSelf](const QKErrorDescriptionPtr& error) {
            auto self = weakSelf.lock();
            if (!self) return;
            hidePopupLoadingView(*self);
            self->dealError(error);
        });
}

void KestoHeartWishListVCL::cancelWishAction()
{
    const double width = view()->bounds().size.width;
    auto bar = editBar();
    auto navigator = qkNavigatorView();
    auto table = tableView();
    const Rect nav = navRect_;
    const Rect list = tableRect_;
    auto weakSelf = weakAs<KestoHeartWishListVCL>();
    View::animate(
        slideDuration,
        [&] {
            if (bar) {
                Rect frame = bar->frame();
                frame.origin.x = width;
                bar->setFrame(frame);
                bar->setAlpha(0);
            }
            // A height of 0 means that no layout has recorded the frame yet; applying it would
            // collapse the view.
            if (navigator && nav.size.height > 0) navigator->setFrame(nav);
            if (table && list.size.height > 0) table->setFrame(list);
        },
        [weakSelf](bool) {
            auto self = weakSelf.lock();
            if (!self) return;
            if (self->heartWishTitle_) self->heartWishTitle_->setHidden(false);
            // With no rows left the button stays hidden, just as reloadTableData leaves it.
            if (self->editWishButton_ && self->hasRows()) self->editWishButton_->setHidden(false);
        });
    // The bar is removed only after the slide. Edit mode itself ends right away through
    // cancelAction below, so taps during the slide no longer count as choosing.
    RunLoop::main().postDelayed(slideDuration, [weakSelf] {
        if (auto self = weakSelf.lock()) self->removeEditBar();
    });
    cancelAction();
}

void KestoHeartWishListVCL::removeEditBar()
{
    KestoPersonalRemindEditBar::removeAll(*view());
}

void KestoHeartWishListVCL::cancelAction()
{
    editStatus_ = false;
    multipleChoice_ = false;
    auto weakSelf = weakAs<KestoHeartWishListVCL>();
    // Clears every flag, so a wish chosen in this round is not deleted along with those of the
    // next.
    heartWishModel_->selectAllOrCancelAllAction(false, [weakSelf](std::shared_ptr<Object>) {
        auto self = weakSelf.lock();
        if (auto table = self ? self->tableView() : nullptr) table->reloadData();
    });
}

// --- keyboard and application

void KestoHeartWishListVCL::keyboardWillShow(const Notification& note)
{
    // The keyboard and edit mode exclude each other: typing ends edit mode, and editWishAction
    // dismisses the keyboard.
    if (editStatus_) cancelWishAction();
    auto weakSelf = weakAs<KestoHeartWishListVCL>();
    KestoFollowKeyboardShow(*view(), note, {}, [weakSelf](bool) {
        auto self = weakSelf.lock();
        // The tip takes the table's frame when it is made, so it is built anew once the keyboard
        // has moved things, but not while a load may still bring rows.
        if (!self || self->hasRows() || self->heartWishModel_->loading()) return;
        self->showEmptyTip();
        if (auto navigator = self->qkNavigatorView()) self->view()->bringSubviewToFront(navigator.get());
    });
}

void KestoHeartWishListVCL::keyboardWillHide(const Notification& note)
{
    Rect target = tableRect_;
    // The flag serves one dismissal. With a recorded table height of 400 and a navigator bar of
    // 44, the table goes back to 400 when the flag is set and to 444 when it is not. The taller
    // frame is the one edit mode uses, so dismissing the keyboard on the way in does not undo it.
    if (navTableRectFlag_) {
        navTableRectFlag_ = false;
    } else {
        target.size.height += navRect_.size.height;
    }
    auto table = tableView();
    auto weakSelf = weakAs<KestoHeartWishListVCL>();
    KestoFollowKeyboardHide(
        *view(), note, toBackground_,
        [&] {
            if (table && target.size.height > 0) table->setFrame(target);
        },
        [weakSelf](bool) {
            auto self = weakSelf.lock();
            if (!self || self->hasRows() || self->heartWishModel_->loading()) return;
            self->showEmptyTip();
        });
}

void KestoHeartWishListVCL::appWillResignActivate()
{
    // Set before the keyboard is dismissed, because keyboardWillHide passes this value on to the
    // code that moves the view.
    toBackground_ = true;
    toDisappearKeyboard();
}

void KestoHeartWishListVCL::appActivate()
{
    toBackground_ = false;
}

void KestoHeartWishListVCL::toDisappearKeyboard()
{
    if (wishTextField_ && wishTextField_->isFirstResponder()) wishTextField_->resignFirstResponder();
}

void KestoHeartWishListVCL::preBackBlock()
{
    NotificationCenter::defaultCenter().postNotificationName(KestoHeartWishListVCLWillBackNotification);
}

std::shared_ptr<ViewController> KestoHeartWishListVCL::goBack(bool animated)
{
    // The keyboard is dismissed before the base class leaves the screen, while this screen still
    // observes the keyboard.
    toDisappearKeyboard();
    return KestoTableVCL::goBack(animated);
}
