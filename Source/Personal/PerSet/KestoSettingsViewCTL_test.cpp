// The settings screen: the cache size text, the size measured on appearance and the
// clearing, the push switch's store, event and notification, and the rating page.
#include "Source/Personal/PerSet/KestoSettingsViewCTL.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Source/Personal/Login/AccountScreenTest.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFirstOrderCheckerModel.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoSwitchChangeValue.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoSoftVo.h"
#include "platform/device/Screen.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Render.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/Touch.h"
#include "tests/support/UsageEvents.h"

namespace {

// The fixture runs each test on a navigation stack whose root is an empty controller, so the
// settings screen can be pushed and popped as in use. Time moves only where a test advances the
// clock, which is why the waits below step it themselves.
class SettingsTest : public AccountScreenTest {
protected:
    void SetUp() override
    {
        AccountScreenTest::SetUp();
        navigation = showNavigation(platform::makeShared<platform::ViewController>());
    }
    // The stack goes before the screen, and both before the base fixture takes down what they were
    // shown in.
    void TearDown() override
    {
        navigation.reset();
        screen.reset();
        AccountScreenTest::TearDown();
    }
    // A measured but empty cache gives "", while an unmeasured one has no value, so waiting for a
    // value works for both full and empty folders. Each call makes a new screen; a test that opens
    // several must pop the earlier one itself.
    void open()
    {
        screen = platform::makeShared<KestoSettingsViewCTL>();
        navigation->pushViewController(screen, false);
        // A fatal assertion in a helper leaves only the helper: after a timeout the calling test
        // still runs on with an unmeasured screen.
        ASSERT_TRUE(waitUntil([&] {
            clock.advance(0.05);
            return screen->cacheSize().has_value();
        }));
        clock.advance(0.5);
    }
    // "是" on the clearing sheet; the tip that ends the clearing.
    std::string confirmClearing(platform::ActionSheet& sheet)
    {
        EXPECT_TRUE(touch::tapButton(sheet, sheet.destructiveButtonIndex()));
        std::string toast;
        // The result of the wait is dropped on purpose of the return value: a timeout hands back
        // an empty text, and the caller's comparison with the expected tip then fails.
        waitUntil([&] {
            clock.advance(0.05);
            toast = takeToast();
            return !toast.empty();
        });
        return toast;
    }
    // Writes straight into the cache folder, past the cache's own interface, so a file has exactly
    // the given size. The folder must already exist, because the stream creates no directories and
    // reports nothing here when it cannot open.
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
    // The unit is chosen from the bytes before rounding: 1048575 is one byte short of a megabyte,
    // so it stays in kilobytes, and 1023.999 rounds to "1024.00K" rather than turning into
    // "1.00M".
    const std::pair<std::uint64_t, const char*> cases[] = {
        {1572864, "1.50M"}, {1048576, "1.00M"}, {1048575, "1024.00K"}, {512, "0.50K"}, {0, ""}};
    for (const auto& [bytes, text] : cases) EXPECT_EQ(KestoSettingsViewCTL::cacheSizeText(bytes), text) << bytes;
}

TEST_F(SettingsTest, TheCacheIsMeasuredAndCleared)
{
    // Emptying the folder first leaves just the two files below in the sum: 1048576 + 524288 =
    // 1572864 bytes, which is 1.50M.
    QKURLCache::sharedCache()->removeAll(true);
    writeCacheFile("a", 1048576);
    writeCacheFile("b", 524288);
    open();
    EXPECT_EQ(screen->cacheSize(), "1.50M");
    // The light title under the strip, the navigator with its back button along the bottom.
    const auto& bar = screen->titleBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->titleLabel()->text(), "设置");
    EXPECT_EQ(bar->topTitleView()->frame().origin.y, 20);
    const double height = screen->view()->bounds().size.height;
    EXPECT_EQ(screen->qkNavigatorView()->frame().origin.y + screen->qkNavigatorView()->frame().size.height, height);
    // This and the next check together say that the table fills the space between title and
    // navigator with neither gap nor overlap.
    EXPECT_EQ(screen->tableView()->frame().origin.y, bar->contentTop());
    EXPECT_EQ(screen->tableView()->frame().origin.y + screen->tableView()->frame().size.height,
        screen->qkNavigatorView()->frame().origin.y);
    const auto drawn = platform::renderWindow(*window);
    keepRender("settings.png", drawn);
    // The grey table between its white rows, a row's hairline of 0xD3D3D3 from the inset.
    auto table = screen->tableView();
    // The picture is of the whole window, so the row's rectangle has to leave the table's
    // coordinates before pixels are read by it.
    const platform::Rect row
        = table->convertRectToView(table->rectForRowAtIndexPath({1, 0}), window.get());
    // Eight points above the first row of section 1 falls in that section's 10-point header, where
    // the table's own colour shows.
    EXPECT_TRUE(pixelNear(*drawn, *window, {200, row.origin.y - 8}, 0xF0F0F0));
    EXPECT_TRUE(pixelNear(*drawn, *window, {200, row.midY()}, 0xFFFFFF));
    // A quarter point above the bottom edge lands inside the thin line; the tolerance of 16 leaves
    // room for the line blending with its neighbours when drawn.
    EXPECT_TRUE(pixelNear(*drawn, *window, {200, row.maxY() - 0.25}, 0xD3D3D3, 16));
    // Cancelling clears nothing.
    EXPECT_TRUE(touch::tapRow(*table, {1, 1}));
    auto sheets = platform::ActionSheet::visibleSheets();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets.back()->title(), "确认清除缓存吗?");
    ASSERT_TRUE(touch::tapButton(*sheets.back(), sheets.back()->cancelButtonIndex()));
    EXPECT_TRUE(platform::ActionSheet::visibleSheets().empty());
    // This reads the folder again instead of the screen's stored text, so it proves that the files
    // themselves survived the cancel.
    EXPECT_EQ(KestoSettingsViewCTL::getCacheSize(), "1.50M");

    // The same row must raise a fresh sheet after a cancelled one.
    EXPECT_TRUE(touch::tapRow(*table, {1, 1}));
    sheets = platform::ActionSheet::visibleSheets();
    ASSERT_FALSE(sheets.empty());
    const std::string toast = confirmClearing(*sheets.back());
    EXPECT_EQ(toast, "清除成功");
    // The stored text and the folder are checked apart, as either could be stale while the other
    // is right.
    EXPECT_EQ(screen->cacheSize(), "");
    EXPECT_EQ(KestoSettingsViewCTL::getCacheSize(), "");
}

TEST_F(SettingsTest, OnlyTheFolderOwnEntriesCountAndAFailedRemovalSaysSo)
{
    QKURLCache::sharedCache()->removeAll(true);
    const std::string path = QKURLCache::sharedCache()->cachePath();
    // The 4096 bytes inside the subfolder must stay out of the sum: counted in, they would make
    // 4608 bytes and "4.50K" instead of "0.50K".
    std::filesystem::create_directories(path + "/lcache");
    std::ofstream(path + "/lcache/tag") << std::string(4096, 'x');
    writeCacheFile("a", 512);
    // The link's target does not exist, so its size cannot be read. Such an entry must be passed
    // over without spoiling the total of the others.
    ASSERT_EQ(::symlink((path + "/gone").c_str(), (path + "/dangling").c_str()), 0);
    EXPECT_EQ(KestoSettingsViewCTL::getCacheSize(), "0.50K");

    open();
    // Starting from false makes the later check of the mark depend on the tap.
    KestoFirstOrderCheckerModel::modifiedMarkState(false);
    // The folder above the cache turns into a file: the folder goes and cannot be made again.
    const std::string parent = std::filesystem::path(path).parent_path().string();
    // The whole tree is moved aside, not deleted, so it can be put back at the end. With a plain
    // file at the parent's path, nothing below that path can be opened or created.
    std::filesystem::rename(parent, parent + ".moved");
    std::ofstream(parent) << "not a folder";
    EXPECT_TRUE(touch::tapRow(*screen->tableView(), {1, 1}));
    auto sheets = platform::ActionSheet::visibleSheets();
    ASSERT_FALSE(sheets.empty());
    // The tap itself marks the first-order entry as seen.
    EXPECT_TRUE(KestoFirstOrderCheckerModel::checkShowMark());
    const std::string toast = confirmClearing(*sheets.back());
    EXPECT_EQ(toast, "清除失败，请稍后再试");
    // Even after the failed clearing the text is "", since the folder it would measure is no
    // longer there.
    EXPECT_EQ(screen->cacheSize(), "");
    std::filesystem::remove(parent);
    std::filesystem::rename(parent + ".moved", parent);
}

TEST_F(SettingsTest, TitlesStartByTheScreenAndTheAboutRowCarriesTheUpdateBadge)
{
    // The expected insets grow with the width at 20 points per 375: 320 gives 17.0667 and 414
    // gives 22.08.
    const struct {
        double width, height, inset;
    } screens[] = {{320, 568, 17.0667}, {375, 667, 20}, {414, 736, 22.08}};
    for (const auto& c : screens) {
        platform::screen().width = c.width;
        platform::screen().height = c.height;
        EXPECT_NEAR(KestoSettingNormalCell::titleInset(), c.inset, 0.001) << c.width;
    }
    // The screen's size is shared state, and the title position of 20 expected further down holds
    // for a width of 375.
    platform::screen().width = 375;
    platform::screen().height = 667;

    const struct {
        const char* name;
        std::optional<std::string> version;
        bool badge;
    } records[] = {{"newer", "99.0.0", true}, {"the same", KestoDataModelSingleton::sharedInstance().currentVersion(), false},
        {"none", std::nullopt, false}};
    for (const auto& c : records) {
        auto config = std::make_shared<KestoConfigBVO>();
        // Without a version the config keeps no software record at all, which covers the case of a
        // missing record.
        if (c.version) {
            config->softVo = std::make_shared<KestoSoftVo>();
            config->softVo->version = c.version;
            config->softVo->url = "http://127.0.0.1:2/download";
        }
        // The config is in place before the screen opens, so the rows are built from it.
        KestoDataModelSingleton::sharedInstance().setConfigBVO(config);
        open();
        auto about = std::dynamic_pointer_cast<KestoSettingNormalCell>(screen->tableView()->cellForRowAtIndexPath({2, 0}));
        ASSERT_TRUE(about) << c.name;
        about->layoutIfNeeded();
        EXPECT_EQ(about->imageViewAfterTitle()->image() != nullptr, c.badge) << c.name;
        EXPECT_DOUBLE_EQ(about->title()->frame().origin.x, 20) << c.name;
        auto help = std::dynamic_pointer_cast<KestoSettingNormalCell>(screen->tableView()->cellForRowAtIndexPath({1, 0}));
        ASSERT_TRUE(help);
        help->layoutIfNeeded();
        EXPECT_TRUE(help->imageViewAfterTitle()->isHidden()) << c.name;
        // Popping brings the stack back to its root before the next record opens another screen.
        navigation->popViewControllerAnimated(false);
    }
}

TEST_F(SettingsTest, ThePushSwitchStoresLogsAndTellsTheApplication)
{
    open();
    std::vector<std::string> told;
    // The integer's value is unused; its address identifies the registration when it is removed.
    // The handler writes to a local of this test, so it must be removed before the test returns.
    auto observer = std::make_shared<int>(0);
    platform::NotificationCenter::defaultCenter().addObserver(observer,
        KestoSwitchCellDidNotifySwitchChangeValueNotification, nullptr, [&](const platform::Notification& n) {
            if (auto value = std::dynamic_pointer_cast<KestoSwitchChangeValue>(n.object))
                told.push_back(value->dictionary["type"].stringValue());
        });
    auto cell = std::dynamic_pointer_cast<KestoSwitchCell>(screen->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    const bool before = KestoDataModelSingleton::sharedInstance().isAcceptNotification();
    std::vector<std::string> expected;
    // Going to the opposite and back makes both directions run and leaves the stored choice as it
    // was found.
    for (bool on : {!before, before}) {
        EXPECT_TRUE(touch::tap(cell->switchView()));
        ASSERT_EQ(cell->switchView()->isOn(), on);
        EXPECT_EQ(KestoDataModelSingleton::sharedInstance().isAcceptNotification(), on);
        expected.push_back(on ? "t:1" : "t:0");
    }
    EXPECT_EQ(told, (std::vector<std::string> {"KestoSwitchPushNotify", "KestoSwitchPushNotify"}));
    // The event says which way the switch went.
    EXPECT_EQ(loggedUsageEvents("t_sm"), expected);
    platform::NotificationCenter::defaultCenter().removeObserver(observer.get());

    // The rating row hands the store's review page to the system.
    QKHostSettings::sharedInstance().setHostForKey(QKHostKey::AppStoreWebHost, "store.example");
    QKHostSettings::sharedInstance().setHostForKey(QKHostKey::AppStoreAppId, "880099");
    EXPECT_TRUE(touch::tapRow(*screen->tableView(), {2, 1}));
    ASSERT_FALSE(platform::Application::sharedApplication().openedURLs().empty());
    EXPECT_EQ(platform::Application::sharedApplication().openedURLs().back(),
        "http://store.example/WebObjects/MZStore.woa/wa/viewContentsUserReviews?id=880099&pageNumber=0"
        "&sortOrdering=2&type=Purple+Software&mt=8");
}

TEST_F(SettingsTest, SectionHeadersAndTheStatusBarWhileTheScreenShows)
{
    auto& application = platform::Application::sharedApplication();
    // A style other than the one the screen sets makes both the change and the later restoring
    // visible.
    application.setStatusBarStyle(platform::StatusBarStyleLightContent);
    open();
    EXPECT_EQ(application.statusBarStyle(), platform::StatusBarStyleDefault);
    auto table = screen->tableView();
    for (int section = 0; section < 3; ++section) {
        // The table reserves 10 points, while the header view itself is 24 high and its label ends
        // at 19, so the two heights are checked separately.
        EXPECT_DOUBLE_EQ(table->rectForHeaderInSection(section).size.height, 10) << section;
        auto header = screen->viewForHeaderInSection(*table, section);
        ASSERT_TRUE(header);
        EXPECT_EQ(header->frame().size.height, 24);
        EXPECT_EQ(header->backgroundColor(), platform::Color::clear());
        ASSERT_EQ(header->subviews().size(), 1u);
        auto title = std::dynamic_pointer_cast<platform::Label>(header->subviews()[0]);
        ASSERT_TRUE(title);
        EXPECT_EQ(title->frame(), (platform::Rect {10, 5, 280, 14}));
        EXPECT_EQ(title->textColor(), platform::Color::fromRGB(0xE63B53));
    }
    navigation->popViewControllerAnimated(false);
    clock.advance(0.5);
    EXPECT_EQ(application.statusBarStyle(), platform::StatusBarStyleLightContent);
}

TEST_F(SettingsTest, TheSwitchRowShowsItsItemsStateWithItsLines)
{
    open();
    auto cell = std::dynamic_pointer_cast<KestoSwitchCell>(screen->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    // The item decides, whatever the stored flag says meanwhile.
    const bool stored = KestoDataModelSingleton::sharedInstance().isAcceptNotification();
    // The first round uses the opposite of the stored flag, so a cell that read the flag instead
    // of its item would fail at once.
    for (bool on : {!stored, stored}) {
        auto item = std::make_shared<KestoSettingsSwitchItem>();
        item->title = "消息通知";
        item->switchTag = KestoSwitchCell::pushSwitchTag;
        item->switchOn = on;
        cell->setObject(item);
        EXPECT_EQ(cell->switchView()->isOn(), on);
    }
    cell->layoutIfNeeded();
    const platform::Size size = cell->bounds().size;
    EXPECT_EQ(cell->backgroundColor(), platform::Color::white());
    ASSERT_TRUE(cell->topLayer());
    ASSERT_TRUE(cell->bottomLayer());
    EXPECT_EQ(cell->topLayer()->frame(), (platform::Rect {0, 0, size.width, 0.5}));
    EXPECT_EQ(cell->bottomLayer()->frame(), (platform::Rect {0, size.height - 0.5, size.width, 0.5}));
    EXPECT_EQ(cell->topLayer()->backgroundColor(), platform::Color::fromRGB(0xD3D3D3));
    // 15 points from the row's right edge, on the row's own line.
    const platform::Rect drawn = cell->switchView()->convertRectToView(cell->switchView()->bounds(), cell.get());
    EXPECT_DOUBLE_EQ(drawn.maxX(), size.width - 15);
    EXPECT_DOUBLE_EQ(drawn.origin.y, 6);
}
