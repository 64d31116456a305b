// What each keyboard type lets through of typed text.
#include "platform/ui/Keyboard.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(KeyboardTypedText, ANumberPadTakesDigitsOnly)
{
    EXPECT_EQ(keyboardTypedText(KeyboardType::NumberPad, "138a 0-0"), "13800");
    EXPECT_EQ(keyboardTypedText(KeyboardType::NumberPad, "手机"), "");
    EXPECT_EQ(keyboardTypedText(KeyboardType::Default, "138a 0-0"), "138a 0-0");
    EXPECT_EQ(keyboardTypedText(KeyboardType::PhonePad, "+86"), "+86");
}
