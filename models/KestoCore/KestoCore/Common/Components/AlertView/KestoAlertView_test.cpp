/*
 * Checks the alert's measured layout, its random greeting and its behaviour on a window. The card
 * tests rebuild the expected frames from the same parts the alert adds up, using
 * KestoAlertTableView::dynamicHeight for the text. The greeting test swaps the shared random
 * source for a counter, which turns the odds into exact counts, and puts the old source back
 * afterwards. The on-screen test drives the clock by hand and receives taps through a recording
 * delegate.
 */
#include "models/KestoCore/KestoCore/Common/Components/AlertView/KestoAlertView.h"

#include <gtest/gtest.h>

#include <map>

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Additions/UIColor+Hex.h"
#include "platform/device/Screen.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Window.h"
#include "tests/support/Touch.h"
#include "tests/support/WindowTest.h"

namespace {

using platform::Rect;

struct Taps : KestoAlertViewDelegate {
    std::vector<int> indexes;
    void KestoAlertViewClickedButtonAtIndex(KestoAlertView&, int index) override { indexes.push_back(index); }
};

// Lists the buttons in subview order, which is the order layoutButtons adds them in, so the list
// index equals the title index.
std::vector<std::shared_ptr<platform::Button>> buttonsOf(const KestoAlertView& alert)
{
    std::vector<std::shared_ptr<platform::Button>> buttons;
    for (const auto& view : alert.buttonContainer()->subviews())
        if (auto button = std::dynamic_pointer_cast<platform::Button>(view)) buttons.push_back(button);
    return buttons;
}

// A detail whose measured height is at least the given one.
std::string detailOfHeight(double points)
{
    // This start is a single line, and each pass adds a sentence, so the text wraps into more
    // lines until the height is no longer below the wanted one. The width and font are the ones
    // initContent measures with.
    std::string text = "我们";
    while (KestoAlertTableView::dynamicHeight(240, platform::Font::systemFont(14), text).height < points)
        text += "我们一直在努力让应用更好用。";
    return text;
}

TEST(KestoAlertViewCard, ButtonsAtMostTwoStacked)
{
    struct Case {
        std::vector<std::string> titles;
        std::size_t buttons;
        double row;
    };
    // The third case shows the limit: three titles still make two buttons and a row of 120, and
    // the title "c" is dropped.
    const Case cases[] = {{{"去评分"}, 1, 60}, {{"去评分", "残忍拒绝"}, 2, 120}, {{"a", "b", "c"}, 2, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.titles.size());
        auto alert = KestoAlertView::make("标题", "内容", {}, 0, c.titles);
        const auto buttons = buttonsOf(*alert);
        ASSERT_EQ(buttons.size(), c.buttons);
        EXPECT_EQ(alert->buttonContainer()->frame().size.height, c.row);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            // The second button starts at 58 * 1 = 58, which is 13 points below the end of the
            // first.
            EXPECT_EQ(buttons[i]->frame(), (Rect {{25, 58.0 * double(i)}, {230, 45}}));
            EXPECT_EQ(buttons[i]->layer()->cornerRadius(), 23);
            EXPECT_EQ(buttons[i]->tag(), int(i));
        }
        EXPECT_EQ(buttons[0]->titleColorForState(platform::ControlStateNormal), platform::Color::white());
        EXPECT_TRUE(buttons[0]->backgroundImageForState(platform::ControlStateNormal));
        if (buttons.size() > 1) {
            EXPECT_EQ(buttons[1]->titleColorForState(platform::ControlStateNormal), colorWithHex(0xB4B4B4));
            EXPECT_EQ(buttons[1]->layer()->borderColor(), colorWithHex(0xB4B4B4));
        }
    }
}

TEST(KestoAlertViewCard, TheDetailTableGrowsThenScrolls)
{
    const std::string shortText = "感谢使用";
    const double shortHeight
        = KestoAlertTableView::dynamicHeight(240, platform::Font::systemFont(14), shortText).height;
    // One line measures less than the minimum, so 37 comes back, and the table is then 37 + 1 = 38
    // high in the cases below.
    EXPECT_EQ(shortHeight, 37);
    // At 200 or more the text is well over the limit of 132, so this one must scroll.
    const std::string longText = detailOfHeight(200);
    const double longHeight
        = KestoAlertTableView::dynamicHeight(240, platform::Font::systemFont(14), longText).height;
    struct Case {
        const char* name;
        std::optional<std::string> title;
        std::optional<std::string> detail;
        int style;
        double tableY;
        double tableHeight;
        bool scrolls;
    };
    // The table starts at 43 + 60 = 103 with a title and at 43 + 20 = 63 without. A missing and an
    // empty detail are measured as a blank and so come out like the short line.
    const Case cases[] = {
        {"short line", "标题", shortText, 0, 103, 38, false},
        {"no detail", "标题", std::nullopt, 0, 103, 38, false},
        {"empty detail", "标题", std::string(), 0, 103, 38, false},
        {"long detail", "标题", longText, 0, 103, 132, true},
        {"no title", std::nullopt, shortText, 0, 63, 38, false},
        {"check box", "标题", shortText, 1, 103, 38, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto alert = KestoAlertView::make(c.title, c.detail, {}, c.style, {"确定"});
        auto table = alert->alertTableView();
        ASSERT_TRUE(table);
        EXPECT_EQ(table->frame(), (Rect {{20, c.tableY}, {245, c.tableHeight}}));
        EXPECT_EQ(table->isScrollEnabled(), c.scrolls);
        EXPECT_EQ(table->showsVerticalScrollIndicator(), c.scrolls);
        // The parts are the head's share, the title, the table, the check strip and a single
        // button's row. The check box case gives 43 + 60 + 38 + 40 + 60 = 241, the long detail 43
        // + 60 + 132 + 20 + 60 = 315.
        const double height = 43 + (c.title ? 60 : 20) + c.tableHeight + (c.style == 1 ? 40 : 20) + 60;
        EXPECT_EQ(alert->contentView()->frame(), (Rect {{0, 0}, {280, height}}));
        EXPECT_EQ(alert->checkBtn() != nullptr, c.style == 1);
    }
    auto scrolling = KestoAlertView::make("标题", longText, {}, 0, {"确定"});
    // The row keeps the whole text height although the table is cut to 132; the difference is what
    // can be scrolled.
    EXPECT_EQ(scrolling->alertTableView()->cellHeight, unsigned(longHeight + 1));
    // Without a title the card is 40 points shorter.
    EXPECT_EQ(KestoAlertView::make("t", shortText, {}, 0, {"a"})->contentView()->frame().size.height
            - KestoAlertView::make(std::nullopt, shortText, {}, 0, {"a"})->contentView()->frame().size.height,
        40);
    auto check = KestoAlertView::make("标题", shortText, {}, 1, {"确定"});
    EXPECT_EQ(check->checkBtn()->frame(), (Rect {{170, 10}, {100, 20}}));
    EXPECT_EQ(check->checkBtn()->titleColorForState(platform::ControlStateSelected), colorWithHex(0xE63955));
    // No action is attached to the box by the alert: the toggle itself is checked.
    check->handleCheckBtn();
    EXPECT_TRUE(check->checkBtn()->isSelected());
}

TEST(KestoAlertViewGreeting, StaffChosenAtRandomByStyle)
{
    // Held by reference so that the assignment below reaches the source the alert draws from;
    // saved is a copy.
    auto& source = KestoAlertView::randomSource();
    const auto saved = source;
    std::uint32_t next = 0;
    // The counter lives in this test and is captured by reference, so the source must be put back
    // before next goes out of scope.
    source = [&next] { return next++; };
    std::map<std::string, int> engineers;
    // The draws 0 to 9 run through the remainders of 5 twice, which gives the first two engineers
    // 2 * 2 = 4 each and the third 2.
    for (int i = 0; i < 10; ++i) {
        const auto entry = KestoAlertView::randomsAndStyle(2);
        ASSERT_EQ(entry.size(), 2u);
        ++engineers[entry[0]];
        // A search pinned to position 0 that returns 0 means the text starts with the prefix. The
        // engineers' lines have a full-width comma and the product managers' a plain one, so the
        // prefixes are not interchangeable.
        EXPECT_EQ(entry[1].rfind("哈喽，我是工程师", 0), 0u);
    }
    EXPECT_EQ(engineers["bundle://alert_headg_1@2x.png"], 4);
    EXPECT_EQ(engineers["bundle://alert_headg_2@2x.png"], 4);
    EXPECT_EQ(engineers["bundle://alert_headg_3@2x.png"], 2);
    std::map<std::string, int> managers;
    // The counter goes on from 10, but any nine draws in a row hit each remainder of 3 three
    // times, so the start does not matter.
    for (int i = 0; i < 9; ++i) {
        const auto entry = KestoAlertView::randomsAndStyle(1);
        ++managers[entry[0]];
        EXPECT_EQ(entry[1].rfind("哈喽,我是产品经理", 0), 0u);
    }
    EXPECT_EQ(managers.size(), 3u);
    for (const auto& [picture, count] : managers)
        EXPECT_EQ(count, 3) << picture;
    EXPECT_TRUE(KestoAlertView::randomsAndStyle(0).empty());
    EXPECT_TRUE(KestoAlertView::randomsAndStyle(3).empty());

    auto alert = KestoAlertView::make("标题", "内容", {}, 0, {"确定"});
    // A style without a greeting must leave a new head blank: no text and no picture address.
    alert->greetingStyleSet(7);
    EXPECT_FALSE(alert->greetingView()->titleLabel->text().value_or("").size());
    EXPECT_FALSE(alert->greetingView()->greetingImageView->urlPath());
    // 4 % 5 = 4 selects the third engineer, so both the picture and the line can be predicted.
    next = 4;
    alert->greetingStyleSet(2);
    EXPECT_EQ(alert->greetingView()->greetingImageView->urlPath(), "bundle://alert_headg_3@2x.png");
    EXPECT_EQ(alert->greetingView()->titleLabel->text(), "哈喽，我是工程师大伟");
    source = saved;

    // Every head picture ships.
    for (const char* name : {"alert_headg_1", "alert_headg_2", "alert_headg_3", "alert_headc_1",
             "alert_headc_2", "alert_headc_3", "alert_select", "alert_unselect"})
        EXPECT_TRUE(QKURLCache::sharedCache()->imageForURL(std::string("bundle://") + name + "@2x.png"))
            << name;

    auto head = alert->greetingView();
    // The alert is not on a window here, so the layout is run by hand before the inner frames are
    // read.
    head->layoutSubviews();
    EXPECT_EQ(head->frame(), (Rect {{0, -18}, {280, 61}}));
    EXPECT_EQ(head->greetingImageView->frame(), (Rect {{20, 0}, {60, 60}}));
    EXPECT_EQ(head->titleLabel->frame(), (Rect {{90, 32}, {185, 24}}));
}

class KestoAlertViewOnScreen : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        showWindow();
    }
    // The fixture owns the recorder because the alert holds its delegate weakly; a temporary would
    // be gone before the tap.
    std::shared_ptr<Taps> taps = std::make_shared<Taps>();
};

TEST_F(KestoAlertViewOnScreen, TheHeadMovesWithTheCardAndTapsReachTheDelegate)
{
    auto alert = KestoAlertView::make("喜欢我们吗", "给个好评吧", taps, 1, {"去评分", "残忍拒绝"});
    alert->setTag(10000);
    // With closing switched off, the tap further down is reported but must leave the alert on the
    // window.
    alert->setEnableClose(false);
    alert->show();
    // Read after show, so that the head is compared with the card where it was actually placed.
    const Rect card = alert->contentView()->frame();
    EXPECT_EQ(alert->greetingView()->frame().origin, (platform::Point {card.origin.x, card.origin.y - 18}));
    // No time has passed since show, so the head must be at the card's starting scale of 0.3; a
    // head left out of scaleCard would read 1.
    EXPECT_NEAR(alert->greetingView()->layer()->presentation().transform.a, 0.3, 0.01);
    clock.advance(0.25);
    EXPECT_EQ(
        alert->greetingView()->layer()->presentation().transform, platform::AffineTransform::identity());

    EXPECT_TRUE(touch::tap(buttonsOf(*alert)[1]));
    EXPECT_EQ(taps->indexes, std::vector<int> {1});
    clock.advance(0.5);
    EXPECT_EQ(alert->superview().get(), window.get());
    bool closed = false;
    // A direct close works in spite of setEnableClose(false). The callback sets a local by
    // reference, so the 0.3 s must run out before the test returns, and 0.35 covers it.
    alert->close(0.3, [&] { closed = true; });
    clock.advance(0.35);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(alert->superview());
}

} // namespace
