#include "framework/QKUI/Common/QKUIFunctions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/device/Device.h"
#include "platform/device/Screen.h"

namespace {

class QKUIFunctionsTest : public ::testing::Test {
protected:
    void SetUp() override { platform::resetDeviceSettings(); }
    void TearDown() override { platform::resetDeviceSettings(); }

    static void usePad(int orientation)
    {
        platform::device().userInterfaceIdiom = 1;
        platform::screen().width = 768;
        platform::screen().height = 1024;
        platform::screen().statusBarOrientation = orientation;
    }
};

TEST_F(QKUIFunctionsTest, IdiomQuestions)
{
    EXPECT_FALSE(QKIsPad());
    EXPECT_EQ(QKGroupedTableCellInset(), 9.0);
    platform::device().userInterfaceIdiom = 1;
    EXPECT_TRUE(QKIsPad());
    EXPECT_EQ(QKGroupedTableCellInset(), 42.0);
    platform::device().answersIdiomQuery = false;
    EXPECT_FALSE(QKIsPad());
}

TEST_F(QKUIFunctionsTest, InterfaceOrientationReportsUnknownAsUpsideDown)
{
    const struct {
        int reported, answer;
    } cases[] = {{0, 2}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
    for (const auto& c : cases) {
        platform::screen().statusBarOrientation = c.reported;
        EXPECT_EQ(QKInterfaceOrientation(), c.answer) << c.reported;
    }
}

TEST_F(QKUIFunctionsTest, ToolbarHeight)
{
    const struct {
        bool pad;
        int orientation;
        double height;
    } cases[] = {{false, 1, 44}, {false, 2, 44}, {false, 0, 44}, {false, 3, 33}, {false, 4, 33},
        {true, 3, 44}, {true, 4, 44}, {true, 1, 44}};
    for (const auto& c : cases) {
        platform::device().userInterfaceIdiom = c.pad ? 1 : 0;
        platform::screen().statusBarOrientation = c.orientation;
        EXPECT_EQ(QKToolbarHeight(), c.height) << c.pad << " " << c.orientation;
    }
}

TEST_F(QKUIFunctionsTest, SupportedOrientations)
{
    const bool phone[] = {false, true, false, true, true, false};
    for (int orientation = 0; orientation <= 5; ++orientation)
        EXPECT_EQ(QKIsSupportedOrientation(orientation), phone[orientation]) << orientation;
    platform::device().userInterfaceIdiom = 1;
    for (int orientation = 0; orientation <= 5; ++orientation)
        EXPECT_TRUE(QKIsSupportedOrientation(orientation));
}

TEST_F(QKUIFunctionsTest, FetchFunctionsSwapOnlyForAPadInLandscapeWithPortraitSize)
{
    EXPECT_EQ(fetchRealWidthWithParameters(768, 1024), 768);
    EXPECT_EQ(fetchRealHeightWithParameters(768, 1024), 1024);
    usePad(3);
    EXPECT_EQ(fetchRealWidthWithParameters(768, 1024), 1024);
    EXPECT_EQ(fetchRealHeightWithParameters(768, 1024), 768);
    EXPECT_EQ(fetchRealWidthWithParameters(1024, 768), 1024);
    usePad(1);
    EXPECT_EQ(fetchRealWidthWithParameters(768, 1024), 768);
}

TEST_F(QKUIFunctionsTest, RealRectIsZeroUnlessPadInLandscape)
{
    const auto rect = platform::Rect::make(5, 6, 100, 200);
    EXPECT_EQ(fetRealRectWithParameters(rect), platform::Rect::zero());
    platform::screen().statusBarOrientation = 3;
    EXPECT_EQ(fetRealRectWithParameters(rect), platform::Rect::zero());
    usePad(4);
    EXPECT_EQ(fetRealRectWithParameters(rect), platform::Rect::make(5, 6, 200, 100));
    usePad(2);
    EXPECT_EQ(fetRealRectWithParameters(rect), platform::Rect::zero());
}

TEST_F(QKUIFunctionsTest, ScreenAndNavigationFrames)
{
    EXPECT_EQ(QKScreenBounds(), platform::Rect::make(0, 0, 375, 667));
    EXPECT_EQ(QKNavigationFrame(), platform::Rect::make(0, 0, 375, 667 - 20 - 44));
    platform::screen().statusBarOrientation = 4;
    EXPECT_EQ(QKScreenBounds(), platform::Rect::make(0, 0, 667, 375));
    EXPECT_EQ(QKNavigationFrame(), platform::Rect::make(0, 0, 667, 375 - 20 - 33));
    usePad(3);
    EXPECT_EQ(QKScreenBounds(), platform::Rect::make(0, 0, 1024, 768));
}

TEST_F(QKUIFunctionsTest, AfterIphone4)
{
    EXPECT_TRUE(QKIsAfterIphone4());
    platform::screen().width = 320;
    platform::screen().height = 480;
    EXPECT_FALSE(QKIsAfterIphone4());
    platform::screen().height = 568;
    EXPECT_TRUE(QKIsAfterIphone4());
    usePad(1);
    EXPECT_FALSE(QKIsAfterIphone4());
}

TEST_F(QKUIFunctionsTest, MachineIsTheHardwareModel)
{
    EXPECT_EQ(QKMachine(), "iPhone7,2");
    platform::device().machine = "iPad4,1";
    EXPECT_EQ(QKMachine(), "iPad4,1");
}

TEST_F(QKUIFunctionsTest, FreeImageDataReleasesTheBuffer)
{
    void* buffer = std::malloc(16);
    std::memset(buffer, 0, 16);
    free_image_data(nullptr, buffer, 16); // the leak checker of sanitised builds notices a miss
    free_image_data(nullptr, nullptr, 0);
}

} // namespace
