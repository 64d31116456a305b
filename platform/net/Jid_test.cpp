#include "platform/net/Jid.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Jid, PartsArePreparedByTheirProfiles)
{
    struct Case {
        std::string text, node, domain, resource, full;
    };
    const std::vector<Case> cases = {
        {"Shopper@LocalHost/Token_iphone", "shopper", "localhost", "Token_iphone",
            "shopper@localhost/Token_iphone"},
        {"agent@im.example.", "agent", "im.example", "", "agent@im.example"},
        {"localhost", "", "localhost", "", "localhost"},
        {"ÄGENT@Ünicode.example/Ä r", "ägent", "ünicode.example", "Ä r", "ägent@ünicode.example/Ä r"},
        {"a@b/c/d@e", "a", "b", "c/d@e", "a@b/c/d@e"}, // the resource takes everything after the first "/"
        {"x@[::1]/r", "x", "[::1]", "r", "x@[::1]/r"},
        {"客服@localhost/手机", "客服", "localhost", "手机", "客服@localhost/手机"},
        {"agent@im.example\xEF\xBC\x8E", "agent", "im.example", "", "agent@im.example"}, // a full-width stop
    };
    for (const auto& c : cases) {
        const auto jid = Jid::parse(c.text);
        ASSERT_TRUE(jid) << c.text;
        EXPECT_EQ(jid->node(), c.node) << c.text;
        EXPECT_EQ(jid->domain(), c.domain) << c.text;
        EXPECT_EQ(jid->resource(), c.resource) << c.text;
        EXPECT_EQ(jid->full(), c.full) << c.text;
        EXPECT_EQ(Jid::parse(jid->full()), jid) << c.text; // the prepared text prepares to itself
    }
    EXPECT_EQ(Jid::parse("A@B/R"), Jid::parse("a@b/R"));
    EXPECT_NE(Jid::parse("a@b/R"), Jid::parse("a@b/r")); // a resource keeps its case
    EXPECT_EQ(Jid::parse("A@B/R")->bareJid(), *Jid::parse("a@b"));
    EXPECT_EQ(Jid::parse("a@b")->withResource("XMPPIOS")->full(), "a@b/XMPPIOS");
}

TEST(Jid, TextsThatFailPreparationAreNoJid)
{
    const std::vector<std::string> refused = {
        "", "@localhost", "user@", "user@localhost/",
        "a\"b@localhost", // nodeprep prohibits " & ' / : < > @
        "a:b@localhost", "a<b@localhost", "user@local host", std::string("user@local\x01host"),
        "user@localhost/\xE2\x80\x8E", // a bidirectional mark alone
        "\xF3\xA0\x80\x81@localhost", // a tag character
        std::string(1024, 'n') + "@localhost", "user@" + std::string(1024, 'd'),
        "user@localhost/" + std::string(1024, 'r'), std::string("a\0b@localhost", 13),
        "\xFF\xFE@localhost", // not UTF-8
        "user@im..example", "user@.example", "user@example..", "user@.", // an empty label
        "user@example.\xEF\xBC\x8E", "user@" + std::string(1024, 'd') + ".",
    };
    for (const auto& text : refused)
        EXPECT_FALSE(Jid::parse(text)) << text.substr(0, 40);
    EXPECT_TRUE(Jid::parse(std::string(1023, 'n') + "@localhost"));
    EXPECT_EQ(Jid::bareOf("Agent@LOCALHOST/x"), "agent@localhost");
    EXPECT_EQ(Jid::bareOf("not a jid"), "not a jid");
}

// Texts come again and again in a chat, and more of them than are kept prepared: each
// prepares as it did the first time, refused ones stay refused.
TEST(Jid, TextsSeenAgainPrepareAsTheFirstTime)
{
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 700; ++i) {
            const std::string n = std::to_string(i);
            const auto jid = Jid::parse("Shopper" + n + "@IM.Example/Res" + n);
            ASSERT_TRUE(jid) << n;
            EXPECT_EQ(jid->full(), "shopper" + n + "@im.example/Res" + n);
            EXPECT_EQ(Jid::bareOf("SHOPPER" + n + "@im.example"), "shopper" + n + "@im.example");
            EXPECT_FALSE(Jid::parse("a:" + n + "@localhost")) << n;
        }
    }
}

} // namespace
} // namespace platform
