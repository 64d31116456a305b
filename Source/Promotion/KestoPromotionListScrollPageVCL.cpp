/*
 * Shows the waves of a sale as tabs over swipeable pages, one per start time. setParameters turns
 * the comma-separated times into timeArray_ and has to run before viewDidLoad, which picks the
 * opening wave, builds the tabs and moves to its page. From then on chooseItemToDisplay drives bar
 * and page together, while didShowPage brings the bar into line with the page on show. A tab, its
 * page and its entry in timeArray_ share one index.
 */
#include "Source/Promotion/KestoPromotionListScrollPageVCL.h"

#include <cmath>

#include "framework/Core/QKCoreCommonFunction.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoPromotionEntranceVo.h"
#include "Source/Promotion/KestoPromotionListVCL.h"
#include "platform/device/Screen.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Storyboard.h"

using namespace platform;

namespace {

constexpr double kStripTop = 20;

// Takes only the full 19-character form, which lets titleOf rely on the hour starting at position
// 11.
std::optional<Date> startOf(const std::string& text)
{
    if (text.size() != 19) return std::nullopt;
    return DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(text);
}

} // namespace

// On a screen 360 wide, two tabs get 180 each and three get 120. Five also get 120, so the row
// runs past the screen edge.
double KestoPromotionListScrollPageTopBarCell::pageTopBar(QKScrollPageTopBar&, const std::shared_ptr<Object>& object)
{
    const double width = screenBounds().size.width;
    auto tab = std::dynamic_pointer_cast<KestoPromotionListScrollPageTopBarItem>(object);
    if (tab && tab->itemsCount > 0 && tab->itemsCount <= 3) return width / tab->itemsCount;
    return width / 3;
}

std::shared_ptr<KestoPromotionListScrollPageVCL> KestoPromotionListScrollPageVCL::make()
{
    return makeShared<KestoPromotionListScrollPageVCL>();
}

// pageForRowAtIndex creates its pages through the second factory, so registration comes before the
// first page is requested.
void KestoPromotionListScrollPageVCL::registerClass()
{
    Storyboard::registerFactory(storyboardName, identifier, [] { return make(); });
    Storyboard::registerFactory(storyboardName, pageIdentifier, [] { return KestoPromotionListVCL::make(); });
}

KestoPromotionListScrollPageVCL::~KestoPromotionListScrollPageVCL()
{
    // The waves start again from page 1 at the next opening. At the process's end the
    // data model may be gone already, and with it the cache.
    if (!platform::Singleton<KestoDataModelSingleton>::exists()) return;
    if (const auto& cache = KestoDataModelSingleton::sharedInstance().promotionDealsCacheDict()) cache->removeAllObjects();
}

// Also serves as the validity test for start times, by returning nothing for text startOf can't
// read. A time of 09:30:00 yields "09", then 9, and the title "9点开抢"; minutes are dropped, so
// 09:00 and 09:30 read alike.
std::optional<std::string> KestoPromotionListScrollPageVCL::titleOf(const std::string& startTime)
{
    if (!startOf(startTime)) return std::nullopt;
    const auto colon = startTime.find(':', 11);
    return stringWithFormat("%d点开抢", Value(startTime.substr(11, colon - 11)).intValue());
}

// Prefers the wave that starts soonest; if none lies ahead, the one that started last. Distances
// of -600, 1800 and 5400 seconds pick index 1, while -7200 and -600 also pick index 1. Equal times
// give the first of them, and an empty list gives 0.
std::size_t KestoPromotionListScrollPageVCL::whichToDisplay(const std::vector<std::string>& startTimes)
{
    std::vector<double> distances;
    for (const auto& text : startTimes) {
        const auto start = startOf(text);
        // Unreadable text still gets an entry, keeping distances in step with startTimes; minus
        // infinity loses to every real time.
        distances.push_back(start ? start->timeIntervalSinceNow() : -INFINITY);
    }
    if (distances.empty()) return 0;
    std::optional<double> chosen;
    for (double d : distances)
        if (d > 0 && (!chosen || d < *chosen)) chosen = d;
    if (!chosen)
        for (double d : distances)
            if (!chosen || d > *chosen) chosen = d;
    // The plain equality matters when every entry is minus infinity: their difference is NaN,
    // which fails the tolerance test.
    for (std::size_t i = 0; i < distances.size(); ++i)
        if (std::fabs(distances[i] - *chosen) < 0.0001 || distances[i] == *chosen) return i;
    return 0;
}

void KestoPromotionListScrollPageVCL::setParameters(const Value& params)
{
    KestoScrollPageVCL::setParameters(params);
    timeString_ = params["timeString"].isNil() || params["timeString"].isNull() ? std::string()
                                                                                : params["timeString"].description();
    // Emptied first, so a second call replaces the tabs' times instead of adding to them.
    timeArray_.clear();
    // Only start times of the one form make tabs.
    for (const auto& part : split(timeString_, ","))
        if (titleOf(part)) timeArray_.push_back(part);
    sourceFrom_ = params["sourcefrom"].intValue();
    promotionVo_ = params["dealVo"].objectAs<KestoPromotionEntranceVo>();
}

void KestoPromotionListScrollPageVCL::viewDidLoad()
{
    KestoScrollPageVCL::viewDidLoad();
    // The tabs open at the chosen wave, so no other wave is asked for first.
    setSelectedPage(static_cast<int>(whichToDisplay(timeArray_)));
    // Must come before chooseItemToDisplay, which ignores any index outside items().
    makeItem();
    view()->setBackgroundColor(Color::fromRGB(0xF0F0F0));
    resetStyleForIOS7();
    if (timeArray_.empty()) {
        showPageTip(*this, std::nullopt, std::nullopt, 5);
        return;
    }
    chooseItemToDisplay(static_cast<std::size_t>(selectedPage()));
}

void KestoPromotionListScrollPageVCL::makeItem()
{
    QKItems tabs;
    for (const auto& start : timeArray_) {
        auto tab = std::make_shared<KestoPromotionListScrollPageTopBarItem>();
        // Each tab carries the total because pageTopBar is handed a single tab and works out its
        // width from that.
        tab->itemsCount = static_cast<std::int32_t>(timeArray_.size());
        tab->keyTime = start;
        tab->timeString = timeString_;
        tab->sourceFrom = sourceFrom_;
        tab->dealParams = promotionVo_ ? promotionVo_->dealParams : nullptr;
        tab->text = titleOf(start).value_or("");
        tabs.push_back(tab);
    }
    setItems(std::move(tabs));
}

void KestoPromotionListScrollPageVCL::resetStyleForIOS7()
{
    if (!NeedResetUIStyleLikeIOS7()) return;
    auto strip = View::make(Rect::make(0, 0, view()->bounds().size.width, kStripTop));
    strip->setBackgroundColor(Color::fromRGB(0xE63955));
    strip->setAutoresizingMask(AutoresizingFlexibleWidth);
    // Added after the base view has loaded, so the strip lies over the subviews already there.
    view()->addSubview(strip);
}

void KestoPromotionListScrollPageVCL::chooseItemToDisplay(std::size_t index)
{
    if (index >= items().size()) return;
    // Without a bar the page still moves.
    if (auto bar = scrollPageTopBar()) {
        bar->setSelectedIndex(static_cast<int>(index));
        bar->selectRowAtIndexPath(IndexPath {0, static_cast<int>(index)}, true, TableViewScrollPosition::Middle);
    }
    toPageWithAnimate(static_cast<unsigned>(index), true);
}

QKScrollPageTopBarCellClass KestoPromotionListScrollPageVCL::cellClassForObject(
    TableView&, const std::shared_ptr<Object>&)
{
    return QKScrollPageTopBarCellClass::of<KestoPromotionListScrollPageTopBarCell>(
        "KestoPromotionListScrollPageTopBarCell");
}

QKScrollPage KestoPromotionListScrollPageVCL::pageForRowAtIndex(unsigned index)
{
    auto page = std::dynamic_pointer_cast<KestoPromotionListVCL>(dequeueReusablePageWithIdentifier(pageIdentifier));
    if (!page) {
        page = std::dynamic_pointer_cast<KestoPromotionListVCL>(
            Storyboard::storyboardWithName(storyboardName)->instantiateViewControllerWithIdentifier(pageIdentifier));
        if (!page) return nullptr;
        // Only a newly created page is added as a child; a dequeued one was added when it was
        // first made.
        addChildViewController(page);
    }
    // Set on reused pages too, since didShowPage reads it to find the tab; a stale index would
    // highlight the wrong wave.
    page->setIndex(static_cast<int>(index));
    return page;
}

// Updates the bar alone and doesn't call toPageWithAnimate, as the page is already in place.
void KestoPromotionListScrollPageVCL::didShowPage(const QKScrollPage& page)
{
    auto shown = std::dynamic_pointer_cast<KestoPromotionListVCL>(page);
    auto bar = scrollPageTopBar();
    if (!shown || !bar) return;
    bar->setSelectedIndex(shown->index());
    bar->selectRowAtIndexPath(IndexPath {0, shown->index()}, true, TableViewScrollPosition::Middle);
}
