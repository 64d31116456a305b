/*
 * Runs the toast and loading functions against a test window and a hand-driven clock, and reads
 * the results back from the view tree by tag. The fixture shows the window before each test,
 * because a toast needs one to sit on. Toast tests look at the window's subviews, while loading
 * tests look at the controller's view. Time passes only when a test advances the clock, which
 * makes the 2 second life of a toast checkable without waiting.
 */
#include "framework/QKUI/Additions/UIViewController+Tip.h"

#include <gtest/gtest.h>

#include <map>

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Label/QKActivityLabel.h"
#include "platform/device/Device.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

// Supplies a shown window and a 320 by 480 controller. The controller's view is not added to the
// window here, which toasts do not need.
class TipTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        showWindow();
        controller_ = makeShared<ViewController>();
        controller_->view()->setFrame({{0, 0}, {320, 480}});
    }
    // Null when no toast is up or the tagged view is of another class.
    std::shared_ptr<ProgressHUD> toast() const
    {
        return std::dynamic_pointer_cast<ProgressHUD>(window->viewWithTag(kQKTipTag));
    }

    std::shared_ptr<ViewController> controller_;
};

TEST_F(TipTest, ToastSitsOnTheFirstWindowForTwoSeconds)
{
    // The leading colons are needed: inside the fixture the plain name means the inherited window
    // member, which hides the free function.
    EXPECT_EQ(::window(*controller_), window);
    showTextTip(*controller_, std::string("已收藏"));
    auto hud = toast();
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->bounds(), window->bounds());
    EXPECT_EQ(hud->alpha(), 0.7);
    EXPECT_EQ(window->subviews().back(), hud);
    EXPECT_TRUE(isTipExits(*controller_));
    // Just short of the 2 second delay the toast must still stand; the next step brings the total
    // to 2.4, past the delay and the fade.
    clock.advance(1.9);
    EXPECT_TRUE(isTipExits(*controller_));
    clock.advance(0.5); // the delay and the fade
    EXPECT_FALSE(isTipExits(*controller_));
}

TEST_F(TipTest, TypedToastsAreDroppedWhileOneShowsButShowTipAlwaysShows)
{
    showSuccessTip(*controller_, std::string("first"));
    auto first = toast();
    showFailTip(*controller_, std::string("second"));
    showErrorTip(*controller_, std::string("third"));
    showTextTip(*controller_, std::string("fourth"));
    // Three later requests leave one subview with the first text, which shows they were dropped
    // and neither stacked nor queued.
    EXPECT_EQ(window->subviews().size(), 1u);
    EXPECT_EQ(first->labelText(), std::optional<std::string>("first"));
    // showTip does not ask whether a toast is up, so a second one joins the first.
    showTip(*controller_, std::string("forced"), std::nullopt);
    EXPECT_EQ(window->subviews().size(), 2u);
    // Long enough for both toasts to go, so the gate is open again and the next typed toast is the
    // only subview.
    clock.advance(2.5);
    showTextTip(*controller_, std::string("later"));
    EXPECT_EQ(window->subviews().size(), 1u);
}

TEST_F(TipTest, LongTextsGoToTheDetailLabel)
{
    struct Case {
        std::string text;
        bool detail;
    };
    // The pairs sit on either side of the limit of 17 units. The Chinese rows would fail if bytes
    // were counted, since 16 such characters take 48 bytes in UTF-8, and the emoji rows if code
    // points were: eight of them make 16 units.
    const std::vector<Case> cases = {
        {"一二三四五六七八九十一二三四五六", false}, // 16 characters
        {"一二三四五六七八九十一二三四五六七", true}, // 17
        {"abcdefghijklmnop", false},
        {"abcdefghijklmnopq", true},
        // Characters outside the basic plane count two units each.
        {"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600", false}, // 16 units
        {"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600a", true}, // 17
    };
    for (const auto& c : cases) {
        // The toast of the previous case has to be gone first, or the lookup by tag could return
        // it in place of the new one.
        hideTip(*controller_);
        ASSERT_FALSE(isTipExits(*controller_));
        showTip(*controller_, c.text, std::nullopt);
        auto hud = toast();
        ASSERT_TRUE(hud);
        // A long text leaves an empty string in the main label, not a missing value.
        EXPECT_EQ(hud->labelText(), c.detail ? std::optional<std::string>("") : std::optional(c.text))
            << c.text;
        EXPECT_EQ(hud->detailsLabelText().value_or(""), c.detail ? c.text : "") << c.text;
    }
}

// Each typed toast shows its own picture from the URL cache; the text toast none.
TEST_F(TipTest, EachToastKindShowsItsOwnPicture)
{
    using Show = void (*)(ViewController&, const std::optional<std::string>&);
    struct Case {
        const char* name;
        Show show;
        const char* picture;
    };
    const std::vector<Case> cases = {
        {"success", showSuccessTip, "bundle://tip_ok.png"},
        {"fail", showFailTip, "bundle://tip_error.png"},
        {"error", showErrorTip, "bundle://network_error.png"},
        {"text", showTextTip, nullptr},
    };
    // Keeps the very image objects stored, so that the check below can compare pointers. The
    // pictures are all the same size, and only identity shows that two kinds were not swapped.
    std::map<std::string, ImagePtr> pictures;
    for (const auto& c : cases) {
        if (!c.picture) continue;
        pictures[c.picture] = Image::make(30, 30, 1);
        QKURLCache::sharedCache()->storeImage(pictures[c.picture], c.picture, true);
    }
    // Starts only once all the pictures are stored, because showTip takes what the cache has at
    // that moment.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hideTip(*controller_);
        c.show(*controller_, std::string("好"));
        auto hud = toast();
        ASSERT_TRUE(hud);
        auto imageView = std::dynamic_pointer_cast<ImageView>(hud->customView());
        ASSERT_TRUE(imageView);
        // The text toast also has an image view, but one without a picture.
        EXPECT_EQ(imageView->image(), c.picture ? pictures[c.picture] : nullptr);
        EXPECT_EQ(hud->labelText(), std::optional<std::string>("好"));
    }
}

TEST_F(TipTest, BlockingIndicatorIsReusedAndHides)
{
    EXPECT_FALSE(isLoadingViewExists(*controller_));
    showLoadingView(*controller_, std::string("加载中"));
    // The second call must find the first indicator by its tag: one subview remains, with the
    // newer text.
    showLoadingView(*controller_, std::string("再加载"));
    auto view = controller_->view();
    auto hud = std::dynamic_pointer_cast<ProgressHUD>(view->viewWithTag(kQKLoadingViewTag));
    ASSERT_TRUE(hud);
    EXPECT_EQ(view->subviews().size(), 1u);
    EXPECT_EQ(hud->mode(), ProgressHUDMode::Indeterminate);
    EXPECT_EQ(hud->labelText(), std::optional<std::string>("再加载"));
    EXPECT_EQ(hud->frame(), view->bounds());
    EXPECT_TRUE(isLoadingViewExists(*controller_));
    hideLoadingView(*controller_);
    EXPECT_FALSE(isLoadingViewExists(*controller_));
}

// Implements the provider beside ViewController, so the cast in getLoadingRect succeeds. The
// rectangle is zero until a case sets it, which counts as having none.
class RectScreen : public ViewController, public QKLoadingRectProvider {
public:
    using ViewController::ViewController;
    Rect rect;
    Rect getLoadingRect() override { return rect; }
};

TEST_F(TipTest, InlineLoadingLabelFrame)
{
    struct Case {
        const char* system;
        Rect screenRect;
        Rect expected;
    };
    // The default height is 480 - 42 = 438 in both styles, and only y differs: 0 for system 6.1,
    // 64 for 8.1. The last row's own rectangle is used unchanged.
    const std::vector<Case> cases = {
        {"6.1", {}, {{0, 0}, {320, 438}}},
        {"8.1", {}, {{0, 64}, {320, 438}}},
        {"8.1", {{0, 0}, {1, 100}}, {{0, 64}, {320, 438}}}, // 1 point wide: not a rectangle
        {"8.1", {{0, 100}, {320, 200}}, {{0, 100}, {320, 200}}},
    };
    for (const auto& c : cases) {
        // Must come before showLoading, which works out the frame once, when it creates the label.
        device().systemVersion = c.system;
        auto screen = platform::makeShared<RectScreen>();
        screen->rect = c.screenRect;
        screen->view()->setFrame({{0, 0}, {320, 480}});
        showLoading(*screen, true);
        // The repeated call must only raise the existing label, hence the single subview expected
        // next.
        showLoading(*screen, true);
        ASSERT_EQ(screen->view()->subviews().size(), 1u);
        auto label
            = std::dynamic_pointer_cast<QKActivityLabel>(screen->view()->viewWithTag(kQKLoadingLabelTag));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->frame(), c.expected) << c.system;
        EXPECT_EQ(label->label()->text(), std::optional<std::string>("正在加载..."));
        ASSERT_TRUE(label->activityIndicator());
        EXPECT_EQ(label->activityIndicator()->activityIndicatorViewStyle(), ActivityIndicatorViewStyle::Gray);
        showLoading(*screen, false);
        EXPECT_FALSE(screen->view()->viewWithTag(kQKLoadingLabelTag));
    }
}

TEST_F(TipTest, TopViewControllerPrefersTheNavigationTop)
{
    EXPECT_EQ(topViewController(*controller_), controller_);
    // Outside a navigation controller the screen is its own top. Once it is the root of one,
    // asking it gives the screen pushed above it.
    auto nav = NavigationController::make(controller_);
    auto second = makeShared<ViewController>();
    nav->pushViewController(second, false);
    EXPECT_EQ(topViewController(*controller_), second);
}

} // namespace
