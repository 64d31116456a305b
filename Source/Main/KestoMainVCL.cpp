/*
 * Holds the screens of the tabs and shows one of them at a time above the bar. Button presses,
 * notifications and the show-home hook end in one of the handle methods, which marks the button,
 * passes the screen to switchPage and recolours the titles. switchPage takes the old screen out of
 * containerView_, records the new one as selected and puts it in. refreshHomeStory compares the
 * saved promotion with the home screen in use and has swapHome replace it when the kind differs.
 * loadView must have built the bar before any of this runs.
 */
#include "Source/Main/KestoMainVCL.h"

#include "Source/Saunter/KestoSaunterVCL.h"

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Additions/UIColor+Hex.h"
#include "framework/QKUI/Common/Forward/QKForwardSegue.h"
#include "framework/QKUI/Table/QKTableViewCTL.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoMainTabScreen.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoMyGradeVo.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBackgroundServiceManage.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoTag/Controllers/KestoTagVCL.h"
#include "platform/device/Screen.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/LocalNotification.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/VisualEffectView.h"

namespace {

// The bar gives its titles and buttons the same two values in its own file; refureshLabelColor
// repaints the titles with these, so the pairs have to stay equal.
constexpr std::uint32_t titleGrey = 0x5D646F;
constexpr std::uint32_t selectedRed = 0xE63955;
constexpr const char* tabBackground = "bundle://home_tab_bg@2x.png";

// What a tab shows until its subsystem registers the screen: an empty page titled as the tab.
class KestoMainPlaceholderVCL : public QKBaseViewCTL {
public:
    using QKBaseViewCTL::QKBaseViewCTL;
    void viewDidLoad() override
    {
        QKBaseViewCTL::viewDidLoad();
        view()->setBackgroundColor(platform::Color::white());
        auto label = platform::Label::make({{0, 80}, {view()->bounds().size.width, 24}});
        label->setText(title());
        label->setTextAlignment(platform::TextAlignment::Center);
        label->setTextColor(colorWithHex(titleGrey));
        label->setAutoresizingMask(platform::AutoresizingFlexibleWidth);
        view()->addSubview(label);
    }
};

// The day as text, saved by brandMarkTapped and compared for equality by showBrandMark, so both
// have to use this one format.
std::string today()
{
    return platform::DateFormatter("yyyy-MM-dd").stringFromDate(platform::Date::now());
}

bool nonEmpty(const std::optional<std::string>& text)
{
    return text && !text->empty();
}

} // namespace

std::shared_ptr<KestoMainVCL> KestoMainVCL::make()
{
    return platform::makeShared<KestoMainVCL>();
}

KestoMainVCL::KestoMainVCL(MakeKey key)
    : KestoTabVCL(key)
{
    // Subscribed at construction, before loadView has made the bar. That is why toHomePage,
    // changeToBrandPage and notifyDidButtonAction test isViewLoaded() before they press a button.
    auto& center = platform::NotificationCenter::defaultCenter();
    // The key lives as long as the screen, so the screen is there when these run.
    const auto observe = [&](const char* name, std::function<void(const platform::Notification&)> handler) {
        center.addObserver(observerKey_, name, nullptr, std::move(handler));
    };
    observe(platform::ApplicationDidBecomeActiveNotification, [this](const auto&) { appActivate2(); });
    observe(KestoAppHandlerSelfWillGoHomeNotification, [this](const auto&) { toHomePage(); });
    observe(KestoChangeToBrandPageRemoteNotification, [this](const auto&) { changeToBrandPage(); });
    observe(KestoHomeTabVCLDidButtonNotification,
        [this](const platform::Notification& n) { notifyDidButtonAction(n.userInfo); });
    observe(KestoShouldCleanLoginStateNotification, [this](const auto&) { cleanLoginState(); });
    observe(KestoPromotionOperationModelDidChangeNotification, [this](const auto&) { refreshHomeStory(); });
}

KestoMainVCL::~KestoMainVCL()
{
    platform::NotificationCenter::defaultCenter().removeObserver(observerKey_.get());
}

std::shared_ptr<platform::ViewController> KestoMainVCL::loadTabScreen(
    const std::string& storyboard, const std::string& identifier, const std::string& title)
{
    if (auto screen = QKForwardSegue::LoadViewControllerFromStoryboard(storyboard, identifier)) return screen;
    auto placeholder = platform::makeShared<KestoMainPlaceholderVCL>();
    placeholder->setTitle(title);
    return placeholder;
}

std::shared_ptr<platform::ViewController> KestoMainVCL::loadTab(
    const std::string& storyboard, const std::string& identifier, const std::string& title)
{
    auto screen = loadTabScreen(storyboard, identifier, title);
    // Keyed by the bare pointer, which does not keep the screen alive, so swapHome erases the
    // entry when it drops a home screen. A placeholder is filed under the identifier of the screen
    // it stands in for.
    screenNames_[screen.get()] = identifier;
    return screen;
}

void KestoMainVCL::loadView()
{
    const auto bounds = platform::screenBounds();
    auto root = platform::View::make(bounds);
    containerView_ = platform::View::make(bounds);
    containerView_->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    root->addSubview(containerView_);
    tabBar_ = KestoMainTabBar::make(
        {{0, bounds.size.height - KestoMainTabBarHeight}, {bounds.size.width, KestoMainTabBarHeight}});
    // The flexible top margin keeps the bar at the bottom edge when the height changes. On a
    // screen 568 high it starts at 568 - 49 = 519.
    tabBar_->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleTopMargin);
    containerView_->addSubview(tabBar_);
    // The bar's buttons are wired to their handlers, as the storyboard does.
    const auto wire = [this](const std::shared_ptr<KestoTabBarButton>& button,
                          void (KestoMainVCL::*handler)(platform::Button&)) {
        // The cast to Button holds because wire accepts only KestoTabBarButton, so the sender of
        // the event is one.
        button->addTarget(
            [this, handler](
                platform::Control& sender) { (this->*handler)(static_cast<platform::Button&>(sender)); },
            platform::ControlEventTouchUpInside, this);
    };
    wire(tabBar_->homeButton(), &KestoMainVCL::handleHome);
    wire(tabBar_->saunterButton(), &KestoMainVCL::handleSaunter);
    wire(tabBar_->brandButton(), &KestoMainVCL::handleBrand);
    wire(tabBar_->pointButton(), &KestoMainVCL::handlePoint);
    wire(tabBar_->personalButton(), &KestoMainVCL::handlePersonal);
    setView(root);
}

void KestoMainVCL::viewDidLoad()
{
    // Not the plain screens' set-up: the tabs draw their own status strips and bars.
    QKBaseViewCTL::viewDidLoad();
    view()->setBackgroundColor(platform::Color::white());
    // The hook can be called after this screen is gone, so it holds the screen weakly and then
    // does nothing.
    KestoShowHomeTab() = [weak = weakAs<KestoMainVCL>()] {
        auto self = weak.lock();
        if (self && self->tabBar_ && self->tabBar_->homeButton())
            self->handleHome(*self->tabBar_->homeButton());
    };
    // The bar's backdrop: what lies beneath it, blurred. It goes under the bar's own views,
    // so the marks stay sharp too; buttons and hairline on top.
    auto backdrop
        = platform::VisualEffectView::make(platform::BlurEffectStyle::ExtraLight, tabBar_->bounds());
    backdrop->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    tabBar_->insertSubviewAt(backdrop, 0);
    // Has to be set before refreshHomeStory() below, which shows or hides the backdrop through it
    // and falls back to the layer's contents when it is empty.
    visualEffectView_ = backdrop;
    for (const auto& sub : tabBar_->subviews())
        if (std::dynamic_pointer_cast<platform::Button>(sub)) tabBar_->bringSubviewToFront(sub.get());
    // Adding the hairline again moves it to the end of the sublayers, above the backdrop and the
    // buttons just raised.
    if (auto line = tabBar_->lineLayer()) tabBar_->layer()->addSublayer(line);
    // On this first call homeVCL_ is still null, so it loads the home screen and, as nothing is
    // selected yet, also shows it through handleHome. The other tabs are loaded after it but not
    // shown.
    refreshHomeStory();
    scoreExchangeVCL_ = loadTab("KestoPoint", "KestoPointScrollPageVCL", "积分商城");
    brandVCL_ = loadTab("KestoBrand", "KestoBrandListScrollPageVCL", "品牌团");
    tagVCL_ = loadTab("KestoTag", "KestoTagVCL", "分类");
    personalHomeVCL_ = loadTab("KestoPersonal", "KestoPersonalViewCTL", "我的");
    // Kept as a child no tab shows; its view loads only once something shows it.
    saunterVCL_ = loadTab(KestoSaunterVCL::storyboardName, KestoSaunterVCL::identifier, "值得逛");
    showBrandMark();

    // Takes the address of the member, not the screen it holds now: swapHome can replace homeVCL_
    // later, and the block has to find the one in use at the time of the tap.
    const auto doubleTap = [this](const std::shared_ptr<KestoTabBarButton>& button,
                               std::shared_ptr<platform::ViewController> KestoMainVCL::*slot) {
        // The button keeps the block and this screen keeps the bar, so a strong reference here
        // would be a cycle that frees neither.
        auto weak = weakAs<KestoMainVCL>();
        button->setDoubleTapBlock([weak, slot] {
            auto self = weak.lock();
            if (!self) return;
            auto screen = (*self).*slot;
            // A placeholder is not a KestoMainTabScreen, so a double tap on its tab does nothing.
            if (auto tab = std::dynamic_pointer_cast<KestoMainTabScreen>(screen)) {
                tab->scrollsToTop(false);
                tab->refreshItems();
            }
        });
    };
    doubleTap(tabBar_->pointButton(), &KestoMainVCL::scoreExchangeVCL_);
    doubleTap(tabBar_->brandButton(), &KestoMainVCL::brandVCL_);
    doubleTap(tabBar_->homeButton(), &KestoMainVCL::homeVCL_);
}

void KestoMainVCL::viewWillAppear(bool animated)
{
    QKBaseViewCTL::viewWillAppear(animated);
    // appActivate2 takes this step too, since a return to the foreground does not by itself bring
    // a viewWillAppear.
    KestoForwardSingleton::sharedInstance().runStartQueueNext();
}

void KestoMainVCL::appActivate2()
{
    KestoForwardSingleton::sharedInstance().runStartQueueNext();
    if (isViewLoaded()) refreshHomeStory();
}

void KestoMainVCL::swapHome(const std::string& storyboard, const std::string& identifier)
{
    const auto selected = selectedVCL();
    // Has to be read before homeVCL_ changes. On the first call both sides are null, which counts
    // as shown and makes home the opening tab; with another tab open it is false and only the
    // stored screen is exchanged.
    const bool homeShown = selected == homeVCL_; // also when nothing is shown yet
    if (homeVCL_) {
        hideContentController(homeVCL_);
        screenNames_.erase(homeVCL_.get());
    }
    // The old home is already out of the container; clearing the selection keeps switchPage from
    // taking it out again and handleHome from treating this as a second press.
    if (homeShown) setSelectedVCL(nullptr);
    homeVCL_ = loadTab(storyboard, identifier, "首页");
    homeIsPromotion_ = identifier == "KestoPromotionHomeVCL";
    if (homeShown) handleHome(*tabBar_->homeButton());
}

std::pair<std::string, std::string> KestoMainVCL::homeScreenName(bool saleRuns)
{
    if (saleRuns) return {"KestoPromotionHome", "KestoPromotionHomeVCL"};
    return {"KestoHome", "KestoHomeVCL"};
}

void KestoMainVCL::refreshHomeStory()
{
    // Run directly so that the tab pictures follow the saved promotion together with the colour
    // and the home screen set below.
    tabBar_->layoutSubviews();
    const auto promotion = KestoMainTabBar::savedPromotion();
    const bool sale = promotion->showPromotionHomePage;
    // The home screen is replaced only when there is none yet or its kind changes, so a refresh at
    // each activation leaves the page the user is reading alone.
    if (!homeVCL_ || homeIsPromotion_ != sale) {
        const auto [storyboard, identifier] = homeScreenName(sale);
        swapHome(storyboard, identifier);
    }
    if (promotion->showPromotionHomePage) {
        const auto& picture = promotion->promotionHomePictureVo;
        // During a promotion the bar has a plain colour and no blur; without a picture entry the
        // colour number is 0, black.
        tabBar_->setBackgroundColor(colorWithHex(picture ? picture->colorNumber() : 0));
        if (auto backdrop = visualEffectView_.lock())
            backdrop->setHidden(true);
        else
            tabBar_->layer()->setContents(nullptr);
    } else {
        // A clear background lets the blurred backdrop show through; if the backdrop is gone, the
        // bar's picture is drawn in its place.
        tabBar_->setBackgroundColor(platform::Color::clear());
        if (auto backdrop = visualEffectView_.lock())
            backdrop->setHidden(false);
        else
            tabBar_->layer()->setContents(QKURLCache::sharedCache()->imageForURL(tabBackground));
    }
}

// Swaps the shown screen for the given one; null changes nothing. Callers that treat a second
// press differently must compare with selectedVCL() first, because afterwards the given screen is
// always the selected one.
void KestoMainVCL::switchPage(const std::shared_ptr<platform::ViewController>& screen)
{
    if (!screen) return;
    const auto known = screenNames_.find(screen.get());
    const std::string name = known != screenNames_.end() ? known->second : "QKBaseViewCTL";
    // Files each name once, and before the early return below, so a press on the tab already shown
    // is covered too. A screen that did not come from loadTab goes under "QKBaseViewCTL".
    if (viewLoadDict_->objectForKey(name).isNil()) viewLoadDict_->setObject(name, platform::Value(name));
    if (screen == selectedVCL()) return;
    // A tab switched while the container is on screen hears its own appearance.
    const bool shown = isVisible();
    if (auto selected = selectedVCL()) {
        if (shown) selected->beginAppearanceTransition(false, false);
        hideContentController(selected);
        if (shown) selected->endAppearanceTransition();
    }
    setSelectedVCL(screen);
    if (shown) screen->beginAppearanceTransition(true, false);
    displayContentController(screen);
    if (shown) screen->endAppearanceTransition();
    if (std::dynamic_pointer_cast<KestoTableVCL>(screen)) checkIfNeedReloadData(screen);
    if (screen == saunterVCL_)
        if (auto saunter = std::dynamic_pointer_cast<KestoSaunterVCL>(screen)) saunter->reloadSaunterData();
    // displayContentController has just added the screen's view on top of the container's other
    // views, so the bar is raised above it again.
    containerView_->bringSubviewToFront(tabBar_.get());
}

void KestoMainVCL::checkIfNeedReloadData(const std::shared_ptr<platform::ViewController>& screen)
{
    auto list = std::dynamic_pointer_cast<QKTableViewCTL>(screen);
    // Without a model there is nothing to load, and without a user identity no load is started
    // from here.
    if (!list || !list->model() || !KestoConfigManage().getUserIdentity()) return;
    // Only the category tab says whether it may be loaded from here; the others load once
    // when empty and keep their rows when shown again.
    auto tag = std::dynamic_pointer_cast<KestoTagVCL>(screen);
    const auto& model = list->model();
    // An empty list that is already loading falls through to the second branch, which also asks
    // for !loading, so showing a tab twice in a row does not start a second load.
    if (model->items().empty() && !model->loading()) {
        list->setIsLoading(true);
        model->setLoading(true);
        if (tag && !tag->asyncFlag()) return;
        list->loadItems();
    } else if (tag && tag->asyncFlag() && !model->loading()) {
        list->loadItems();
    }
}

void KestoMainVCL::displayContentController(const std::shared_ptr<platform::ViewController>& screen)
{
    // The containment calls go in a fixed order: the child is added first, its view next, and
    // didMoveToParentViewController comes last, once the view has its final frame.
    addChildViewController(screen);
    auto view = screen->view();
    containerView_->addSubview(view);
    auto frame = view->frame();
    frame.origin.y = 0;
    frame.size.width = containerView_->bounds().size.width;
    // The view ends where the bar begins: a container 568 high with a bar of 49 leaves 519.
    frame.size.height = containerView_->bounds().size.height - tabBar_->frame().size.height;
    view->setFrame(frame);
    screen->didMoveToParentViewController(this);
    if (!view->superview()) containerView_->addSubview(view);
    // A tab put in while the container is on screen appears, as contained screens do.
    if (isVisible()) {
        screen->beginAppearanceTransition(true, false);
        screen->endAppearanceTransition();
    }
}

void KestoMainVCL::hideContentController(const std::shared_ptr<platform::ViewController>& screen)
{
    const bool shown = screen->isVisible();
    if (shown) screen->beginAppearanceTransition(false, false);
    screen->willMoveToParentViewController(nullptr);
    // Asking for view() would load it, so a screen that was never shown is removed without
    // building its view just to drop it.
    if (screen->isViewLoaded()) screen->view()->removeFromSuperview();
    screen->removeFromParentViewController();
    if (shown) screen->endAppearanceTransition();
}

void KestoMainVCL::selectButton(platform::Button& button)
{
    // The tab buttons are direct subviews of the bar, so clearing every button found there and
    // then setting one leaves a single tab selected, whichever was selected before.
    for (const auto& subview : tabBar_->subviews())
        if (auto other = std::dynamic_pointer_cast<platform::Button>(subview)) other->setSelected(false);
    button.setSelected(true);
}

void KestoMainVCL::scrollsToTop(const std::shared_ptr<platform::ViewController>& screen, bool animated)
{
    if (auto tab = std::dynamic_pointer_cast<KestoMainTabScreen>(screen)) tab->scrollsToTop(animated);
}

// Tabs are counted from 1 here and in refureshLabelColor, in bar order: home is 1, personal centre
// 5.
void KestoMainVCL::logTab(int tab)
{
    KestoUGCSingleton::sharedInstance().paramsLog(Event_BN, platform::Value::dictionary({{Event_BN_S, tab}}));
}

void KestoMainVCL::handleHome(platform::Button& sender)
{
    logTab(1);
    // Has to be read before switchPage, which makes home the selected screen in any case. So the
    // first press shows the tab, and a further press while it is shown scrolls it to the top.
    const bool wasSelected = homeVCL_ && homeVCL_ == selectedVCL();
    selectButton(sender);
    switchPage(homeVCL_);
    if (wasSelected) scrollsToTop(homeVCL_, true);
    refureshLabelColor(1);
}

void KestoMainVCL::handleSaunter(platform::Button& sender)
{
    logTab(2);
    platform::NotificationCenter::defaultCenter().postNotificationName(
        KestoPromotionGifWillRemoveNotification);
    selectButton(sender);
    // Despite the method's name, this button shows the category screen in tagVCL_; saunterVCL_ is
    // only given a value below and is not put on screen. A further press does not scroll to the
    // top, unlike on the other four tabs.
    switchPage(tagVCL_);
    if (auto saunter = std::dynamic_pointer_cast<KestoSaunterVCL>(saunterVCL_)) saunter->setDealDetailFrom(11);
    KestoUGCSingleton::sharedInstance().paramsLog(Event_Bsc, platform::Value());
    refureshLabelColor(2);
}

void KestoMainVCL::handleBrand(platform::Button& sender)
{
    logTab(3);
    const bool wasSelected = brandVCL_ && brandVCL_ == selectedVCL();
    platform::NotificationCenter::defaultCenter().postNotificationName(
        KestoPromotionGifWillRemoveNotification);
    selectButton(sender);
    switchPage(brandVCL_);
    if (wasSelected) scrollsToTop(brandVCL_, true);
    // A press on the brand tab is what puts its mark away for the rest of the day.
    brandMarkTapped();
    refureshLabelColor(3);
}

void KestoMainVCL::handlePoint(platform::Button& sender)
{
    logTab(4);
    const bool wasSelected = scoreExchangeVCL_ && scoreExchangeVCL_ == selectedVCL();
    platform::NotificationCenter::defaultCenter().postNotificationName(
        KestoPromotionGifWillRemoveNotification);
    selectButton(sender);
    switchPage(scoreExchangeVCL_);
    if (wasSelected) scrollsToTop(scoreExchangeVCL_, true);
    refureshLabelColor(4);
}

void KestoMainVCL::handlePersonal(platform::Button& sender)
{
    logTab(5);
    const bool wasSelected = personalHomeVCL_ && personalHomeVCL_ == selectedVCL();
    platform::NotificationCenter::defaultCenter().postNotificationName(
        KestoPromotionGifWillRemoveNotification);
    selectButton(sender);
    switchPage(personalHomeVCL_);
    if (wasSelected) scrollsToTop(personalHomeVCL_, true);
    personalRedDot();
    refureshLabelColor(5);
}

void KestoMainVCL::personalRedDot()
{
    KestoPersonalCenterRedDotManager::saveTodaysDateIfUserClickPersonalCenter();
    KestoPersonalCenterRedDotManager::personalCenterHideOrShowRedDot();
}

void KestoMainVCL::refureshLabelColor(int tab)
{
    const auto& labels = tabBar_->labels();
    for (const auto& label : labels)
        label->setTextColor(colorWithHex(titleGrey));
    // Labels are indexed from 0, so tab 3 colours labels[2]. A number outside 1 to 5 leaves all
    // titles grey.
    if (tab >= 1 && tab <= 5) labels[tab - 1]->setTextColor(colorWithHex(selectedRed));
}

void KestoMainVCL::toHomePage()
{
    if (isViewLoaded()) handleHome(*tabBar_->homeButton());
}

void KestoMainVCL::changeToBrandPage()
{
    // Pages pushed over this screen are dropped first, without animation, so that the brand tab is
    // really in view when it is selected.
    if (auto navigation = navigationController()) navigation->popToViewController(this, false);
    if (isViewLoaded()) handleBrand(*tabBar_->brandButton());
}

void KestoMainVCL::notifyDidButtonAction(const platform::Value& userInfo)
{
    // A missing "didButton" gives an empty optional, which equals no text, so such a notification
    // is ignored like one with another value.
    if (userInfo["didButton"].optionalString() == "tagVCL" && isViewLoaded())
        handleSaunter(*tabBar_->saunterButton());
}

// Keeps the mark visible exactly while the tapped flag is absent, the state brandMarkTapped relies
// on. A tap on Monday hides the mark for Monday; on Tuesday the saved day no longer matches, so
// the flag is removed and the mark is back.
void KestoMainVCL::showBrandMark()
{
    auto& defaults = platform::UserDefaults::standard();
    auto& model = KestoDataModelSingleton::sharedInstance();
    const auto& mark = tabBar_->brandMark();
    // A first start or a new version forgets the earlier tap. With the saved day removed, the test
    // below takes its else branch and the mark stays visible even if it was tapped today.
    if (!nonEmpty(model.oldCurrVersion()) || model.oldCurrVersion() != model.currentVersion()) {
        mark->setHidden(false);
        defaults.removeObjectForKey(KestoBrandMarkUserDefaultKey);
        defaults.removeObjectForKey(KestoBrandMarkDateUserDefaultKey);
    }
    const auto day = defaults.stringForKey(KestoBrandMarkDateUserDefaultKey);
    if (nonEmpty(day) && *day == today()) {
        mark->setHidden(nonEmpty(defaults.stringForKey(KestoBrandMarkUserDefaultKey)));
    } else {
        mark->setHidden(false);
        // If the flag stayed, brandMarkTapped would return at once and the mark could not be put
        // away today.
        defaults.removeObjectForKey(KestoBrandMarkUserDefaultKey);
    }
}

void KestoMainVCL::brandMarkTapped()
{
    auto& defaults = platform::UserDefaults::standard();
    // The flag means the mark was already put away, so later presses write nothing and the saved
    // day stays that of the first tap.
    if (!defaults.objectForKey(KestoBrandMarkUserDefaultKey).isNil()) return;
    tabBar_->brandMark()->setHidden(true);
    defaults.setObject(platform::Value("YES"), KestoBrandMarkUserDefaultKey);
    defaults.setObject(platform::Value(today()), KestoBrandMarkDateUserDefaultKey);
    defaults.synchronize();
}

void KestoMainVCL::cleanLoginState()
{
    KestoLogoutLocally();
}
