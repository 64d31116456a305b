#include "platform/ui/Application.h"

#include <gtest/gtest.h>

#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Singleton.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

class ApplicationTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        resetSingletons();
        resetDeviceSettings();
    }
};

TEST_F(ApplicationTest, WindowsByLevelAndTheKeyWindow)
{
    Application& app = Application::sharedApplication();
    auto main = Window::make();
    EXPECT_EQ(main->frame(), screenBounds());
    EXPECT_TRUE(app.windows().empty()); // hidden until shown
    auto alert = Window::make();
    alert->setWindowLevel(WindowLevelAlert);
    alert->setHidden(false);
    main->makeKeyAndVisible();
    auto toast = Window::make();
    toast->setWindowLevel(WindowLevelStatusBar);
    toast->setHidden(false);
    EXPECT_EQ(app.windows(), (std::vector<WindowPtr> {main, toast, alert}));
    EXPECT_EQ(app.keyWindow(), main);
    EXPECT_TRUE(main->isKeyWindow());

    alert->makeKeyWindow();
    EXPECT_FALSE(main->isKeyWindow());
    alert->setHidden(true);
    EXPECT_EQ(app.keyWindow(), nullptr);
    EXPECT_EQ(app.windows(), (std::vector<WindowPtr> {main, toast}));
    toast.reset();
    EXPECT_EQ(app.windows(), (std::vector<WindowPtr> {main}));
}

struct Delegate : ApplicationDelegate {
    std::vector<std::string> calls;
    bool applicationDidFinishLaunchingWithOptions(Application&, const Value&) override
    {
        calls.push_back("launch");
        return true;
    }
    void applicationDidBecomeActive(Application&) override { calls.push_back("active"); }
    void applicationWillResignActive(Application&) override { calls.push_back("resign"); }
    void applicationDidEnterBackground(Application&) override { calls.push_back("background"); }
    void applicationWillEnterForeground(Application&) override { calls.push_back("foreground"); }
    bool applicationHandleOpenURL(Application&, const std::string& url) override
    {
        calls.push_back("open " + url);
        return true;
    }
};

TEST_F(ApplicationTest, LifecycleReachesTheDelegateAndTheNotificationCentre)
{
    Application& app = Application::sharedApplication();
    auto delegate = std::make_shared<Delegate>();
    app.setDelegate(delegate);
    auto observer = std::make_shared<int>(0);
    int backgrounds = 0;
    NotificationCenter::defaultCenter().addObserver(observer, ApplicationDidEnterBackgroundNotification,
        nullptr, [&](const Notification&) { ++backgrounds; });

    EXPECT_TRUE(app.launch());
    EXPECT_EQ(app.applicationState(), ApplicationState::Active);
    app.enterBackground();
    app.enterForeground();
    EXPECT_TRUE(app.receiveOpenURL("kesto://deal/1", std::string("com.example")));
    EXPECT_EQ(delegate->calls,
        (std::vector<std::string> {
            "launch", "active", "resign", "background", "foreground", "active", "open kesto://deal/1"}));
    EXPECT_EQ(backgrounds, 1);
    NotificationCenter::defaultCenter().removeObserver(observer.get());
}

TEST_F(ApplicationTest, StatusBarBadgeAndAddresses)
{
    Application& app = Application::sharedApplication();
    app.setStatusBarOrientation(InterfaceOrientationLandscapeLeft);
    EXPECT_EQ(screen().statusBarOrientation, InterfaceOrientationLandscapeLeft);
    EXPECT_EQ(screenBounds().size, Size::make(667, 375));
    app.setStatusBarHidden(true);
    EXPECT_TRUE(screen().statusBarHidden);
    EXPECT_EQ(app.statusBarFrame(), Rect::zero());

    app.setApplicationIconBadgeNumber(3);
    EXPECT_EQ(app.applicationIconBadgeNumber(), 3);

    EXPECT_TRUE(app.canOpenURL("https://example.com"));
    EXPECT_FALSE(app.canOpenURL("weixin://"));
    app.registerInstalledScheme("weixin");
    EXPECT_TRUE(app.canOpenURL("WEIXIN://"));
    EXPECT_TRUE(app.openURL("http://example.com"));
    EXPECT_FALSE(app.openURL("tel:10086"));
    EXPECT_EQ(app.openedURLs(), (std::vector<std::string> {"http://example.com", "tel:10086"}));
}

} // namespace
