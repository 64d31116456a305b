/*
 * Checks the device and screen settings through the functions that derive values from them, and
 * the IPv4 lookup against the real machine. The settings are shared by the whole process, so the
 * tests change them in place through device() and screen() and rely on the fixture to undo it. The
 * address test depends on the host's network and skips itself where there is nothing to look up.
 */
#include "platform/device/Device.h"
#include "platform/device/Screen.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace platform;

namespace {

// Resets on both sides of a test: before, so that it starts from the defaults whatever ran
// earlier, and after, so that its changes do not reach tests outside this fixture.
class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override { resetDeviceSettings(); }
    void TearDown() override { resetDeviceSettings(); }
};

} // namespace

TEST_F(DeviceTest, DefaultsAreAPhoneOnSystemEight)
{
    const DeviceSettings& d = device();
    EXPECT_EQ(d.userInterfaceIdiom, 0);
    EXPECT_TRUE(d.answersIdiomQuery);
    EXPECT_EQ(d.machine, "iPhone7,2");
    EXPECT_EQ(hardwareMachine(), "iPhone7,2");
    EXPECT_EQ(d.model, "iPhone");
    EXPECT_EQ(d.systemName, "iPhone OS");
    EXPECT_EQ(d.systemVersion, "8.1");
    EXPECT_EQ(d.identifierForVendor.size(), 36u);
    EXPECT_EQ(d.carrierName, std::optional<std::string>("中国移动"));
    EXPECT_EQ(subscriberCellularProvider(), (Carrier {"中国移动", "460", "00"}));
    EXPECT_EQ(d.macAddress, std::optional<std::string>("02:00:00:00:00:00"));
    EXPECT_EQ(d.wifiInterface, "en0");
    EXPECT_EQ(d.ipv4Address, std::nullopt);

    const ScreenSettings& s = screen();
    EXPECT_EQ(s.statusBarOrientation, InterfaceOrientationPortrait);
    // The mode is in pixels, the bounds in points: 375 x 667 at scale 2 gives 750 x 1334.
    EXPECT_EQ(currentModeSize(), (Size {750, 1334}));
    EXPECT_EQ(screenBounds(), Rect::make(0, 0, 375, 667));
    EXPECT_EQ(statusBarFrame(), Rect::make(0, 0, 375, 20));
    // The 20-point status bar is taken off the top: y starts at 20 and 667 - 20 leaves 647.
    EXPECT_EQ(applicationFrame(), Rect::make(0, 20, 375, 647));
}

TEST_F(DeviceTest, ResetRestoresEverySetting)
{
    device().machine = "iPad4,1";
    device().userInterfaceIdiom = 1;
    device().carrierName = std::nullopt;
    device().mobileNetworkCode = "01";
    // The country and network codes are still set here; the missing name alone makes the provider
    // nullopt.
    EXPECT_EQ(subscriberCellularProvider(), std::nullopt);
    device().ipv4Address = "192.168.1.7";
    screen().width = 320;
    screen().scale = 3;
    screen().statusBarOrientation = InterfaceOrientationLandscapeLeft;
    EXPECT_EQ(hardwareMachine(), "iPad4,1");

    resetDeviceSettings();
    EXPECT_EQ(hardwareMachine(), "iPhone7,2");
    EXPECT_EQ(device().userInterfaceIdiom, 0);
    EXPECT_EQ(device().carrierName, std::optional<std::string>("中国移动"));
    EXPECT_EQ(device().ipv4Address, std::nullopt);
    EXPECT_EQ(device().mobileNetworkCode, "00");
    EXPECT_EQ(screenBounds(), Rect::make(0, 0, 375, 667));
    EXPECT_EQ(screen().scale, 2);
}

TEST_F(DeviceTest, ScreenBoundsFollowTheOrientation)
{
    struct Case {
        int orientation;
        Rect bounds;
        Rect applicationFrame;
    };
    // In landscape the sides swap first and the bar then comes off the new height: 375 - 20 = 355.
    // An unknown orientation counts as portrait.
    const Case cases[] = {
        {InterfaceOrientationUnknown, Rect::make(0, 0, 375, 667), Rect::make(0, 20, 375, 647)},
        {InterfaceOrientationPortrait, Rect::make(0, 0, 375, 667), Rect::make(0, 20, 375, 647)},
        {InterfaceOrientationPortraitUpsideDown, Rect::make(0, 0, 375, 667), Rect::make(0, 20, 375, 647)},
        {InterfaceOrientationLandscapeRight, Rect::make(0, 0, 667, 375), Rect::make(0, 20, 667, 355)},
        {InterfaceOrientationLandscapeLeft, Rect::make(0, 0, 667, 375), Rect::make(0, 20, 667, 355)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        screen().statusBarOrientation = c.orientation;
        EXPECT_EQ(screenBounds(), c.bounds);
        EXPECT_EQ(applicationFrame(), c.applicationFrame);
        // The pixel size of the mode does not turn with the interface.
        EXPECT_EQ(currentModeSize(), (Size {750, 1334}));
    }
}

TEST_F(DeviceTest, ScreenSettingsChangeWhatIsReported)
{
    screen().width = 414;
    screen().height = 736;
    screen().scale = 3;
    // 414 x 3 = 1242 and 736 x 3 = 2208.
    EXPECT_EQ(currentModeSize(), (Size {1242, 2208}));
    screen().statusBarHidden = true;
    // With the bar hidden, the application frame takes the full bounds, with no 20-point offset.
    EXPECT_EQ(applicationFrame(), Rect::make(0, 0, 414, 736));
    EXPECT_EQ(statusBarFrame(), Rect::zero());
    screen().hasCurrentMode = false;
    EXPECT_EQ(currentModeSize(), Size::zero());
}

TEST_F(DeviceTest, TheFirstIPv4AddressIsAnAddressOfThisMachineOtherThanLoopback)
{
    const auto address = firstIPv4Address();
    if (!address) GTEST_SKIP() << "this machine has no IPv4 interface besides loopback";
    in_addr parsed {};
    ASSERT_EQ(inet_pton(AF_INET, address->c_str(), &parsed), 1) << *address;
    // The address is in network byte order; after ntohl the first octet is the top byte, and 127
    // there means loopback.
    EXPECT_NE(ntohl(parsed.s_addr) >> 24, 127u) << *address;
    // Only an address of one of the machine's own interfaces can be bound.
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(fd, 0);
    // The port stays zero, so the system picks a free one and a port already in use cannot fail
    // the bind.
    sockaddr_in local {};
    local.sin_family = AF_INET;
    local.sin_addr = parsed;
    EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local), 0) << *address;
    close(fd);
    // The settings keep their own value: only the process start fills it.
    EXPECT_EQ(device().ipv4Address, std::nullopt);
}
