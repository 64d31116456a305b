/*
 * Runs the channel's main screen: a title on top, a bar of category tabs, sliding pages and a
 * switch between brands and single deals. switchTo sets the page class and either reuses the
 * loaded tabs or calls loadItems, whose reply builds the tab bar and selects a page. didShowPage
 * then hands the opener's source to the page and remembers its tab. A stored birthday changes much
 * of this: tabs are requested for each side, and a new birthday discards pages and caches before
 * loading again. Callbacks hold the screen weakly, since timers, buttons and requests may outlast
 * it.
 */
#include "models/KestoMuying/Controllers/KestoMuYingMainVCL.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Common/Forward/QKForwardSegue.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/BabyBirthday/KestoPersonalBirthdayVCL.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoHomeBannerView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoMuying/Controllers/KestoMuYingBrandListVCL.h"
#include "models/KestoMuying/Controllers/KestoMuYingSingleDealListVCL.h"
#include "models/KestoMuying/Model/KestoMuYingBaseModel.h"
#include "models/KestoMuying/Model/KestoMuYingListModels.h"
#include "models/KestoMuying/Views/KestoMuyingHeaderViews.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

// Heights in points. Status strip and title add up to 64, where the tab bar and the pages begin;
// kNavigator is the height of the bar along the bottom.
constexpr double kStatus = 20;
constexpr double kTitle = 44;
constexpr double kNavigator = 44;
const Color kGrey = Color::fromRGB(0xF0F0F0);

// A missing or null parameter gives nullopt, which keeps "not given" apart from an empty text.
std::optional<std::string> textParam(const Value& params, const char* key)
{
    const Value value = params[key];
    if (value.isNilOrNull()) return std::nullopt;
    return value.stringValue();
}

template <class T> std::shared_ptr<T> fromNib(const char* name)
{
    const auto objects = Nib::loadNibNamed(name);
    // Takes the last top-level object of the nib. An empty nib or an object of another type gives
    // null, so callers have to check.
    return objects.empty() ? nullptr : std::dynamic_pointer_cast<T>(objects.back());
}

std::string today()
{
    // The day as text, in a fixed form that checkUpdateInfo can store and compare as a string.
    return DateFormatter("yyyy-MM-dd").stringFromDate(Date::now());
}

} // namespace

void KestoMuYingPlaceNavigatorAtBottom(QKNavigatorView& bar, const Size& size)
{
    // On a view 667 points high the bar starts at 623 and ends at the bottom edge.
    bar.setFrame(Rect::make(0, size.height - kNavigator, size.width, kNavigator));
    bar.layer()->setContentsGravity(ContentMode::ScaleToFill);
}

std::shared_ptr<KestoMuYingMainVCL> KestoMuYingMainVCL::make()
{
    return makeShared<KestoMuYingMainVCL>();
}

KestoMuYingMainVCL::KestoMuYingMainVCL(MakeKey key)
    : KestoHorizontalSlideVCL(key)
    , configManage_(std::make_shared<KestoConfigManage>())
{
}

KestoMuYingMainVCL::~KestoMuYingMainVCL()
{
    RunLoop::main().cancel(infoTimer_);
    // The pages go first, then the cached lists, so the next visit to the channel loads fresh
    // ones. Brand pages hold the banner view too, which is why its timer is stopped and not left
    // to end with the pointer.
    clearPages();
    cleanGlobalCache();
    if (bannerView_) bannerView_->stopTimer();
    bannerView_.reset();
}

std::shared_ptr<KestoMuYingMainModel> KestoMuYingMainVCL::mainModel() const
{
    return std::dynamic_pointer_cast<KestoMuYingMainModel>(model());
}

bool KestoMuYingMainVCL::hasBirthday() const
{
    // Reads the settings on each call, so a birthday saved on the birthday page counts at once
    // without this screen being told.
    return KestoMuYingBaseModel::wellFormedBirthday(*configManage_).has_value();
}

void KestoMuYingMainVCL::setParameters(const Value& params)
{
    KestoHorizontalSlideVCL::setParameters(params);
    urlName_ = textParam(params, "urlName");
    catName_ = textParam(params, "catName");
    // These two names stand for the channel as a whole, not for a tab, so they are dropped and the
    // first page stays selected.
    if (urlName_ == "muying" || urlName_ == "kesmuying") urlName_.reset();
    if (!params["pageFrom"].isNilOrNull()) {
        dealDetailFrom_ = params["pageFrom"].intValue();
        // The flag records that a code was given at all, since the number alone could not tell a
        // given 0 from none.
        hasDealDetailFrom_ = true;
    }
    if (!params["bannerid"].isNilOrNull()) cid_ = params["bannerid"].stringValue();
    // Read after bannerid, so cId wins when both are given: bannerid 5 with cId 7 leaves 7.
    if (!params["cId"].isNilOrNull()) cid_ = params["cId"].stringValue();
}

Rect KestoMuYingMainVCL::frameForPagingScrollView()
{
    const Size size = view()->bounds().size;
    const double top = kStatus + kTitle;
    // The pages start at the same height as the tab bar, not below it, so the bar lies over their
    // top edge. For a height of 667 they get 603.
    return Rect::make(0, top, size.width, size.height - top);
}

void KestoMuYingMainVCL::buildScene()
{
    const Size size = view()->bounds().size;
    const double top = kStatus + kTitle;
    titleView_ = View::make(Rect::make(0, kStatus, size.width, kTitle));
    itemBgView_ = View::make(Rect::make(0, top, size.width, tabBarHeight));
    // Never seen or touched: this hidden view only carries the content frame, which the pages, the
    // loading sign and the update bar read.
    customContent_ = View::make(Rect::make(0, top, size.width, size.height - top));
    customContent_->setUserInteractionEnabled(false);
    customContent_->setHidden(true);
    // A first position only. viewDidLoad moves the switch into the navigator bar when there is
    // one.
    switchView_ = View::make(Rect::make(0, size.height - kNavigator + 7, 150, 30));
    switchView_->setBackgroundColor(Color::clear());
    switchView_->layer()->setCornerRadius(15);
    switchView_->layer()->setBorderWidth(1);
    switchView_->layer()->setBorderColor(Color::white());
    switchView_->setClipsToBounds(true);
    // The white half that slides under the chosen title. It is added before the buttons so that
    // their texts lie on top of it.
    switchSelectedImg_ = ImageView::make(nullptr);
    switchSelectedImg_->setBackgroundColor(Color::white());
    switchSelectedImg_->setFrame(Rect::make(0, 0, 75, 30));
    switchView_->addSubview(switchSelectedImg_);
    auto makeSwitch = [&](const char* title, double x) {
        auto button = Button::make(Rect::make(x, 0, 75, 30));
        button->setTitle(title, ControlStateNormal);
        button->setTitleColor(Color::white(), ControlStateNormal);
        button->setTitleColor(Color::fromRGB(0xE63955), ControlStateSelected);
        button->titleLabel()->setFont(Font::systemFont(14));
        switchView_->addSubview(button);
        return button;
    };
    brandBtn_ = makeSwitch("品牌", 0);
    singleBtn_ = makeSwitch("单品", 75);
    // This screen owns the buttons and the buttons hold these handlers, so a strong capture would
    // keep the screen alive forever.
    auto weak = weakAs<KestoMuYingMainVCL>();
    brandBtn_->addTarget(
        [weak](Control&) {
            if (auto self = weak.lock()) self->brandBtnClicked();
        },
        ControlEventTouchUpInside, this);
    singleBtn_->addTarget(
        [weak](Control&) {
            if (auto self = weak.lock()) self->sigleBtnClicked();
        },
        ControlEventTouchUpInside, this);
    // Leaves 10 points to the right edge and 10 above the navigator bar.
    backToTopBtn_ = Button::make(Rect::make(size.width - 50, size.height - kNavigator - 50, 40, 40));
    backToTopBtn_->setTitle("顶部", ControlStateNormal);
    backToTopBtn_->setTitleColor(Color::white(), ControlStateNormal);
    backToTopBtn_->titleLabel()->setFont(Font::systemFont(12));
    backToTopBtn_->setBackgroundColor(Color::black().withAlpha(0.5));
    backToTopBtn_->layer()->setCornerRadius(20);
    backToTopBtn_->setHidden(true);
    backToTopBtn_->addTarget(
        [weak](Control&) {
            if (auto self = weak.lock()) self->toTopBtnClicked();
        },
        ControlEventTouchUpInside, this);
    // Later views lie above earlier ones, which keeps the switch and the top button over the
    // content.
    for (const auto& v : std::vector<std::shared_ptr<View>> {
             titleView_, itemBgView_, customContent_, switchView_, backToTopBtn_})
        view()->addSubview(v);
}

void KestoMuYingMainVCL::viewDidLoad()
{
    KestoHorizontalSlideVCL::viewDidLoad();
    buildScene();
    // The storyboard has to be registered before the controller can be loaded from it. If loading
    // fails, babyVCL_ is null and the birthday page simply does not open.
    KestoPersonalBirthdayVCL::registerStoryboard();
    babyVCL_ = std::dynamic_pointer_cast<KestoPersonalBirthdayVCL>(
        QKForwardSegue::LoadViewControllerFromStoryboard(
            KestoPersonalBirthdayVCL::storyboard, KestoPersonalBirthdayVCL::identifier));
    if (babyVCL_) babyVCL_->setSourse("3");
    const Size size = view()->bounds().size;
    if (NeedResetUIStyleLikeIOS7()) {
        auto strip = View::make(Rect::make(0, 0, size.width, kStatus));
        strip->setBackgroundColor(kGrey);
        view()->addSubview(strip);
    }
    titleView_->setBackgroundColor(kGrey);
    addBackButtonToNavigator(*this);
    if (auto bar = qkNavigatorView()) {
        KestoMuYingPlaceNavigatorAtBottom(*bar, size);
        view()->bringSubviewToFront(bar.get());
    }
    // The tab bar takes over the job of the sliding base class's arrows, so both are removed and
    // kept hidden.
    for (const auto& arrow : {leftArrowButton(), rightArrowButton()})
        if (arrow) arrow->removeFromSuperview();
    hideArrowButtonAlltime();

    brandBtn_->setSelected(true);
    singleBtn_->setSelected(false);
    // The model has to be in place before switchToBrand, whose completion looks at it. Its tabs
    // are still empty then, and that is what starts the first load; no separate loadItems call is
    // needed.
    setModel(std::make_shared<KestoMuYingMainModel>());
    setSelectedPage(0);
    switchToBrand();

    // The switch rides on the navigator bar, so the bar never covers it.
    if (auto bar = qkNavigatorView()) {
        bar->addSubview(switchView_);
        // Centres the 150 by 30 switch in the bar: on a width of 375 it sits at x 112.5, y 7.
        switchView_->setFrame(Rect::make((size.width - 150) / 2, (kNavigator - 30) / 2, 150, 30));
    }
    view()->bringSubviewToFront(switchView_.get());
    view()->bringSubviewToFront(backToTopBtn_.get());

    // The nibs are registered before fromNib looks them up by name.
    KestoMuyingUpdateView::registerNib();
    KestoMuyingSettingHintView::registerNib();
    KestoMuyingTitleView::registerNib();
    updateInfoView_ = fromNib<KestoMuyingUpdateView>(KestoMuyingUpdateView::nibName);
    if (updateInfoView_) {
        updateInfoView_->setHidden(true);
        view()->addSubview(updateInfoView_);
    }
    hintView_ = fromNib<KestoMuyingSettingHintView>(KestoMuyingSettingHintView::nibName);
    showTitleView_ = fromNib<KestoMuyingTitleView>(KestoMuyingTitleView::nibName);
    if (hasBirthday() && showTitleView_) showTitleView_->subTitle->setHidden(true);
    // Comes after the title, hint and birthday page are loaded, because it may open that page and
    // otherwise places title and hint.
    isFirstTimeGoToMYPage();
    // Brand pages fetch this view through the main screen in setObject, so it has to exist before
    // the first "today" page is bound.
    createHomeBannerView();
}

void KestoMuYingMainVCL::viewWillAppear(bool animated)
{
    KestoHorizontalSlideVCL::viewWillAppear(animated);
    Application::sharedApplication().setStatusBarStyle(
        NeedResetUIStyleLikeIOS7() ? StatusBarStyleDefault : StatusBarStyleLightContent);
}

void KestoMuYingMainVCL::viewDidLayoutSubviews()
{
    const Size size = view()->bounds().size;
    // Frames are recomputed only when the size has changed, so repeated layout passes cost nothing
    // here. Just heights and vertical positions follow; widths stay as buildScene set them.
    if (customContent_ && size != laidOutSize_) {
        laidOutSize_ = size;
        Rect content = customContent_->frame();
        content.size.height = size.height - content.origin.y;
        customContent_->setFrame(content);
        // Before the tab bar exists the paging view is left alone; createTopBarItems gives it this
        // same frame later.
        if (auto paging = pagingScrollView(); paging && horizontalScrollBar_) paging->setFrame(content);
        if (auto bar = qkNavigatorView()) {
            Rect frame = bar->frame();
            frame.origin.y = size.height - kNavigator;
            bar->setFrame(frame);
        }
        Rect top = backToTopBtn_->frame();
        top.origin.y = size.height - kNavigator - 50;
        backToTopBtn_->setFrame(top);
    }
    // Called last, so that the base class finds the new frames.
    KestoHorizontalSlideVCL::viewDidLayoutSubviews();
}

void KestoMuYingMainVCL::viewDidAppear(bool animated)
{
    KestoHorizontalSlideVCL::viewDidAppear(animated);
    // isFirstTimeGoToMYPage sets this when the view had no window yet. It is cleared before the
    // page opens, so coming back does not open it again.
    if (!birthdayPagePending_) return;
    birthdayPagePending_ = false;
    MuYingButtonClicked();
}

void KestoMuYingMainVCL::viewWillDisappear(bool animated)
{
    KestoHorizontalSlideVCL::viewWillDisappear(animated);
    // Stops the update bar's hide timer so that it does not fire while the screen is leaving.
    RunLoop::main().cancel(infoTimer_);
    infoTimer_ = {};
    Application::sharedApplication().setStatusBarStyle(StatusBarStyleLightContent);
}

void KestoMuYingMainVCL::loadItems()
{
    auto tabs = mainModel();
    if (!tabs) return;
    showPageLoading(*this, true);
    Dictionary params;
    // Only with a birthday do the tabs differ by side: 0 asks for brands, 1 for single deals. This
    // is also why switchTo loads again on each switch in that case.
    if (hasBirthday()) params.setObject("type", Value(brandBtn_->isSelected() ? 0 : 1));
    auto weak = weakAs<KestoMuYingMainVCL>();
    std::weak_ptr<KestoMuYingMainModel> weakModel = tabs;
    tabs->loadItems(
        params,
        [weak, weakModel](std::shared_ptr<Object>) {
            auto self = weak.lock();
            auto loaded = weakModel.lock();
            // A reply for a model that is gone or has been replaced is dropped.
            if (!self || !loaded || loaded != self->mainModel()) return;
            hidePageTip(*self);
            showPageLoading(*self, false);
            // Selects the tab asked for by the opener, or the one last shown before a reload. With
            // tabs "today", "a" and "b" and the name "b", page 2 is chosen; without a match page 0
            // stays.
            if (self->urlName_) {
                self->setSelectedPage(0);
                bool found = false;
                for (std::size_t i = 0; i < loaded->items().size(); ++i) {
                    auto tab = std::dynamic_pointer_cast<KestoCategoryVo>(loaded->items()[i]);
                    if (tab && tab->urlName == self->urlName_) {
                        self->setSelectedPage(int(i));
                        found = true;
                        break;
                    }
                }
                // Used up here; didShowPage fills it again with the tab that is really shown.
                self->urlName_.reset();
                if (!found && self->hasBirthday())
                    showTextTip(*self,
                        stringWithFormat("找不到适龄的%@%@", self->catName_.value_or(""),
                            self->brandBtn_->isSelected() ? "品牌" : "商品"));
            }
            // Set before createTopBarItems, which takes the tab names and the valid index range
            // from it.
            self->topBarItems_ = loaded->items();
            self->createTopBarItems();
            // The new pages would otherwise cover the bar, as they begin at the same height.
            if (auto bar = self->horizontalScrollBar()) self->view()->bringSubviewToFront(bar.get());
            if (self->hasBirthday()) {
                if (auto title = self->showTitleView()) title->setSubTitleHidden(true);
                self->showFirstHintView();
            }
            if (auto hint = self->hintView()) self->view()->bringSubviewToFront(hint.get());
            // Runs after showFirstHintView, which turns the update bar off for this visit when it
            // shows a hint.
            self->checkUpdateInfo();
        },
        [weak, weakModel](std::shared_ptr<QKErrorDescription> error) {
            auto self = weak.lock();
            // A failed load for a replaced model must not hide the sign of the load now running.
            if (!self || weakModel.lock() != self->mainModel()) return;
            hidePageTip(*self);
            showPageLoading(*self, false);
            self->dealError(error);
        });
}

void KestoMuYingMainVCL::brandBtnClicked()
{
    // Logging sits in the click handlers, so the switchToBrand call in viewDidLoad is not counted
    // as a tap.
    switchToBrand();
    KestoUGCSingleton::sharedInstance().paramsLog(
        Event_MuYing_Table_Switch, Value::dictionary({{"p", Value("")}}));
}

void KestoMuYingMainVCL::sigleBtnClicked()
{
    switchToSigle();
    KestoUGCSingleton::sharedInstance().paramsLog(
        Event_MuYing_Table_Switch, Value::dictionary({{"d", Value("")}}));
}

void KestoMuYingMainVCL::switchToBrand()
{
    switchTo(true);
}

void KestoMuYingMainVCL::switchToSigle()
{
    switchTo(false);
}

void KestoMuYingMainVCL::switchTo(bool brands)
{
    auto chosen = brands ? brandBtn_ : singleBtn_;
    auto other = brands ? singleBtn_ : brandBtn_;
    // The buttons change before the animation starts because loadItems, called from its
    // completion, reads the chosen side from brandBtn_.
    chosen->setSelected(true);
    other->setSelected(false);
    auto weak = weakAs<KestoMuYingMainVCL>();
    // The frame change captures locals by reference and must run before animate returns. The
    // completion comes later, so it copies what it needs and holds the screen weakly.
    View::animate(
        0.3, [&] { switchSelectedImg_->setFrame(chosen->frame()); },
        [weak, brands](bool) {
            auto self = weak.lock();
            if (!self) return;
            // Old pages are of the other class and have to go before the new class is set.
            self->cleanPages();
            if (brands)
                self->setInstanceClass<KestoMuYingBrandListVCL>();
            else
                self->setInstanceClass<KestoMuYingSingleDealListVCL>();
            auto tabs = self->mainModel();
            // With a birthday, or with no tabs yet, the tabs are requested. Otherwise both sides
            // share the loaded ones, and the page at the same index opens on the new side.
            if (self->hasBirthday() || !tabs || tabs->items().empty()) {
                self->loadItems();
                return;
            }
            self->setItems(tabs->items());
            self->didSelectItemAtIndex(self->selectedPage());
        });
}

const std::shared_ptr<KestoMuYingHorizontalScrollBar>& KestoMuYingMainVCL::horizontalScrollBar()
{
    // Built on first use. Later calls still refresh names and selection, so this getter has side
    // effects and should not be called just to look at the bar.
    if (!horizontalScrollBar_) {
        horizontalScrollBar_ = KestoMuYingHorizontalScrollBar::make(itemBgView_->frame());
        horizontalScrollBar_->setBackgroundColor(Color::white().withAlpha(0.9));
        horizontalScrollBar_->setBarDelegate(weakAs<KestoHorizontalScrollBarDelegate>());
        // Turned off so that a tap on the status bar scrolls a page's table; the platform ignores
        // the tap when several scroll views claim it.
        horizontalScrollBar_->setScrollsToTop(false);
        view()->addSubview(horizontalScrollBar_);
    }
    if (!topBarItems_.empty()) reloadHorizontalBarItems();
    return horizontalScrollBar_;
}

void KestoMuYingMainVCL::reloadHorizontalBarItems()
{
    std::vector<std::string> names;
    for (const auto& item : topBarItems_) {
        auto tab = std::dynamic_pointer_cast<KestoCategoryVo>(item);
        // An item of another type gets an empty name instead of being skipped, so that bar
        // positions and topBarItems_ keep the same indexes.
        names.push_back(tab ? tab->categoryName.value_or("") : std::string());
    }
    // Setting the names again is avoided when nothing has changed.
    if (names != horizontalScrollBar_->items()) horizontalScrollBar_->setItems(names);
    if (selectedPage() >= 0 && selectedPage() < int(names.size()))
        horizontalScrollBar_->selectItem(selectedPage(), true);
}

const std::shared_ptr<Layer>& KestoMuYingMainVCL::lineLayer()
{
    if (!lineLayer_) {
        lineLayer_ = Layer::make();
        lineLayer_->setBackgroundColor(Color::fromRGB(0xC0C0C0));
        // Disabled actions keep the layer from fading or sliding in with the implicit animation
        // that layer changes normally get.
        Transaction::begin();
        Transaction::setDisableActions(true);
        view()->layer()->addSublayer(lineLayer_);
        Transaction::commit();
    }
    return lineLayer_;
}

void KestoMuYingMainVCL::createTopBarItems()
{
    auto bar = horizontalScrollBar();
    // Bar and paging view get their frames before the items are set, so that the pages are laid
    // out at the right size.
    bar->setFrame(itemBgView_->frame());
    if (auto paging = pagingScrollView()) {
        paging->setFrame(customContent_->frame());
        paging->setScrollsToTop(false);
        paging->setBackgroundColor(Color::white());
    }
    auto line = lineLayer();
    Transaction::begin();
    Transaction::setDisableActions(true);
    // One pixel high and one point above the bar's lower edge, so the line falls inside the bar.
    line->setFrame(Rect::make(0, bar->frame().maxY() - 1, view()->bounds().size.width, SuitOnePixelHeight()));
    Transaction::commit();
    if (auto tabs = mainModel()) setItems(tabs->items());
    didSelectItemAtIndex(selectedPage());
}

void KestoMuYingMainVCL::didSelectItemAtIndex(int index)
{
    // Ignores a selection that no longer fits the tabs, such as index 4 after a reload left three.
    if (topBarItems_.empty() || index < 0 || index >= int(topBarItems_.size())) return;
    setSelectedPage(index);
    if (horizontalScrollBar_) horizontalScrollBar_->selectItem(index, true);
    toPageAnimate(index, true);
}

void KestoMuYingMainVCL::didShowPage(const Page& page)
{
    auto list = std::dynamic_pointer_cast<KestoMuYingPageVCL>(page);
    // A page of another kind gets no source and does not become the current one.
    if (!list) return;
    // Without an opener's code a page keeps its own (90 on the single-deal pages).
    if (hasDealDetailFrom_) list->setDealDetailFrom(dealDetailFrom_);
    // Set even when empty, so a page never keeps an id that this screen does not have.
    list->setCid(cid_);
    currentVCL_ = page;
    const int index = list->index();
    // Remembers the tab by url name, not by index, because a new birthday can change the list and
    // the position of a tab in it.
    if (index >= 0 && index < int(topBarItems_.size()))
        if (auto tab = std::dynamic_pointer_cast<KestoCategoryVo>(topBarItems_[size_t(index)])) {
            urlName_ = tab->urlName;
            catName_ = tab->categoryName;
        }
    if (horizontalScrollBar_ && index >= 0 && index < int(horizontalScrollBar_->items().size()))
        horizontalScrollBar_->selectItem(index, true);
}

// Places title and hint and refreshes the title text. It runs at startup and again after a
// birthday is saved, when the text, and so perhaps the hint, has changed.
void KestoMuYingMainVCL::setSetTip()
{
    auto title = showTitleView();
    if (!title) return;
    Rect frame = title->frame();
    frame.origin.x = (titleView_->bounds().size.width - frame.size.width) / 2;
    frame.origin.y = 0;
    title->setFrame(frame);
    titleView_->addSubview(title);
    if (auto hint = hintView()) {
        Rect h = hint->frame();
        // The window's width is preferred; before the view is in a window its own width has to do.
        const double width
            = view()->window() ? view()->window()->bounds().size.width : view()->bounds().size.width;
        h.origin = {(width - h.size.width) / 2, NeedResetUIStyleLikeIOS7() ? 60.0 : 40.0};
        hint->setFrame(h);
        view()->addSubview(hint);
        // Stays hidden until showFirstHintView finds a reason to show it.
        hint->setHidden(true);
    }
    title->hintIcon->setHidden(true);
    title->setTitleStr(babyTitle(*configManage_));
    auto weak = weakAs<KestoMuYingMainVCL>();
    // The title view stores this handler and the screen owns the title view, hence the weak
    // capture. The icon turned here is turned back by both close callbacks.
    title->muyingButtonClick = [weak] {
        auto self = weak.lock();
        if (!self) return;
        if (auto t = self->showTitleView())
            t->selectIcon->setImage(QKImage("bundle://muying_title_unselected.png"));
        self->MuYingButtonClicked();
    };
}

std::string KestoMuYingMainVCL::babyTitle(KestoConfigManage& config)
{
    // A well-formed birthday wins over the sex setting. Without one, a missing, empty or "0" sex
    // gives the channel's general name, "1" boy, "2" girl, and other values the neutral word for
    // child.
    if (KestoMuYingBaseModel::wellFormedBirthday(config)) return config.getBabyInfo();
    const auto sex = config.getBabySex();
    if (!sex || sex->empty() || *sex == "0") return "母婴";
    return *sex == "1" ? "男孩" : *sex == "2" ? "女孩" : "孩子";
}

void KestoMuYingMainVCL::MuYingButtonClicked()
{
    if (!babyVCL_) return;
    auto page = babyVCL_->view();
    page->setFrame(Rect::make(0, 0, view()->bounds().size.width, view()->bounds().size.height));
    babyVCL_->setSourse("3");
    // In the window the page covers the whole screen, including bars outside this view. Without a
    // window it falls back to this view.
    if (auto window = view()->window()) {
        window->addSubview(page);
    } else {
        view()->addSubview(page);
    }
    // Called once the page has its frame and its parent view.
    babyVCL_->readyForShow(babyVCL_->contentView());
    auto weak = weakAs<KestoMuYingMainVCL>();
    babyVCL_->setCloseCallback([weak] {
        auto self = weak.lock();
        if (!self) return;
        if (auto t = self->showTitleView()) {
            t->selectIcon->setImage(QKImage("bundle://muying_title_selected.png"));
            t->subTitle->setHidden(true);
        }
        // After a saved birthday the old lists no longer fit. Pages go first, then the cached
        // models, then the tabs are loaded; with the cache left in place new pages would show the
        // old rows.
        self->setSetTip();
        self->showFirstHintView();
        self->cleanPages();
        cleanGlobalCache();
        self->loadItems();
    });
    // Cancelling changes no settings, so pages and cache stay and only the icon and a hint are
    // handled.
    babyVCL_->setCloseCallbackWithCancel([weak] {
        auto self = weak.lock();
        if (!self) return;
        if (auto t = self->showTitleView())
            t->selectIcon->setImage(QKImage("bundle://muying_title_selected.png"));
        self->showFirstHintView();
    });
}

void KestoMuYingMainVCL::isFirstTimeGoToMYPage()
{
    const auto flag = configManage_->getMYFirstTime();
    // Only a first visit without a birthday opens the birthday page.
    if ((!flag || flag->empty()) && !hasBirthday()) {
        if (view()->window())
            MuYingButtonClicked();
        else
            birthdayPagePending_ = true;
        // Saved as soon as the page is opened or planned, so cancelling it does not bring it back
        // on the next visit.
        configManage_->saveMYFirstTime("1");
        shouldShowUpdateInfo_ = false;
    }
    setSetTip();
}

// Shows at most one of two hints: one for users without a birthday, one for those who have set it.
// The birthday test makes the two cases exclude each other.
void KestoMuYingMainVCL::showFirstHintView()
{
    auto hint = hintView();
    auto title = showTitleView();
    if (!hint || !title) return;
    auto weak = weakAs<KestoMuYingMainVCL>();
    auto show = [&](const char* text, bool subtitle) {
        hint->setTipText(text);
        hint->setHidden(false);
        title->setSubTitleHidden(!subtitle);
        hint->hideHintView = [weak] {
            auto self = weak.lock();
            if (!self) return;
            if (auto h = self->hintView()) h->setHidden(true);
            if (auto t = self->showTitleView()) t->hintIcon->setHidden(true);
        };
        view()->bringSubviewToFront(hint.get());
        // Either hint marks both as seen. A user who saw the first and then sets a birthday does
        // not get the second.
        configManage_->saveMYFirstTimeSet("1");
        configManage_->saveMYFirstTimeReset("1");
        shouldShowUpdateInfo_ = false;
    };
    const auto set = configManage_->getMYFirstTimeSet();
    if ((!set || set->empty()) && !hasBirthday()) show("点这里还能设置孩子信息哦~", true);
    const auto reset = configManage_->getMYFirstTimeReset();
    if ((!reset || reset->empty()) && hasBirthday()) show("已为孩子量身推荐，重新设置点这里", false);
}

void KestoMuYingMainVCL::checkUpdateInfo()
{
    const auto stored = UserDefaults::standard().stringForKey(KestoMuyingRefreshDateUserDefaultKey);
    const std::string day = today();
    // At most one successful check a day, and none on a visit that has shown a hint or the
    // birthday page.
    if ((stored && !stored->empty() && *stored == day) || !shouldShowUpdateInfo_) return;
    auto tabs = mainModel();
    if (!tabs) return;
    auto weak = weakAs<KestoMuYingMainVCL>();
    tabs->getUpdateInfo(
        nullptr,
        [weak, day](const Value& reply) {
            auto self = weak.lock();
            if (!self || !self->updateInfoView_) return;
            const platform::Array* counts = reply["items"].array();
            // A reply without an item list leaves the day unsaved, so the next load asks again.
            if (!counts) return;
            for (const Value& entry : *counts) {
                // Entries without a count are skipped and leave the view's earlier number as it
                // is.
                if (!entry.isDictionary() || entry["count"].isNilOrNull()) continue;
                const Value type = entry["type"];
                if (type.isString() && *type.string() == "muyingbrand")
                    self->updateInfoView_->brandCount = entry["count"].intValue();
                else if (type.isString() && *type.string() == "muyingwbrand")
                    self->updateInfoView_->dealCount = entry["count"].intValue();
            }
            // One positive count is enough to show the bar; two zeros show nothing.
            if (self->updateInfoView_->brandCount > 0 || self->updateInfoView_->dealCount > 0)
                self->showUpdateInfo();
            // The day counts as checked once the list has an entry, even if its count is 0 and no
            // bar appeared.
            if (counts->count() > 0) {
                UserDefaults::standard().setObject(Value(day), KestoMuyingRefreshDateUserDefaultKey);
                UserDefaults::standard().synchronize();
            }
        },
        [](const QKErrorDescriptionPtr&) {});
}

void KestoMuYingMainVCL::showUpdateInfo()
{
    if (!updateInfoView_) return;
    Rect frame = updateInfoView_->frame();
    // Centred, 50 points below the top of the content: with content starting at 64 the bar sits at
    // 114.
    frame.origin
        = {(view()->bounds().size.width - frame.size.width) / 2, customContent_->frame().origin.y + 50};
    updateInfoView_->setFrame(frame);
    updateInfoView_->setHidden(false);
    view()->bringSubviewToFront(updateInfoView_.get());
    // Lays the bar out at once, so the new counts are in place before it is seen.
    updateInfoView_->setNeedsLayout();
    updateInfoView_->layoutIfNeeded();
    // A bar shown again gets its full five seconds and is not hidden by the earlier timer.
    RunLoop::main().cancel(infoTimer_);
    auto weak = weakAs<KestoMuYingMainVCL>();
    infoTimer_ = RunLoop::main().scheduleTimer(5.0, false, [weak] {
        if (auto self = weak.lock()) self->hideUpdateInfo();
    });
}

void KestoMuYingMainVCL::hideUpdateInfo()
{
    // The timer has fired or is no longer wanted, so its id is forgotten before the fade.
    infoTimer_ = {};
    auto bar = updateInfoView_;
    if (!bar) return;
    // The fade's completion is held by the bar's own layer: it holds the bar weakly, or a
    // screen closed mid-fade would keep the bar alive through it.
    std::weak_ptr<KestoMuyingUpdateView> weakBar = bar;
    View::animate(
        0.3, [&] { bar->setAlpha(0); },
        [weakBar](bool finished) {
            auto bar = weakBar.lock();
            // An interrupted fade does not hide the bar. After a finished one alpha goes back to
            // 1, since showUpdateInfo only clears the hidden flag.
            if (!finished || !bar) return;
            bar->setHidden(true);
            bar->setAlpha(1);
        });
}

void KestoMuYingMainVCL::toTopBtnClicked()
{
    auto page = std::dynamic_pointer_cast<KestoMuYingPageVCL>(currentVCL_);
    // The rectangle is read in the table's content coordinates, so a frame at the origin means the
    // first screenful and the table scrolls to its top.
    if (auto table = page ? page->tableView() : nullptr) table->scrollRectToVisible(table->frame(), true);
}

Rect KestoMuYingMainVCL::getLoadingRect()
{
    Rect frame = customContent_ ? customContent_->frame() : Rect();
    // Leaves out the navigator bar: content of 603 points gives a loading area of 559.
    frame.size.height -= kNavigator;
    return frame;
}

void KestoMuYingMainVCL::scrollsToTop(bool on)
{
    // Reaches just the pages now visible; one created later keeps its own setting.
    for (const auto& page : visiblePages())
        if (auto list = std::dynamic_pointer_cast<KestoMuYingPageVCL>(page))
            if (auto table = list->tableView()) table->setScrollsToTop(on);
}

void KestoMuYingMainVCL::createHomeBannerView()
{
    if (bannerView_) return;
    // Starts at headerGap to match the header that the brand page builds around it, whose height
    // is the banner's plus that gap.
    bannerView_ = KestoHomeBannerView::make(
        Rect::make(0, KestoMuYingPageVCL::headerGap, view()->bounds().size.width, getBannerHeight()));
    bannerView_->setLoadRemoteImageEnabled(true);
}

double KestoMuYingMainVCL::getBannerHeight()
{
    return KestoMuYingBrandListVCL::getBannerHeight();
}

void KestoMuYingMainVCL::cleanPages()
{
    clearPages();
    // Both loops walk over copies, because removing a view or child changes the list being read.
    if (auto paging = pagingScrollView())
        for (const auto& sub : std::vector(paging->subviews()))
            sub->removeFromSuperview();
    for (const auto& child : std::vector(childViewControllers()))
        child->removeFromParentViewController();
    // Dropped so that the removed page can be freed and the top button does not scroll it.
    currentVCL_.reset();
}

void KestoMuYingMainVCL::cleanGlobalCache()
{
    // The caches belong to a shared object, not to this screen, so they must be emptied by hand.
    // Either may not exist yet. A page that still holds a model keeps it.
    auto& data = KestoDataModelSingleton::sharedInstance();
    if (const auto& single = data.muyingSingleCacheDict()) single->removeAllObjects();
    if (const auto& brands = data.muyingBrandCacheDict()) brands->removeAllObjects();
}
