// The two-tab favourites page: the titles split the bar and its pages are the two lists.
#include "Source/Personal/Favorite/KestoPersonalFavoriteScrollPageVCL.h"

#include <gtest/gtest.h>

#include "Source/Personal/Favorite/KestoPersonalFavoriteShopVCL.h"
#include "Source/Personal/Favorite/KestoPersonalFavoriteVCL.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "framework/QKUI/ScrollPage/QKScrollPageTopBar.h"
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoScreenTipView.h"
#include "platform/device/Screen.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Render.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/Touch.h"

namespace {

class FavoriteScrollPageTest : public LoopbackScreenTest {
protected:
    void TearDown() override
    {
        window.reset();
        platform::RunLoop::main().runPending();
        LoopbackScreenTest::TearDown();
    }
};

TEST_F(FavoriteScrollPageTest, TheTwoTabsSplitTheBarAndShowTheTwoLists)
{
    KestoPersonalFavoriteVCL::registerClass();
    KestoPersonalFavoriteShopVCL::registerClass();
    KestoPersonalFavoriteScrollPageVCL::registerClass();
    server.reply("/CheckInApiHost/cn/favorites", LoopbackReply::json(R"({"deals": [], "has_next": false})"));
    auto page = std::dynamic_pointer_cast<KestoPersonalFavoriteScrollPageVCL>(
        platform::Storyboard::storyboardWithName("KestoPersonalFavorite")
            ->instantiateViewControllerWithIdentifier("KestoPersonalFavoriteScrollPageVCL"));
    ASSERT_TRUE(page);
    showNavigation(page);
    ASSERT_TRUE(waitFor([&] { return server.requestCount("/CheckInApiHost/cn/favorites") >= 1; }));
    platform::RunLoop::main().runPending();
    window->layoutIfNeeded();
    ASSERT_EQ(page->items().size(), 2u);
    EXPECT_EQ(page->getIdentifierByIndex(0), "KestoPersonalFavoriteVCL");
    EXPECT_EQ(page->getIdentifierByIndex(1), "KestoPersonalFavoriteShopVCL");
    auto bar = page->scrollPageTopBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(KestoPersonalFavoriteScrollPageTopBarCell::pageTopBar(*bar, page->items()[0]),
        platform::screenBounds().size.width / 2);
    EXPECT_EQ(
        std::string(typeid(*page).name()).find("KestoPersonalFavoriteScrollPageVCL") != std::string::npos,
        true);
    auto image = platform::renderWindow(*window, 2);
    ASSERT_TRUE(image);
    keepRender("favorite-two-tabs", image);
}

// Pages of the two-tab page sit right under its tab strip: no bar of their own over the
// first row, the table from the page's top, and the list's rows once the page is answered.
TEST_F(FavoriteScrollPageTest, APageShowsItsRowsUnderTheTabStripWithoutABarOfItsOwn)
{
    KestoPersonalFavoriteVCL::registerClass();
    KestoPersonalFavoriteShopVCL::registerClass();
    KestoPersonalFavoriteScrollPageVCL::registerClass();
    server.reply("/CheckInApiHost/cn/favorites",
        LoopbackReply::json(R"({"deals": [{"id": 1, "title": "加厚珊瑚绒毯子 双人款", "price": 3990,
        "list_price": 12900}, {"id": 2, "title": "不锈钢保温杯 500毫升", "price": 1990,
        "list_price": 5900}], "has_next": false})"));
    auto page = std::dynamic_pointer_cast<KestoPersonalFavoriteScrollPageVCL>(
        platform::Storyboard::storyboardWithName("KestoPersonalFavorite")
            ->instantiateViewControllerWithIdentifier("KestoPersonalFavoriteScrollPageVCL"));
    ASSERT_TRUE(page);
    showNavigation(page);
    std::shared_ptr<KestoPersonalFavoriteVCL> deals;
    ASSERT_TRUE(waitFor([&] {
        for (const auto& shown : page->visiblePages())
            if (auto list = std::dynamic_pointer_cast<KestoPersonalFavoriteVCL>(shown)) deals = list;
        return deals && deals->tableView() && deals->tableView()->numberOfRowsInSection(0) == 2;
    }));
    window->layoutIfNeeded();
    // The deal page adds its back button to a navigator of its own wherever it stands, and
    // as a page keeps it hidden; the shop page has none.
    const auto bars = [](platform::View& view) {
        int n = 0;
        for (const auto& sub : view.subviews())
            if (auto bar = std::dynamic_pointer_cast<QKNavigatorView>(sub)) n += bar->isHidden() ? 0 : 1;
        return n;
    };
    EXPECT_EQ(bars(*deals->view()), 0);
    EXPECT_EQ(deals->tableView()->frame().origin.y, 0);
    // The whole first row can be touched: nothing lies on it.
    auto first = deals->tableView()->cellForRowAtIndexPath(platform::IndexPath {0, 0});
    ASSERT_TRUE(first);
    const auto size = first->bounds().size;
    for (double y : {2.0, size.height / 4, size.height / 2, size.height - 2}) {
        platform::Point where;
        EXPECT_TRUE(touch::locate(*first, {size.width / 2, y}, where));
    }
    // The page loads from viewDidLoad and again from setObject; the first request, cancelled
    // by the second, leaves no error tip over the rows.
    for (auto v = window->hitTest({187, 300}); v; v = v->superview())
        EXPECT_FALSE(std::dynamic_pointer_cast<KestoScreenTipView>(v)) << "a tip over the rows";
    auto image = platform::renderWindow(*window, 2);
    ASSERT_TRUE(image);
    keepRender("favorite-two-tabs-rows", image);
}

} // namespace
