#include "framework/QKUI/Additions/UIViewController+Tip.h"

#include <gtest/gtest.h>

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Label/QKActivityLabel.h"
#include "platform/device/Device.h"
#include "platform/foundation/Singleton.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/TempSandbox.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

class TipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_ = Window::make();
        window_->makeKeyAndVisible();
        controller_ = makeShared<ViewController>();
        controller_->view()->setFrame({{0, 0}, {320, 480}});
    }
    void TearDown() override
    {
        window_.reset();
        resetSingletons();
        resetDeviceSettings();
    }
    std::shared_ptr<ProgressHUD> toast() const
    {
        return std::dynamic_pointer_cast<ProgressHUD>(window_->viewWithTag(kQKTipTag));
    }

    TempSandbox sandbox_;
    VirtualClockScope clock_;
    std::shared_ptr<Window> window_;
    std::shared_ptr<ViewController> controller_;
};

TEST_F(TipTest, ToastSitsOnTheFirstWindowForTwoSeconds)
{
    EXPECT_EQ(window(*controller_), window_);
    showTextTip(*controller_, std::string("已收藏"));
    auto hud = toast();
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->bounds(), window_->bounds());
    EXPECT_EQ(hud->alpha(), 0.7);
    EXPECT_EQ(window_->subviews().back(), hud);
    EXPECT_TRUE(isTipExits(*controller_));
    clock_.advance(1.9);
    EXPECT_TRUE(isTipExits(*controller_));
    clock_.advance(0.5); // the delay and the fade
    EXPECT_FALSE(isTipExits(*controller_));
}

TEST_F(TipTest, TypedToastsAreDroppedWhileOneShowsButShowTipAlwaysShows)
{
    showSuccessTip(*controller_, std::string("first"));
    auto first = toast();
    showFailTip(*controller_, std::string("second"));
    showErrorTip(*controller_, std::string("third"));
    showTextTip(*controller_, std::string("fourth"));
    EXPECT_EQ(window_->subviews().size(), 1u);
    EXPECT_EQ(first->labelText(), std::optional<std::string>("first"));
    showTip(*controller_, std::string("forced"), std::nullopt);
    EXPECT_EQ(window_->subviews().size(), 2u);
    clock_.advance(2.5);
    showTextTip(*controller_, std::string("later"));
    EXPECT_EQ(window_->subviews().size(), 1u);
}

TEST_F(TipTest, LongTextsGoToTheDetailLabel)
{
    struct Case {
        std::string text;
        bool detail;
    };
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
        hideTip(*controller_);
        ASSERT_FALSE(isTipExits(*controller_));
        showTip(*controller_, c.text, std::nullopt);
        auto hud = toast();
        ASSERT_TRUE(hud);
        EXPECT_EQ(hud->labelText(), c.detail ? std::optional<std::string>("") : std::optional(c.text))
            << c.text;
        EXPECT_EQ(hud->detailsLabelText().value_or(""), c.detail ? c.text : "") << c.text;
    }
}

TEST_F(TipTest, ToastPictureComesFromTheURLCache)
{
    auto picture = Image::make(30, 30, 1);
    QKURLCache::sharedCache()->storeImage(picture, "bundle://tip_ok.png", true);
    showSuccessTip(*controller_, std::string("好"));
    auto imageView = std::dynamic_pointer_cast<ImageView>(toast()->customView());
    ASSERT_TRUE(imageView);
    EXPECT_EQ(imageView->image(), picture);
}

TEST_F(TipTest, BlockingIndicatorIsReusedAndHides)
{
    EXPECT_FALSE(isLoadingViewExists(*controller_));
    showLoadingView(*controller_, std::string("加载中"));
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
    const std::vector<Case> cases = {
        {"6.1", {}, {{0, 0}, {320, 438}}},
        {"8.1", {}, {{0, 64}, {320, 438}}},
        {"8.1", {{0, 0}, {1, 100}}, {{0, 64}, {320, 438}}}, // 1 point wide: not a rectangle
        {"8.1", {{0, 100}, {320, 200}}, {{0, 100}, {320, 200}}},
    };
    for (const auto& c : cases) {
        device().systemVersion = c.system;
        auto screen = platform::makeShared<RectScreen>();
        screen->rect = c.screenRect;
        screen->view()->setFrame({{0, 0}, {320, 480}});
        showLoading(*screen, true);
        showLoading(*screen, true);
        ASSERT_EQ(screen->view()->subviews().size(), 1u);
        auto label
            = std::dynamic_pointer_cast<QKActivityLabel>(screen->view()->viewWithTag(kQKLoadingLabelTag));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->frame(), c.expected) << c.system;
        showLoading(*screen, false);
        EXPECT_FALSE(screen->view()->viewWithTag(kQKLoadingLabelTag));
    }
}

TEST_F(TipTest, TopViewControllerPrefersTheNavigationTop)
{
    EXPECT_EQ(topViewController(*controller_), controller_);
    auto nav = NavigationController::make(controller_);
    auto second = makeShared<ViewController>();
    nav->pushViewController(second, false);
    EXPECT_EQ(topViewController(*controller_), second);
}

} // namespace
