// The baby birthday and sex picker: the picker's range and shown date, the sex buttons,
// what confirming and skipping store (the first skip only), and the skip button's title.
#include "models/KestoCore/KestoCore/BabyBirthday/KestoPersonalBirthdayVCL.h"

#include "tests/support/Touch.h"
#include "tests/support/WindowTest.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/TimeZone.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

namespace {

using platform::Value;

// Each open() makes a new root, navigation controller and screen, while what KestoConfigManage
// stored carries over from one open() to the next within a test. Several tests below rely on that.
class BirthdayPickerTest : public WindowTest {
protected:
    void TearDown() override
    {
        // The navigation stack and the screen are let go before the base class tears its window
        // down.
        navigation.reset();
        screen.reset();
        WindowTest::TearDown();
    }
    void open(const std::string& source)
    {
        root = platform::makeShared<platform::ViewController>();
        navigation = showNavigation(root);
        screen = platform::makeShared<KestoPersonalBirthdayVCL>();
        screen->setSourse(source);
        navigation->pushViewController(screen, false);
        // A second of test time passes so that the opening slide can run before a test taps
        // anything.
        clock.advance(1);
    }
    static std::string text(platform::Date date)
    {
        return platform::DateFormatter("yyyy-MM-dd").stringFromDate(date);
    }
    std::string skipTitle()
    {
        // A button without a title reads as empty text, so the comparison fails instead of the
        // access.
        return screen->sckipButton()->titleForState(platform::ControlStateNormal).value_or("");
    }

    std::shared_ptr<platform::ViewController> root;
    std::shared_ptr<KestoPersonalBirthdayVCL> screen;
    std::shared_ptr<platform::NavigationController> navigation;
};

TEST_F(BirthdayPickerTest, ThePickerOffersTwelveYearsBackToTheEndOfNextYear)
{
    // The expected dates follow the current year: in 2024 the range is 2012-01-01 to 2025-12-31
    // and the shown date is 2024-01-01.
    const int year = platform::dateComponents(platform::Date::now()).year;
    open("1");
    const auto& picker = screen->birthDatePicker();
    EXPECT_EQ(text(*picker->minimumDate()), std::to_string(year - 12) + "-01-01");
    EXPECT_EQ(text(*picker->maximumDate()), std::to_string(year + 1) + "-12-31");
    EXPECT_EQ(screen->pickedDateText(), std::to_string(year) + "-01-01");

    // A stored birthday is shown on opening and again after a skip.
    KestoConfigManage().saveBabyBirthday(std::string("2014-06-01"));
    // A new screen is opened because the first one was set up before the birthday was stored.
    open("1");
    EXPECT_EQ(screen->pickedDateText(), "2014-06-01");
    // The wheels are moved off the stored date first, so the last check shows that the skip put it
    // back.
    screen->birthDatePicker()->pickDate(*platform::DateFormatter("yyyy-MM-dd").dateFromString("2010-03-03"));
    EXPECT_TRUE(touch::tap(screen->sckipButton()));
    EXPECT_EQ(screen->pickedDateText(), "2014-06-01");
}

TEST_F(BirthdayPickerTest, TheWheelsShowTheDateInShanghaiWhateverTheDevicesZone)
{
    platform::setDeviceTimeZone("America/New_York");
    open("1");
    const auto& picker = screen->birthDatePicker();
    EXPECT_EQ(picker->timeZone(), "Asia/Shanghai");
    // 2014-06-01 02:00 in Shanghai is still 31 May in New York.
    picker->setDate(platform::Date {1401559200});
    // The instant is 18:00 UTC on 31 May: 14:00 that day in New York, but 02:00 on 1 June in
    // Shanghai. A picker that followed the device would show 2014-05-31.
    EXPECT_EQ(picker->displayedText(), "2014-06-01");
    // The zone outlives this screen. A failed EXPECT does not return, so this line still runs
    // after a failed check.
    platform::setDeviceTimeZone("Asia/Shanghai");
}

TEST_F(BirthdayPickerTest, TheSexButtonsToggleAndConfirmingStoresBoth)
{
    open("1");
    EXPECT_EQ(screen->boyOrGirl(), "0");
    EXPECT_TRUE(touch::tap(screen->boyButton()));
    EXPECT_EQ(screen->boyOrGirl(), "1");
    EXPECT_TRUE(screen->boyButton()->isSelected());
    // A second tap on the selected sex clears it back to "0".
    EXPECT_TRUE(touch::tap(screen->boyButton()));
    EXPECT_EQ(screen->boyOrGirl(), "0");
    EXPECT_TRUE(touch::tap(screen->girlButton()));
    // Girl, then boy without clearing first: choosing one sex has to deselect the other.
    EXPECT_TRUE(touch::tap(screen->boyButton()));
    EXPECT_EQ(screen->boyOrGirl(), "1");
    EXPECT_FALSE(screen->girlButton()->isSelected());
    int confirmed = 0;
    screen->setCloseCallback([&] { ++confirmed; });
    EXPECT_TRUE(touch::tap(screen->confirmButton()));
    EXPECT_EQ(confirmed, 1);
    KestoConfigManage config;
    // No wheel was moved, so confirming also stores a date that was merely shown.
    EXPECT_EQ(config.getBabyBirthday(), screen->pickedDateText());
    EXPECT_EQ(config.getBabySex(), "1");
    // The panel slides away and leaves.
    clock.advance(1);
    EXPECT_FALSE(screen->view()->superview());
}

TEST_F(BirthdayPickerTest, OnlyTheFirstSkipEverStoresTheEmptyBirthday)
{
    open("1");
    int skipped = 0;
    screen->setCloseCallbackWithCancel([&] { ++skipped; });
    EXPECT_TRUE(touch::tap(screen->sckipButton()));
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(KestoConfigManage().getBabyBirthday(), "");
    EXPECT_EQ(KestoConfigManage().getBabySex(), "0");

    // A sex other than "0" is stored between the skips, since a second skip that stored again
    // would overwrite it with "0".
    KestoConfigManage().saveBabySex(std::string("2"));
    // The second skip happens on a new screen, so the first one has to be remembered outside the
    // screen object.
    open("1");
    screen->setCloseCallbackWithCancel([&] { ++skipped; });
    EXPECT_TRUE(touch::tap(screen->sckipButton()));
    EXPECT_EQ(KestoConfigManage().getBabySex(), "2");
    // Without a sender only the leaving happens (the handler's own guard: no finger sends none).
    screen->handleSkip(nullptr);
    // Two tapped skips and the direct call make three: leaving runs the cancel callback with or
    // without a sender.
    EXPECT_EQ(skipped, 3);
}

TEST_F(BirthdayPickerTest, TheSkipButtonSaysNotChangingOnlyForTheListsWithABirthday)
{
    open("3");
    EXPECT_EQ(skipTitle(), "不用了，随便逛逛");
    screen->setCloseCallback([] {});
    EXPECT_TRUE(touch::tap(screen->confirmButton()));
    // Confirming stored a birthday, and the title changes on the same screen without opening it
    // again.
    EXPECT_EQ(skipTitle(), "不想改了");
    open("3");
    EXPECT_EQ(skipTitle(), "不想改了");
    // The birthday is still stored here, so the source alone brings the first title back.
    open("1");
    EXPECT_EQ(skipTitle(), "不用了，随便逛逛");
}

} // namespace
