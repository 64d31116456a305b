// The strolling-style topic against a real HTTP server: the request on the wire, the
// header heights, the add-to-wish footer after the last page, the empty first page, the
// navigator bar hiding on a scroll down and coming back on a scroll up (each page its
// own bar state), and the category code of an opened deal.
#include "models/KestoTopic/Controllers/KestoSaunterTopicVCL.h"

#include <gtest/gtest.h>

#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/Button/KestoTabButton.h"
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoAddToWishTipView.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoTopic/Model/KestoSaunterTopicModel.h"
#include "models/KestoTopic/Views/KestoTopicSaunterListCell.h"
#include "tests/support/DealPages.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/RecordingRouter.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

constexpr const char* kGuangIds = "/UrlBase/v3/guang/ids";

// Serves topic pages from a local server. The handler reads count and withoutHasNext at the time
// of each request, so a test sets them before it calls open().
class KestoSaunterTopicVCLTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        server.handle(kGuangIds, [this](const LoopbackRequest&) {
            if (count == 0) return LoopbackReply::json(R"({"meta":{},"objects":[]})");
            const std::string page = dealpages::page(count, true, [](int i) {
                return dealpages::deal(300 + i, "好物", "\"pic_width\":640,\"pic_height\":800");
            });
            // Without "has_next" in the meta the list ends after this page.
            return LoopbackReply::json(
                withoutHasNext ? R"({"meta":{},)" + page.substr(page.find("\"objects\"")) : page);
        });
        router = RecordingRouter::install();
    }
    // Opens a topic the way a banner would and returns once its first page is in. The default
    // source 17 makes the model CPC and lets an opened deal carry a cId.
    std::shared_ptr<KestoSaunterTopicVCL> open(int from = 17)
    {
        auto banner = std::make_shared<KestoBannerVo>();
        banner->bannerId = Value(3201);
        banner->bannerType = Value(10);
        banner->value = std::string("301,302,303");
        banner->dealDetailFrom = from;
        banner->dealParams = makeDictionary({{"source", Value("guang")}});
        auto page = KestoSaunterTopicVCL::make();
        page->setParameters(Value::dictionary({{"bannerVo", Value(banner)}}));
        // A test may open several pages, so the wait compares with the count before this one; an
        // earlier request would otherwise end it at once.
        const size_t before = server.requestCount(kGuangIds);
        showNavigation(page);
        // The server counts a request before the screen has handled the reply, hence the extra
        // check that loading is over.
        EXPECT_TRUE(waitFor([&] {
            return server.requestCount(kGuangIds) > before && !page->saunterTopicModel()->loading()
                && page->isViewLoaded();
        }));
        // Moves the clock on and forces a layout, so that the visible cells can be read straight
        // after open().
        clock.advance(0.1);
        window->layoutIfNeeded();
        return page;
    }

    int count = 20;
    bool withoutHasNext = false;
    std::shared_ptr<RecordingRouter> router;
};

TEST_F(KestoSaunterTopicVCLTest, TheRequestOnTheWireAndTheDealsCategoryCode)
{
    auto page = open();
    const auto request = server.requests().back();
    // The screen itself contributes ids, from the banner's value, and source, from its dealParams;
    // the remaining keys are added below loadItems.
    for (const auto& [key, value] : {std::pair {"ids", "301,302,303"}, {"source", "guang"},
             {"per_page", "20"}, {"page", "1"}, {"image_type", "all"}, {"image_model", "webp"}})
        EXPECT_EQ(request.queryValue(key), value) << key;
    ASSERT_EQ(page->saunterTopicModel()->deals().size(), 20u);
    auto cells = page->waterfallView()->visibleWaterfallCells();
    ASSERT_GE(cells.size(), 2u);
    EXPECT_TRUE(touch::tap(std::dynamic_pointer_cast<KestoTopicSaunterListCell>(cells[1])->maskButton()));
    ASSERT_EQ(router->dealPages.size(), 1u);
    // The second cell has tag 1, and places are counted from 1 on the first page.
    EXPECT_EQ(router->dealPages[0]["sortId"].stringValue(), "2");
    EXPECT_EQ(router->dealPages[0]["cId"].stringValue(), "3201");
    EXPECT_EQ(router->dealPages[0]["pageFrom"].intValue(), 17);
}

TEST_F(KestoSaunterTopicVCLTest, ADealTappedAfterTheSecondPageCountsThePagesBeforeIt)
{
    server.handle(kGuangIds, [](const LoopbackRequest& request) {
        // Page 1 numbers its deals from a base of 100 and page 2 from 200, so the two pages hold
        // different deals.
        const int base = 100 * std::stoi(request.queryValue("page").value_or("1"));
        return LoopbackReply::json(dealpages::page(20, true, [base](int i) {
            return dealpages::deal(base + i, "好物", "\"pic_width\":640,\"pic_height\":800");
        }));
    });
    auto page = open();
    auto topic = page->saunterTopicModel();
    const size_t before = server.requestCount(kGuangIds);
    // A finger drags the waterfall up until the second page is asked for.
    auto fall = page->waterfallView();
    // At most 30 drags, so if no second page is ever requested the test fails at the wait below
    // instead of looping forever.
    for (int i = 0; i < 30 && server.requestCount(kGuangIds) == before; ++i) {
        const Rect b = fall->bounds();
        // The bounds origin moves with the scroll offset, so adding it keeps the finger at 80
        // percent of the visible height.
        const Point from {b.midX(), b.origin.y + b.size.height * 0.8};
        ASSERT_TRUE(touch::drag(*fall, from, {from.x, from.y - 300}, [&](double s) { clock.advance(s); }));
        clock.advance(1);
    }
    // Waits for 40 deals as well as for the request, because the page is added only when its reply
    // has been handled.
    ASSERT_TRUE(waitFor([&] { return server.requestCount(kGuangIds) > before && topic->deals().size() == 40u; }));
    EXPECT_EQ(topic->pageNumber(), 2);
    clock.advance(0.1);
    // Back at the top, where the second deal is drawn.
    fall->setContentOffset({0, 0});
    window->layoutIfNeeded();
    std::shared_ptr<KestoTopicSaunterListCell> second;
    // Searches by index, not by position in the returned list, so the order of the visible cells
    // does not matter.
    for (const auto& cell : page->waterfallView()->visibleWaterfallCells())
        if (cell->index() == 1) second = std::dynamic_pointer_cast<KestoTopicSaunterListCell>(cell);
    ASSERT_TRUE(second);
    auto mask = second->maskButton();
    EXPECT_TRUE(touch::tap(*mask));
    ASSERT_EQ(router->dealPages.size(), 1u);
    EXPECT_EQ(router->dealPages[0]["sortId"].stringValue(), "22"); // 1 + 20 x (2 - 1) + 1
}

TEST_F(KestoSaunterTopicVCLTest, AReplyWithoutHasNextEndsWithTheWishFooter)
{
    withoutHasNext = true;
    // The list must not be empty here, since resetLoadState gives the wish footer only to a
    // finished list with deals.
    count = 4;
    auto page = open();
    EXPECT_FALSE(page->saunterTopicModel()->hasNext());
    auto footer = std::dynamic_pointer_cast<KestoAddToWishTipView>(page->waterfallView()->footerView());
    ASSERT_TRUE(footer);
    EXPECT_DOUBLE_EQ(footer->frame().size.height, 154);
}

TEST_F(KestoSaunterTopicVCLTest, AnEmptyFirstPageShowsTheTipWithTheBarInFront)
{
    count = 0;
    auto page = open();
    // This list has no next page either, yet without deals it gets the page tip in place of the
    // footer.
    EXPECT_FALSE(page->waterfallView()->footerView());
    auto bar = page->qkNavigatorView();
    ASSERT_TRUE(bar);
    // The last subview is drawn in front; the bar gets there because bringNavToFront runs after
    // the tip is shown.
    EXPECT_EQ(page->view()->subviews().back(), bar);
}

TEST_F(KestoSaunterTopicVCLTest, TheBarHidesOnAScrollDownAndEachPageStartsShown)
{
    auto page = open();
    auto& waterfall = *page->waterfallView();
    auto bar = page->qkNavigatorView();
    // This frame stays at the shown position even while the bar is hidden, so it serves as the
    // reference for both states.
    const Rect shown = page->navigationViewFrame();
    // A finger drags the list from one offset to the other, holding still before it lets go.
    auto scroll = [&](double from, double to) {
        // Starting from an exact offset keeps small errors of one drag out of the next.
        waterfall.setContentOffset({0, from});
        window->layoutIfNeeded();
        const Rect b = waterfall.bounds();
        // The finger moves against the list: for 0 to 300 it starts 150 points below the middle
        // and ends 150 above it.
        const double y = b.midY() + (to - from) / 2; // the drag is centred on the list
        EXPECT_TRUE(touch::drag(waterfall, {b.midX(), y}, {b.midX(), y - (to - from)},
            [&](double seconds) { clock.advance(seconds); }, 20, 0.05));
        // Longer than the 0.2 second bar animation. While that still runs, displayNavBar ignores
        // calls, and the next scroll would seem to have no effect.
        clock.advance(0.3);
    };
    scroll(0, 300);
    EXPECT_FALSE(page->navBarShown());
    EXPECT_DOUBLE_EQ(bar->frame().origin.y, shown.origin.y + shown.size.height);
    scroll(300, 280); // less than 44 points up: still hidden
    EXPECT_FALSE(page->navBarShown());
    // This drag goes 50 points up, enough to bring the bar back.
    scroll(280, 230);
    EXPECT_TRUE(page->navBarShown());
    EXPECT_EQ(bar->frame(), shown);
    // Leaves the first page's bar hidden, so a state shared between pages would show up in the
    // page opened next.
    scroll(230, 600);
    EXPECT_FALSE(page->navBarShown());
    // Another topic page starts with its own bar shown.
    auto other = open();
    EXPECT_TRUE(other->navBarShown());
    EXPECT_FALSE(other->navBarAnimating());
}

} // namespace
