/*
 * Tests the answers of alerts and action sheets by sending touches and window keys to them and
 * comparing what their delegate heard. The fixture puts a screen-wide button under each modal and
 * counts its taps, so a touch that fell through would show up in underTaps. One journal serves as
 * delegate for both kinds of modal and keeps the calls in order, which lets a test check the index
 * and the click-before-dismissal order in one comparison. Tests that go through several modals
 * clear the journal before each round.
 */
#include "platform/ui/ModalButtonView.h"

#include <gtest/gtest.h>

#include "platform/device/Screen.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Application.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WindowKeys.h"
#include "tests/support/Touch.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

// What the delegates hear, in order.
struct Journal : AlertViewDelegate, ActionSheetDelegate {
    std::vector<std::string> seen;
    void alertViewClickedButtonAtIndex(AlertView&, int index) override
    {
        seen.push_back("clicked " + std::to_string(index));
    }
    void alertViewDidDismissWithButtonIndex(AlertView&, int index) override
    {
        seen.push_back("dismissed " + std::to_string(index));
    }
    void actionSheetClickedButtonAtIndex(ActionSheet&, int index) override
    {
        seen.push_back("clicked " + std::to_string(index));
    }
    void actionSheetDidDismissWithButtonIndex(ActionSheet&, int index) override
    {
        seen.push_back("dismissed " + std::to_string(index));
    }
};

// The full record of one answer: the click comes first, then the dismissal, both with the same
// index. For index 1 it is {"clicked 1", "dismissed 1"}.
std::vector<std::string> answered(int index)
{
    return {"clicked " + std::to_string(index), "dismissed " + std::to_string(index)};
}

// A screen with a button over the whole of it, to see that nothing under the alert is
// touched.
class ModalButtonViewTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        auto root = ViewController::make();
        // The button becomes the root's whole view, so there is no point of the screen where a
        // leaked touch would miss it.
        under = Button::make(screenBounds());
        under->addTarget([this](Control&) { ++underTaps; }, ControlEventTouchUpInside);
        root->setView(under);
        show(root);
    }

    // A finger down in the view at one point and up at another.
    void press(const View& view, Point down, Point up)
    {
        // A failed ASSERT here leaves only this helper, not the test that called it, so the test
        // goes on to its own expectations.
        ASSERT_TRUE(touch::send(view, down, TouchPhase::Began));
        clock.advance(0.1);
        ASSERT_TRUE(touch::send(view, up, TouchPhase::Moved));
        ASSERT_TRUE(touch::send(view, up, TouchPhase::Ended));
    }

    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<Button> under;
    int underTaps = 0;
};

TEST_F(ModalButtonViewTest, EachButtonOfAnAlertAnswersATouchWhereItIsDrawn)
{
    struct Case {
        std::optional<std::string> cancel;
        std::vector<std::string> others;
    };
    // The cases give one, two, two and four buttons, with and without a cancel button.
    const Case cases[] = {
        {"确定", {}},
        {"取消", {"确定"}},
        {std::nullopt, {"查看", "忽略"}},
        {"取消", {"拨打", "稍后", "不再提醒"}},
    };
    for (const auto& c : cases) {
        // With a cancel button the indices start at it: "取消" is 0 and the others follow from 1.
        // Without one the others start at 0, so "查看" is 0 and "忽略" is 1.
        const int count = (c.cancel ? 1 : 0) + static_cast<int>(c.others.size());
        for (int index = 0; index < count; ++index) {
            SCOPED_TRACE(std::to_string(count) + " buttons, button " + std::to_string(index));
            journal->seen.clear();
            // A new alert is made for each index, because the answer to the one before has already
            // taken it down.
            auto alert = AlertView::make("标题", "消息", journal, c.cancel, c.others);
            alert->show();
            ASSERT_TRUE(touch::tapButton(*alert, index));
            EXPECT_EQ(journal->seen, answered(index));
            EXPECT_FALSE(alert->isVisible());
            // The app's window is key again, as before the alert.
            EXPECT_EQ(Application::sharedApplication().keyWindow(), window);
        }
    }
    // Checked once after all the cases, since the count is never reset between them.
    EXPECT_EQ(underTaps, 0);
}

TEST_F(ModalButtonViewTest, ATouchOnAnAlertsBodyOrBesideItOrSlidOffAButtonDoesNothing)
{
    auto alert = AlertView::make("退出登录", "确定要退出吗?", journal, "取消", {"退出"});
    alert->show();
    const Rect cancel = alert->buttonRect(0), quit = alert->buttonRect(1);
    ASSERT_TRUE(touch::tap(*alert, {alert->bounds().size.width / 2, 30}));     // the title
    // Points outside the alert are sent to its window, whose coordinates cover the dimmed area as
    // well.
    ASSERT_TRUE(touch::tap(*alert->window(), {4, 4}));                          // the dimmed screen
    ASSERT_TRUE(touch::tap(*alert->window(), {4, screenBounds().size.height - 4}));
    // Down in one button, up in the other or beside both.
    press(*alert, {cancel.origin.x + 20, cancel.origin.y + 20}, {quit.origin.x + 20, quit.origin.y + 20});
    // The finger goes up 40 points above the button's top edge, so it ends outside the button it
    // started in.
    press(*alert, {quit.origin.x + 20, quit.origin.y + 20}, {quit.origin.x + 20, quit.origin.y - 40});
    EXPECT_TRUE(journal->seen.empty());
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(underTaps, 0);
    // Slid out and back in, it answers.
    press(*alert, {quit.origin.x + 20, quit.origin.y + 20}, {quit.origin.x + 60, quit.origin.y + 30});
    // The journal was not cleared since the alert appeared, so equality here also shows that the
    // earlier touches added nothing.
    EXPECT_EQ(journal->seen, answered(1));
}

TEST_F(ModalButtonViewTest, ASheetAnswersItsButtonsAndATouchBesideItIsItsCancelButton)
{
    for (bool withTitle : {false, true}) {
        SCOPED_TRACE(withTitle ? "with a title" : "without a title");
        // Three buttons are given: the cancel button, "拍照上传" and the single entry of the list, so
        // the indices run from 0 to 2.
        for (int index = 0; index < 3; ++index) {
            journal->seen.clear();
            auto sheet = ActionSheet::make(withTitle ? std::optional<std::string>("图片上传") : std::nullopt, journal,
                "取消", "拍照上传", {"手机相册"});
            sheet->showInView(under);
            ASSERT_TRUE(touch::tapButton(*sheet, index));
            EXPECT_EQ(journal->seen, answered(index));
        }
    }
    journal->seen.clear();
    auto titled = ActionSheet::make("确认清除缓存吗?", journal, "否", "是");
    titled->showInView(under);
    ASSERT_TRUE(touch::tap(*titled, {titled->bounds().size.width / 2, 20})); // its title row
    EXPECT_TRUE(journal->seen.empty());
    ASSERT_TRUE(touch::tap(*titled->window(), {100, 100}));
    // The sheet is asked for its cancel index instead of using a fixed number, because on a sheet
    // the cancel button does not come first as it does on an alert.
    EXPECT_EQ(journal->seen, answered(titled->cancelButtonIndex()));
    EXPECT_FALSE(titled->isVisible());

    // Without a cancel button a touch beside it leaves it up.
    journal->seen.clear();
    auto bare = ActionSheet::make(std::nullopt, journal, std::nullopt, std::nullopt, {"13800000001", "13900000002"});
    bare->showInView(under);
    ASSERT_TRUE(touch::tap(*bare->window(), {100, 100}));
    EXPECT_TRUE(journal->seen.empty());
    EXPECT_TRUE(bare->isVisible());
    // With neither a cancel button nor a fourth argument, the list's entries are numbered from 0,
    // so the second one answers with 1.
    ASSERT_TRUE(touch::tapButton("13900000002"));
    EXPECT_EQ(journal->seen, answered(1));
    EXPECT_EQ(underTaps, 0);
}

TEST_F(ModalButtonViewTest, EscapeAndReturnAnswerTheAlertOrSheetOnTop)
{
    int backs = 0;
    const auto back = [&] { ++backs; };
    struct Case {
        const char* what;
        std::function<std::shared_ptr<ModalButtonView>()> show;
        WindowKey key;
        std::vector<std::string> heard;
    };
    // Returns a function that builds the alert only when its case runs. Otherwise all the alerts
    // would be up together while the table is filled. The button titles are captured by value
    // because the parameters are gone by then.
    const auto alert = [this](std::optional<std::string> cancel, std::vector<std::string> others) {
        return [this, cancel, others]() -> std::shared_ptr<ModalButtonView> {
            auto a = AlertView::make("t", "m", journal, cancel, others);
            a->show();
            return a;
        };
    };
    const auto sheet = [this]() -> std::shared_ptr<ModalButtonView> {
        auto s = ActionSheet::make("t", journal, "取消", std::nullopt, {"a", "b"});
        s->showInView(under);
        return s;
    };
    // Escape picks the cancel button, or the only button there is. Return picks the other button
    // beside a cancel button, or a lone cancel button. With two equal choices, or Return on a
    // sheet, nothing is picked and the expected record is empty.
    const Case cases[] = {
        {"cancel and other, Escape", alert("取消", {"确定"}), WindowKey::Escape, answered(0)},
        {"cancel and other, Return", alert("取消", {"确定"}), WindowKey::Return, answered(1)},
        {"cancel alone, Return", alert("知道了", {}), WindowKey::Return, answered(0)},
        {"one other button, Escape", alert(std::nullopt, {"查看"}), WindowKey::Escape, answered(0)},
        {"two other buttons, Escape", alert(std::nullopt, {"查看", "忽略"}), WindowKey::Escape, {}},
        {"sheet, Escape", sheet, WindowKey::Escape, answered(2)},
        {"sheet, Return", sheet, WindowKey::Return, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        journal->seen.clear();
        auto modal = c.show();
        // The key counts as handled even when no button answers it, so it does not reach the back
        // action while a modal is up.
        EXPECT_TRUE(passWindowKey(c.key, back));
        EXPECT_EQ(journal->seen, c.heard);
        EXPECT_EQ(modal->isVisible(), c.heard.empty());
        // A modal that ignored its key has to go before the next case, or it would still be up
        // beside the next one. Anything this adds to the journal is cleared before the next
        // comparison.
        if (modal->isVisible()) modal->dismissWithClickedButtonIndex(0, false);
    }
    EXPECT_EQ(backs, 0);

    // The newer of two alerts answers first.
    journal->seen.clear();
    auto older = AlertView::make("t", "m", journal, "取消", {"确定"});
    older->show();
    auto newer = AlertView::make("t", "m", journal, "好");
    newer->show();
    EXPECT_TRUE(passWindowKey(WindowKey::Escape, back));
    EXPECT_FALSE(newer->isVisible());
    EXPECT_TRUE(older->isVisible());
    EXPECT_TRUE(passWindowKey(WindowKey::Return, back));
    // The newer alert has one button, so Escape gives index 0. The older one is then on top, and
    // Return gives its other button, index 1.
    EXPECT_EQ(journal->seen, (std::vector<std::string> {"clicked 0", "dismissed 0", "clicked 1", "dismissed 1"}));

    // With none up, Escape goes back and Return finds no text to end.
    EXPECT_TRUE(passWindowKey(WindowKey::Escape, back));
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(passWindowKey(WindowKey::Return, back));
}

TEST_F(ModalButtonViewTest, APressedButtonIsDrawnPressedUntilTheFingerLeavesIt)
{
    auto alert = AlertView::make("t", "m", journal, "取消", {"确定"});
    alert->show();
    const Rect ok = alert->buttonRect(1);
    ASSERT_TRUE(touch::send(*alert, {ok.origin.x + 10, ok.origin.y + 10}, TouchPhase::Began));
    EXPECT_EQ(alert->highlightedButtonIndex(), 1);
    ASSERT_TRUE(touch::send(*alert, {ok.origin.x + 10, ok.origin.y - 30}, TouchPhase::Moved));
    // An index of -1 means that no button is highlighted.
    EXPECT_EQ(alert->highlightedButtonIndex(), -1);
    ASSERT_TRUE(touch::send(*alert, {ok.origin.x + 10, ok.origin.y - 30}, TouchPhase::Ended));
    EXPECT_TRUE(journal->seen.empty());
    // Nothing was answered, so the alert is still up and the test takes it down itself.
    alert->dismissWithClickedButtonIndex(0, false);
}

} // namespace
