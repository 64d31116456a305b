#include "framework/Core/QKCoreCommonFunction.h"

#include <gtest/gtest.h>

#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "tests/support/KestoTest.h"

using platform::Value;

namespace {

class QKCoreCommonFunctionTest : public KestoTest { };

TEST_F(QKCoreCommonFunctionTest, GetIPAddressReadsTheWifiInterface)
{
    EXPECT_EQ(GetIPAddress(), "error"); // no address by default
    platform::device().ipv4Address = "192.168.1.23";
    EXPECT_EQ(GetIPAddress(), "192.168.1.23");
    platform::device().wifiInterface = "wlan0";
    EXPECT_EQ(GetIPAddress(), "error");
}

TEST_F(QKCoreCommonFunctionTest, WifiMacAddressIsUpperCasePairs)
{
    struct Case {
        std::string address, separator;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"02:00:00:00:00:00", "-", "02-00-00-00-00-00"},
        {"a4:5e:60:c1:0f:3b", ":", "A4:5E:60:C1:0F:3B"},
        {"a4:5e:60:c1:0f:3b", "", "A45E60C10F3B"},
        {"A4-5E-60-C1-0F-3B", " : ", "A4 : 5E : 60 : C1 : 0F : 3B"},
    };
    for (const auto& c : cases) {
        platform::device().macAddress = c.address;
        EXPECT_EQ(GetWifiMacAddressWithSeparator(c.separator), c.expected) << c.address;
    }
    platform::device().macAddress = "0a:1b:2c:3d:4e:5f";
    EXPECT_EQ(GetWifiMacAddress(), "0A:1B:2C:3D:4E:5F");
}

TEST_F(QKCoreCommonFunctionTest, WifiMacAddressFailuresPrintWhy)
{
    struct Case {
        std::string interface;
        std::optional<std::string> address;
        std::string printed;
    };
    const std::vector<Case> cases = {
        {"en1", "02:00:00:00:00:00", "Error: if_nametoindex error\n"},
        {"en0", std::nullopt, "Error: sysctl, take 1\n"},
        {"en0", "02:00:00:00:00", "Error: sysctl, take 2\n"},
        {"en0", "zz:00:00:00:00:00", "Error: sysctl, take 2\n"},
        {"en0", "02:00:00:00:00:00:11", "Error: sysctl, take 2\n"},
    };
    for (const auto& c : cases) {
        platform::device().wifiInterface = c.interface;
        platform::device().macAddress = c.address;
        testing::internal::CaptureStdout();
        const auto address = GetWifiMacAddressWithSeparator(":");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
        EXPECT_EQ(address, std::nullopt);
    }
}

TEST_F(QKCoreCommonFunctionTest, VersionsCompareNumerically)
{
    struct Case {
        std::string left, right;
        int order;
    };
    const std::vector<Case> cases = {
        {"7.1", "7", 1},
        {"7", "7", 0},
        {"7.0", "7", 1},
        {"6.1.3", "7", -1},
        {"10.0", "9.3", 1},
        {"8.1", "8.10", -1},
        {"08.1", "8.1", 0},
        {"8.1", "8.1.0", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QKCompareVersions(c.left, c.right), c.order) << c.left << " vs " << c.right;
        EXPECT_EQ(QKCompareVersions(c.right, c.left), -c.order) << c.right << " vs " << c.left;
    }
}

TEST_F(QKCoreCommonFunctionTest, SystemVersionChecks)
{
    struct Case {
        std::string system, required;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"7.1", "7", true},
        {"6.1", "7", false},
        {"8.1", "8.1", true},
        {"8.1", "8.1.1", false},
        {"10.0", "9", true},
    };
    for (const auto& c : cases) {
        platform::device().systemVersion = c.system;
        EXPECT_EQ(RequireSysVerGreaterOrEqual(c.required), c.expected) << c.system << " >= " << c.required;
    }
    platform::device().systemVersion = "6.1.3";
    EXPECT_FALSE(NeedResetUIStyleLikeIOS7());
    platform::device().systemVersion = "7.0";
    EXPECT_TRUE(NeedResetUIStyleLikeIOS7());
}

TEST_F(QKCoreCommonFunctionTest, FoundationVersionNumberFollowsTheSystemVersion)
{
    const std::vector<std::pair<std::string, double>> cases = {
        {"8.1", 1141.1},
        {"8.1.2", 1141.1},
        {"7.0", 1047.20},
        {"7.1.2", 1047.25},
        {"5.1.1", 890.10},
        {"6.0", 992.00},
        {"9.3", 1242.12},
        {"3.2", 0},
    };
    for (const auto& [system, number] : cases) {
        platform::device().systemVersion = system;
        EXPECT_DOUBLE_EQ(QKFoundationVersionNumber(), number) << system;
    }

    platform::device().systemVersion = "8.1";
    EXPECT_TRUE(QKSystemVersionGreaterThanOrEqualTo(1141.1));
    EXPECT_TRUE(QKSystemVersionGreaterThanOrEqualTo(1047.20));
    EXPECT_FALSE(QKSystemVersionGreaterThanOrEqualTo(1142.14));
    platform::device().systemVersion = "7.1";
    EXPECT_TRUE(QKSystemVersionGreaterThanOrEqualTo(1047.25));
    EXPECT_FALSE(QKSystemVersionGreaterThanOrEqualTo(1140.11));
}

TEST_F(QKCoreCommonFunctionTest, IdiomTellsAPhone)
{
    EXPECT_TRUE(QKIsIPhone());
    platform::device().userInterfaceIdiom = 1;
    EXPECT_FALSE(QKIsIPhone());
    platform::device().answersIdiomQuery = false;
    EXPECT_TRUE(QKIsIPhone());
}

TEST_F(QKCoreCommonFunctionTest, ScreenSizeClassesInEveryOrientation)
{
    struct Case {
        double width, height;
        bool fourOrLess, five, six, sixPlus;
    };
    const std::vector<Case> cases = {
        {320, 480, true, false, false, false},
        {320, 568, false, true, false, false},
        {375, 667, false, false, true, false},
        {414, 736, false, false, false, true},
    };
    for (const auto& c : cases) {
        platform::screen().width = c.width;
        platform::screen().height = c.height;
        platform::screen().statusBarOrientation = platform::InterfaceOrientationPortrait;
        SCOPED_TRACE(c.height);
        EXPECT_EQ(QKIsIphone4OrLess(), c.fourOrLess);
        EXPECT_EQ(QKIsIPhone5(), c.five);
        EXPECT_EQ(QKIsIPhone6(), c.six);
        EXPECT_EQ(QKIsIPhone6Plus(), c.sixPlus);
        platform::screen().statusBarOrientation = platform::InterfaceOrientationLandscapeLeft;
        EXPECT_EQ(QKIsIPhone5(), c.five);
        EXPECT_EQ(QKIsIPhone6(), c.six);
        EXPECT_EQ(QKIsIPhone6Plus(), c.sixPlus);
    }
    platform::screen().statusBarOrientation = platform::InterfaceOrientationPortrait;
    platform::screen().width = 320;
    platform::screen().height = 480;
    platform::device().userInterfaceIdiom = 1;
    EXPECT_FALSE(QKIsIphone4OrLess()); // not a phone
}

TEST_F(QKCoreCommonFunctionTest, MinimumLineHeightFollowsTheScale)
{
    for (auto [scale, height] : std::vector<std::pair<double, float>> {{1, 1.0f}, {2, 0.5f}, {3, 0.5f}}) {
        platform::screen().scale = scale;
        EXPECT_EQ(MinimumLineHeight(), height) << scale;
    }
}

TEST_F(QKCoreCommonFunctionTest, LayoutScalingInSinglePrecision)
{
    EXPECT_EQ(QKGetIphone6HeightByScaleWidth320Height(320), 375.0f);
    EXPECT_EQ(QKGetIphone6PlusHeightByScaleWidth320Height(320), 414.0f);
    EXPECT_FLOAT_EQ(QKGetIphone6PlusHeightByScaleWidth375Height(375), 414.0f);
    EXPECT_FLOAT_EQ(QKGetScale320HeightByIphone6Height(375), 320.0f);
    EXPECT_EQ(QKGetIphone6HeightByScaleWidth320Height(44), 44 * 1.171875f);
    EXPECT_EQ(QKGetIphone6PlusHeightByScaleWidth375Height(50), 50 * 1.104f);
    EXPECT_EQ(QKGetScale320HeightByIphone6Height(100), 100 * 0.85333335f);
    EXPECT_EQ(QKGetIphone6PlusHeightByScaleWidth320Height(7), 7 * 1.29375f);
}

TEST_F(QKCoreCommonFunctionTest, DPrintAnswersItsArgument)
{
    EXPECT_EQ(QKDPrint(5), 5);
    EXPECT_EQ(QKDPrint(std::string("x")), "x");
    EXPECT_EQ(QKDPrint(Value::array({1})), Value::array({1}));
}

class Sender : public platform::Object { };

TEST_F(QKCoreCommonFunctionTest, NotificationShortcuts)
{
    auto observer = std::make_shared<int>(0);
    auto sender = std::make_shared<Sender>();
    auto other = std::make_shared<Sender>();
    std::vector<std::string> received;
    QKAddObserver("QKTestDidChangeNotification", observer,
        [&](const platform::Notification& n) { received.push_back(n.userInfo["what"].stringValue()); });
    QKAddObserver(
        "QKTestFromSenderNotification", observer,
        [&](const platform::Notification& n) {
            received.push_back("sender:" + n.userInfo["what"].stringValue());
        },
        sender);

    QKNotify("QKTestDidChangeNotification", nullptr, Value::dictionary({{"what", "a"}}));
    QKNotify("QKTestFromSenderNotification", other, Value::dictionary({{"what", "other"}}));
    QKNotify("QKTestFromSenderNotification", sender, Value::dictionary({{"what", "mine"}}));
    QKNotify("QKTestUnrelatedNotification");
    EXPECT_EQ(received, (std::vector<std::string> {"a", "sender:mine"}));

    QKRemoveObserver(observer);
    QKNotify("QKTestDidChangeNotification", nullptr, Value::dictionary({{"what", "b"}}));
    QKNotify("QKTestFromSenderNotification", sender, Value::dictionary({{"what", "again"}}));
    EXPECT_EQ(received.size(), 2u);
}

} // namespace
