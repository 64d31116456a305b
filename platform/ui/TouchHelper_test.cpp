// The test finger of tests/support/Touch.h: it reaches what a person could touch and
// refuses, with the reason, what a person could not.
#include <gtest/gtest.h>

#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "tests/support/Touch.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

// Each test gets a fresh page with one button, whose handler counts the taps that really arrive.
class TouchHelperTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        page = showPage();
        button = Button::make({20, 100, 120, 44});
        button->setTitle("提交", ControlStateNormal);
        button->addTarget([this](Control&) { ++taps; }, ControlEventTouchUpInside);
        page->addSubview(button);
        // Lays the button out at once, so its subviews have their places before the first tap.
        button->layoutIfNeeded();
    }

    std::shared_ptr<View> page;
    std::shared_ptr<Button> button;
    int taps = 0;
};

TEST_F(TouchHelperTest, ItTapsAControlWhereItIsDrawnEvenThroughItsOwnSubviews)
{
    ASSERT_TRUE(touch::tap(*button));
    // A second tap at a chosen point near the button's corner, beside the one above that names no
    // point.
    ASSERT_TRUE(touch::tap(*button, {5, 5}));
    EXPECT_EQ(taps, 2);
}

// Each case makes the button unreachable in one way, expects a refusal that gives the matching
// reason, and undoes the change. The undo matters: a leftover obstacle would supply the reason for
// the next case.
TEST_F(TouchHelperTest, ItRefusesAControlAPersonCouldNotTouch)
{
    struct Case {
        const char* what;
        std::function<void()> hide;
        std::function<void()> undo;
        const char* reason;
    };
    // Covers x 0...200 and y 90...170, and so the whole button at 20...140 and 100...144.
    auto cover = View::make({0, 90, 200, 80});
    // Declared outside the table because one function shows the alert and another dismisses it.
    std::shared_ptr<AlertView> alert;
    const Case cases[] = {
        {"hidden", [&] { button->setHidden(true); }, [&] { button->setHidden(false); }, "is hidden"},
        {"its page hidden", [&] { page->setHidden(true); }, [&] { page->setHidden(false); }, "ancestor"},
        {"transparent", [&] { button->setAlpha(0); }, [&] { button->setAlpha(1); }, "is transparent"},
        {"off screen", [&] { button->setFrame({500, 100, 120, 44}); }, [&] { button->setFrame({20, 100, 120, 44}); },
            "outside its window"},
        {"under a view", [&] { page->addSubview(cover); }, [&] { cover->removeFromSuperview(); }, "is covered"},
        {"under an alert",
            [&] {
                alert = AlertView::make("t", "m", {}, "好");
                alert->show();
            },
            [&] { alert->dismissWithClickedButtonIndex(0, false); }, "under a window"},
        {"out of any window", [&] { button->removeFromSuperview(); }, [&] { page->addSubview(button); },
            "in no window"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.hide();
        const auto result = touch::tap(*button);
        EXPECT_FALSE(result);
        EXPECT_NE(std::string(result.message()).find(c.reason), std::string::npos) << result.message();
        c.undo();
    }
    // A refused tap must not have reached the handler. The successful tap after it shows that the
    // undo steps restored the button.
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(touch::tap(*button));
    EXPECT_EQ(taps, 1);
}

} // namespace
