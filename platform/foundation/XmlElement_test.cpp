/*
 * Checks rendering, parsing and copying of element trees, and the push parser on a stream cut into
 * pieces, restarted or refused. The push parser tests gather what the handlers receive in a
 * Collected and compare it after feeding.
 */
#include "platform/foundation/XmlElement.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(XmlElement, BuildsAndRendersWithEscaping)
{
    XmlElement message("message");
    message.setAttribute("type", "chat").setAttribute("to", "a&b@localhost/\"x'");
    message.addChild(XmlElement("request", "urn:xmpp:receipts"));
    // The quotes stay as they are in text, unlike those in the attribute above, and the control
    // character at the end is dropped.
    message.addChild(XmlElement("body")).addText("1 < 2 & 3 > 2 \"ok\"\x01");
    message.setAttribute("type", "normal"); // replaces, keeps its place
    EXPECT_EQ(message.toString(),
        "<message type=\"normal\" to=\"a&amp;b@localhost/&quot;x&apos;\">"
        "<request xmlns=\"urn:xmpp:receipts\"/><body>1 &lt; 2 &amp; 3 &gt; 2 \"ok\"</body></message>");
    // rfind from position 0 can match only at the start. The element has no namespace of its own,
    // so none is declared, whatever the parent's is.
    EXPECT_EQ(message.toString("jabber:client").rfind("<message type", 0), 0u); // inherits the stream's
}

TEST(XmlElement, ParsesNamesNamespacesAttributesAndText)
{
    const auto e = XmlElement::parse("<message xmlns='jabber:client' from='x@y/z' xml:lang='zh'>"
                                     "<body>优惠&amp;券</body><x:delay xmlns:x='urn:xmpp:delay' stamp='s'/>"
                                     "<body>two</body>tail<![CDATA[<c>]]></message>");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->name(), "message");
    EXPECT_EQ(e->xmlns(), "jabber:client");
    EXPECT_EQ(e->attribute("from"), "x@y/z");
    EXPECT_EQ(e->attribute("xml:lang"), "zh");
    EXPECT_EQ(e->attribute("to"), std::nullopt);
    ASSERT_TRUE(e->firstChild("body"));
    EXPECT_EQ(e->firstChild("body")->text(), "优惠&券");
    EXPECT_EQ(e->elements("body").size(), 2u);
    EXPECT_EQ(e->firstChild("delay", "urn:xmpp:delay")->attribute("stamp"), "s");
    EXPECT_EQ(e->firstChild("delay", "jabber:x:delay"), nullptr);
    // The element's own text, with the children between left out; the CDATA section joins the
    // plain text before it.
    EXPECT_EQ(e->text(), "tail<c>");
    // Rendering and parsing again gives the same tree.
    EXPECT_EQ(XmlElement::parse(e->toString()), e);
}

// Covers both kinds of DTD, an unknown entity, a comment, an instruction, an unclosed element, a
// second root, and input without an element.
TEST(XmlElement, RefusesWhatRestrictedXmlLeavesOut)
{
    const std::vector<std::string> refused = {
        "<!DOCTYPE x [<!ENTITY e 'inner'>]><x>&e;</x>",
        "<!DOCTYPE x SYSTEM 'file:///etc/passwd'><x/>",
        "<x>&unknown;</x>",
        "<x><!-- c --></x>",
        "<x><?pi data?></x>",
        "<x><y></x>",
        "<x/><y/>",
        "",
        "text",
    };
    for (const auto& text : refused)
        EXPECT_FALSE(XmlElement::parse(text)) << text;
    EXPECT_EQ(
        XmlElement::parse("<?xml version='1.0'?><x>&lt;&gt;&quot;&apos;&#x4E2D;</x>")->text(), "<>\"'中");
}

TEST(XmlElement, CopiesAreDeep)
{
    XmlElement a("a");
    a.addChild(XmlElement("b")).addText("1");
    XmlElement b = a;
    // The added text joins the copied one, giving "12" in the copy; a shared child would show it
    // in the original too.
    b.firstChild("b")->addText("2");
    EXPECT_EQ(a.firstChild("b")->text(), "1");
    EXPECT_EQ(b.firstChild("b")->text(), "12");
}

// The handlers capture this object's address, so it must stay in place and outlive the parser. The
// tests declare it first, which destroys it last.
struct Collected {
    std::vector<XmlElement> opened, stanzas;
    std::vector<std::string> errors;
    int closed = 0;
    XmlPushParser::Handlers handlers()
    {
        return {[this](const XmlElement& e) { opened.push_back(e); },
            [this](XmlElement e) { stanzas.push_back(std::move(e)); }, [this] { ++closed; },
            [this](const std::string& m) { errors.push_back(m); }};
    }
};

TEST(XmlPushParser, HandsOverEachStanzaOfAStreamFedInPieces)
{
    Collected c;
    XmlPushParser parser(c.handlers());
    const std::string stream
        = "<?xml version='1.0'?><stream:stream xmlns='jabber:client' "
          "xmlns:stream='http://etherx.jabber.org/streams' id='s1' version='1.0'>"
          "<stream:features><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'/></stream:features>"
          "\n<message to='a@b'><body>你好</body></message></stream:stream>";
    // Steps of seven bytes cut through tags, names and possibly multi-byte characters, so the
    // parser has to carry its state from call to call.
    for (std::size_t i = 0; i < stream.size(); i += 7)
        ASSERT_TRUE(parser.feed(std::string_view(stream).substr(i, 7)));
    ASSERT_EQ(c.opened.size(), 1u);
    EXPECT_EQ(c.opened[0].name(), "stream");
    EXPECT_EQ(c.opened[0].attribute("id"), "s1");
    // The line break between the two stanzas yields nothing.
    ASSERT_EQ(c.stanzas.size(), 2u);
    EXPECT_EQ(c.stanzas[0].name(), "features");
    EXPECT_EQ(c.stanzas[0].xmlns(), "http://etherx.jabber.org/streams");
    EXPECT_TRUE(c.stanzas[0].firstChild("bind", "urn:ietf:params:xml:ns:xmpp-bind"));
    EXPECT_EQ(c.stanzas[1].firstChild("body")->text(), "你好");
    EXPECT_EQ(c.closed, 1);
    EXPECT_TRUE(c.errors.empty());

    // The first root has closed, so a second one is accepted only after a reset.
    parser.reset(); // a restarted stream
    ASSERT_TRUE(
        parser.feed("<stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams'>"));
    EXPECT_EQ(c.opened.size(), 2u);
}

// Each input fails before a stanza is complete, so no tree may arrive. The last two exceed the
// limit of 1000 once by text and once by an attribute value.
TEST(XmlPushParser, EndsOnRestrictedXmlAndOversizedStanzas)
{
    const std::string head
        = "<stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams'>";
    const std::vector<std::string> bad = {
        "<!DOCTYPE s [<!ENTITY a 'aaaaaaaaaa'><!ENTITY b '&a;&a;&a;&a;&a;&a;'>]>" + head + "<m>&b;</m>",
        head + "<m><!-- hidden --></m>",
        head + "<?pi x?>",
        head + "<m>&bomb;</m>",
        head + "<m><b></m>",
        head + "<m>" + std::string(2000, 'x') + "</m>",
        head + "<m a='" + std::string(2000, 'x') + "'/>",
    };
    for (const auto& text : bad) {
        Collected c;
        XmlPushParser parser(c.handlers(), 1000);
        EXPECT_FALSE(parser.feed(text)) << text.substr(0, 80);
        EXPECT_EQ(c.errors.size(), 1u);
        EXPECT_TRUE(c.stanzas.empty());
        // Even well-formed input is refused after a failure, and without a second report.
        EXPECT_FALSE(parser.feed("<m/>")); // stays failed
        EXPECT_EQ(c.errors.size(), 1u);
    }
    Collected c;
    XmlPushParser parser(c.handlers(), 1000);
    // Each stanza counts 901 bytes, one for its name and 900 of text. Together they would exceed
    // 1000, so this passes only if the count restarts.
    EXPECT_TRUE(
        parser.feed(head + "<m>" + std::string(900, 'x') + "</m><m>" + std::string(900, 'y') + "</m>"));
    EXPECT_EQ(c.stanzas.size(), 2u); // the limit is per stanza
}

} // namespace
} // namespace platform
