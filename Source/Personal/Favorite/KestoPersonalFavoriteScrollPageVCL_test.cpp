// The two-tab favourites page: the titles split the bar and its pages are the two lists.
#include "Source/Personal/Favorite/KestoPersonalFavoriteScrollPageVCL.h"

#include <gtest/gtest.h>

#include "Source/Personal/Favorite/KestoPersonalFavoriteShopVCL.h"
#include "Source/Personal/Favorite/KestoPersonalFavoriteVCL.h"
#include "framework/QKUI/ScrollPage/QKScrollPageTopBar.h"
#include "platform/device/Screen.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Render.h"
#include "platform/ui/Storyboard.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/RenderArtifacts.h"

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

} // namespace
