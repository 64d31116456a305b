/*
 * Plays two sounds that are found and two that are refused, then checks the record and clears it.
 * The list is process-wide, so the count of two holds only if it is empty at the start.
 */
#include "platform/device/SystemSound.h"

#include <gtest/gtest.h>

#include "tests/support/KestoTest.h"

namespace platform {
namespace {

class SystemSoundTest : public KestoTest { };

TEST_F(SystemSoundTest, PlaysOfBundleSoundsAreRecordedInOrderAndUnknownOnesRefused)
{
    EXPECT_TRUE(SystemSound::play("smashEgg_smash", "mp3"));
    EXPECT_TRUE(SystemSound::play("smashEgg_reward", "aac"));
    EXPECT_FALSE(SystemSound::play("smashEgg_smash", "wav"));
    EXPECT_FALSE(SystemSound::play("../Info", "plist"));
    const auto plays = SystemSound::plays();
    // An ASSERT, as the lines below index the list and must not run on a shorter one.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].name, "smashEgg_smash");
    EXPECT_EQ(plays[1].type, "aac");
    EXPECT_TRUE(plays[1].path.ends_with("smashEgg_reward.aac"));
    SystemSound::clearPlays();
    EXPECT_TRUE(SystemSound::plays().empty());
}

} // namespace
} // namespace platform
