/*
 * Checks the header's look and its finish on a 300 by 500 table. One test reads pictures, colour
 * and geometry right after make(); the other sets the states by hand and moves a virtual clock
 * through the slide back.
 */
#include "models/KestoCore/KestoCore/Common/Components/RefreshHeader/KestoRefreshTableHeaderView.h"

#include <gtest/gtest.h>

#include "framework/Core/QKURLCache.h"
#include "models/KestoCore/KestoCore/Common/Components/ActivityIndicatorView/KestoActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "tests/support/KestoTest.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

class KestoRefreshTableHeaderViewTest : public KestoTest {
protected:
    void SetUp() override
    {
        KestoTest::SetUp();
        table = ScrollView::make(Rect::make(0, 0, 300, 500));
        table->setContentSize({300, 1000});
        // A y of -65 with a height of 65 puts the header's bottom at the content's top, out of
        // view until the table is pulled down.
        header = KestoRefreshTableHeaderView::make(Rect::make(0, -65, 300, 65));
        table->addSubview(header);
    }
    void TearDown() override
    {
        header.reset();
        table.reset();
        KestoTest::TearDown();
    }
    ImagePtr picture(const char* url) { return QKURLCache::sharedCache()->imageForURL(url); }

    // Members are built before SetUp() runs, so the virtual clock is in place when the header is
    // made.
    VirtualClockScope clock;
    ScrollViewPtr table;
    std::shared_ptr<KestoRefreshTableHeaderView> header;
};

TEST_F(KestoRefreshTableHeaderViewTest, SkinLayout)
{
    // Asserted first, because two missing pictures would compare equal on the next line and prove
    // nothing.
    ASSERT_TRUE(picture("bundle://message_up_arrow@2x.png"));
    EXPECT_EQ(header->arrowImage()->contents(), picture("bundle://message_up_arrow@2x.png"));
    EXPECT_EQ(header->statusLabel()->textColor(), Color::fromRGB(0xA0A0A0));
    EXPECT_FALSE(header->lastUpdatedLabel());
    auto spinner = std::dynamic_pointer_cast<KestoActivityIndicatorView>(header->activityView());
    ASSERT_TRUE(spinner);
    EXPECT_EQ(spinner->activityIndicatorViewStyle(), 1);
    EXPECT_EQ(spinner->centerImageView()->image(), picture("bundle://message_small_loading@2x.png"));

    // Arrow and text form one centred group with a 5-point gap, 2 points below the middle.
    const Rect arrow = header->arrowImage()->frame();
    const Rect label = header->statusLabel()->frame();
    EXPECT_DOUBLE_EQ(label.minX() - arrow.maxX(), 5);
    // The text's width can be any fraction, so the group's middle is compared with a tolerance.
    EXPECT_NEAR((arrow.minX() + label.maxX()) / 2, 150, 1e-9);
    EXPECT_DOUBLE_EQ(arrow.midY(), 65 / 2.0 + 2);
    EXPECT_EQ(header->activityView()->frame(), arrow);
    // The tip sits in the background, its bottom 60 points above the header's bottom.
    auto tip = header->tipImageView();
    ASSERT_TRUE(tip);
    // The tip's frame is in the background's coordinates, so it is converted first. The expected y
    // is 65 - 60 - 20 = -15, which is above the header's top edge.
    const Rect tipInHeader = tip->convertRectToView(tip->bounds(), header.get());
    EXPECT_EQ(tipInHeader, Rect::make(85, 65 - 60 - 20, 130, 20));
}

TEST_F(KestoRefreshTableHeaderViewTest, FinishMessageStaysWhileTheTableSlidesBack)
{
    header->setState(RefreshTableLoading);
    // Inset and offset hold the table open by 60 points, so that the slide back has something to
    // undo; both must be 0 at the end.
    table->setContentInset(EdgeInsets::make(60, 0, 0, 0));
    table->setContentOffset({0, -60});
    header->setState(RefreshTableFinished);
    EXPECT_EQ(header->statusLabel()->text(), "刷新成功");
    EXPECT_EQ(header->arrowImage()->contents(), picture("bundle://message_refresh_ok@2x.png"));
    EXPECT_FALSE(header->arrowImage()->isHidden());
    EXPECT_FALSE(std::static_pointer_cast<KestoActivityIndicatorView>(header->activityView())->isAnimating());

    header->refreshScrollViewDataSourceDidFinishedLoading(*table);
    // The call has just started the slide. With the clock not yet moved, state and text must still
    // be the finished ones.
    EXPECT_EQ(header->state(), RefreshTableFinished);
    EXPECT_EQ(header->statusLabel()->text(), "刷新成功");
    // Half a second of virtual time lets the slide end and its callback set the normal state.
    clock.advance(0.5);
    EXPECT_EQ(header->state(), RefreshTableNormal);
    EXPECT_EQ(header->statusLabel()->text(), "下拉可以刷新");
    EXPECT_EQ(header->arrowImage()->contents(), picture("bundle://message_up_arrow@2x.png"));
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 0);
    EXPECT_DOUBLE_EQ(table->contentInset().top, 0);

    // From any other state the finish returns to normal at once.
    header->setState(RefreshTableLoading);
    EXPECT_TRUE(std::static_pointer_cast<KestoActivityIndicatorView>(header->activityView())->isAnimating());
    // The clock isn't moved before the next check, so a return that waited for a slide would fail
    // here.
    header->refreshScrollViewDataSourceDidFinishedLoading(*table);
    EXPECT_EQ(header->state(), RefreshTableNormal);
}

} // namespace
