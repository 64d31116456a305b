// The about page: the version line and the update button for each soft-version record,
// and the update handed to the system's opener with its usage event.
#include "Source/Personal/AboutPage/KestoAboutVCL.h"

#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoSoftVo.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Render.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/UsageEvents.h"
#include "tests/support/WindowTest.h"
#include "tests/support/Touch.h"

namespace {

// Opens the page over a plain root controller, so that a test can also pop it again. The
// configuration is process-wide and each open() replaces it.
class AboutPageTest : public WindowTest {
protected:
    // beforePush runs once the navigation is shown, just before the page goes on it.
    std::shared_ptr<KestoAboutVCL> open(std::shared_ptr<KestoSoftVo> soft, const std::function<void()>& beforePush = {})
    {
        // Must be in place before the push, because the page reads the configuration once, while
        // it loads. A null `soft` stands for a configuration without a version record.
        auto config = std::make_shared<KestoConfigBVO>();
        config->softVo = std::move(soft);
        KestoDataModelSingleton::sharedInstance().setConfigBVO(config);
        auto screen = platform::makeShared<KestoAboutVCL>();
        navigation = showNavigation(platform::makeShared<platform::ViewController>());
        if (beforePush) beforePush();
        navigation->pushViewController(screen, false);
        // Moves the test clock on, so that the page is settled before the test looks at it.
        clock.advance(0.5);
        return screen;
    }
    // An argument of nullopt leaves that field absent, which differs from an empty string.
    static std::shared_ptr<KestoSoftVo> soft(std::optional<std::string> version, std::optional<std::string> url)
    {
        auto vo = std::make_shared<KestoSoftVo>();
        vo->version = std::move(version);
        vo->url = std::move(url);
        return vo;
    }
    std::shared_ptr<platform::NavigationController> navigation;
};

} // namespace

TEST_F(AboutPageTest, TheVersionLineAndTheButtonFollowTheRecord)
{
    // Taken from the model and not written out, so the "same version" case holds for whichever
    // version is running. An empty version would make that case meaningless, hence the ASSERT.
    const std::string running = KestoDataModelSingleton::sharedInstance().currentVersion().value_or("");
    ASSERT_FALSE(running.empty());
    const struct {
        const char* name;
        std::shared_ptr<KestoSoftVo> record;
        // Decides both expectations: which markup the label carries and whether the button is
        // visible.
        bool newer;
    } cases[] = {
        {"newer", soft("99.0.0", "http://127.0.0.1:2/download"), true},
        {"the same", soft(running, "http://127.0.0.1:2/download"), false},
        {"no record", nullptr, false},
        {"no version", soft(std::nullopt, std::nullopt), false},
    };
    for (const auto& c : cases) {
        auto screen = open(c.record);
        // The markup is spelled out here and not built with versionMarkup, so a change in that
        // method shows up as a failure.
        const std::string expected = c.newer
            ? "<font size=11 color='#697486'>V" + running + "</font><font size=11 color='#E63955'> 已有新版本</font>"
            : "<font size=11 color='#697486' alignment='center'>V" + running + " 已是最新版本</font>";
        EXPECT_EQ(screen->versionText(), expected) << c.name;
        EXPECT_EQ(screen->renewAppButton()->isHidden(), !c.newer) << c.name;
        if (c.newer) keepRender("about-update.png", platform::renderWindow(*window));
    }
    // Checks the method by itself with a fixed version, independent of the running one.
    EXPECT_EQ(KestoAboutVCL::versionMarkup("2.1.0", true),
        "<font size=11 color='#697486'>V2.1.0</font><font size=11 color='#E63955'> 已有新版本</font>");
}

// First a record with a newer version but no address, then one with both. The button shows in
// either case, so what differs is the effect of the tap.
TEST_F(AboutPageTest, TheUpdateOpensTheDownloadAddressOnlyWhenThereIsOne)
{
    auto& application = platform::Application::sharedApplication();
    auto screen = open(soft("99.0.0", std::nullopt));
    ASSERT_FALSE(screen->renewAppButton()->isHidden());
    // The application object is shared and may already hold opened addresses, so the checks
    // compare against this count and not against zero.
    const auto before = application.openedURLs().size();
    // The tap itself must succeed; otherwise the unchanged count below would prove nothing.
    EXPECT_TRUE(touch::tap(*screen->renewAppButton()));
    EXPECT_EQ(application.openedURLs().size(), before);
    // A tap that opened nothing must not be logged either.
    EXPECT_TRUE(loggedUsageEvents("aboutup").empty());

    screen = open(soft("99.0.0", "http://127.0.0.1:2/download/kesto.deb"));
    EXPECT_TRUE(touch::tap(*screen->renewAppButton()));
    ASSERT_EQ(application.openedURLs().size(), before + 1);
    EXPECT_EQ(application.openedURLs().back(), "http://127.0.0.1:2/download/kesto.deb");
    // Exactly one event in total: the earlier tap without an address added none.
    EXPECT_EQ(loggedUsageEvents("aboutup").size(), 1u);
}

// Starts from the light style, so that both changes are visible: to the default style when the
// page appears, and back to light when it is popped.
TEST_F(AboutPageTest, TheStatusBarIsDarkWhileThePageShows)
{
    auto& application = platform::Application::sharedApplication();
    // Light under the page before it comes (showing the navigation sets its own style).
    auto screen = open(soft("99.0.0", std::nullopt),
        [&] { application.setStatusBarStyle(platform::StatusBarStyleLightContent); });
    EXPECT_EQ(application.statusBarStyle(), platform::StatusBarStyleDefault);
    navigation->popViewControllerAnimated(false);
    clock.advance(0.5);
    EXPECT_EQ(application.statusBarStyle(), platform::StatusBarStyleLightContent);
}
