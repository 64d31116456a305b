/*
 * Checks prefix matching on folded text through a table of cases, then the folded form itself.
 */
#include "platform/foundation/TextFolding.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(TextFolding, PrefixesIgnoreCaseAndDiacriticsOnBothSides)
{
    struct Case {
        const char* text;
        const char* prefix;
        bool begins;
    };
    // Accents and case differ on either side in turn; "ß" must match "SS", and "xkefu01" shows
    // that a match further in does not count.
    const Case cases[] = {
        {"Kefu01@LocalHost/desk", "kefu01@localhost", true},
        {"Émile@host", "emi", true},
        {"emile@host", "ÉMI", true},
        {"Straße", "STRASS", true},
        {"客服@host", "客服", true},
        {"abc", "", true},
        {"kefu01@localhost", "kefu012", false},
        {"xkefu01", "kefu01", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hasPrefixIgnoringCaseAndDiacritics(c.text, c.prefix), c.begins) << c.text << " / " << c.prefix;
    EXPECT_EQ(foldedForMatching("ÀÉÎ"), "aei");
}

} // namespace
} // namespace platform
