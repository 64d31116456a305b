/*
 * Table-driven checks of markupCharacterData: joining text across elements, resolving entities,
 * and keeping what was read before an error. Separate tests go through the Latin-1 entities and
 * make sure that a document's own entity declarations bring nothing into the result.
 */
#include "platform/foundation/Markup.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Markup, CharacterDataIsJoined)
{
    struct Case {
        std::string xml, expected;
    };
    // Whitespace is kept as written: around <y/> the pieces " a\n " and " b " join to " a\n  b ".
    // Attribute values and comments add nothing, and inside CDATA &eacute; stays literal.
    const std::vector<Case> cases = {
        {"<x>a<b>b</b>&amp;c</x>", "ab&c"},
        {"<x>caf&eacute;</x>", "café"},
        {"<x>a<b</x>", "a"}, // malformed: the data read up to the error
        {"", ""},
        {"not markup", ""},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><r><p>优惠</p><p>券</p></r>", "优惠券"},
        {"<x>&lt;&gt;&quot;&apos;&#65;&#x4E2D;</x>", "<>\"'A中"},
        {"<x>&nbsp;&copy;&reg;&times;&divide;&szlig;&yuml;&Agrave;</x>", "\u00A0©®×÷ßÿÀ"},
        {"<x><![CDATA[<b>&eacute;</b>]]></x>", "<b>&eacute;</b>"},
        {"<x a=\"&eacute;\">t<!-- comment -->u</x>", "tu"},
        {"<x> a\n <y/> b </x>", " a\n  b "},
        {"<x>a&unknown;b</x>", "a"}, // an entity of no known set is an error
        {"<x>a</y>", "a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(markupCharacterData(c.xml), c.expected) << c.xml;
}

TEST(Markup, EveryLatin1EntityResolves)
{
    const std::string xml
        = "<x>&iexcl;&cent;&pound;&curren;&yen;&brvbar;&sect;&uml;&ordf;&laquo;&not;&shy;&macr;&deg;"
          "&plusmn;&sup2;&sup3;&acute;&micro;&para;&middot;&cedil;&sup1;&ordm;&raquo;&frac14;"
          "&frac12;&frac34;&iquest;&ETH;&THORN;&thorn;&eth;&Oslash;&oslash;&AElig;&aelig;</x>";
    // In the order of the entities above. The soft hyphen is written as an escape because it is
    // invisible.
    EXPECT_EQ(markupCharacterData(xml), "¡¢£¤¥¦§¨ª«¬\u00AD¯°±²³´µ¶·¸¹º»¼½¾¿ÐÞþðØøÆæ");
}

TEST(Markup, NothingIsLoadedFromOutside)
{
    const std::string xml = "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">"
                            "<!ENTITY i \"inner\">]><x>a&e;&i;b</x>";
    // Neither entity may expand: &e; points to a file, &i; is declared inline. What follows the
    // leading "a" is left open.
    const std::string text = markupCharacterData(xml);
    EXPECT_EQ(text.find("root"), std::string::npos);
    EXPECT_EQ(text.find("inner"), std::string::npos);
    EXPECT_EQ(text.rfind("a", 0), 0u);
}

} // namespace
} // namespace platform
