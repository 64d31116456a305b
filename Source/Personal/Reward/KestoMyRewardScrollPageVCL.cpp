/*
 * Builds the tab bar items from one table and supplies a list page for each tab. makeItem puts a
 * title and a kind into each bar item; the list page later reads the title for its cache key and
 * the kind for its choice of request. pageForRowAtIndex reuses a free page or makes one, and
 * didShowPage keeps the bar's selection in step with the page on show. registerClass has to run
 * first, since new pages come from the storyboard factories it sets up.
 */
#include "Source/Personal/Reward/KestoMyRewardScrollPageVCL.h"

#include "Source/Personal/Reward/KestoMyRewardSubListVCL.h"
#include "Source/Personal/Reward/KestoPresentViewCTL.h"
#include "framework/Core/QKCoreCommonFunction.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailDealListVo.h"
#include "platform/device/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {

struct Tab {
    const char* title;
    std::int32_t kind;
};
// The position in this table differs from the kind: "现金购" is page 1 with kind 3, "拍卖" is page 3
// with kind 2. The list page picks its empty tip by position and its request by kind, so a new
// order here needs the same order in kEmptyTips.
constexpr Tab kTabs[] = {{"0元兑", 0}, {"现金购", 3}, {"抽奖", 1}, {"拍卖", 2}};

} // namespace

double KestoMyRewardScrollPageTopBarCell::pageTopBar(QKScrollPageTopBar&, const std::shared_ptr<Object>&)
{
    // The divisor has to match the number of entries in kTabs; a 375-point screen gives 93.75
    // points a title.
    return screenBounds().size.width / 4;
}

std::shared_ptr<KestoMyRewardScrollPageVCL> KestoMyRewardScrollPageVCL::make()
{
    return makeShared<KestoMyRewardScrollPageVCL>();
}

void KestoMyRewardScrollPageVCL::registerClass()
{
    Storyboard::registerFactory(storyboardName, identifier, [] { return make(); });
    Storyboard::registerFactory(
        storyboardName, KestoMyRewardSubListVCL::identifier, [] { return KestoMyRewardSubListVCL::make(); });
    KestoPresentViewCTL::registerClass();
}

KestoMyRewardScrollPageVCL::~KestoMyRewardScrollPageVCL()
{
    // The cache hangs on a singleton and outlives this page. Left full, it would make the next
    // visit show the old rows without a request.
    if (const auto& cache = KestoDataModelSingleton::sharedInstance().myRewardDealsCacheDict())
        cache->removeAllObjects();
}

void KestoMyRewardScrollPageVCL::viewDidLoad()
{
    KestoScrollPageVCL::viewDidLoad();
    makeItem();
    view()->setBackgroundColor(Color::fromRGB(0xF0F0F0));
    resetStyleForIOS7();
    setEnableDragToRight(false);
}

void KestoMyRewardScrollPageVCL::makeItem()
{
    QKItems tabs;
    for (const Tab& tab : kTabs) {
        auto item = std::make_shared<KestoMyRewardScrollPageTopBarItem>();
        item->text = tab.title;
        item->listVo->dealSellStatus = tab.kind;
        item->listVo->title = tab.title;
        tabs.push_back(item);
    }
    setItems(std::move(tabs));
    reloadData();
}

void KestoMyRewardScrollPageVCL::resetStyleForIOS7()
{
    if (!NeedResetUIStyleLikeIOS7()) return;
    auto strip = View::make(Rect::make(0, 0, view()->bounds().size.width, 20));
    strip->setBackgroundColor(Color::fromRGB(0xE63955));
    strip->setAutoresizingMask(AutoresizingFlexibleWidth);
    view()->addSubview(strip);
}

std::optional<std::string> KestoMyRewardScrollPageVCL::getIdentifierByIndex(unsigned)
{
    return std::string(KestoMyRewardSubListVCL::identifier);
}

QKScrollPage KestoMyRewardScrollPageVCL::pageForRowAtIndex(unsigned index)
{
    const std::string id = *getIdentifierByIndex(index);
    auto page = std::dynamic_pointer_cast<KestoMyRewardSubListVCL>(dequeueReusablePageWithIdentifier(id));
    if (!page) {
        // With no page to reuse, a new one is made, sized to the paging view and adopted as a
        // child controller.
        page = std::dynamic_pointer_cast<KestoMyRewardSubListVCL>(
            Storyboard::storyboardWithName(storyboardName)->instantiateViewControllerWithIdentifier(id));
        if (!page) return nullptr;
        if (auto paging = pagingScrollView()) page->view()->setFrame(paging->bounds());
        addChildViewController(page);
    }
    // Needed for a reused page too, which still holds the index of its earlier tab; didShowPage
    // and the empty tip both depend on it.
    page->setIndex(static_cast<int>(index));
    return page;
}

void KestoMyRewardScrollPageVCL::didShowPage(const QKScrollPage& page)
{
    auto shown = std::dynamic_pointer_cast<KestoMyRewardSubListVCL>(page);
    auto bar = scrollPageTopBar();
    if (!shown || !bar) return;
    bar->setSelectedIndex(shown->index());
    bar->selectRowAtIndexPath(IndexPath {0, shown->index()}, true, TableViewScrollPosition::Middle);
}

QKScrollPageTopBarCellClass KestoMyRewardScrollPageVCL::cellClassForObject(
    TableView&, const std::shared_ptr<Object>&)
{
    return QKScrollPageTopBarCellClass::of<KestoMyRewardScrollPageTopBarCell>(
        "KestoMyRewardScrollPageTopBarCell");
}
