/*
 * Runs the category deal list: it turns opening parameters into a KestoTagListModel, lays out the
 * bars, and loads deals and banners into the table. setParameters must come before the view loads,
 * because viewDidLoad stops when there is no model. From there asyncView builds the bars and
 * starts loadItems, whose answer goes through reloadTableData while the banners' answer goes
 * through resetBannerData. Both end in showBabyBirthdayInfoView, which picks the table header. The
 * side panels reach the model through the small forwarding methods at the end.
 */
#include "models/KestoTag/Controllers/KestoTagListVCL.h"

#include "models/KestoCore/KestoCore/BabyBirthday/KestoPersonalBirthdayVCL.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Additions/UIColor+Hex.h"
#include "framework/QKUI/Common/Forward/QKForwardSegue.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/BabyBirthday/KestoPersonalBirthdayVCL.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoHomeBannerView.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoTag/Components/FilterBar/QKVFilterBar.h"
#include "models/KestoTag/Components/FilterList/QKVFilterListView.h"
#include "models/KestoTag/Components/QKVMenuController.h"
#include "models/KestoTag/Views/KestoTaglistSortView.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Queues.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

using platform::Rect;
using platform::Value;

namespace {

constexpr double statusTop = 20; // the bars reach under the status bar (system 7 and later)
constexpr double bannerHeight = 122;
constexpr double birthdayHeight = 44;

// Shared by every screen of the class: the bars' last state and a running animation.
bool barsShown = true;
bool barsAnimating = false;

// An unset text and an empty one count the same, so callers may dereference the optional after a
// true answer.
bool nonEmpty(const std::optional<std::string>& text)
{
    return text && !text->empty();
}

} // namespace

std::shared_ptr<KestoBabyBirthdayView> KestoBabyBirthdayView::loadFromNib()
{
    auto row = platform::makeShared<KestoBabyBirthdayView>(Rect {{0, 0}, {320, birthdayHeight}});
    row->setBackgroundColor(platform::Color::white());
    row->backButton = platform::Button::make({{0, 0}, {320, birthdayHeight}});
    row->titleLabel = platform::Label::make({{15, 12}, {200, 20}});
    row->titleLabel->setFont(platform::Font::systemFont(14));
    row->titleLabel->setTextColor(colorWithHex(0x444444));
    row->birthdayLabel = platform::Label::make({{0, 12}, {150, 20}});
    row->birthdayLabel->setFont(platform::Font::systemFont(13));
    row->birthdayLabel->setTextColor(colorWithHex(0xE63B53));
    row->birthdayLabel->setTextAlignment(platform::TextAlignment::Right);
    row->settingLabel = platform::Label::make();
    row->settingLabel->setText("去设置");
    row->settingLabel->setFont(platform::Font::systemFont(13));
    row->settingLabel->setTextColor(colorWithHex(0x999999));
    row->buttonImgView = platform::ImageView::make(
        QKURLCache::sharedCache()->imageForURL("bundle://kes_cat_section_down_arrow@2x.png"));
    // The button goes in last and so lies over the labels and the arrow, which lets a tap anywhere
    // on the row reach it.
    for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>> {
             row->titleLabel, row->birthdayLabel, row->settingLabel, row->buttonImgView, row->backButton})
        row->addSubview(view);
    return row;
}

KestoBabyBirthdayView::KestoBabyBirthdayView(MakeKey key, const Rect& frame)
    : View(key, frame)
{
}

// Places the right-hand parts from the right edge inwards, so the row fits any width although it
// was built at 320.
void KestoBabyBirthdayView::layoutSubviews()
{
    View::layoutSubviews();
    const auto s = bounds().size;
    auto arrow = buttonImgView->frame();
    arrow.origin = {s.width - 15 - arrow.size.width, (s.height - arrow.size.height) / 2};
    buttonImgView->setFrame(arrow);
    // The button's own x serves as the margin on both sides: at x 0 it spans the full width, at x
    // 10 in a 320-wide row it would be 300 wide.
    const double margin = backButton->frame().origin.x;
    backButton->setFrame({{margin, 0}, {s.width - 2 * margin, s.height}});
    const auto fit
        = platform::sizeWithFont(settingLabel->text().value_or(""), settingLabel->font(), {200, 100});
    // The label is sized to its text and ends 5 points before the arrow, so the arrow has to be
    // placed first.
    settingLabel->setFrame({{arrow.origin.x - 5 - fit.width, (s.height - fit.height) / 2}, fit});
    auto birthday = birthdayLabel->frame();
    // Keeps a 15-point right margin: in a 320-wide row the 150-wide label starts at 320 - 15 - 150
    // = 155. It shares this space with the setting label and the arrow, so resetBabyBirthdayView
    // hides those two when a birthday is shown.
    birthday.origin.x = s.width - 15 - birthday.size.width;
    birthdayLabel->setFrame(birthday);
}

// The navigation controller is registered as the initial one because KestoMakeCategoryMenu expects
// that type as its root. Its own bar is hidden since the screen draws a filter bar at the top and
// a navigator at the bottom.
void KestoTagListVCL::registerClass()
{
    platform::Storyboard::registerFactory(
        "KestoTagList", "KestoTagListVCL", [] { return platform::makeShared<KestoTagListVCL>(); });
    platform::Storyboard::registerFactory("KestoTagList", "KestoTagListNavigation", [] {
        auto navigation = platform::NavigationController::make(platform::makeShared<KestoTagListVCL>());
        navigation->setNavigationBarHidden(true, false);
        return navigation;
    });
    platform::Storyboard::registerInitialViewController("KestoTagList", "KestoTagListNavigation");
}

KestoTagListVCL::KestoTagListVCL(MakeKey key)
    : KestoDealListVCL(key)
{
}

KestoTagListVCL::~KestoTagListVCL()
{
    // The observer blocks hold a raw this, so they must be gone before the object is. The address
    // of observerKey_ identifies them.
    platform::NotificationCenter::defaultCenter().removeObserver(observerKey_.get());
}

// Null until setParameters has run, or if the base holds a model of another type; callers check
// for it.
std::shared_ptr<KestoTagListModel> KestoTagListVCL::listModel() const
{
    return std::dynamic_pointer_cast<KestoTagListModel>(model());
}

// Starts the screen afresh with a new model. It uses shared_from_this, so the screen must already
// be owned by a shared_ptr and this can't be called from the constructor.
void KestoTagListVCL::setParameters(const Value& params)
{
    KestoDealListVCL::setParameters(params);
    auto m = std::make_shared<KestoTagListModel>();
    setModel(m);
    requestIng_ = false;
    tableViewRectSave_ = {};
    // The source code is settled in steps, the later one winning: 26 by default, then the banner's
    // own value, then 25 when "pageFrom" is 25. viewDidLoad may still change it to 7.
    setDealDetailFrom(26);
    if (auto banner = std::dynamic_pointer_cast<KestoBannerVo>(params["banner"].object())) {
        setBannerVo(banner);
        setDealDetailFrom(banner->dealDetailFrom);
    }
    if (params["pageFrom"] && params["pageFrom"].intValue() == 25) {
        setDealDetailFrom(25);
        if (params["cId"]) cid_ = params["cId"].stringValue();
    }
    auto category = std::dynamic_pointer_cast<KestoCategoryVo>(params["catVo"].object());
    // A "queryString" that is present but empty still keeps the category's queryUrl from being
    // used; the model then stays with its initial query.
    if (!params["queryString"].isNil()) {
        const auto text = params["queryString"].stringValue();
        if (!text.empty()) m->queryString = text;
    } else if (category && nonEmpty(category->queryUrl)) {
        m->queryString = category->queryUrl;
    }
    // Only presence counts for these two flags: any value that is not nil switches them on,
    // whatever it holds.
    m->today = !params["today"].isNil();
    m->coupon = !params["coupon"].isNil();
    // With no category given, a stand-alone one named "全部" (all) is made, so the code after this
    // can rely on categoryVo being set.
    if (!category) {
        category = std::make_shared<KestoCategoryVo>();
        category->categoryName = "全部";
    }
    m->categoryVo = category;
    m->tagList = std::dynamic_pointer_cast<KestoTagListScreen>(shared_from_this());
    m->createDefaultSortItem(DealOrderDefault);
    if (params["bigName"]) m->bigName = params["bigName"].stringValue();
    m->topFilterDataMaker();
    auto& center = platform::NotificationCenter::defaultCenter();
    // Removing first keeps a second setParameters call from registering twice, which would run
    // backFromSide twice for one closed panel.
    center.removeObserver(observerKey_.get());
    for (const char* name :
        {QKVMenuDidRemoveLeftSuperViewNotifyCation, QKVMenuDidRemoveRightSuperViewNotifyCation})
        center.addObserver(
            observerKey_, name, nullptr, [this](const platform::Notification&) { backFromSide(); });
}

// Runs after either side panel has gone. It reads the field rather than topFilerBar(), so a
// notification that comes before the bar exists doesn't create it.
void KestoTagListVCL::backFromSide()
{
    KestoDataModelSingleton::sharedInstance().setIsSlip(false);
    if (topFilerBar_) topFilerBar_->setSelectedIndex(-1);
}

// Made on first use. The delegate is set only at that moment, so the model has to be in place
// before the first call; a later model would not become the bar's delegate.
std::shared_ptr<QKVFilterBar> KestoTagListVCL::topFilerBar()
{
    if (!topFilerBar_) {
        // The height of 87 is 44 for the title row plus 43 for the sort row, so the bar covers y
        // 20 to 107.
        topFilerBar_ = QKVFilterBar::make({{0, statusTop}, {view()->bounds().size.width, 44 + 43}});
        topFilerBar_->setUserInteractionEnabled(true);
        if (auto m = listModel()) topFilerBar_->setDelegate(m);
        view()->addSubview(topFilerBar_);
    }
    return topFilerBar_;
}

// Also made on first use, with the frame, menu and delegate of that moment. asyncView must have
// set filterListRect_ by then, or the list would get an empty frame.
std::shared_ptr<QKVFilterListView> KestoTagListVCL::filterList()
{
    if (!filterList_) {
        filterList_ = QKVFilterListView::make(filterListRect_);
        filterList_->setMenuCtl(menu());
        if (auto m = listModel()) filterList_->setListViewDelegate(m);
        view()->addSubview(filterList_);
    }
    return filterList_;
}

void KestoTagListVCL::viewDidLoad()
{
    KestoDealListVCL::viewDidLoad();
    setGoBackBlock([](bool, const platform::DictionaryPtr&) {});
    auto m = listModel();
    if (!m) return;
    // In today mode 7 replaces what setParameters chose, even 25, and getCID then answers with the
    // category's url name. The model is given the final value, so this comes before the next line.
    if (m->today) setDealDetailFrom(7);
    m->setDealDetailFrom(dealDetailFrom());
    asyncView();
}

void KestoTagListVCL::asyncView()
{
    const auto bar = topFilerBar();
    const auto size = view()->bounds().size;
    // The drop-down starts level with the sort row: 20 + 87 - 44 = 63. It has the full size of the
    // view and so reaches past the bottom edge.
    filterListRect_ = {{0, bar->frame().origin.y + bar->frame().size.height - 44}, size};
    if (auto container = menu()) container->mapMode();
    auto weak = weakAs<KestoTagListVCL>();
    // The sort bar's nib loads off the main thread; the rest of the set-up follows on it.
    platform::dispatchAsync(platform::DispatchQueue::global(), [weak] {
        // The views are touched only in this inner block, on the main thread. The screen is held
        // weakly until then, so one closed in the meantime is let go and the set-up is skipped.
        platform::dispatchMainAsync([weak] {
            auto self = weak.lock();
            if (!self) return;
            auto bar = self->topFilerBar();
            // Touches stay off until the items, the sort actions and the first load are in place,
            // and come back on at the end of the block.
            bar->setUserInteractionEnabled(false);
            // Has to exist before loadMainViews2, which sets its frame and hands it to the filter
            // bar.
            self->sortView_ = KestoTaglistSortView::loadFromNib();
            self->sortView_->setBackgroundColor(platform::Color::white());
            self->loadMainViews2();
            // Fills the 20 points under the status bar. It is added after the filter bar and so
            // lies above it, which lets the bar slide away behind it in displayNavBar.
            auto strip = platform::View::make({{0, 0}, {self->view()->bounds().size.width, statusTop}});
            strip->setBackgroundColor(colorWithHex(0xE53352));
            self->view()->addSubview(strip);
            bar->setBackgroundColor(colorWithHex(0xE53352));
            auto m = self->listModel();
            bar->setItems(m->topItems);
            bar->imagePathSetAtIndex(1, m->categoryVo);
            std::weak_ptr<KestoTagListModel> model = m;
            // Turns a model method into a callback that holds the model weakly:
            // call(&KestoTagListModel::actionPrice) gives a function that runs actionPrice while
            // the model lives and does nothing afterwards.
            const auto call = [model](void (KestoTagListModel::*action)()) {
                return [model, action] {
                    if (auto target = model.lock()) ((*target).*action)();
                };
            };
            self->sortView_->styleSet(m, call(&KestoTagListModel::actionDefault),
                call(&KestoTagListModel::actionSalesVolume), call(&KestoTagListModel::actionPrice),
                call(&KestoTagListModel::actionSoldCount));
            self->sortView_->styleReset(m->orderBy);
            self->sortView_->layoutSubviews();
            addBackButtonToNavigator(*self);
            // The navigator with the back button lies along the bottom.
            auto navigator = self->qkNavigatorView();
            auto frame = navigator->frame();
            frame.origin.y = self->view()->bounds().size.height - frame.size.height;
            navigator->setFrame(frame);
            // Repeated after loadMainViews2 because the table's height depends on the navigator,
            // which has just been given its back button and its place.
            self->resetTableViewFrame();
            self->tableView()->setBackgroundColor(colorWithHex(0xF0F0F0));
            // Comes after the banner view and the table frame are ready: resetBannerData drops its
            // result when bannerView_ is null.
            self->loadItems();
            bar->setUserInteractionEnabled(true);
        });
    });
}

void KestoTagListVCL::loadMainViews2()
{
    auto bar = topFilerBar();
    bar->setButtonTitleColorAtIndex(2);
    // The frame is in the filter bar's coordinates, so y 44 puts the sort row right under the
    // title row.
    sortView_->setFrame({{0, 44}, {view()->bounds().size.width, 44}});
    bar->setTopFloatView(sortView_);
    bar->addFloatView();
    resetTableViewFrame();
    // The starting height is 146 on iPhone 6, about 161 (146 * 1.104) on 6 Plus and 122 elsewhere.
    // It holds until resetBannerData sets 122 or 0.
    const double height = QKIsIPhone6() ? 146 : QKIsIPhone6Plus() ? 146 * 1.104 : bannerHeight;
    bannerView_ = KestoHomeBannerView::make({{0, 0}, {view()->bounds().size.width, height}});
    bannerView_->setUserDidClickOneItem([](int index, int bannerId) {
        auto params = platform::makeDictionary();
        params->setObject(Event_Banner_Id, Value(platform::stringWithFormat("%d", bannerId)));
        // The logged order counts from 1, so a tap on the first banner is sent as "1".
        params->setObject(Event_Banner_Order, Value(std::to_string(index + 1)));
        params->setObject(
            Event_Banner_U, Value(KestoUGCSingleton::sharedInstance().getUserTypeUserRoleStudentString()));
        params->setObject(Event_Banner_Position, Value("3"));
        KestoUGCSingleton::sharedInstance().paramsLog(Event_Banner, Value(params));
    });
}

// Fits the table between the filter bar and the navigator. It reads heights only, not positions,
// so the result is the same while the bars are slid away.
void KestoTagListVCL::resetTableViewFrame()
{
    auto table = tableView();
    if (!table || !topFilerBar_) return;
    const double top = topFilerBar_->frame().size.height + statusTop;
    Rect frame = table->frame();
    frame.origin = {0, top};
    // With a 568-high view and a 44-high navigator, the table starts at 87 + 20 = 107 and is 568 -
    // 44 - 107 = 417 high.
    frame.size.height = view()->bounds().size.height - qkNavigatorView()->frame().size.height - top;
    table->setFrame(frame);
}

void KestoTagListVCL::viewWillLayoutSubviews()
{
    KestoDealListVCL::viewWillLayoutSubviews();
    if (auto button = switchButton()) {
        auto frame = button->frame();
        const auto size = view()->bounds().size;
        // Keeps the button 12 points from the right edge and 3 above the navigator: a 40 by 40
        // button in a 320 by 568 view with a 44-high navigator lands at (268, 481).
        frame.origin = {size.width - frame.size.width - 12,
            size.height - qkNavigatorView()->frame().size.height - frame.size.height - 3};
        button->setFrame(frame);
    }
}

void KestoTagListVCL::viewWillAppear(bool animated)
{
    KestoDealListVCL::viewWillAppear(animated);
    // The row's texts are filled in again on each return, so they follow the model's current
    // babyBirthday.
    if (babayBirthdayView_) resetBabyBirthdayView();
    if (auto container = menu()) container->menuViewWillAppear();
}

void KestoTagListVCL::viewWillDisappear(bool animated)
{
    KestoDealListVCL::viewWillDisappear(animated);
    KestoDataModelSingleton::sharedInstance().setIsSlip(false);
    if (auto container = menu()) container->menuViewWillDisappear();
    KestoUGCSingleton::sharedInstance().uploadingExposureLog(0, 0);
}

// Loads the page the model stands at. The spinner is asked for only while there are no items, so a
// further page or a reload leaves the visible deals uncovered.
void KestoTagListVCL::loadItems()
{
    auto m = listModel();
    if (!m) return;
    hidePageTip(*this);
    showPageLoading(*this, m->items().empty());
    auto weak = weakAs<KestoTagListVCL>();
    m->loadItems(
        {},
        [weak](std::shared_ptr<platform::Object>) {
            auto self = weak.lock();
            if (!self) return;
            self->reloadTableData();
            if (auto button = self->switchButton()) button->setHidden(false);
            self->resetBabyBirthdayView();
        },
        [weak](std::shared_ptr<QKErrorDescription> error) {
            if (auto self = weak.lock()) self->dealError(error);
        });
    // Banners belong to the first page alone. They are requested without waiting for the deals, so
    // either answer may come first; each one rebuilds the header from what the model holds by
    // then.
    if (m->pageNumber() <= 1) {
        if (bannerView_) bannerView_->setLoadRemoteImageEnabled(true);
        loadBannerItems();
    }
}

void KestoTagListVCL::reloadTableData()
{
    auto m = listModel();
    if (!m) return;
    // The table gets a new source built from the model's present items, so a change to the items
    // shows up only after another call.
    setDataSource(std::make_shared<KestoTagListDataSource>(m->items()));
    hidePageTip(*this);
    showPageLoading(*this, false);
    resetLoadState();
    showBabyBirthdayInfoView();
    if (m->items().empty()) {
        showNoDataPageTip(*this, std::nullopt, std::nullopt, true);
        // Brings hidden bars back, since an empty list can't be scrolled to reveal them and the
        // filters would be out of reach.
        displayNavBar(true);
        // displayNavBar raises the navigator too, but it returns early when the bars are already
        // shown; this keeps the back button above the tip in that case as well.
        view()->bringSubviewToFront(qkNavigatorView().get());
    }
}

void KestoTagListVCL::loadBannerItems()
{
    auto m = listModel();
    if (!m) return;
    auto& data = KestoDataModelSingleton::sharedInstance();
    KestoConfigManage config;
    auto params = platform::makeDictionary();
    params->setObject("cityid", Value("1"));
    params->setObject("channelid", Value(data.partner()));
    // The category's own url name wins; without one, the request asks for "today" in today mode
    // and "all" otherwise.
    if (m->categoryVo && nonEmpty(m->categoryVo->urlName))
        params->setObject("url_name", Value(*m->categoryVo->urlName));
    else
        params->setObject("url_name", Value(m->today ? "today" : "all"));
    params->setObject("userType", Value(data.userType()));
    // Role, product key and student flag are sent only when known, so an absent key means unset
    // rather than an empty value.
    if (auto role = config.getUserIdentity()) params->setObject("userRole", Value(*role));
    if (data.product()) params->setObject("productkey", Value(*data.product()));
    if (config.getUserStudentIdentity() == "YES") params->setObject("student", Value("1"));
    auto weak = weakAs<KestoTagListVCL>();
    m->loadBannerItems(
        params,
        [weak](const Value&) {
            if (auto self = weak.lock()) self->resetBannerData();
        },
        nullptr);
}

// Passes the loaded banners to the carousel and sets its height, then has the header rebuilt.
// Without a carousel or a model the result is dropped.
void KestoTagListVCL::resetBannerData()
{
    auto m = listModel();
    if (!m || !bannerView_) return;
    bannerView_->setBannerArray(m->banners);
    auto table = tableView();
    if (!m->banners.empty()) {
        auto frame = bannerView_->frame();
        frame.size.height = bannerHeight;
        bannerView_->setFrame(frame);
    } else {
        auto frame = bannerView_->frame();
        // Zero height marks the carousel as unused for showBabyBirthdayInfoView. The header is
        // cleared here because outside the baby category that method only ever sets one and never
        // removes it.
        frame.size.height = 0;
        bannerView_->setFrame(frame);
        if (table && table->tableHeaderView()) table->setTableHeaderView(nullptr);
    }
    showBabyBirthdayInfoView();
}

// Chooses the table header. Outside the baby category it is the carousel itself, when there are
// banners; inside it, a new container holds the carousel, if any, with the birthday row below. It
// may run any number of times, and the row is created once and reused.
void KestoTagListVCL::showBabyBirthdayInfoView()
{
    auto m = listModel();
    auto table = tableView();
    if (!m || !table) return;
    const bool hasBanners = bannerView_ && !m->banners.empty();
    if (!m->isBabyCategory()) {
        if (hasBanners) table->setTableHeaderView(bannerView_);
        return;
    }
    if (!babayBirthdayView_) {
        babayBirthdayView_ = KestoBabyBirthdayView::loadFromNib();
        auto weak = weakAs<KestoTagListVCL>();
        // The button belongs to a row this screen owns, so the block holds the screen weakly to
        // avoid a cycle.
        babayBirthdayView_->backButton->addTarget(
            [weak](platform::Control&) {
                KestoUGCSingleton::sharedInstance().paramsLog(Event_Babyset, Value());
                if (auto self = weak.lock()) self->displayBirthdayPage();
            },
            platform::ControlEventTouchUpInside, this);
    }
    const double width = view()->bounds().size.width;
    babayBirthdayView_->setFrame({{0, 0}, {width, birthdayHeight}});
    resetBabyBirthdayView();
    // A copy, as each removal changes the list; the carousel keeps its own subviews (it is
    // the header itself outside this category).
    if (auto old = table->tableHeaderView(); old && old != bannerView_)
        for (const auto& sub : std::vector(old->subviews()))
            sub->removeFromSuperview();
    // Banners in the model are not enough: the carousel must also have a height, which
    // resetBannerData sets back to 0 when there is nothing to show.
    const bool withBanners = hasBanners && bannerView_->frame().size.height >= 1;
    // With banners the header is 122 + 44 = 166 high and the row sits at y 122; without them it is
    // 44 high and the row stays at 0.
    auto header = platform::View::make(
        {{0, 0}, {width, withBanners ? bannerHeight + birthdayHeight : birthdayHeight}});
    if (withBanners) {
        header->addSubview(bannerView_);
        auto row = babayBirthdayView_->frame();
        row.origin.y = bannerHeight;
        babayBirthdayView_->setFrame(row);
    }
    header->addSubview(babayBirthdayView_);
    table->setTableHeaderView(header);
}

// Switches the row between its two states: a prompt with the setting label and arrow, or the
// birthday with both hidden. Does nothing until the row has been created.
void KestoTagListVCL::resetBabyBirthdayView()
{
    auto m = listModel();
    if (!m || !babayBirthdayView_) return;
    auto& row = *babayBirthdayView_;
    if (!nonEmpty(m->babyBirthday)) {
        row.birthdayLabel->setText(std::string());
        row.titleLabel->setText("设置宝宝生日优先推荐宝宝适龄商品哦");
        row.settingLabel->setHidden(false);
        row.buttonImgView->setHidden(false);
    } else {
        const auto date = platform::DateFormatter("yyyy-MM-dd").dateFromString(*m->babyBirthday);
        // Only year and month are shown: "2014-03-05" becomes "2014年3月". Text that doesn't parse
        // as a date is shown unchanged.
        const std::string shown
            = date ? platform::DateFormatter("yyyy年M月").stringFromDate(*date) : *m->babyBirthday;
        row.birthdayLabel->setText("宝宝生日：" + shown);
        row.titleLabel->setText("优先显示宝宝适龄商品");
        row.settingLabel->setHidden(true);
        row.buttonImgView->setHidden(true);
    }
    row.setNeedsLayout();
}

// Pushes the birthday page on the navigation controller that holds the menu, not on the list's own
// inner one. Does nothing if the menu is gone or not in a navigation stack.
void KestoTagListVCL::displayBirthdayPage()
{
    auto page = std::dynamic_pointer_cast<KestoPersonalBirthdayVCL>(
        QKForwardSegue::LoadViewControllerFromStoryboard(
            KestoPersonalBirthdayVCL::storyboard, KestoPersonalBirthdayVCL::identifier));
    auto container = menu();
    auto navigation = container ? container->navigationController() : nullptr;
    if (!page || !navigation) return;
    // The source first: the page's view load reads it for its skip title.
    page->setSourse("3");
    page->view()->setTag(1);
    std::weak_ptr<KestoTagListVCL> weak = weakAs<KestoTagListVCL>();
    page->setCloseCallback([weak] {
        auto self = weak.lock();
        if (!self) return;
        // The menu container is the entry in that stack, so the pop aims at it and not at this
        // screen.
        if (auto c = self->menu(); c && c->navigationController())
            c->navigationController()->popToViewController(c.get(), true);
        auto m = self->listModel();
        // Reloads only if the birthday has changed from the one the model holds. Going back to
        // page 1 restarts the list and makes loadItems fetch the banners again.
        if (m && m->babyBirthday != m->userBirthday()) {
            m->setPageNumber(1);
            self->loadItems();
        }
    });
    navigation->pushViewController(page, true);
}

// Puts a separate, empty carousel in the header, not bannerView_. The next banner result replaces
// it, or removes it when there are no banners.
void KestoTagListVCL::createHomeBannerView()
{
    if (auto table = tableView())
        table->setTableHeaderView(
            KestoHomeBannerView::make({{0, 0}, {view()->bounds().size.width, bannerHeight}}));
    if (auto m = listModel()) m->writeLogsExposureCtype(0);
}

// Slides the filter bar and the navigator out of or into view together. A call is ignored while an
// animation runs or when the bars are already in the wanted state.
void KestoTagListVCL::displayNavBar(bool show)
{
    if (barsAnimating || barsShown == show) return;
    barsShown = show;
    barsAnimating = true;
    KestoDealListVCL::displayNavBar(show);
    // Heights come from the parent's view where there is one, so the navigator's hidden position
    // is measured against the container's bottom edge.
    auto parent = parentViewController() ? parentViewController()->view() : view();
    const double P = parent->bounds().size.height;
    auto table = tableView();
    auto navigator = qkNavigatorView();
    auto bar = topFilerBar();
    // On hiding, the table grows before the animation starts, so there is content behind the bars
    // as they leave.
    if (!show && table)
        table->setFrame({{table->frame().origin.x, statusTop}, {table->frame().size.width, P - statusTop}});
    auto weak = weakAs<KestoTagListVCL>();
    // The first block captures locals by reference and so must run before animate returns. The
    // completion runs later and therefore takes copies and a weak screen.
    platform::View::animate(
        0.2,
        [&] {
            auto nav = navigator->frame();
            auto filter = bar->frame();
            if (show) {
                nav.origin.y = P - nav.size.height;
                filter.origin.y = statusTop;
                if (table) table->setFrame({{0, statusTop + filter.size.height}, table->frame().size});
            } else {
                nav.origin.y = P;
                // From y 20 the bar moves up by 87 + 20 to y -87, where its lower edge just
                // touches the top of the view.
                filter.origin.y -= filter.size.height + statusTop;
            }
            navigator->setFrame(nav);
            bar->setFrame(filter);
        },
        [weak, show, P](bool) {
            // Cleared before the screen is checked: the flag is shared by all screens, and leaving
            // it set after this one is gone would block the bars of every other.
            barsAnimating = false;
            auto self = weak.lock();
            if (!self || !show) return;
            if (auto table = self->tableView()) {
                auto frame = table->frame();
                frame.size.height = P - statusTop;
                table->setFrame(frame);
            }
        });
    view()->bringSubviewToFront(navigator.get());
}

// Remembers the first table frame that has a width, so the loading area stays put when
// displayNavBar resizes the table. setParameters clears it.
platform::Rect KestoTagListVCL::getLoadingRect()
{
    if (tableViewRectSave_.size.width == 0 && tableView()) tableViewRectSave_ = tableView()->frame();
    return tableViewRectSave_;
}

std::optional<std::string> KestoTagListVCL::getCID() const
{
    // With source 25 the answer is cid_, even when no "cId" was passed and it is unset; the
    // category is not tried then.
    if (dealDetailFrom() == 25) return cid_;
    auto m = listModel();
    return m && m->categoryVo ? m->categoryVo->urlName : std::nullopt;
}

void KestoTagListVCL::goBackFromNavigator()
{
    // Runs even if the menu has gone and there is nothing left to close.
    preBackBlock();
    auto container = menu();
    if (!container) return;
    // The menu container, not this screen, is what was presented or pushed, so it is the one to
    // dismiss or pop.
    if (isModelViewCTL()) {
        container->dismissViewController(true);
    } else if (auto navigation = container->navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

// Hands out the model's own category object, so a change made through it is seen by the list too.
// Null without a model.
std::shared_ptr<KestoCategoryVo> KestoTagListVCL::currentCategory() const
{
    auto m = listModel();
    return m ? m->categoryVo : nullptr;
}

bool KestoTagListVCL::todayMode() const
{
    auto m = listModel();
    return m && m->today;
}

// From here on the panels' calls go straight to the model. Without one, actions do nothing, the
// box reads 0 and the prices are unset.
void KestoTagListVCL::selectedCategoryInLeftList(
    const std::shared_ptr<KestoCategoryVo>& category, bool isSubList)
{
    if (auto m = listModel()) m->selectedCategoryInLeftList(category, isSubList);
}

void KestoTagListVCL::switchArrowView()
{
    if (auto m = listModel()) m->switchArrowView();
}

int KestoTagListVCL::boxSelected() const
{
    auto m = listModel();
    return m ? m->boxSelected : 0;
}

std::optional<double> KestoTagListVCL::lowPrice() const
{
    auto m = listModel();
    return m ? m->lowPrice : std::nullopt;
}

std::optional<double> KestoTagListVCL::highPrice() const
{
    auto m = listModel();
    return m ? m->highPrice : std::nullopt;
}

void KestoTagListVCL::didTouchCommit(int shopType, std::optional<double> low, std::optional<double> high)
{
    if (auto m = listModel()) m->didTouchCommit(shopType, low, high);
}
