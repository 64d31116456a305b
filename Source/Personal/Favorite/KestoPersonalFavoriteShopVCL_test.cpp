// The favourite shops list against the loopback user-data host: it loads when handed its
// page item, a shop removed elsewhere leaves it and one added elsewhere reloads page 1.
#include "Source/Personal/Favorite/KestoPersonalFavoriteShopVCL.h"

#include <gtest/gtest.h>

#include "Source/Personal/Favorite/KestoPersonalFavoriteShopModel.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoShopVo.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailFavorite.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Render.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/VirtualClock.h"

namespace {

using platform::Value;

class FavoriteShopListTest : public LoopbackScreenTest {
protected:
    // The window and the screen are released first and the main loop is then drained, so whatever
    // they left queued runs before the base class tears down its own part.
    void TearDown() override
    {
        window.reset();
        screen.reset();
        platform::RunLoop::main().runPending();
        LoopbackScreenTest::TearDown();
    }
    // Each comparison adds 0 or 1 to the count. Requests with resultMode "ids" use the same path
    // but ask only for the ids, so counting them would make a page load appear where none
    // happened.
    std::size_t pageRequests() const
    {
        std::size_t n = 0;
        for (const auto& r : server.requests())
            n += r.path == "/CheckInApiHost/cn/shop_concerns" && r.queryValue("resultMode") != "ids";
        return n;
    }
    std::shared_ptr<KestoPersonalFavoriteShopVCL> screen;
};

TEST_F(FavoriteShopListTest, ItLoadsWhenShownAndFollowsShopChangesMadeElsewhere)
{
    VirtualClockScope clock;
    KestoPersonalFavoriteShopVCL::registerClass();
    // This one reply answers each request to the path, whatever its page, so a reload brings all
    // three shops back even after one was taken off the list.
    server.reply("/CheckInApiHost/cn/shop_concerns", LoopbackReply::json(R"({"shops": [
        {"id": 5000, "name": "女装小铺0号", "items_count": 20, "rate": "95.0%", "credibility": {"area_name": "red", "offset": 1}},
        {"id": 5001, "name": "数码小铺1号", "items_count": 8, "rate": "98.2%"},
        {"id": 5002, "name": "零食小铺2号", "items_count": 35}], "has_next": false})"));
    screen = std::dynamic_pointer_cast<KestoPersonalFavoriteShopVCL>(
        platform::Storyboard::storyboardWithName(KestoPersonalFavoriteShopVCL::storyboardName)
            ->instantiateViewControllerWithIdentifier(KestoPersonalFavoriteShopVCL::identifier));
    ASSERT_TRUE(screen);
    showNavigation(screen);
    platform::RunLoop::main().runPending();
    EXPECT_EQ(pageRequests(), 0u) << "the page's item starts the first load";
    // A null item is enough to start the load: it is the call that counts, not what it carries.
    screen->setObject(nullptr);
    ASSERT_TRUE(waitFor([&] { return screen->favoriteModel()->shops().size() == 3; }));
    window->layoutIfNeeded();
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 3);
    auto image = platform::renderWindow(*window, 2);
    ASSERT_TRUE(image);
    keepRender("favorite-shops", image);
    // The rows are white, as the list under them; the grey is only seen behind a sliding row.
    for (const auto& cell : screen->tableView()->visibleCells()) {
        // The sample is taken in the window's coordinates, 20 in from the row's right edge and at
        // mid height, with a tolerance of 2.
        const platform::Rect row = cell->convertRectToView(cell->bounds(), nullptr);
        EXPECT_TRUE(pixelNear(*image, *window, {row.maxX() - 20, row.midY()}, 0xFFFFFF, 2)) << row.origin.y;
    }

    auto& model = KestoDataModelSingleton::sharedInstance();
    auto& center = platform::NotificationCenter::defaultCenter();
    // The stored ids are changed before the notification goes out, because the notification itself
    // doesn't say whether the shop was added or removed. Shop 5001, at index 1, isn't among 5000
    // and 5002, so it counts as removed, and 5002 moves up to index 1.
    model.setFavoriteShopIds(platform::makeArray({Value(5000), Value(5002)}));
    center.postNotificationName(KestoFavoriteShopDidChangeNotification, nullptr,
        Value::dictionary({{"shop", Value(screen->favoriteModel()->shops()[1])}}));
    ASSERT_EQ(screen->favoriteModel()->shops().size(), 2u);
    EXPECT_EQ(screen->favoriteModel()->shops()[1]->shopIdText(), "5002");
    // A notification without a "shop" entry must leave the two remaining rows alone.
    center.postNotificationName(
        KestoFavoriteShopDidChangeNotification, nullptr, Value::dictionary({{"deal", Value(1)}}));
    EXPECT_EQ(screen->favoriteModel()->shops().size(), 2u);

    // The count is taken before the notification, so the wait below can tell a new page request
    // from the first load.
    const auto before = pageRequests();
    // Shop 5002 is among the stored ids, so this one counts as an addition. Its row is still in
    // the list; what proves the reload is that 5001 returns and the size goes from 2 to 3.
    auto added = KestoShopVo::convertJSONShop(platform::jsonDecode(R"({"id": "5002"})"));
    center.postNotificationName(
        KestoFavoriteShopDidChangeNotification, nullptr, Value::dictionary({{"shop", Value(added)}}));
    ASSERT_TRUE(
        waitFor([&] { return pageRequests() > before && screen->favoriteModel()->shops().size() == 3; }));
    EXPECT_EQ(server.lastRequest()->queryValue("page"), "1");
    // The removed row's fade ends on this test's clock, letting its cell go.
    clock.advance(2.0);
}

} // namespace
