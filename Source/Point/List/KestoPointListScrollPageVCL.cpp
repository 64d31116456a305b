/*
 * Builds the points tab's header and title bar and hands pages to the pager. viewDidLoad stacks
 * header, bar and paging view from the top down, then sets the tabs and reloads. A tab's tag gives
 * a storyboard identifier, with which pageForRowAtIndex finds a parked page or makes a new one.
 * didShowPage remembers the page in view, and refreshItems and scrollsToTop act on that page.
 * registerClass has to run first, because the tab and its pages are created by name through the
 * storyboard factories.
 */
#include "Source/Point/List/KestoPointListScrollPageVCL.h"

#include "Source/Point/List/KestoPointListBaseVCL.h"
#include "Source/Point/List/KestoPointListScrollTopBarCell.h"
#include "Source/Point/List/KestoPointListScrollTopBarItem.h"
#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Transaction.h"

using namespace platform;

namespace {

constexpr double kStatusStrip = 20;
constexpr std::uint32_t kRed = 0xE63955;

struct Tab {
    const char* title;
    std::int32_t tag;
};
// Array order is screen order, while the tag picks the page and the list's cache key. The two
// differ: 现金购 stands second but has tag 3.
constexpr Tab kTabs[] = {{"0元兑", 0}, {"现金购", 3}, {"抽奖", 1}, {"拍卖", 2}};

// Pages are parked under their class name.
template <class Page> void registerPage(const char* identifier)
{
    // Goes through Page::make, which also starts the page's observers.
    Storyboard::registerFactory(KestoPointListScrollPageVCL::storyboardName, identifier, [] { return Page::make(); });
}

// Turns a storyboard identifier into the name used to look for a parked page. An unknown
// identifier means the cash page, in line with the default in getIdentifierByIndex.
const char* pageClassName(const std::string& identifier)
{
    if (identifier == "KestoPointZeroVCL") return "KestoPointListZeroVCL";
    if (identifier == "KestoPointDrawVCL") return "KestoPointListDrawVCL";
    if (identifier == "KestoPointAuctionVCL") return "KestoPointListAuctionVCL";
    return "KestoPointListCashVCL";
}

} // namespace

std::shared_ptr<KestoPointListScrollPageVCL> KestoPointListScrollPageVCL::make()
{
    return makeShared<KestoPointListScrollPageVCL>();
}

void KestoPointListScrollPageVCL::registerClass()
{
    Storyboard::registerFactory(storyboardName, identifier, [] { return make(); });
    registerPage<KestoPointListZeroVCL>("KestoPointZeroVCL");
    registerPage<KestoPointListCashVCL>("KestoPointCashVCL");
    registerPage<KestoPointListDrawVCL>("KestoPointDrawVCL");
    registerPage<KestoPointListAuctionVCL>("KestoPointAuctionVCL");
}

void KestoPointListScrollPageVCL::viewDidLoad()
{
    KestoScrollPageVCL::viewDidLoad();
    auto root = view();
    const double width = root->bounds().size.width;
    // With the strip the header starts at 20 and ends at 64; without it, it runs from 0 to 44.
    const double top = NeedResetUIStyleLikeIOS7() ? kStatusStrip : 0;

    // The header strip: the tab's title and the earn-points button.
    auto header = View::make(Rect::make(0, top, width, headerHeight));
    header->setAutoresizingMask(AutoresizingFlexibleWidth);
    auto title = Label::make(Rect::make(0, 0, width, headerHeight));
    title->setText(std::string("积分商城"));
    title->setFont(Font::boldSystemFont(18));
    title->setTextColor(Color::white());
    title->setTextAlignment(TextAlignment::Center);
    title->setAutoresizingMask(AutoresizingFlexibleWidth);
    header->addSubview(title);
    // On a width of 375 the button runs from 297 to 365, 10 short of the edge, and 8 above and
    // below centre its 28 in the 44 high header.
    auto earn = Button::make(Rect::make(width - 78, 8, 68, 28));
    earn->setTitle(std::string("赚积分"), ControlStateNormal);
    earn->setTitleColor(Color::fromRGB(kRed), ControlStateNormal);
    earn->titleLabel()->setFont(Font::systemFont(14));
    earn->setBackgroundColor(Color::white());
    // Half the button's height, which makes its ends round.
    earn->layer()->setCornerRadius(14);
    // The left margin takes up a change in width, so the gap at the right stays 10.
    earn->setAutoresizingMask(AutoresizingFlexibleLeftMargin);
    // The page's view holds the button and the button holds this block, so a strong pointer here
    // would keep the page alive in a cycle.
    auto weak = weakAs<KestoPointListScrollPageVCL>();
    earn->addTarget(
        [weak](Control&) {
            if (auto self = weak.lock()) self->getScoreBtnClicked();
        },
        ControlEventTouchUpInside, this);
    header->addSubview(earn);
    root->addSubview(header);
    topView_ = header;
    scoreButton_ = earn;

    auto bar = scrollPageTopBar();
    if (bar) bar->setScrollEnabled(false);
    QKItems tabs;
    for (const Tab& tab : kTabs) {
        auto item = std::make_shared<KestoPointListScrollTopBarItem>();
        item->text = tab.title;
        item->tag = tab.tag;
        tabs.push_back(item);
    }
    root->setBackgroundColor(Color::fromRGB(kRed));
    header->setBackgroundColor(Color::fromRGB(kRed));

    Rect rootFrame = root->frame();
    // Leaves room for the tab bar: a root 667 high becomes 618. This precedes the paging view's
    // layout, which takes its height from the root's bounds.
    rootFrame.size.height -= tabBarHeight;
    root->setFrame(rootFrame);
    double barBottom = header->frame().maxY();
    if (bar) {
        Rect b = bar->frame();
        b.origin.y = header->frame().maxY();
        bar->setFrame(b);
        barBottom = b.maxY();
        if (auto line = lineLayer()) {
            // Layers animate a frame change by default; with actions disabled the hairline is at
            // its new place at once.
            Transaction::begin();
            Transaction::setDisableActions(true);
            line->setFrame(Rect::make(b.origin.x, barBottom, b.size.width, SuitOnePixelHeight()));
            line->setBackgroundColor(Color::fromRGB(0xE5E5E5));
            Transaction::commit();
        }
    }
    if (auto paging = pagingScrollView()) {
        Rect p = paging->frame();
        p.origin.y = barBottom;
        // The lists take what is left under the bar: with a root of 618 and a bar ending at 104
        // that is 514.
        p.size.height = root->bounds().size.height - barBottom;
        paging->setFrame(p);
        paging->setClipsToBounds(false);
    }
    if (auto navigator = qkNavigatorView()) navigator->removeFromSuperview();
    // Follows the layout above, because a new page is sized from the paging view's bounds during
    // loading.
    setItems(std::move(tabs));
    reloadData();
    root->setClipsToBounds(false);
    // Nothing clips the lists, so their rows can draw above the paging view; header and bar come
    // to the front to cover them.
    root->bringSubviewToFront(header.get());
    if (bar) root->bringSubviewToFront(bar.get());
    if (NeedResetUIStyleLikeIOS7()) {
        auto strip = View::make(Rect::make(0, 0, width, kStatusStrip));
        strip->setBackgroundColor(Color::fromRGB(kRed));
        strip->setAutoresizingMask(AutoresizingFlexibleWidth);
        // Added last, so it lies over everything else in the top 20 points.
        root->addSubview(strip);
    }
}

void KestoPointListScrollPageVCL::viewDidAppear(bool animated)
{
    KestoScrollPageVCL::viewDidAppear(animated);
    // The root stays red from viewDidLoad until the tab has appeared, and is white behind the
    // lists from then on.
    view()->setBackgroundColor(Color::white());
}

void KestoPointListScrollPageVCL::refreshItems()
{
    // Does nothing until a page has been shown, or once that page is gone.
    if (auto page = appearedVCL()) page->refreshItems();
}

void KestoPointListScrollPageVCL::scrollsToTop(bool animated)
{
    auto page = appearedVCL();
    auto table = page ? page->tableView() : nullptr;
    if (!table) return;
    // The table sits at 0,0 in its page, so its frame, read as content coordinates, is the first
    // screenful: a list at offset 400 goes back to 0.
    table->scrollRectToVisible(table->frame(), animated);
}

void KestoPointListScrollPageVCL::getScoreBtnClicked()
{
    KestoUGCSingleton::sharedInstance().paramsLog("earnscore", Value());
    openSignPage();
}

void KestoPointListScrollPageVCL::openSignPage()
{
    KestoForwardSegue::ForwardTo(Value::dictionary({{"_standard_identifier", Value("KestoPersonalCheckInVCL")}}),
        std::static_pointer_cast<ViewController>(shared_from_this()));
}

std::optional<std::string> KestoPointListScrollPageVCL::getIdentifierByIndex(unsigned index)
{
    const auto& tabs = items();
    auto tab = index < tabs.size() ? std::dynamic_pointer_cast<KestoPointListScrollTopBarItem>(tabs[index]) : nullptr;
    // An index past the last tab gives -1 and ends in the default, as does tag 3. Each path
    // returns a value, which pageForRowAtIndex relies on.
    switch (tab ? tab->tag : -1) {
    case 0:
        return std::string("KestoPointZeroVCL");
    case 1:
        return std::string("KestoPointDrawVCL");
    case 2:
        return std::string("KestoPointAuctionVCL");
    default:
        return std::string("KestoPointCashVCL");
    }
}

QKScrollPage KestoPointListScrollPageVCL::pageForRowAtIndex(unsigned index)
{
    const std::string id = *getIdentifierByIndex(index);
    // Parked pages are looked up by class name, new ones are made by storyboard identifier.
    auto page = std::dynamic_pointer_cast<KestoPointListBaseVCL>(dequeueReusablePageWithIdentifier(pageClassName(id)));
    if (!page) {
        page = std::dynamic_pointer_cast<KestoPointListBaseVCL>(
            Storyboard::storyboardWithName(storyboardName)->instantiateViewControllerWithIdentifier(id));
        if (!page) return nullptr;
        // Asking for view() loads the page here. Size and parent are set for new pages; a parked
        // one has been through this already.
        if (auto paging = pagingScrollView()) page->view()->setFrame(paging->bounds());
        addChildViewController(page);
    }
    // didShowPage reads this index back to choose the title to highlight.
    page->setIndex(static_cast<int>(index));
    return page;
}

void KestoPointListScrollPageVCL::didShowPage(const QKScrollPage& page)
{
    auto shown = std::dynamic_pointer_cast<KestoPointListBaseVCL>(page);
    if (!shown) return;
    // Held weakly, so this does not keep a page alive.
    appearedVCL_ = shown;
    if (auto bar = scrollPageTopBar()) {
        bar->setSelectedIndex(shown->index());
        bar->selectRowAtIndexPath(IndexPath {0, shown->index()}, true, TableViewScrollPosition::Middle);
    }
}

QKScrollPageTopBarCellClass KestoPointListScrollPageVCL::cellClassForObject(TableView&, const std::shared_ptr<Object>&)
{
    return QKScrollPageTopBarCellClass::of<KestoPointListScrollTopBarCell>("KestoPointListScrollTopBarCell");
}
