/*
 * Puts a paged deck in a 320-point-wide window and checks layout, darkening, swipes, inserts and
 * drawing. The data source tags each page with its index, so reading the tags back shows which
 * cards are loaded, and in its delegate role it logs callbacks in order as text. Touches and time
 * are both fed by hand, so a glide is followed by advancing the clock. Each test calls reloadData
 * before it selects, drags or renders.
 */
#include "framework/QKUI/HScroll/QKHPagePaddingScrollView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Render.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/Touch.h"
#include "tests/support/WindowTest.h"

using namespace platform;
using Pixel = Image::Pixel;

namespace {

// Both roles sit in one object, so a test can change the count between calls and then read what
// the deck asked for and reported.
struct Deck : QKHPagePaddingScrollViewDataSource, QKHPagePaddingScrollViewDelegate {
    int pages = 5;
    bool answersCount = true;
    int made = 0;
    std::vector<int> asked;
    std::vector<std::string> calls;
    std::optional<int> numberOfPagesInScrollView(QKHPagePaddingScrollView&) override
    {
        return answersCount ? std::optional<int>(pages) : std::nullopt;
    }
    std::shared_ptr<QKPaddingPageView> pageScrollView(QKHPagePaddingScrollView& deck, int index) override
    {
        asked.push_back(index);
        // The pool is tried first and only pages really built are counted, which tells reuse from
        // new pages. The 100 x 100 frame is not final: the deck lays its cards out at 248 x 200.
        auto page = deck.dequeueReusablePageWithIdentifier("card");
        if (!page) {
            page = QKPaddingPageView::make(Rect::make(0, 0, 100, 100), "card");
            ++made;
        }
        // A reused page still carries its former tag, so the tag is set on both paths; loaded()
        // relies on it.
        page->setTag(index);
        page->setBackgroundColor(Color::white());
        return page;
    }
    void didSelectPageAtIndex(QKHPagePaddingScrollView&, int i) override
    {
        calls.push_back("select " + std::to_string(i));
    }
    void willScrollToPage(
        QKHPagePaddingScrollView&, const std::shared_ptr<QKPaddingPageView>&, int i) override
    {
        calls.push_back("will " + std::to_string(i));
    }
    void didScrollToPage(QKHPagePaddingScrollView&, const std::shared_ptr<QKPaddingPageView>&, int i) override
    {
        calls.push_back("did " + std::to_string(i));
    }
};

class PaddingDeckTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        showWindow(Rect::make(0, 0, 320, 480));
        view = QKHPagePaddingScrollView::make(Rect::make(0, 0, 320, 200));
        window->addSubview(view);
        view->setDataSource(deck);
        view->setDelegate(deck);
    }
    void TearDown() override
    {
        // Drops the fixture's hold on the deck before the window is torn down.
        view.reset();
        WindowTest::TearDown();
    }
    std::vector<int> loaded() const
    {
        std::vector<int> out;
        // An empty entry becomes -1, so it cannot pass for card 0.
        for (const auto& page : view->visiblePages())
            out.push_back(page ? page->tag() : -1);
        return out;
    }
    void settle(double seconds = 2)
    {
        // Two seconds become 120 frames of 1/60 s rather than one leap, so a glide runs through
        // its steps.
        for (int i = 0; i < int(seconds * 60); ++i)
            clock.advance(1.0 / 60);
    }

    std::shared_ptr<QKHPagePaddingScrollView> view;
    std::shared_ptr<Deck> deck = std::make_shared<Deck>();
};

TEST_F(PaddingDeckTest, GeometryAndTheCardsSelectingLoads)
{
    // The viewport leaves 29 points on each side (320 - 2 * 29 = 262), and one page is one
    // viewport wide; the touch view spans the full 320.
    EXPECT_EQ(view->scrollView()->frame(), Rect::make(29, 0, 262, 200));
    EXPECT_EQ(view->scrollViewTouch()->frame(), Rect::make(0, 0, 320, 200));
    view->reloadData();
    EXPECT_EQ(view->numberOfPages(), 5);
    EXPECT_EQ(view->scrollView()->contentSize(), (Size {5 * 262, 200}));
    ASSERT_TRUE(view->pageAtIndex(0));
    // A 248-point card sits in its 262-point slot with 7 points on either side.
    EXPECT_EQ(view->pageAtIndex(0)->frame(), Rect::make(7, 0, 248, 200));

    struct Case {
        int select;
        std::vector<int> cards;
        double firstX;
    };
    // Selecting loads the card and those neighbours that exist: 2 gives cards 1 to 3, while either
    // end gives just two. The first loaded card's x is its index * 262 + 7, so card 1 is at 269
    // and card 3 at 793.
    for (const Case& c : std::vector<Case> {{0, {0, 1}, 7}, {2, {1, 2, 3}, 269}, {4, {3, 4}, 793}}) {
        view->selectPageAtIndex(c.select, false);
        EXPECT_EQ(loaded(), c.cards) << c.select;
        EXPECT_EQ(view->indexForSelectedPage(), c.select);
        EXPECT_EQ(view->visiblePages().front()->frame().origin.x, c.firstX);
        EXPECT_EQ(view->scrollView()->contentOffset().x, c.select * 262);
        EXPECT_EQ(deck->calls.back(), "select " + std::to_string(c.select));
    }
    // Cards out of the loaded range are reused by identifier.
    EXPECT_LE(deck->made, 5);
    EXPECT_FALSE(view->pageAtIndex(0));
    EXPECT_FALSE(view->pageAtIndex(QKPageNotFound));

    // A data source that does not say how many: one page.
    deck->answersCount = false;
    // The last case left cards 3 and 4 loaded, which a count of one no longer covers, so the
    // offset and the loaded range go back to the start before the reload.
    view->scrollToPageAtIndex(0, false);
    view->setVisibleIndexes({0, 1});
    view->reloadData();
    EXPECT_EQ(view->numberOfPages(), 1);
    EXPECT_EQ(loaded(), (std::vector<int> {0}));
}

TEST_F(PaddingDeckTest, CardsDarkenWithTheirDistanceFromTheCentre)
{
    view->reloadData();
    auto card = view->pageAtIndex(0);
    ASSERT_TRUE(card && card->maskLayer());
    EXPECT_EQ(card->layer()->shadowOffset(), (Size {3, 8}));
    EXPECT_EQ(card->layer()->shadowRadius(), 7);
    EXPECT_EQ(card->maskLayer()->frame(), Rect::make(0, 0, 248, 200));
    struct Case {
        double offset;
        double opacity;
    };
    // The card is at x 7; distances in view widths of 320, times 0.4, at most 0.2.
    for (const Case& c :
        std::vector<Case> {{7, 0}, {7 + 39, 0}, {7 + 80, 0.1}, {7 + 160, 0.2}, {7 + 300, 0.2}}) {
        // 80 / 320 * 0.4 = 0.1 and 160 gives 0.2; 300 would give 0.375 and is held at 0.2. 39
        // would give about 0.05 yet must stay 0: a card near its place is not darkened, which also
        // keeps a card at rest clear, 7 points off.
        view->scrollView()->setContentOffset({c.offset, 0});
        EXPECT_NEAR(card->maskLayer()->opacity(), c.opacity, 1e-9) << c.offset;
    }
}

TEST_F(PaddingDeckTest, ASwipeMakesTheNeighbourCurrentAndReportsItWhenTheFingerLifts)
{
    view->reloadData();
    // A drag that starts outside the viewport reaches it through the touch view.
    window->sendTouch(TouchPhase::Began, {300, 100});
    // Thirty steps of 6 points carry the finger from 300 to 120, which is 180 points and so past
    // half a page (131).
    for (int i = 1; i <= 30; ++i) {
        clock.advance(0.01);
        window->sendTouch(TouchPhase::Moved, {300 - 6.0 * i, 100});
    }
    EXPECT_GT(view->scrollView()->contentOffset().x, 131);
    // The neighbour is announced once, during the drag. Its arrival stays pending until the touch
    // ends, and is then reported although the viewport has yet to settle at 262.
    EXPECT_EQ(deck->calls, (std::vector<std::string> {"will 1"}));
    EXPECT_TRUE(view->isPendingScrolledPageUpdateNotification());
    window->sendTouch(TouchPhase::Ended, {120, 100});
    EXPECT_EQ(deck->calls, (std::vector<std::string> {"will 1", "did 1"}));
    EXPECT_FALSE(view->isPendingScrolledPageUpdateNotification());
    settle();
    EXPECT_EQ(view->scrollView()->contentOffset().x, 262);
    EXPECT_EQ(view->indexForSelectedPage(), 1);
    EXPECT_LE(view->visiblePages().size(), 3u);

    // A tap at rest selects the current card; a tap while it glides does nothing.
    deck->calls.clear();
    ASSERT_TRUE(touch::tap(view)); // the deck's middle
    EXPECT_EQ(deck->calls, (std::vector<std::string> {"select 1"}));
    // A flick, and a tap while the viewport still glides.
    window->sendTouch(TouchPhase::Began, {250, 100});
    // 40 points in 0.1 s is less than half a page, but quick enough to leave the viewport moving
    // after the lift.
    for (int i = 1; i <= 10; ++i) {
        clock.advance(0.01);
        window->sendTouch(TouchPhase::Moved, {250 - 4.0 * i, 100});
    }
    window->sendTouch(TouchPhase::Ended, {210, 100});
    clock.advance(0.05);
    ASSERT_TRUE(view->scrollView()->isDecelerating());
    // Drops what the flick itself logged. The glide may still report a page change, so only calls
    // that begin with "select" are refused; rfind from position 0 is a prefix test.
    deck->calls.clear();
    ASSERT_TRUE(touch::tap(view)); // the deck's middle
    for (const auto& call : deck->calls)
        EXPECT_EQ(call.rfind("select", 0), std::string::npos) << call;
}

TEST_F(PaddingDeckTest, InsertsAndReloadsCheckTheCount)
{
    view->reloadData();
    auto before = loaded();
    // The source still says five: an insert of two does not add up and changes nothing.
    auto refused = view->insertPagesAtIndexes({1, 2}, false);
    // The result holds an error text, or no value on success. Here 5 + 2 = 7 differs from the
    // source's 5, which the text quotes.
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find("(5)"), std::string::npos);
    EXPECT_EQ(loaded(), before);
    EXPECT_EQ(view->numberOfPages(), 5);

    // Three cards inside the loaded range: at most three stay loaded.
    deck->pages = 8;
    // 5 + 3 = 8 agrees with the source, so no error comes back.
    EXPECT_FALSE(view->insertPagesAtIndexes({0, 1, 2}, false));
    EXPECT_EQ(view->numberOfPages(), 8);
    EXPECT_LE(view->visiblePages().size(), 3u);
    EXPECT_EQ(view->visibleIndexes().location, 0);
    for (size_t k = 0; k < view->visiblePages().size(); ++k)
        EXPECT_EQ(view->visiblePages()[k]->frame().origin.x, 7 + 262.0 * double(k));

    // Cards inserted before the loaded range move it right.
    view->selectPageAtIndex(4, false);
    deck->pages = 10;
    // With card 4 selected the loaded range starts at 3. Two cards in front shift that to 5, the
    // offset from 1048 to 1572 and the current index to 6, so the same card stays in view.
    double offset = view->scrollView()->contentOffset().x;
    EXPECT_FALSE(view->insertPagesAtIndexes({0, 1}, false));
    EXPECT_EQ(view->visibleIndexes().location, 5);
    EXPECT_EQ(view->scrollView()->contentOffset().x, offset + 2 * 262);
    EXPECT_EQ(view->indexForSelectedPage(), 6);

    // A reload of the current card keeps a current card.
    deck->asked.clear();
    EXPECT_FALSE(view->reloadPagesAtIndexes({6}));
    // The earlier requests were cleared, so this shows that the one card is asked for again and
    // its loaded neighbours are not.
    EXPECT_EQ(deck->asked, (std::vector<int> {6}));
    EXPECT_EQ(view->indexForSelectedPage(), 6);
    // A reload may not change the count: the deck holds 10 and the source now says 3, so an error
    // comes back.
    deck->pages = 3;
    EXPECT_TRUE(view->reloadPagesAtIndexes({6}));
}

TEST_F(PaddingDeckTest, RendersTheCentredCardAndItsDarkerNeighbour)
{
    view->reloadData();
    view->selectPageAtIndex(1, false);
    // At offset 262 card 1 covers x 36 to 284 of the window, card 0 ends at 22 and card 2 starts
    // at 298.
    auto image = renderWindow(*window, 1);
    keepRender("qkui-padding-deck.png", image);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixel(160, 100), (Pixel {255, 255, 255, 255})); // the centred card
    // The neighbours peek in from x 29 - 7 = 22 leftwards and from 298 on, darkened.
    Pixel left = image->pixel(15, 100);
    // Card 0 lies 255 points from the offset, so its mask is at the 0.2 cap. The wide bounds ask
    // for a darkened white without fixing the exact shade.
    EXPECT_LT(left.r, 240);
    EXPECT_GT(left.r, 150);
    EXPECT_EQ(image->pixel(25, 100).r, image->pixel(25, 100).g); // grey between cards
}

} // namespace
