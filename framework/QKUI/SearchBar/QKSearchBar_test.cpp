/*
 * Drives the search bar with simulated touches and keys and checks its frames, its animation state
 * and the order in which its listeners are called. Time moves only when a test advances the clock,
 * so the states before, during and after a slide can each be checked. Two listeners write into one
 * log, which makes their relative order visible. The last test puts a search display controller on
 * the same bar and follows its dimmed background and results table.
 */
#include "framework/QKUI/SearchBar/QKSearchBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/QKUI/SearchBar/QKSearchDisplayController.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "tests/support/Touch.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

// Records what a listener hears, under its name; may refuse typing (which is ignored).
struct Listener : QKSearchBarDelegate {
    std::string name;
    // Shared by both listeners and not owned; it has to outlive them.
    std::vector<std::string>* log = nullptr;
    // While false, the bar skips this listener's beginAnswer and asks the next one.
    bool answersBegin = false;
    bool beginAnswer = true;
    int resets = 0;
    explicit Listener(std::string n, std::vector<std::string>* l)
        : name(std::move(n))
        , log(l)
    {
    }
    void note(const std::string& what) { log->push_back(name + " " + what); }
    bool answersShouldBeginEditing() const override { return answersBegin; }
    bool qkSearchBarShouldBeginEditing(QKSearchBar&) override
    {
        note("shouldBegin");
        return beginAnswer;
    }
    void qkSearchBarTextDidBeginEditing(QKSearchBar&) override { note("didBegin"); }
    void qkSearchBarTextDidEndEditing(QKSearchBar&) override { note("didEnd"); }
    void qkSearchBar(QKSearchBar&, const std::string& text) override { note("text " + text); }
    bool qkSearchBarShouldChangeTextInRange(QKSearchBar&, Range, std::string_view) override { return false; }
    void qkSearchBarSearchButtonClicked(QKSearchBar&) override { note("search"); }
    void qkSearchBarCancelButtonClicked(QKSearchBar*) override { note("cancel"); }
    void qkResetSubViewSizeByFlag(bool showing) override
    {
        // Counts slides, since the bar makes this call once as each animated one starts.
        ++resets;
        note(showing ? "reset shown" : "reset hidden");
    }
};

// The fixture holds the listeners strongly because the bar keeps only weak pointers to them. The
// log is declared before them, so it is destroyed after them.
class SearchBarTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        screen = ViewController::make();
        show(screen);
        bar = QKSearchBar::make(Rect::make(0, 64, 320, 44));
        screen->view()->addSubview(bar);
        // Lays the bar out now, so the tests can read real frames before any event.
        bar->layoutIfNeeded();
        bar->setDelegate(first);
        bar->setSearchDisplayDelegate(second);
    }
    double cancelX() const { return bar->cancelButton()->frame().origin.x; }

    std::shared_ptr<ViewController> screen;
    std::shared_ptr<QKSearchBar> bar;
    std::vector<std::string> log;
    std::shared_ptr<Listener> first = std::make_shared<Listener>("delegate", &log);
    std::shared_ptr<Listener> second = std::make_shared<Listener>("display", &log);
};

TEST_F(SearchBarTest, CancelButtonSlidesInWhileEditingAndOutOnCancel)
{
    // The button waits at the bar's right edge, x = 320. The field is 320 - 2 * 8 = 304 wide and
    // 44 - 2 * 8 = 28 high.
    EXPECT_EQ(cancelX(), 320);
    EXPECT_EQ(bar->searchTextField()->frame(), Rect::make(8, 8, 304, 28));
    EXPECT_EQ(bar->cancelButton()->frame().size, (Size {70, 28}));
    ASSERT_TRUE(touch::tap(bar->searchTextField()));
    ASSERT_TRUE(bar->searchTextField()->isFirstResponder());
    EXPECT_TRUE(bar->showCancelButton());
    // Already true during the delay, although nothing has moved yet.
    EXPECT_TRUE(bar->isAnimating());
    EXPECT_EQ(cancelX(), 320); // 0.1 s later, then over 0.3 s
    clock.advance(0.1);
    EXPECT_EQ(first->resets, 1);
    EXPECT_EQ(second->resets, 0); // the delegate alone is asked
    // Enough for the 0.3 s animation to finish and its completion to clear the flag.
    clock.advance(0.35);
    EXPECT_FALSE(bar->isAnimating());
    // 320 - 70 - 8 = 242 for the button, and 242 - 2 * 8 = 226 for the field below.
    EXPECT_EQ(cancelX(), 242);
    EXPECT_EQ(bar->searchTextField()->frame().size.width, 226);

    // Drops the entries from the start of editing, so the cancel calls come first in the log.
    log.clear();
    EXPECT_TRUE(touch::tap(bar->cancelButton()));
    EXPECT_EQ(log.front(), "delegate cancel");
    EXPECT_EQ(log[1], "display cancel");
    EXPECT_FALSE(bar->searchTextField()->isFirstResponder());
    clock.advance(0.5);
    EXPECT_EQ(cancelX(), 320);

    // Always shown: the cancel button stays whatever the editing does.
    bar->setNeedShowCancelButton(true);
    // The setter only stores the flag; the button moves at the next layout.
    bar->setNeedsLayout();
    bar->layoutIfNeeded();
    EXPECT_EQ(cancelX(), 242);
    ASSERT_TRUE(touch::tap(bar->searchTextField()));
    // Ends editing without the cancel button. The second that follows covers the delay and the
    // whole slide.
    bar->searchTextField()->resignFirstResponder();
    clock.advance(1);
    EXPECT_EQ(cancelX(), 242);
}

TEST_F(SearchBarTest, AnInterruptedAnimationDoesNotBlockTheNextOne)
{
    ASSERT_TRUE(touch::tap(bar->searchTextField()));
    // A second start while one is pending schedules nothing more.
    bar->layoutCancelButton();
    // Covers the 0.1 s delay and the first 0.05 s of the slide, so the animation is caught under
    // way. One reset shows that the extra call added no second slide.
    clock.advance(0.15);
    EXPECT_EQ(first->resets, 1);
    ASSERT_TRUE(bar->isAnimating());
    // Cut short before its end.
    bar->cancelButton()->layer()->removeAllAnimations();
    // The slide moves both views, so both layers have to lose their animations for it to end
    // early.
    bar->searchTextField()->layer()->removeAllAnimations();
    // A small step lets the completion run; it clears the flag for an interrupted animation too.
    clock.advance(0.01);
    EXPECT_FALSE(bar->isAnimating());
    ASSERT_TRUE(touch::tap(bar->cancelButton()));
    clock.advance(0.1);
    EXPECT_EQ(first->resets, 2); // the next animation runs
    clock.advance(0.4);
    EXPECT_EQ(cancelX(), 320);
    EXPECT_FALSE(bar->isAnimating());
}

TEST_F(SearchBarTest, EventsReachBothListenersAndTypingIsNeverBlocked)
{
    // A question goes to the delegate when it answers, else to the second listener.
    second->answersBegin = true;
    // The delegate declares no answer yet, so the second listener's no is final and the field gets
    // no focus.
    second->beginAnswer = false;
    ASSERT_TRUE(touch::tap(bar->searchTextField()));
    EXPECT_FALSE(bar->searchTextField()->isFirstResponder());
    // Now the delegate's yes decides. The second listener would still refuse but is no longer
    // asked, so the log has just one "display shouldBegin".
    first->answersBegin = true;
    ASSERT_TRUE(touch::tap(bar->searchTextField()));
    EXPECT_TRUE(bar->searchTextField()->isFirstResponder());
    EXPECT_EQ(log,
        (std::vector<std::string> {
            "display shouldBegin", "delegate shouldBegin", "delegate didBegin", "display didBegin"}));
    log.clear();
    ASSERT_TRUE(touch::type("鞋"));
    // The text arrives although both listeners returned false from
    // qkSearchBarShouldChangeTextInRange().
    EXPECT_EQ(bar->searchTextField()->text(), "鞋");
    EXPECT_EQ(log, (std::vector<std::string> {"delegate text 鞋", "display text 鞋"}));
    log.clear();
    ASSERT_TRUE(touch::press(WindowKey::Return));
    EXPECT_EQ(log, (std::vector<std::string> {"delegate search", "display search"}));
    // Another field's changes are not the bar's.
    auto other = TextField::make(Rect::make(0, 200, 100, 30));
    screen->view()->addSubview(other);
    log.clear();
    ASSERT_TRUE(touch::typeInto(*other, "x"));
    // Looks for the text entry alone, so other events, such as the bar's field losing focus, do
    // not matter here.
    EXPECT_EQ(std::count(log.begin(), log.end(), "delegate text x"), 0);
}

// Rows for the results table: as many as the text is long, or none.
struct Results : TableViewDataSource {
    // Set by the test itself; it does not follow the typed text.
    int rows = 0;
    int numberOfRowsInSection(TableView&, int) override { return rows; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, IndexPath) override
    {
        return TableViewCell::make();
    }
};

TEST_F(SearchBarTest, DisplayControllerDimsShowsResultsAndCancels)
{
    auto display = QKSearchDisplayController::initWithSearchBar(bar, screen);
    auto results = std::make_shared<Results>();
    display->setSearchResultsDataSource(results);
    auto background = display->backgroundView();
    // The background starts under the bar, at 64 + 44 = 108, and takes the rest of the screen's
    // height.
    EXPECT_EQ(background->frame(), Rect::make(0, 108, 320, screen->view()->frame().size.height - 108));
    EXPECT_TRUE(background->isHidden());

    ASSERT_TRUE(touch::tap(bar->searchTextField()));
    // Visible at once, while the dimming is checked only after its time has passed.
    EXPECT_FALSE(background->isHidden());
    clock.advance(0.35);
    EXPECT_EQ(background->backgroundColor(), (Color {0, 0, 0, 0.6}));
    EXPECT_FALSE(display->searchResultsTableView()); // no text, no table

    ASSERT_TRUE(touch::type("a"));
    auto table = display->searchResultsTableView();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->frame(), background->bounds());
    auto label = table->viewWithTag(QKSearchDisplayController::noResultsLabelTag);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->frame(), Rect::make(0, 88, 320, 44));
    ASSERT_TRUE(touch::type("b")); // zero rows for a text: the label shows
    EXPECT_FALSE(label->isHidden());
    // Changed before the next key, because typing is what makes the table and its label take up
    // the new count.
    results->rows = 3;
    ASSERT_TRUE(touch::type("c"));
    EXPECT_TRUE(label->isHidden());
    EXPECT_EQ(table->numberOfRowsInSection(0), 3);

    // All text gone: the table goes and a tap on the dimmed area cancels.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(touch::press(WindowKey::Backspace));
    EXPECT_FALSE(display->searchResultsTableView());
    // The tap point is in the background's own coordinates: y 300 on the screen becomes 300 - 108
    // = 192.
    ASSERT_TRUE(touch::tap(*background, {160, 300 - background->frame().origin.y}));
    EXPECT_FALSE(bar->searchTextField()->isFirstResponder());
    // The background is checked as hidden only after the time for fading out has passed.
    clock.advance(0.35);
    EXPECT_TRUE(background->isHidden());
}

} // namespace
