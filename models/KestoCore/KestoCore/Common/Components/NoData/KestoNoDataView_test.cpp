/*
 * Checks the styled no-data panel, the outcome of a nib without objects, and the find-more footer
 * at three screen widths. Nib registrations are shared between tests, so the fixture clears them
 * after each one. Touches go through the touch helper to the shown footer, and a counting delegate
 * records what reaches it.
 */
#include "models/KestoCore/KestoCore/Common/Components/NoData/KestoNoDataView.h"

#include <gtest/gtest.h>

#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoFindMoreTipView.h"
#include "platform/device/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "tests/support/KestoTest.h"
#include "tests/support/TestImages.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

class KestoNoDataViewTest : public KestoTest {
protected:
    void TearDown() override
    {
        // registerKestoTipNibs skips names it finds registered, so without this the empty nib of
        // one test would be used by the tests after it.
        Nib::unregisterAll();
        KestoTest::TearDown();
    }
};

class MoreListener : public KestoFindMoreTipViewDelegate {
public:
    int asked = 0;
    void findMore(KestoFindMoreTipView&) override { ++asked; }
};

TEST_F(KestoNoDataViewTest, ThePanelIsStyledAndKeptInTheMiddle)
{
    auto picture = makeTestImage(10, 10);
    KestoNoDataViewObject reminders(std::string("还没有开卖提醒的商品哦"),
        std::string("添加感兴趣的预告商品开卖前5分钟提醒你"), picture, std::string("逛逛精选预告"));
    auto view = reminders.noDataView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->titleLabel()->text(), "还没有开卖提醒的商品哦");
    EXPECT_EQ(view->titleLabel()->textColor(), Color::fromRGB(0x333333));
    EXPECT_EQ(view->detailLabel()->textColor(), Color::fromRGB(0x848484));
    EXPECT_EQ(view->button()->titleForState(ControlStateNormal), "逛逛精选预告");
    EXPECT_EQ(view->button()->titleColorForState(ControlStateNormal), Color::white());
    EXPECT_TRUE(view->button()->backgroundImageForState(ControlStateNormal));
    EXPECT_EQ(view->centerImageView()->defaultImage(), picture);
    // Larger than the nib's 320 x 300, so the panel has to leave its place at (20, 20) for (47.5,
    // 120); a layout that did nothing would fail.
    view->setFrame(Rect::make(0, 0, 375, 500));
    view->layoutIfNeeded();
    const Rect panel = view->tipBackgroundView()->frame();
    EXPECT_DOUBLE_EQ(panel.origin.x, (375 - panel.size.width) / 2);
    EXPECT_DOUBLE_EQ(panel.origin.y, (500 - panel.size.height) / 2);
}

TEST_F(KestoNoDataViewTest, ANibWithNothingLeavesNoView)
{
    // Registered before the object is made, so the constructor's own registration finds the name
    // taken and keeps this one.
    Nib::registerNib("KestoNoDataView", [] { return std::vector<ObjectPtr> {}; });
    // Texts are passed on purpose: this constructor goes on to styling and has to stop when there
    // is no view.
    KestoNoDataViewObject empty(std::string("标题"), std::nullopt, nullptr, std::nullopt);
    EXPECT_FALSE(empty.noDataView());
}

TEST_F(KestoNoDataViewTest, TheFindMoreFooterMovesOnWideScreensAndAsksItsDelegate)
{
    struct Case {
        double width, height, offset;
    };
    // The offsets are half the width beyond 320 without the fraction: (375 - 320) / 2 = 27.5 gives
    // 27, and (414 - 320) / 2 gives 47.
    for (const Case c : {Case {320, 568, 0}, Case {375, 667, 27}, Case {414, 736, 47}}) {
        SCOPED_TRACE(c.width);
        // Set before the footer is made, so that the footer meets the new size from the start.
        screen().width = c.width;
        screen().height = c.height;
        auto footer = KestoFindMoreTipView::make(Rect::make(0, 0, c.width, 80));
        footer->layoutIfNeeded();
        EXPECT_DOUBLE_EQ(footer->customView()->frame().size.width, c.width);
        // Compared with the footer's own recorded rect, so the check is about the shift alone and
        // not about where the nib puts the button.
        EXPECT_DOUBLE_EQ(
            footer->moreButton()->frame().origin.x, footer->moreButtonRect().origin.x + c.offset);
        EXPECT_DOUBLE_EQ(
            footer->endingLine()->frame().origin.x, footer->endinglineRect().origin.x + c.offset);
        const auto shown = touch::showAlone(footer);
        EXPECT_TRUE(touch::tap(footer->moreButton())); // no delegate: nothing
        // A new listener for each width starts at 0, so a count of 1 stands for the one tap after
        // setDelegate; the tap before it must not be counted.
        auto listener = std::make_shared<MoreListener>();
        footer->setDelegate(listener);
        EXPECT_TRUE(touch::tap(footer->moreButton()));
        EXPECT_EQ(listener->asked, 1);
    }
}

} // namespace
