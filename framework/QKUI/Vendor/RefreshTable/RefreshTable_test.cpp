/*
 * Runs the header and the footer inside a ScrollView in a test window, with simulated touches and
 * a clock moved by hand, and checks states, texts, insets and offsets. Host plays the list
 * controller: it forwards scrolls and drag ends to the views, answers their questions and records
 * each trigger with the state the view had at that moment, which shows whether the state changed
 * before or after the delegate was told. Most thresholds are passed with a drag; where the exact
 * point matters, the test sets the offset and calls the view itself. The fixture's table is 480
 * high over content of 1000, so its last resting offset is 520.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/QKUI/Vendor/RefreshTable/RefreshTableFooterView.h"
#include "framework/QKUI/Vendor/RefreshTable/RefreshTableHeaderView.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "tests/support/TestImages.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

// What a list controller does for its header and footer: forwards the table's scrolls
// and drag ends, answers the loading question and notes every trigger.
class Host : public ScrollViewDelegate, public RefreshTableHeaderDelegate, public RefreshTableFooterDelegate {
public:
    RefreshTableHeaderViewPtr header;
    RefreshTableFooterViewPtr footer;
    // One flag answers for header and footer alike, and the tests set it by hand; a trigger does
    // not raise it.
    bool loading = false;
    std::optional<Date> lastUpdated;
    std::vector<int> headerTriggers; // the header's state when it told
    std::vector<int> footerTriggers;

    // The sign of the offset chooses the receiver: below 0 the header hears the scroll, above 0
    // the footer. At exactly 0 neither does, and the same holds for drag ends.
    void scrollViewDidScroll(ScrollView& s) override
    {
        if (header && s.contentOffset().y < 0) header->refreshScrollViewDidScroll(s);
        if (footer && s.contentOffset().y > 0) footer->Footer_RefreshScrollViewDidScroll(s);
    }
    void scrollViewDidEndDragging(ScrollView& s, bool) override
    {
        if (header && s.contentOffset().y < 0) header->refreshScrollViewDidEndDragging(s);
        if (footer && s.contentOffset().y > 0) footer->Footer_RefreshScrollViewDidEndDragging(s);
    }
    void refreshTableHeaderDidTriggerRefresh(RefreshTableHeaderView& h) override
    {
        headerTriggers.push_back(h.state());
    }
    bool refreshTableHeaderDataSourceIsLoading(RefreshTableHeaderView&) override { return loading; }
    std::optional<Date> refreshTableHeaderDataSourceLastUpdated(RefreshTableHeaderView&) override
    {
        return lastUpdated;
    }
    void RefreshTableFooterDidTriggerRefresh(RefreshTableFooterView& f) override
    {
        footerTriggers.push_back(f.state());
    }
    bool RefreshTableFooterDataSourceIsLoading(RefreshTableFooterView&) override { return loading; }
    std::optional<Date> RefreshTableFooterDataSourceLastUpdated(RefreshTableFooterView&) override
    {
        return lastUpdated;
    }
};

class RefreshTableTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        showWindow(Rect::make(0, 0, 320, 480));
        table = ScrollView::make(Rect::make(0, 0, 320, 480));
        // The content is 520 longer than the table is high, so the list has room to scroll before
        // its end is reached.
        table->setContentSize({320, 1000});
        table->setDelegate(host);
        window->addSubview(table);
    }
    void TearDown() override
    {
        table.reset();
        WindowTest::TearDown();
    }
    void addHeader(std::shared_ptr<RefreshTableHeaderViewParam> params = nullptr)
    {
        // With its top at -65 and a height of 65, the header ends just where the content begins,
        // and a pull down uncovers it from the bottom up.
        host->header = RefreshTableHeaderView::make(Rect::make(0, -65, 320, 65), std::move(params));
        host->header->setDelegate(host);
        table->addSubview(host->header);
    }
    void addFooter()
    {
        // Deliberately not the content's end: when a test later finds the footer at 1500, 200 or
        // 480, the footer must have moved there itself.
        host->footer = RefreshTableFooterView::make(Rect::make(0, 3320, 320, 65));
        host->footer->setDelegate(host);
        table->addSubview(host->footer);
    }
    // A finger moves the content in small steps until its offset passes the target
    // (down for a negative step), and stays down.
    void pullTo(double target)
    {
        // The finger goes the opposite way to the offset: moving down by 2 lowers it, moving up
        // raises it.
        const double step = target < table->contentOffset().y ? 2 : -2;
        Point finger {160, 240};
        window->sendTouch(TouchPhase::Began, finger);
        // The bound ends the loop if the target is never reached, and the state checks after it
        // then fail instead of the test hanging. The offset is read anew at each step, so nothing
        // assumes that the content moves as far as the finger.
        for (int i = 0; i < 2000; ++i) {
            const double y = table->contentOffset().y;
            // Strict, so the drag ends just beyond the target and not on it: pullTo(-70) stops a
            // little below -70, well past the threshold of 65.
            if (step > 0 ? y < target : y > target) break;
            finger.y += step;
            clock.advance(0.02);
            window->sendTouch(TouchPhase::Moved, finger);
        }
        // Kept so that release lifts the finger where the drag stopped; a jump would count as one
        // more movement.
        lastFinger = finger;
    }
    void release()
    {
        clock.advance(0.5); // held still: no glide
        window->sendTouch(TouchPhase::Ended, lastFinger);
    }
    // Three seconds outlast the header's animations of 0.2 and 0.3 s, so the values read
    // afterwards are final.
    void settle() { clock.advance(3); }

    // The header keeps only a weak pointer to its delegate, so the fixture has to own the host for
    // the whole test.
    std::shared_ptr<Host> host = std::make_shared<Host>();
    ScrollViewPtr table;
    Point lastFinger;
};

// Makes a cleared label, which has no text at all, show up as "(none)" and not as an empty string.
std::string text(const std::shared_ptr<Label>& label)
{
    return label->text().value_or("(none)");
}

// Follows one whole refresh: pull, release, loading, finish message and slide back.
TEST_F(RefreshTableTest, HeaderPullReleaseAndFinish)
{
    addHeader();
    auto& header = host->header;
    EXPECT_EQ(header->state(), RefreshTableNormal);
    EXPECT_EQ(text(header->statusLabel()), "下拉可以刷新");
    EXPECT_EQ(header->finishMessage(), "刷新成功");
    // The background's bottom is the header's bottom.
    EXPECT_DOUBLE_EQ(header->backgroundView()->frame().maxY(), 65);

    // 40 is short of the threshold of 65, so the state must not change yet; the next pull, beyond
    // 70, crosses it.
    pullTo(-40);
    EXPECT_EQ(header->state(), RefreshTableNormal);
    pullTo(-70);
    EXPECT_EQ(header->state(), RefreshTablePulling);
    EXPECT_EQ(text(header->statusLabel()), "松开即可刷新");
    EXPECT_TRUE(header->arrowImage()->transform() != AffineTransform::identity());
    release();
    // The delegate heard before the state said loading.
    EXPECT_EQ(host->headerTriggers, std::vector<int> {RefreshTablePulling});
    EXPECT_EQ(header->state(), RefreshTableLoading);
    EXPECT_EQ(text(header->statusLabel()), "正在刷新...");
    EXPECT_TRUE(header->arrowImage()->isHidden());
    EXPECT_TRUE(std::static_pointer_cast<ActivityIndicatorView>(header->activityView())->isAnimating());
    settle();
    EXPECT_DOUBLE_EQ(table->contentInset().top, 60);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, -60); // held open by the inset

    // Ending the load does not show the finish message by itself. The finished state is set first,
    // as a separate step, and the end of the load then replaces it with normal.
    header->setState(RefreshTableFinished);
    EXPECT_EQ(text(header->statusLabel()), "刷新成功");
    header->refreshScrollViewDataSourceDidFinishedLoading(*table);
    EXPECT_EQ(header->state(), RefreshTableNormal); // at once, not after the slide
    settle();
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 0);
    EXPECT_DOUBLE_EQ(table->contentInset().top, 0);
    // The arrow was turned by the pull and hidden by the loading state, so both have to be undone.
    EXPECT_FALSE(header->arrowImage()->isHidden());
    EXPECT_EQ(header->arrowImage()->transform(), AffineTransform::identity());
}

// Each row releases at a set offset with a new header. The state is normal and not pulling
// beforehand, which shows that the release goes by the offset alone.
TEST_F(RefreshTableTest, HeaderReleaseRules)
{
    struct Case {
        const char* name;
        double offset;
        bool loading;
        bool loadingComplete;
        size_t triggers;
        int state;
        double inset;
    };
    // -65 triggers because only an offset above it is refused. In the last row the delegate is
    // told and the inset opens to 60, while the state stays normal.
    for (const Case& c : std::vector<Case> {
             {"exactly the threshold triggers", -65, false, false, 1, RefreshTableLoading, 60},
             {"short of it nothing", -64, false, false, 0, RefreshTableNormal, 0},
             {"a running load blocks", -90, true, false, 0, RefreshTableNormal, 0},
             {"load complete keeps the state", -90, false, true, 1, RefreshTableNormal, 60},
         }) {
        SCOPED_TRACE(c.name);
        host->headerTriggers.clear();
        host->loading = c.loading;
        addHeader();
        host->header->setIsLoadingComplete(c.loadingComplete);
        // A row that triggered leaves the inset at 60, which would spoil the expected 0 of the
        // next one.
        table->setContentInset(EdgeInsets::zero());
        table->setContentOffset({0, c.offset});
        // The threshold to the point, which a finger's drag does not hit exactly.
        host->header->refreshScrollViewDidEndDragging(*table);
        EXPECT_EQ(host->headerTriggers.size(), c.triggers);
        EXPECT_EQ(host->header->state(), c.state);
        EXPECT_DOUBLE_EQ(table->contentInset().top, c.inset);
        // The table is shared by all rows, so the old header goes before the next one is added.
        host->header->removeFromSuperview();
    }
}

TEST_F(RefreshTableTest, HeaderWhileDraggingAndLoading)
{
    addHeader();
    auto& header = host->header;
    // A running load: a long pull shows no pulling text and a release tells nothing.
    host->loading = true;
    pullTo(-90);
    EXPECT_EQ(header->state(), RefreshTableNormal);
    release();
    settle();
    EXPECT_TRUE(host->headerTriggers.empty());
    host->loading = false;

    // A leftover inset goes while a short drag runs.
    table->setContentInset(EdgeInsets::make(20, 0, 0, 0));
    // 30 is short of the threshold, so the inset of 20 is dropped by the drag itself and not by a
    // change of state.
    pullTo(-30);
    EXPECT_DOUBLE_EQ(table->contentInset().top, 0);
    EXPECT_EQ(header->state(), RefreshTableNormal);
    release();
    settle();

    // While loading the top inset follows the pull, at most 60 and at least 0.
    header->setState(RefreshTableLoading);
    // The loading branch comes before the header's drag check, so setting the offset and calling
    // the header is enough here. The rows cover the upper limit, the range between, and a fraction
    // that must not be rounded.
    for (auto [offset, inset] : std::vector<std::pair<double, double>> {{-100, 60}, {-30, 30}, {-0.5, 0.5}}) {
        table->setContentOffset({0, offset});
        header->refreshScrollViewDidScroll(*table);
        EXPECT_DOUBLE_EQ(table->contentInset().top, inset) << offset;
    }
    // Here the content is scrolled up past its top, so the negated offset is -40 and the inset
    // stops at 0.
    table->setContentOffset({0, 40});
    header->refreshScrollViewDidScroll(*table);
    EXPECT_DOUBLE_EQ(table->contentInset().top, 0);
}

TEST_F(RefreshTableTest, HeaderProgrammaticStartAndReset)
{
    addHeader();
    auto& header = host->header;
    // The table rests at 0, the one offset from which this call moves it: it goes to -60 to bring
    // the header into view.
    header->refreshScrollViewDidScroll(table.get(), false);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, -60);
    EXPECT_DOUBLE_EQ(table->contentInset().top, 60);
    EXPECT_EQ(header->state(), RefreshTableLoading);
    header->resetToDefaultState(*table);
    EXPECT_EQ(header->state(), RefreshTableNormal);
    EXPECT_DOUBLE_EQ(table->contentInset().top, 0);
    EXPECT_EQ(text(header->statusLabel()), "下拉可以刷新");
    EXPECT_FALSE(std::static_pointer_cast<ActivityIndicatorView>(header->activityView())->isAnimating());

    // From any other offset the offset stays, the inset still opens.
    table->setContentOffset({0, 30});
    // The flag is true here and false above; only the offset makes the results differ, since the
    // flag is not read.
    header->refreshScrollViewDidScroll(table.get(), true);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 30);
    EXPECT_DOUBLE_EQ(table->contentInset().top, 60);
    EXPECT_EQ(header->state(), RefreshTableLoading);
    // No table: only the state.
    header->setState(RefreshTableNormal);
    header->refreshScrollViewDidScroll(nullptr, false);
    EXPECT_EQ(header->state(), RefreshTableLoading);
}

TEST_F(RefreshTableTest, HeaderArrowTurnsBackOnlyFromPulling)
{
    addHeader();
    auto arrow = host->header->arrowImage();
    host->header->setState(RefreshTablePulling);
    // Fatal on failure, because the next line uses the animation it looks for.
    ASSERT_TRUE(arrow->animationForKey("transform"));
    EXPECT_DOUBLE_EQ(arrow->animationForKey("transform")->duration(), 0.18);
    // Lets the turn of 0.18 s run out, so an animation found after the next state change must be a
    // new one.
    clock.advance(1);
    host->header->setState(RefreshTableNormal);
    EXPECT_TRUE(arrow->animationForKey("transform")); // animated back
    // The turn back must be over as well, or the loop below would still find it.
    clock.advance(1);
    // Neither state turns the arrow back with an animation, yet it must stand unturned once the
    // header is normal again.
    for (int from : {RefreshTableLoading, RefreshTableFinished}) {
        host->header->setState(from);
        host->header->setState(RefreshTableNormal);
        EXPECT_FALSE(arrow->animationForKey("transform")) << from;
        EXPECT_EQ(arrow->transform(), AffineTransform::identity());
    }
}

TEST_F(RefreshTableTest, HeaderLastUpdatedAndActivityStyle)
{
    addHeader();
    auto& header = host->header;
    // The host has no date yet, so the label has no text at all.
    EXPECT_EQ(text(header->lastUpdatedLabel()), "(none)");
    host->lastUpdated = Date {1797332700}; // 2026-12-15 19:05 in Shanghai
    header->refreshLastUpdatedDate();
    EXPECT_EQ(text(header->lastUpdatedLabel()), "最后更新: 12/15 07:05"); // 12-hour clock

    header->setActivityStyle(1);
    EXPECT_EQ(header->statusLabel()->textColor(), Color::white());
    EXPECT_EQ(header->lastUpdatedLabel()->textColor(), Color::white());
    EXPECT_EQ(
        std::static_pointer_cast<ActivityIndicatorView>(header->activityView())->activityIndicatorViewStyle(),
        ActivityIndicatorViewStyle::White);
    // Any style but 1 gives the labels grey; 2 also selects the grey spinner.
    header->setActivityStyle(2);
    EXPECT_EQ(header->statusLabel()->textColor(), Color::make(0.6, 0.6, 0.6, 1));
    EXPECT_EQ(
        std::static_pointer_cast<ActivityIndicatorView>(header->activityView())->activityIndicatorViewStyle(),
        ActivityIndicatorViewStyle::Gray);
}

TEST_F(RefreshTableTest, FooterLeavesItsLastUpdatedLabelUnlessTheDelegateHasNoDate)
{
    addFooter();
    auto& footer = host->footer;
    // A marker text shows whether the footer writes to the label. With a date it survives both a
    // direct refresh and a change to normal; once the date is gone, the label is cleared.
    footer->lastUpdatedLabel()->setText(std::string("earlier"));
    host->lastUpdated = Date {1797332700};
    footer->refreshLastUpdatedDate();
    EXPECT_EQ(text(footer->lastUpdatedLabel()), "earlier");
    footer->setState(1);
    EXPECT_EQ(text(footer->lastUpdatedLabel()), "earlier");
    host->lastUpdated.reset();
    footer->refreshLastUpdatedDate();
    EXPECT_EQ(text(footer->lastUpdatedLabel()), "(none)");
}

// Goes through the picture style, where the arrow and the spinner do not exist and the left and
// right pictures show the load.
TEST_F(RefreshTableTest, HeaderCustomStyle)
{
    auto params = std::make_shared<RefreshTableHeaderViewParam>();
    params->style = 1;
    params->lImage = makeTestImage(10, 10, 1, Color::red());
    params->lImages = {makeTestImage(10, 10, 1, Color::green()), makeTestImage(10, 10, 1, Color::blue())};
    params->rImage = makeTestImage(10, 10, 1, Color::black());
    addHeader(params);
    auto& header = host->header;
    EXPECT_FALSE(header->activityView());
    EXPECT_FALSE(header->arrowImage());
    EXPECT_TRUE(header->rightImageView()->isHidden());
    EXPECT_EQ(header->leftImageView()->image(), params->lImage);
    EXPECT_EQ(header->statusLabel()->frame(), Rect::make(30, 15, 320, 20));

    header->setState(RefreshTableLoading);
    EXPECT_EQ(text(header->statusLabel()), "正在刷新...");
    EXPECT_FALSE(header->rightImageView()->isHidden());
    // The resting picture is gone while the frames play, and is back once the finished state stops
    // them.
    EXPECT_FALSE(header->leftImageView()->image());
    EXPECT_TRUE(header->leftImageView()->isAnimating());
    auto turn = header->rightImageView()->layer()->animationForKey("shakeAnimation");
    // Fatal on failure, since the duration is read from this animation on the next line.
    ASSERT_TRUE(turn);
    EXPECT_DOUBLE_EQ(turn->duration(), 0.8);
    // In this style load complete clears the status text, where the default style would show a
    // text of its own.
    header->setState(RefreshTableLoadComplete);
    EXPECT_EQ(text(header->statusLabel()), "(none)");
    header->setState(RefreshTableFinished);
    EXPECT_EQ(text(header->statusLabel()), "刷新成功");
    EXPECT_TRUE(header->rightImageView()->isHidden());
    EXPECT_EQ(header->leftImageView()->image(), params->lImage);
    EXPECT_FALSE(header->rightImageView()->layer()->animationForKey("shakeAnimation"));

    // No spinner: the activity style changes nothing. An unknown style stores nothing.
    header->setActivityStyle(1);
    // Style 1 would turn the labels white; without a spinner the call returns early and they stay
    // grey.
    EXPECT_EQ(header->statusLabel()->textColor(), Color::make(0.6, 0.6, 0.6, 1));
    header->setStyle(7);
    header->setState(RefreshTablePulling);
    // Style 7 has no drawing, so the pulling state was dropped and the finished state set earlier
    // remains.
    EXPECT_EQ(header->state(), RefreshTableFinished);
}

// Loads one page through the footer, then starts a second drag and gives it up.
TEST_F(RefreshTableTest, FooterPullReleaseAndFinish)
{
    addFooter();
    auto& footer = host->footer;
    EXPECT_EQ(text(footer->statusLabel()), "上拉可以加载更多");
    table->setContentOffset({0, 520}); // the end of the content
    // From 520 the visible bottom is at 1000. The trigger lies 50 further, at offset 570, so 580
    // is past it.
    pullTo(580);
    EXPECT_EQ(footer->state(), 0);
    EXPECT_EQ(text(footer->statusLabel()), "松开即可加载更多");
    release();
    // The footer changes state before it tells.
    EXPECT_EQ(host->footerTriggers, std::vector<int> {2});
    EXPECT_EQ(text(footer->statusLabel()), "正在加载...");
    EXPECT_DOUBLE_EQ(table->contentInset().bottom, 50);
    settle();
    // The content has to grow before the footer is told, because the footer moves to the content's
    // end as it stands at that moment: 1500.
    table->setContentSize({320, 1500}); // the next page arrived
    footer->Footer_RefreshScrollViewDataSourceDidFinishedLoading(*table);
    EXPECT_EQ(footer->state(), 1);
    EXPECT_DOUBLE_EQ(footer->frame().origin.y, 1500);
    EXPECT_DOUBLE_EQ(table->contentInset().bottom, 0);

    // A drag that comes back under the threshold returns to normal.
    table->setContentOffset({0, 1020});
    // The end is now at offset 1020 and the trigger at 1070, so 1080 is past it and 1040 is back
    // under it, with the finger still down.
    pullTo(1080);
    EXPECT_EQ(footer->state(), 0);
    pullTo(1040);
    EXPECT_EQ(footer->state(), 1);
    release();
    // The one trigger is that of the first drag; the second was released below the threshold.
    EXPECT_EQ(host->footerTriggers.size(), 1u);
}

// Content shorter than the table moves the trigger to the table's height, and a list marked
// complete stays as it is until resetState.
TEST_F(RefreshTableTest, FooterShortContentAndTheEndOfTheList)
{
    addFooter();
    auto& footer = host->footer;
    table->setContentSize({320, 200});
    // The threshold is the table's own height plus 50, tried to the point as no finger can.
    table->setContentOffset({0, 50});
    // At 50 the visible bottom is 530, exactly the table's 480 plus 50, and that is not yet past
    // it; 51 is.
    footer->Footer_RefreshScrollViewDidEndDragging(*table);
    EXPECT_TRUE(host->footerTriggers.empty());
    table->setContentOffset({0, 51});
    footer->Footer_RefreshScrollViewDidEndDragging(*table);
    EXPECT_EQ(host->footerTriggers.size(), 1u);

    footer->loadDataComplete();
    EXPECT_TRUE(footer->IsLoadComplete());
    EXPECT_EQ(footer->state(), 2); // unchanged
    EXPECT_EQ(text(footer->statusLabel()), "已经全部加载完毕");
    EXPECT_TRUE(footer->arrowImage()->isHidden());
    // Marked complete, stopAnimate only shows the complete text.
    const Rect before = footer->frame();
    // A marker text, so that finding the complete text again proves stopAnimate wrote it.
    footer->statusLabel()->setText("x");
    footer->stopAnimate(*table);
    EXPECT_EQ(text(footer->statusLabel()), "已经全部加载完毕");
    EXPECT_EQ(footer->frame(), before);
    EXPECT_EQ(footer->state(), 2);

    footer->resetState();
    EXPECT_FALSE(footer->IsLoadComplete());
    EXPECT_FALSE(footer->arrowImage()->isHidden());
    // With the mark gone, the same call now does its full work: state normal, footer at the
    // content's end, inset closed.
    footer->stopAnimate(*table);
    EXPECT_EQ(footer->state(), 1);
    EXPECT_DOUBLE_EQ(footer->frame().origin.y, 200); // the content's end
    EXPECT_DOUBLE_EQ(table->contentInset().bottom, 0);

    // The rest keeps the inset unless told; it places the footer at the table's height.
    footer->setNeedResetOffsetToZero(false);
    // The inset is set by hand to a value other than 0, so that keeping it can be told from
    // clearing it.
    table->setContentInset(EdgeInsets::make(0, 0, 50, 0));
    footer->resetToDefaultState(*table);
    EXPECT_DOUBLE_EQ(table->contentInset().bottom, 50);
    // The content is still 200 high, so 480 can only be the table's height; stopAnimate put the
    // footer at 200.
    EXPECT_DOUBLE_EQ(footer->frame().origin.y, 480);
    EXPECT_EQ(footer->state(), 1);
}

} // namespace
