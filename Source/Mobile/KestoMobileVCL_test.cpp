// The mobile-only channel against a real HTTP server, and through it the deal list screen
// base: paging ahead of the end, repeats, a failed page, the layout switch, opening deals,
// favourites with and without a login, the floating controls and the bar.
#include "Source/Mobile/KestoMobileVCL.h"

#include <gtest/gtest.h>

#include "Source/Mobile/KestoMobileModel.h"
#include "framework/Core/QKURLCache.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/Network/QKNetworkApiAdapter.h"
#include "framework/QKUI/Button/QKButton.h"
#include "framework/QKUI/Common/QKUIFunctions.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoScreenTipView.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Dao/KestoFavoriteDao.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListCell.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListGridCell.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListGridItem.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListGridItemView.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItem.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItemView.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoGuaranteeView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "tests/support/DealPages.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Quiet.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

// What the screens ask of the router.
class Router : public KestoForwardDelegate {
public:
    std::vector<Value> dealPages;
    int loginPages = 0;
    bool openDealDetailPage(const Value& params) override
    {
        dealPages.push_back(params);
        return true;
    }
    void openLoginPage(const Value&) override { ++loginPages; }
};

// Page 1 holds deal 101 twice; page 2 repeats 101; page 3 fails once, then ends the list.
std::string pageJson(int page, bool& failPageThree, int& status)
{
    std::vector<int> ids;
    if (page == 1) {
        ids = {101, 101};
        for (int i = 2; i < 20; ++i)
            ids.push_back(100 + i);
    } else if (page == 2) {
        ids = {101};
        for (int i = 1; i < 20; ++i)
            ids.push_back(200 + i);
    } else if (page == 3) {
        if (failPageThree) {
            failPageThree = false;
            status = 500;
            return "busy";
        }
        ids = {301, 302, 303};
    }
    return dealpages::page(int(ids.size()), page < 3, [&](int i) {
        const int id = ids[std::size_t(i - 1)];
        return dealpages::deal(id, "好物" + std::to_string(id), {}, 1990, 3980);
    });
}

class KestoMobileVCLTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        KestoMobileVCL::resetBarFlags();
        server.handle("/UrlBase/v3/mobile/deals", [this](const LoopbackRequest& request) {
            const int page = std::stoi(request.queryValue("page").value_or("1"));
            if (emptyFirstPage) return LoopbackReply::json(R"({"objects":[],"meta":{"has_next":0}})");
            int status = 200;
            std::string body = pageJson(page, failPageThree, status);
            return status == 200 ? LoopbackReply::json(body) : LoopbackReply::text(body, status);
        });
        router = std::make_shared<Router>();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
    }
    void open()
    {
        screen = KestoMobileVCL::make();
        nav = showNavigation<QKUINavigationController>(screen);
        table = screen->tableView();
    }
    void TearDown() override
    {
        table.reset();
        screen.reset();
        nav.reset();
        LoopbackScreenTest::TearDown();
    }
    int rows() { return table && table->dataSource() ? table->numberOfRowsInSection(0) : 0; }
    std::size_t pageRequests() { return server.requestCount("/UrlBase/v3/mobile/deals"); }
    std::shared_ptr<KestoDealListModel> model() { return screen->dealListModel(); }
    // The offset that leaves `left` points of content below the visible top.
    void scrollToLeave(double left)
    {
        table->setContentOffset({0, table->contentSize().height - left});
        window->layoutIfNeeded();
    }
    // Scrolled down, the layout switch has faded out: a finger pulls the list back a little,
    // as a person scrolls up to bring it back, and touches it where it is drawn. The first
    // row in sight when it was touched.
    int switchLayout()
    {
        const double x = table->bounds().size.width / 2, y = table->contentOffset().y + 200;
        clock.advance(1); // the bar has finished sliding away
        EXPECT_TRUE(touch::drag(*table, {x, y}, {x, y + 60}, [this](double s) { clock.advance(s); }));
        clock.advance(1); // the list comes to rest and the switch fades in
        window->layoutIfNeeded();
        const int shown = firstVisibleRow();
        EXPECT_TRUE(touch::tap(screen->switchButton()));
        window->layoutIfNeeded();
        return shown;
    }
    int firstVisibleRow()
    {
        auto rowsShown = table->indexPathsForVisibleRows();
        return rowsShown.empty() ? -1 : std::min_element(rowsShown.begin(), rowsShown.end())->row;
    }
    void logIn(const char* id)
    {
        auto user = std::make_shared<QKUserVo>();
        user->userId = id;
        auto& data = KestoDataModelSingleton::sharedInstance();
        data.setUser(user);
        data.reloadFavoriteModel();
        data.setFavoriteDealIds(makeArray());
    }

    bool failPageThree = true;
    bool emptyFirstPage = false;
    std::shared_ptr<Router> router;
    std::shared_ptr<KestoMobileVCL> screen;
    std::shared_ptr<QKUINavigationController> nav;
    std::shared_ptr<TableView> table;
};

TEST_F(KestoMobileVCLTest, PagesAheadOfTheEndWithoutRepeatsAndRetriesAFailedPage)
{
    open();
    ASSERT_TRUE(waitFor([&] { return rows() == 21; })) << "page 1: deal 101 twice, and the load-more row";
    const auto first = server.requests().front();
    EXPECT_EQ(first.queryValue("page"), "1");
    EXPECT_EQ(first.queryValue("per_page"), "20");
    EXPECT_EQ(first.queryValue("platform"), "iphone");
    EXPECT_EQ(first.queryValue("model"), QKMachine());
    EXPECT_EQ(first.queryValue("image_model"), "webp");
    EXPECT_FALSE(screen->switchButton()->isHidden());
    EXPECT_EQ(model()->dealDetailFrom(), 5);
    EXPECT_EQ(screen->dealDetailFrom(), 5);
    EXPECT_FALSE(table->tableFooterView()) << "no wish strip while pages follow";

    // 496 points beyond the visible part: not yet; 495: page 2. (Scrolling down first slides
    // the bar away, which makes the table taller.)
    table->setContentOffset({0, 100});
    clock.advance(0.31);
    const double h = table->frame().size.height;
    scrollToLeave(h + 496);
    ASSERT_TRUE(waitForClientQuiet());
    EXPECT_EQ(pageRequests(), 1u);
    scrollToLeave(h + 495);
    ASSERT_TRUE(waitFor([&] { return rows() == 40; })) << "page 2 adds 19 rows: 101 came with page 1";
    EXPECT_EQ(model()->deals().size(), 39u) << "both copies of 101 from page 1";

    // Page 3 fails: the retry row, the page number back at 2; a tap loads it again.
    scrollToLeave(h + 495);
    ASSERT_TRUE(waitFor([&] {
        auto more = std::dynamic_pointer_cast<KestoLoadMoreItem>(model()->items().back());
        return more && more->waitForLoading;
    }));
    auto more = std::dynamic_pointer_cast<KestoLoadMoreItem>(model()->items().back());
    EXPECT_EQ(more->text, "加载失败，点击重新加载");
    EXPECT_EQ(model()->pageNumber(), 2);
    table->scrollToRowAtIndexPath(IndexPath::make(rows() - 1, 0), TableViewScrollPosition::Bottom, false);
    window->layoutIfNeeded();
    EXPECT_TRUE(touch::tapRow(*table, IndexPath::make(rows() - 1, 0)));
    ASSERT_TRUE(waitFor([&] { return rows() == 42; }));
    EXPECT_FALSE(std::dynamic_pointer_cast<KestoLoadMoreItem>(model()->items().back()));
    EXPECT_TRUE(std::dynamic_pointer_cast<KestoAddToWishTipView>(table->tableFooterView()))
        << "a finished list ends with the wish strip";
    EXPECT_EQ(table->tableFooterView()->frame().size.height, 154);
}

TEST_F(KestoMobileVCLTest, AnEmptyFirstPageShowsTheNoDataTip)
{
    emptyFirstPage = true;
    open();
    ASSERT_TRUE(waitFor([&] { return pageRequests() == 1 && !model()->loading() && table->dataSource(); }));
    EXPECT_EQ(rows(), 0);
    bool tip = false;
    for (const auto& view : screen->view()->subviews())
        tip = tip || std::dynamic_pointer_cast<KestoScreenTipView>(view);
    EXPECT_TRUE(tip);
    EXPECT_FALSE(table->tableFooterView()) << "no wish strip under an empty list";
    EXPECT_FALSE(screen->switchButton()->isHidden()) << "shown after any successful load";
}

TEST_F(KestoMobileVCLTest, TheLayoutSwitchKeepsTheReadersPlaceAndGridPagesLoadEarlier)
{
    open();
    ASSERT_TRUE(waitFor([&] { return rows() == 21; }));
    table->scrollToRowAtIndexPath(IndexPath::make(7, 0), TableViewScrollPosition::Top, false);
    window->layoutIfNeeded();
    ASSERT_EQ(firstVisibleRow(), 7);
    EXPECT_LT(screen->switchButton()->alpha(), 0.01);
    ASSERT_EQ(switchLayout() / 2, 3) << "deal 7 or 6 on top";
    EXPECT_TRUE(model()->displayAsGrid());
    EXPECT_EQ(rows(), 11) << "20 deals in 10 grid rows and the load-more row";
    EXPECT_EQ(firstVisibleRow(), 3);
    auto grid = std::dynamic_pointer_cast<KestoDealListGridCell>(
        table->cellForRowAtIndexPath(IndexPath::make(3, 0)));
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->itemViews()[0]->maskButton()->tag(), 6);
    EXPECT_EQ(grid->itemViews()[1]->maskButton()->tag(), 7);

    // A grid asks for the next page 726 points ahead.
    // Scrolled on down, the bar slides away and the list takes its height.
    table->setContentOffset({0, 800});
    clock.advance(1);
    ASSERT_EQ(pageRequests(), 1u);
    const double h = table->frame().size.height;
    scrollToLeave(h + 727);
    ASSERT_TRUE(waitForClientQuiet());
    EXPECT_EQ(pageRequests(), 1u);
    scrollToLeave(h + 726);
    ASSERT_TRUE(waitFor([&] { return rows() == 21; })) << "39 deals in 20 grid rows, the last with one";

    table->scrollToRowAtIndexPath(IndexPath::make(3, 0), TableViewScrollPosition::Top, false);
    window->layoutIfNeeded();
    const int gridRow = switchLayout();
    EXPECT_FALSE(model()->displayAsGrid());
    EXPECT_EQ(firstVisibleRow(), 2 * gridRow);
    EXPECT_EQ(rows(), 40);
}

TEST_F(KestoMobileVCLTest, RowsAndGridTilesOpenTheirDealWithItsPlace)
{
    KestoConfigManage().saveUserIdentity("4");
    open();
    ASSERT_TRUE(waitFor([&] { return rows() == 21; }));
    EXPECT_TRUE(touch::tapRow(*table, IndexPath::make(5, 0)));
    clock.advance(0.5);
    ASSERT_EQ(router->dealPages.size(), 1u);
    const Value opened = router->dealPages[0];
    EXPECT_EQ(opened["_standard_identifier"], Value("KestoDealDetail@KestoDealDetailWebVCL"));
    EXPECT_EQ(opened["sortId"], Value("6"));
    EXPECT_EQ(opened["pageFrom"].intValue(), 5);
    EXPECT_EQ(opened["cId"], Value("4"));
    EXPECT_EQ(opened["deal"].objectAs<KestoDealVo>()->dealId, 105);

    EXPECT_TRUE(touch::tap(screen->switchButton()));
    // The grid row of the sixth deal, brought on screen under the title bar.
    table->scrollToRowAtIndexPath(IndexPath::make(2, 0), TableViewScrollPosition::Top, false);
    window->layoutIfNeeded();
    auto grid = std::dynamic_pointer_cast<KestoDealListGridCell>(
        table->cellForRowAtIndexPath(IndexPath::make(2, 0)));
    ASSERT_TRUE(grid);
    EXPECT_TRUE(touch::tap(grid->itemViews()[1]->maskButton()));
    ASSERT_EQ(router->dealPages.size(), 2u);
    EXPECT_EQ(router->dealPages[1]["sortId"], Value("6"));
    EXPECT_EQ(router->dealPages[1]["deal"].objectAs<KestoDealVo>()->dealId, 105);
    EXPECT_EQ(
        UserDefaults::standard().stringForKey(UserDefaultKeyCountEachDayOut).value_or("").substr(0, 2), "2,")
        << "two out-clicks today";
}

TEST_F(KestoMobileVCLTest, FavouritesChangeAtOnceOrAfterALogin)
{
    open();
    ASSERT_TRUE(waitFor([&] { return rows() == 21; }));
    int changes = 0;
    auto key = std::make_shared<int>(0);
    NotificationCenter::defaultCenter().addObserver(
        key, KestoFavoriteDealDidChangeNotification, nullptr, [&](const Notification&) { ++changes; });

    // Nobody logged in: the login page; the change runs once after the login report.
    auto row
        = std::dynamic_pointer_cast<KestoDealListCell>(table->cellForRowAtIndexPath(IndexPath::make(2, 0)));
    ASSERT_TRUE(row);
    screen->cellDidSelectFavorite(*row);
    EXPECT_EQ(router->loginPages, 1);
    EXPECT_EQ(changes, 0);
    logIn("42");
    NotificationCenter::defaultCenter().postNotificationName(KestoSettingLoginCTLDidCheckLoginNotifyCation);
    EXPECT_EQ(changes, 1);
    auto& data = KestoDataModelSingleton::sharedInstance();
    EXPECT_TRUE(data.favoriteDealIds()->containsObject(Value(102)));
    EXPECT_TRUE(KestoDealFavoriteDao().getFavoriteDeal("102", "42"));
    EXPECT_EQ(KestoConfigManage().getFavoriteDealIdsOfUser(data.user()).count(), 1u);
    ASSERT_TRUE(data.currentFavoriteModel()->addDealsFavoriteDict());
    window->layoutIfNeeded();
    row = std::dynamic_pointer_cast<KestoDealListCell>(table->cellForRowAtIndexPath(IndexPath::make(2, 0)));
    EXPECT_EQ(row->menuButton1()->imageForState(ControlStateNormal),
        QKURLCache::sharedCache()->imageForURL("bundle://favorite@2x.png"));
    NotificationCenter::defaultCenter().postNotificationName(KestoSettingLoginCTLDidCheckLoginNotifyCation);
    EXPECT_EQ(changes, 1) << "replayed once";

    // The grid heart deletes it again; every visible heart follows.
    EXPECT_TRUE(touch::tap(screen->switchButton()));
    window->layoutIfNeeded();
    auto grid = std::dynamic_pointer_cast<KestoDealListGridCell>(
        table->cellForRowAtIndexPath(IndexPath::make(1, 0)));
    ASSERT_TRUE(grid);
    auto heart = grid->itemViews()[0]->favoriteButton();
    EXPECT_EQ(heart->imageForState(ControlStateNormal),
        QKURLCache::sharedCache()->imageForURL("bundle://favorite_grid@2x.png"));
    EXPECT_TRUE(touch::tap(heart));
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(data.favoriteDealIds()->containsObject(Value(102)));
    EXPECT_FALSE(KestoDealFavoriteDao().getFavoriteDeal("102", "42"));
    EXPECT_EQ(heart->imageForState(ControlStateNormal),
        QKURLCache::sharedCache()->imageForURL("bundle://favorite_grid_never@2x.png"));

    // Logged out again: the remembered change is dropped when the screen appears.
    data.setUser(nullptr);
    EXPECT_TRUE(touch::tap(heart));
    EXPECT_EQ(router->loginPages, 2);
    EXPECT_TRUE(screen->favoriteSelector5());
    screen->viewDidAppear(false);
    EXPECT_FALSE(screen->favoriteSelector5());
    logIn("42");
    NotificationCenter::defaultCenter().postNotificationName(KestoSettingLoginCTLDidCheckLoginNotifyCation);
    EXPECT_EQ(changes, 2);
}

TEST_F(KestoMobileVCLTest, TheBarAndTheFloatingControlsGiveWayWhileScrollingDown)
{
    open();
    ASSERT_TRUE(waitFor([&] { return rows() == 21; }));
    auto bar = screen->qkNavigatorView();
    const Rect tableRect = screen->initTableRect();
    const Rect navRect = screen->initNavRect();
    EXPECT_EQ(tableRect, table->frame());
    EXPECT_EQ(navRect.maxY(), screen->view()->bounds().size.height) << "the bar lies at the bottom";
    // The title fixed across the top, the table between it and the bar.
    auto title = screen->titleBar();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->navigatorItem()->title(), std::optional<std::string>("手机专享"));
    EXPECT_EQ(title->frame(), Rect::make(0, 20, 375, 44));
    EXPECT_EQ(tableRect.origin.y, title->frame().maxY());
    EXPECT_EQ(tableRect.maxY(), navRect.origin.y);
    auto button = screen->switchButton();
    EXPECT_EQ(button->frame().origin.x, screen->view()->bounds().size.width - 60 - 12);
    EXPECT_EQ(button->frame().maxY(), navRect.origin.y - 3);

    // A drag from the top: 44 points down changes nothing, 45 hides.
    screen->scrollViewWillBeginDragging(*table);
    table->setContentOffset({0, 44});
    clock.advance(0.5);
    EXPECT_TRUE(KestoMobileVCL::tabBarAppeared());
    table->setContentOffset({0, 345});
    EXPECT_TRUE(KestoMobileVCL::hidAnimation());
    EXPECT_FALSE(KestoMobileVCL::tabBarAppeared());
    screen->displayNavBar(true); // dropped while the slide runs
    clock.advance(0.31);
    EXPECT_FALSE(KestoMobileVCL::hidAnimation());
    EXPECT_EQ(
        bar->frame(), Rect::make(navRect.origin.x, navRect.maxY(), navRect.size.width, navRect.size.height));
    EXPECT_EQ(table->frame().size.height, tableRect.size.height + navRect.size.height);
    EXPECT_EQ(button->alpha(), 0);
    EXPECT_EQ(screen->safeView()->alpha(), 0);

    // Back up by 45 from a new drag start: both come back exactly.
    screen->scrollViewWillBeginDragging(*table);
    table->setContentOffset({0, 301});
    clock.advance(0.5);
    EXPECT_FALSE(KestoMobileVCL::tabBarAppeared());
    table->setContentOffset({0, 300});
    clock.advance(0.31);
    EXPECT_TRUE(KestoMobileVCL::tabBarAppeared());
    EXPECT_EQ(bar->frame(), navRect);
    EXPECT_EQ(table->frame(), tableRect);
    EXPECT_EQ(button->alpha(), 1);
    screen->displayNavBar(true); // already shown: nothing
    EXPECT_FALSE(KestoMobileVCL::hidAnimation());
}

TEST_F(KestoMobileVCLTest, TwoUpwardDragsCloseTogetherOfferTheStatusBarTip)
{
    open();
    ASSERT_TRUE(waitFor([&] { return rows() == 21; }));
    table->setContentOffset({0, 800});
    const auto drag = [&](double to) {
        screen->scrollViewWillBeginDragging(*table);
        table->setContentOffset({0, to});
        screen->scrollViewDidEndDragging(*table, false);
    };
    drag(700);
    clock.advance(0.9);
    drag(600);
    table->setContentOffset({0, 590});
    EXPECT_FALSE(screen->isStatusTipAppear()) << "0.9 s apart";
    clock.advance(0.8);
    drag(500);
    table->setContentOffset({0, 490});
    EXPECT_TRUE(screen->isStatusTipAppear());
}

TEST_F(KestoMobileVCLTest, ListsOpenedFromABannerSendItsIdAsCid)
{
    open();
    ASSERT_TRUE(waitFor([&] { return rows() == 21; }));
    auto deal = std::make_shared<KestoDealVo>();
    deal->dealId = 7;
    auto banner = std::make_shared<KestoBannerVo>();
    banner->bannerId = Value(77);
    const struct {
        std::int32_t from;
        bool withBanner;
        const char* role;
        std::optional<std::string> cId;
    } cases[] = {{2, true, "4", "77"}, {3, true, "4", "77"}, {15, true, "4", "77"}, {16, true, "4", "77"},
        {17, true, "", "77"}, {17, false, "4", "4"}, {5, true, "4", "4"}, {14, true, "4", "4"},
        {18, true, "4", "4"}, {5, false, "", std::nullopt}};
    for (const auto& c : cases) {
        KestoConfigManage().saveUserIdentity(c.role);
        screen->setDealDetailFrom(c.from);
        screen->setBannerVo(c.withBanner ? banner : nullptr);
        router->dealPages.clear();
        screen->openDealPage(deal, 3);
        ASSERT_EQ(router->dealPages.size(), 1u) << c.from;
        const Value& opened = router->dealPages[0];
        EXPECT_EQ(opened["pageFrom"].intValue(), c.from);
        EXPECT_EQ(opened["sortId"], Value("3"));
        if (c.cId)
            EXPECT_EQ(opened["cId"], Value(*c.cId)) << c.from << (c.withBanner ? " banner" : "");
        else
            EXPECT_TRUE(opened["cId"].isNil()) << c.from;
    }
}

TEST_F(KestoMobileVCLTest, TheGuaranteeButtonOpensThePageOnTheStaticHost)
{
    Storyboard::registerFactory("QKVWebViewCTL", "KestoWebVCL", [] { return makeShared<QKBaseViewCTL>(); });
    open();
    ASSERT_TRUE(waitFor([&] { return rows() == 21; }));
    // This screen keeps the inherited guarantee bar hidden, so no finger reaches it: the
    // button's action itself is what is checked.
    EXPECT_TRUE(screen->safeView()->isHidden());
    screen->safeView()->guaranteeButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
    clock.advance(0.5);
    auto page = std::dynamic_pointer_cast<QKBaseViewCTL>(nav->topViewController());
    ASSERT_TRUE(page && page != screen);
    EXPECT_EQ(page->paramDict()["url"].stringValue(), server.url("/StaticH5Host/ms/quillahd/app/xb/xb.html"));
    Storyboard::unregisterAll();
}

TEST_F(KestoMobileVCLTest, AShortFinishedListShortensTheTableOnce)
{
    emptyFirstPage = true;
    open();
    ASSERT_TRUE(waitFor([&] { return !model()->loading() && table->dataSource(); }));
    screen->setTableHeight(500);
    table->setFrame({{0, 0}, {375, 500}});
    table->setTag(0);
    screen->reloadTableFrame();
    EXPECT_EQ(table->frame().size.height, 456);
    EXPECT_EQ(table->tag(), 1);
    screen->reloadTableFrame();
    EXPECT_EQ(table->frame().size.height, 456) << "once only";
    // A page with more to come gives the table its loaded height back.
    model()->setHasNext(true);
    screen->reloadTableFrame();
    EXPECT_EQ(table->frame().size.height, 500);
    EXPECT_EQ(table->tag(), 0);
}

TEST_F(KestoMobileVCLTest, ASwipeOpensTheRowsMenuAndTheOverlayKeepsOtherTouchesAway)
{
    open();
    ASSERT_TRUE(waitFor([&] { return rows() == 21; }));
    auto row = std::dynamic_pointer_cast<KestoDealListCell>(table->cellForRowAtIndexPath(IndexPath::make(1, 0)));
    ASSERT_TRUE(row);
    const Rect inWindow = row->convertRectToView(row->bounds(), nullptr);
    // A finger swiping the row to the left.
    dragHorizontally({inWindow.origin.x + 300, inWindow.origin.y + 50}, -120);
    clock.advance(0.5);
    window->layoutIfNeeded();
    ASSERT_TRUE(row->isShowingMenu());
    EXPECT_EQ(screen->cellDisplayingMenuOptions(), row);
    ASSERT_TRUE(screen->overlayView());
    EXPECT_EQ(screen->overlayView()->superview(), screen->view());
    EXPECT_FALSE(table->isScrollEnabled());

    // Inside the open row the row answers; elsewhere the overlay takes the touch and the
    // menu is told to close.
    int hides = 0;
    auto key = std::make_shared<int>(0);
    NotificationCenter::defaultCenter().addObserver(
        key, KestoMenuCellShouldHideMenuNotification, nullptr, [&](const Notification&) { ++hides; });
    auto& overlay = *screen->overlayView();
    const Rect inView = row->convertRectToView(row->bounds(), screen->view().get());
    auto hit = screen->overlayView(overlay, {inView.origin.x + 20, inView.origin.y + 30});
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit.get() == row.get() || hit->isDescendantOfView(row.get()));
    EXPECT_EQ(hides, 0);
    auto away = screen->overlayView(overlay, {20, inView.origin.y + inView.size.height + 150});
    EXPECT_EQ(away, screen->overlayView());
    EXPECT_EQ(hides, 1);

    // A tap elsewhere through the window closes the menu and lifts the overlay.
    const Point tap = screen->view()->convertPointToView({20, inView.origin.y + inView.size.height + 150}, nullptr);
    window->sendTouch(TouchPhase::Began, tap);
    window->sendTouch(TouchPhase::Ended, tap);
    clock.advance(0.5);
    window->layoutIfNeeded();
    EXPECT_FALSE(row->isShowingMenu());
    EXPECT_FALSE(screen->overlayView()->superview());
    EXPECT_TRUE(table->isScrollEnabled());
    EXPECT_TRUE(router->dealPages.empty()) << "the swallowed tap opens nothing";
    NotificationCenter::defaultCenter().removeObserver(key.get());
}

} // namespace
