// The settings screen: the cache size text, the size measured on appearance and the
// clearing, the push switch's store, event and notification, and the rating page.
#include "Source/Personal/PerSet/KestoSettingsViewCTL.h"

#include <fstream>

#include "Source/Personal/Login/AccountScreenTest.h"
#include "framework/Core/QKURLCache.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoSwitchChangeValue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Render.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/UsageEvents.h"

namespace {

class SettingsTest : public AccountScreenTest {
protected:
    void SetUp() override
    {
        AccountScreenTest::SetUp();
        navigation = showNavigation(platform::makeShared<platform::ViewController>());
    }
    void TearDown() override
    {
        navigation.reset();
        screen.reset();
        AccountScreenTest::TearDown();
    }
    void open()
    {
        screen = platform::makeShared<KestoSettingsViewCTL>();
        navigation->pushViewController(screen, false);
        ASSERT_TRUE(waitUntil([&] {
            clock.advance(0.05);
            return screen->cacheSize().has_value();
        }));
        clock.advance(0.5);
    }
    static void writeCacheFile(const std::string& name, std::size_t bytes)
    {
        std::ofstream(QKURLCache::sharedCache()->cachePath() + "/" + name) << std::string(bytes, 'x');
    }

    std::shared_ptr<platform::NavigationController> navigation;
    std::shared_ptr<KestoSettingsViewCTL> screen;
};

} // namespace

TEST(SettingsCacheSizeTest, BytesReadAsMegabytesOrKilobytes)
{
    const std::pair<std::uint64_t, const char*> cases[] = {
        {1572864, "1.50M"}, {1048576, "1.00M"}, {1048575, "1024.00K"}, {512, "0.50K"}, {0, ""}};
    for (const auto& [bytes, text] : cases) EXPECT_EQ(KestoSettingsViewCTL::cacheSizeText(bytes), text) << bytes;
}

TEST_F(SettingsTest, TheCacheIsMeasuredAndCleared)
{
    QKURLCache::sharedCache()->removeAll(true);
    writeCacheFile("a", 1048576);
    writeCacheFile("b", 524288);
    open();
    EXPECT_EQ(screen->cacheSize(), "1.50M");
    keepRender("settings.png", platform::renderWindow(*window));
    auto table = screen->tableView();
    // Cancelling clears nothing.
    screen->didSelectRowAtIndexPath(*table, {1, 1});
    auto sheets = platform::ActionSheet::visibleSheets();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets.back()->title(), "确认清除缓存吗?");
    screen->actionSheetClickedButtonAtIndex(*sheets.back(), sheets.back()->cancelButtonIndex());
    sheets.back()->dismissWithClickedButtonIndex(sheets.back()->cancelButtonIndex(), false);
    EXPECT_EQ(KestoSettingsViewCTL::getCacheSize(), "1.50M");

    screen->didSelectRowAtIndexPath(*table, {1, 1});
    sheets = platform::ActionSheet::visibleSheets();
    ASSERT_FALSE(sheets.empty());
    screen->actionSheetClickedButtonAtIndex(*sheets.back(), sheets.back()->destructiveButtonIndex());
    sheets.back()->dismissWithClickedButtonIndex(sheets.back()->destructiveButtonIndex(), false);
    std::string toast;
    ASSERT_TRUE(waitUntil([&] {
        clock.advance(0.05);
        toast = takeToast();
        return !toast.empty();
    }));
    EXPECT_EQ(toast, "清除成功");
    EXPECT_EQ(screen->cacheSize(), "");
    EXPECT_EQ(KestoSettingsViewCTL::getCacheSize(), "");
}

TEST_F(SettingsTest, ThePushSwitchStoresLogsAndTellsTheApplication)
{
    open();
    std::vector<std::string> told;
    auto observer = std::make_shared<int>(0);
    platform::NotificationCenter::defaultCenter().addObserver(observer,
        KestoSwitchCellDidNotifySwitchChangeValueNotification, nullptr, [&](const platform::Notification& n) {
            if (auto value = std::dynamic_pointer_cast<KestoSwitchChangeValue>(n.object))
                told.push_back(value->dictionary["type"].stringValue());
        });
    auto cell = std::dynamic_pointer_cast<KestoSwitchCell>(screen->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    const bool before = KestoDataModelSingleton::sharedInstance().isAcceptNotification();
    for (bool on : {!before, before}) {
        cell->switchView()->setOn(on);
        cell->notifySwitchEvent();
        EXPECT_EQ(KestoDataModelSingleton::sharedInstance().isAcceptNotification(), on);
    }
    EXPECT_EQ(told, (std::vector<std::string> {"KestoSwitchPushNotify", "KestoSwitchPushNotify"}));
    const auto events = loggedUsageEvents("t_sm");
    ASSERT_EQ(events.size(), 2u);
    platform::NotificationCenter::defaultCenter().removeObserver(observer.get());

    // The rating row hands the store's review page to the system.
    screen->didSelectRowAtIndexPath(*screen->tableView(), {2, 1});
    ASSERT_FALSE(platform::Application::sharedApplication().openedURLs().empty());
    EXPECT_EQ(platform::Application::sharedApplication().openedURLs().back(), KestoSettingsViewCTL::reviewPageURL());
    EXPECT_NE(KestoSettingsViewCTL::reviewPageURL().find("viewContentsUserReviews?id="), std::string::npos);
}
