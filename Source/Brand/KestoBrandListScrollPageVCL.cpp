/*
 * Runs the brand tab: a bar of category titles over a set of pages, one page of brands for each
 * title. Loading the view sets up the model and asks for the titles; the answer fills the pages
 * and the bar, and a page that is shown selects its title. Coming back after nine on a new day, or
 * a change of identity, empties titles, cached brands and pages and loads again. The bar is a
 * table laid on its side, so in its cells x runs across the bar and y along it.
 */
#include "Source/Brand/KestoBrandListScrollPageVCL.h"

#include "Source/Brand/KestoBrandDealListTableHeardView.h"
#include "Source/Brand/KestoBrandDealListVCL.h"
#include "Source/Brand/KestoBrandListScrollPageTopBarItem.h"
#include "Source/Brand/KestoBrandMainModel.h"
#include "Source/Brand/KestoBrandTableHeaderView.h"
#include "Source/Brand/KestoBrandVCL.h"
#include "Source/Brand/KestoBrandView.h"
#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoHome/Home/KestoHomePageVCL.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Transaction.h"

using namespace platform;

namespace {

// Compared as text with the HH:mm:ss part of the current time, which works because both have two
// digits in each place: "08:59:59" sorts before "09:00:00".
constexpr const char* kDailyReloadTime = "09:00:00";
constexpr double kStatusStripHeight = 20;
constexpr double kFillLength = 200;
const Color kBarColor = Color::fromRGB(0xF0F0F0);
const Color kSelectedTitle = Color::fromRGB(0xE63955);
const Color kBarLine = Color::make(0.8, 0.8, 0.8);

std::string nowText()
{
    return DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(Date::now());
}

void storeLoadTime(const std::string& now)
{
    auto& defaults = UserDefaults::standard();
    defaults.setObject(Value(now), KestoBrandUpdateCategoryTimeUserDefaultKey);
    defaults.synchronize();
}

// A fill that continues the bar's look past its first or last title, with the bar's
// bottom line (row coordinates: x across the bar from its bottom edge, y along it).
std::shared_ptr<View> fillView(double y, double across)
{
    auto fill = View::make(Rect::make(0, y, across, kFillLength));
    fill->setBackgroundColor(Color::white().withAlpha(0.99));
    auto line = Layer::make();
    Transaction::begin();
    Transaction::setDisableActions(true);
    line->setFrame(Rect::make(0, 0, SuitOnePixelHeight(), kFillLength));
    line->setBackgroundColor(Color::make(0.8, 0.8, 0.8));
    fill->layer()->addSublayer(line);
    Transaction::commit();
    return fill;
}

} // namespace

// --- the title cell

KestoBrandScrollPageTopBarCell::KestoBrandScrollPageTopBarCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoScrollPageTopBarCell(key, style, std::move(reuseIdentifier))
{
    // The notch marks the selected title here, not the underline.
    bottomLineView()->setHidden(true);
    // A coloured background would show through the notch that drawRect() cuts out.
    setBackgroundColor(Color::clear());
}

Rect KestoBrandScrollPageTopBarCell::transparentRrect() const
{
    // setSelected() writes the notch and drawRect() reads it, both under this mutex, so a reader
    // never gets half of an old and half of a new rectangle.
    std::lock_guard lock(rectMutex_);
    return transparentRrect_;
}

void KestoBrandScrollPageTopBarCell::setObject(std::shared_ptr<Object> object)
{
    KestoScrollPageTopBarCell::setObject(object);
    auto title = std::dynamic_pointer_cast<KestoBrandListScrollPageTopBarItem>(object);
    textLabel()->setText(title && title->catVo ? title->catVo->categoryName : std::nullopt);
    textLabel()->setFont(Font::systemFont(fontSize));
}

// The selected title is red, bold and carries a notch halfway along the cell; the others have an
// empty rectangle, which drawRect() takes as no notch. The middle is worked out from the height at
// the time of the call.
void KestoBrandScrollPageTopBarCell::setSelected(bool selected, bool animated)
{
    KestoScrollPageTopBarCell::setSelected(selected, animated);
    auto& label = *textLabel();
    Rect notch;
    if (selected) {
        label.setTextColor(kSelectedTitle);
        label.setHighlightedTextColor(kSelectedTitle);
        label.setFont(Font::boldSystemFont(16));
        notch = Rect::make(0, (bounds().size.height - notchWidth) / 2, notchDepth, notchWidth);
    } else {
        label.setTextColor(Color::make(1.0 / 3, 1.0 / 3, 1.0 / 3));
        label.setFont(Font::systemFont(fontSize));
    }
    {
        std::lock_guard lock(rectMutex_);
        transparentRrect_ = notch;
    }
    setNeedsLayout();
    setNeedsDisplay();
}

// Paints the background, then strokes the bottom line, which bends out to the notch's tip and back
// when there is a notch, and at last clears the triangle inside. The line lies at x = 0.5 because
// a stroke one point wide then covers 0 to 1.
void KestoBrandScrollPageTopBarCell::drawRect(Canvas& canvas, const Rect& rect)
{
    canvas.fillRect(rect, Color::white().withAlpha(0.99));
    const Rect own = bounds();
    const Rect notch = transparentRrect();
    canvas.setStrokeColor(kBarLine);
    canvas.setLineWidth(1);
    canvas.beginPath();
    canvas.moveTo({0.5, 0});
    if (!notch.isEmpty()) {
        const double middle = notch.origin.y + notch.size.height / 2;
        canvas.lineTo({0.5, notch.origin.y});
        canvas.lineTo({notch.size.width, middle});
        canvas.lineTo({0.5, notch.maxY()});
    }
    canvas.lineTo({0.5, own.size.height});
    canvas.strokePath();
    if (notch.isEmpty()) return;
    // The opening: the triangle inside the notch shows what lies under the bar.
    canvas.save();
    canvas.beginPath();
    // Half a point inside the stroked line, so that the clearing does not eat into it.
    canvas.moveTo({0, notch.origin.y + 0.5});
    canvas.lineTo({notch.size.width - 0.5, notch.origin.y + notch.size.height / 2});
    canvas.lineTo({0, notch.maxY() - 0.5});
    canvas.closePath();
    canvas.clip();
    canvas.clearRect(Rect::make(0, notch.origin.y, notch.size.width, notch.size.height));
    canvas.restore();
}

// Gives the title's length along the bar: the width of its name plus 16 points, so a 28-point name
// takes 44. Without a name just the 16 remain.
double KestoBrandScrollPageTopBarCell::pageTopBar(QKScrollPageTopBar&, const std::shared_ptr<Object>& object)
{
    auto title = std::dynamic_pointer_cast<KestoBrandListScrollPageTopBarItem>(object);
    if (!title || !title->catVo || !title->catVo->categoryName) return 16;
    return sizeWithFont(*title->catVo->categoryName, Font::systemFont(fontSize), {1000, 99999}).width + 16;
}

// --- the tab

std::shared_ptr<KestoBrandListScrollPageVCL> KestoBrandListScrollPageVCL::make()
{
    return makeShared<KestoBrandListScrollPageVCL>();
}

KestoBrandListScrollPageVCL::~KestoBrandListScrollPageVCL()
{
    NotificationCenter::defaultCenter().removeObserver(observerKey_.get());
}

void KestoBrandListScrollPageVCL::viewDidLoad()
{
    KestoScrollPageVCL::viewDidLoad();
    // The notification centre keeps the block, so it holds the tab weakly; a strong pointer would
    // keep the tab alive, and its destructor, which removes the observer, would not run.
    auto weak = weakAs<KestoBrandListScrollPageVCL>();
    NotificationCenter::defaultCenter().addObserver(
        observerKey_, KestoPersonalIdentityDidChangeNotification, nullptr, [weak](const Notification&) {
            if (auto self = weak.lock()) self->personalIdentityDidChange();
        });
    const auto size = view()->bounds().size;
    if (NeedResetUIStyleLikeIOS7()) {
        if (auto parent = parentViewController())
            if (auto strip = parent->view()->viewWithTag(kKestoStatusStripTag)) strip->removeFromSuperview();
        auto strip = View::make(Rect::make(0, 0, size.width, kStatusStripHeight));
        strip->setBackgroundColor(Color::white());
        strip->setAutoresizingMask(AutoresizingFlexibleWidth);
        view()->addSubview(strip);
    }
    view()->setBackgroundColor(kBarColor);
    auto paging = pagingScrollView();
    auto bar = scrollPageTopBar();
    if (paging) paging->setBackgroundColor(Color::clear());
    if (bar)
        bar->setBackgroundColor(
            NeedResetUIStyleLikeIOS7() ? kBarColor : Color::fromRGB(0xE5E5E5).withAlpha(0.95));
    if (auto line = lineLayer()) line->setBackgroundColor(Color::clear());
    // The tab has no navigator: the pages reach down to the tab bar, which the container
    // keeps below the tab's view.
    if (auto navigator = qkNavigatorView()) navigator->removeFromSuperview();
    if (paging && bar)
        paging->setFrame(Rect::make(0, bar->frame().maxY(), size.width, size.height - bar->frame().maxY()));
    setModel(std::make_shared<KestoBrandMainModel>());
    loadItems();
    // With today's date stored, the check in viewWillAppear() does not load the titles a second
    // time right after this.
    storeLoadTime(nowText());
    // The lists scroll on under the bar.
    view()->setClipsToBounds(false);
    if (paging) paging->setClipsToBounds(false);
    // The pages can draw outside their own bounds now, so the bar has to be in front or they would
    // cover it.
    if (bar) view()->bringSubviewToFront(bar.get());
}

void KestoBrandListScrollPageVCL::viewWillAppear(bool animated)
{
    KestoScrollPageVCL::viewWillAppear(animated);
    Application::sharedApplication().setStatusBarStyle(
        NeedResetUIStyleLikeIOS7() ? StatusBarStyleDefault : StatusBarStyleLightContent);
    if (shouldReloadCategory()) reloadCategory();
}

void KestoBrandListScrollPageVCL::viewWillDisappear(bool animated)
{
    KestoScrollPageVCL::viewWillDisappear(animated);
    Application::sharedApplication().setStatusBarStyle(StatusBarStyleLightContent);
}

std::shared_ptr<KestoBrandMainModel> KestoBrandListScrollPageVCL::mainModel() const
{
    return std::dynamic_pointer_cast<KestoBrandMainModel>(model());
}

void KestoBrandListScrollPageVCL::didClickScreenTipView(View&, View&)
{
    if (auto titles = mainModel()) titles->setPageNumber(1);
    loadItems();
}

void KestoBrandListScrollPageVCL::loadItems()
{
    auto titles = mainModel();
    if (!titles) return;
    showPageLoading(*this, true);
    auto& data = KestoDataModelSingleton::sharedInstance();
    Dictionary params;
    params.setObject("user_type", Value(static_cast<unsigned>(data.userType())));
    params.setObject("user_role", Value(KestoConfigManage().getUserIdentity().value_or("")));
    // The reply may come after the tab is gone; the weak pointer then lets it be dropped.
    auto weak = weakAs<KestoBrandListScrollPageVCL>();
    titles->loadItems(
        params,
        [weak](std::shared_ptr<Object>) {
            auto self = weak.lock();
            if (!self) return;
            hidePageTip(*self);
            hideLoadingView(*self);
            showPageLoading(*self, false);
            // The first page is chosen before the new items go in, as a page number kept from a
            // longer list could lie past the end of the new one. The trailing fill is moved last
            // because it needs the new length of the bar.
            self->setSelectedPage(0);
            if (auto loaded = self->mainModel()) self->setItems(loaded->items());
            self->reloadData();
            self->refreshScrollPageTopBar();
        },
        [weak](std::shared_ptr<QKErrorDescription> error) {
            auto self = weak.lock();
            if (!self) return;
            hidePageTip(*self);
            hideLoadingView(*self);
            ::dealError(*self, error);
        });
}

// True from nine o'clock on when the last stored load was on another day, or when none is stored.
// A true answer also stores the current time, so a second call on the same day says false: with
// yesterday stored, 08:59:59 gives false, 09:00:00 true and 09:00:01 false.
bool KestoBrandListScrollPageVCL::shouldReloadCategory()
{
    const std::string now = nowText();
    const auto space = now.find(' ');
    const std::string today = now.substr(0, space);
    const std::string time = space == std::string::npos ? std::string() : now.substr(space + 1);
    const auto stored = UserDefaults::standard().stringForKey(KestoBrandUpdateCategoryTimeUserDefaultKey);
    bool reload = time >= kDailyReloadTime;
    if (stored) reload = reload && stored->substr(0, stored->find(' ')) != today;
    if (reload) storeLoadTime(now);
    return reload;
}

// Titles, cached brands and pages are emptied before the load, so that nothing fetched for the old
// day or identity is shown again.
void KestoBrandListScrollPageVCL::reloadCategory()
{
    auto titles = mainModel();
    if (!titles) return;
    titles->setPageNumber(1);
    titles->items().clear();
    if (const auto& cache = KestoDataModelSingleton::sharedInstance().brandCacheDict())
        cache->removeAllObjects();
    cleanPages();
    loadItems();
}

// The titles are asked for with the user's type and role, so a change of identity makes the loaded
// ones stale at any hour; the daily check is skipped.
void KestoBrandListScrollPageVCL::personalIdentityDidChange()
{
    reloadCategory();
}

// Removing a view or a child changes the list being walked, so both loops run over a copy.
void KestoBrandListScrollPageVCL::cleanPages()
{
    clearPages();
    if (auto paging = pagingScrollView())
        for (const auto& sub : std::vector(paging->subviews()))
            sub->removeFromSuperview();
    for (const auto& child : std::vector(childViewControllers()))
        child->removeFromParentViewController();
}

// The leading fill ends where the titles start, from -200 to 0. The trailing one is parked at
// 100000, far past the titles, until refreshScrollPageTopBar() knows their length.
std::shared_ptr<QKScrollPageTopBar> KestoBrandListScrollPageVCL::createTopBar(const Rect& rect)
{
    auto bar = KestoScrollPageVCL::createTopBar(rect);
    const double across = bar->frame().size.height;
    bar->addSubview(fillView(-kFillLength, across));
    auto trailing = fillView(100000, across);
    trailing->setTag(trailingFillTag);
    bar->addSubview(trailing);
    return bar;
}

// Runs after reloadData(), when the content size covers the new titles: titles 640 long put the
// fill from 640 to 840.
void KestoBrandListScrollPageVCL::refreshScrollPageTopBar()
{
    auto bar = scrollPageTopBar();
    if (!bar) return;
    if (auto trailing = bar->viewWithTag(trailingFillTag)) {
        Rect frame = trailing->frame();
        frame.origin.y = bar->contentSize().height;
        trailing->setFrame(frame);
    }
}

void KestoBrandListScrollPageVCL::setTopBarClear(bool clear)
{
    auto bar = scrollPageTopBar();
    if (!bar) return;
    const Color shown = NeedResetUIStyleLikeIOS7() ? kBarColor : Color::fromRGB(0xE5E5E5).withAlpha(0.95);
    bar->setBackgroundColor(clear ? Color::clear() : shown);
}

void KestoBrandListScrollPageVCL::scrollsToTop(bool animated)
{
    auto page = appearedVCL();
    if (!page) return;
    if (auto table = page->tableView()) table->scrollRectToVisible(table->frame(), animated);
}

void KestoBrandListScrollPageVCL::refreshItems()
{
    if (auto page = appearedVCL()) page->refreshItems();
}

// Gives nullopt for an index past the titles, or for a title without a category or url name;
// pageForRowAtIndex() then makes a new page.
std::optional<std::string> KestoBrandListScrollPageVCL::getIdentifierByIndex(unsigned index)
{
    if (index >= items().size()) return std::nullopt;
    auto title = std::dynamic_pointer_cast<KestoBrandListScrollPageTopBarItem>(items()[index]);
    if (!title || !title->catVo) return std::nullopt;
    return title->catVo->urlName;
}

// Looks for a page used before under the category's url name, or else makes one, adds it as a
// child and sizes it. The index is set in both cases, since a reused page may still hold an old
// one.
QKScrollPage KestoBrandListScrollPageVCL::pageForRowAtIndex(unsigned index)
{
    std::shared_ptr<KestoBrandVCL> page;
    if (auto identifier = getIdentifierByIndex(index))
        page = std::dynamic_pointer_cast<KestoBrandVCL>(dequeueReusablePageWithIdentifier(*identifier));
    if (!page) {
        page = KestoBrandVCL::make();
        addChildViewController(page);
        if (auto paging = pagingScrollView()) page->view()->setFrame(paging->bounds());
    }
    page->setIndex(static_cast<int>(index));
    return page;
}

// Remembers the page for scrollsToTop() and refreshItems(), and scrolls the bar until the page's
// title stands in the middle. A page of another kind is ignored.
void KestoBrandListScrollPageVCL::didShowPage(const QKScrollPage& page)
{
    auto shown = std::dynamic_pointer_cast<KestoBrandVCL>(page);
    auto bar = scrollPageTopBar();
    if (!shown || !bar) return;
    appearedVCL_ = shown;
    bar->setSelectedIndex(shown->index());
    bar->selectRowAtIndexPath(IndexPath {0, shown->index()}, true, TableViewScrollPosition::Middle);
}

QKScrollPageTopBarCellClass KestoBrandListScrollPageVCL::cellClassForObject(
    TableView&, const std::shared_ptr<Object>&)
{
    return QKScrollPageTopBarCellClass::of<KestoBrandScrollPageTopBarCell>("KestoBrandScrollPageTopBarCell");
}

Rect KestoBrandListScrollPageVCL::getLoadingRect()
{
    auto paging = pagingScrollView();
    return paging ? paging->frame() : Rect();
}

// Has to run before the tab or a deal list is opened by name; both are registered under the same
// storyboard name.
void KestoBrandListScrollPageVCL::registerClass()
{
    Storyboard::registerFactory(storyboardName, identifier, [] { return make(); });
    Storyboard::registerFactory(
        storyboardName, KestoBrandDealListVCL::identifier, [] { return KestoBrandDealListVCL::make(); });
    KestoBrandView::registerNib();
    KestoBrandTableHeaderView::registerNib();
    KestoBrandDealListTableHeardView::registerNib();
}
