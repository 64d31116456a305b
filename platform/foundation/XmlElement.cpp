/*
 * Keeps an XML tree as a value, renders it as text and builds it from text through libxml2's push
 * parser. TreeBuilder does the parsing for both XmlElement::parse, which wants one whole root, and
 * XmlPushParser, which hands over the root's children one by one. Bytes go in through feed(),
 * libxml2 calls the static callbacks, and these grow a stack of open elements until the outermost
 * is complete and goes to a handler. The first failure stops the parse for good until reset()
 * makes a new libxml2 context.
 */
#include "platform/foundation/XmlElement.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <cstring>

namespace platform {

XmlElement::Child::Child() = default;
// A text child has a null element, and the copy keeps it null. Otherwise XmlElement's copy
// constructor runs, which copies its own children this way again, down the whole subtree.
XmlElement::Child::Child(const Child& other)
    : element(other.element ? std::make_unique<XmlElement>(*other.element) : nullptr)
    , text(other.text)
{
}
XmlElement::Child::Child(Child&&) noexcept = default;
XmlElement::Child& XmlElement::Child::operator=(Child&&) noexcept = default;
XmlElement::Child& XmlElement::Child::operator=(const Child& other)
{
    // The copy is complete before the old content is released, so a copy that throws leaves this
    // child as it was, and other may lie inside the subtree being replaced.
    if (this != &other) *this = Child(other);
    return *this;
}
XmlElement::Child::~Child() = default;

XmlElement::XmlElement(std::string name, std::string xmlns)
    : name_(std::move(name))
    , xmlns_(std::move(xmlns))
{
}

XmlElement::XmlElement(const XmlElement& other) = default;
XmlElement& XmlElement::operator=(const XmlElement& other) = default;
// Being noexcept lets a growing vector of elements, such as TreeBuilder's stack_, move its trees
// instead of copying them deeply.
XmlElement::XmlElement(XmlElement&&) noexcept = default;
XmlElement& XmlElement::operator=(XmlElement&&) noexcept = default;
XmlElement::~XmlElement() = default;

// Compares the name as stored, prefix included: a parsed xml:lang is found as "xml:lang", not as
// "lang".
std::optional<std::string> XmlElement::attribute(std::string_view name) const
{
    for (const auto& [key, value] : attributes_)
        if (key == name) return value;
    return std::nullopt;
}

// A replaced value keeps its position, which matters because both rendering and operator== go by
// attribute order.
XmlElement& XmlElement::setAttribute(std::string_view name, std::string value)
{
    for (auto& [key, existing] : attributes_)
        if (key == name) {
            existing = std::move(value);
            return *this;
        }
    attributes_.emplace_back(std::string(name), std::move(value));
    return *this;
}

void XmlElement::removeAttribute(std::string_view name)
{
    std::erase_if(attributes_, [&](const Attribute& a) { return a.first == name; });
}

// The returned reference is to the heap object the child owns, so it stays valid when later
// children make the vector grow.
XmlElement& XmlElement::addChild(XmlElement child)
{
    Child c;
    c.element = std::make_unique<XmlElement>(std::move(child));
    children_.push_back(std::move(c));
    return *children_.back().element;
}

// Joins text to a preceding text child, so two texts never stand side by side. The parser may
// deliver one text in several calls, and the tree comes out the same however it was cut. Empty
// text adds no child, so the element still renders as an empty tag.
XmlElement& XmlElement::addText(std::string_view text)
{
    if (text.empty()) return *this;
    if (!children_.empty() && !children_.back().element)
        children_.back().text.append(text);
    else {
        Child c;
        c.text = std::string(text);
        children_.push_back(std::move(c));
    }
    return *this;
}

// The pointers lead into this tree and own nothing; they hold while the child elements they point
// to exist.
std::vector<const XmlElement*> XmlElement::elements() const
{
    std::vector<const XmlElement*> out;
    for (const auto& c : children_)
        if (c.element) out.push_back(c.element.get());
    return out;
}

std::vector<const XmlElement*> XmlElement::elements(
    std::string_view name, std::optional<std::string_view> xmlns) const
{
    std::vector<const XmlElement*> out;
    for (const auto& c : children_)
        if (c.element && c.element->name_ == name && (!xmlns || c.element->xmlns_ == *xmlns))
            out.push_back(c.element.get());
    return out;
}

const XmlElement* XmlElement::firstChild(std::string_view name, std::optional<std::string_view> xmlns) const
{
    for (const auto& c : children_)
        if (c.element && c.element->name_ == name && (!xmlns || c.element->xmlns_ == *xmlns))
            return c.element.get();
    return nullptr;
}

XmlElement* XmlElement::firstChild(std::string_view name, std::optional<std::string_view> xmlns)
{
    // The cast takes off only the const that as_const put on for the lookup.
    return const_cast<XmlElement*>(std::as_const(*this).firstChild(name, xmlns));
}

std::string XmlElement::text() const
{
    std::string out;
    for (const auto& c : children_)
        if (!c.element) out += c.text;
    return out;
}

// Strict about order and namespace: the same attributes in another order differ, and so does a
// child with an empty namespace from one that names the enclosing one. Such a child therefore
// comes back unequal after rendering and parsing, since the parser fills in the inherited
// namespace.
bool XmlElement::operator==(const XmlElement& other) const
{
    if (name_ != other.name_ || xmlns_ != other.xmlns_ || attributes_ != other.attributes_
        || children_.size() != other.children_.size())
        return false;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        const Child& a = children_[i];
        const Child& b = other.children_[i];
        // Both must be elements or both texts; the next line dereferences b.element on the
        // strength of a.element alone.
        if (bool(a.element) != bool(b.element)) return false;
        if (a.element ? !(*a.element == *b.element) : a.text != b.text) return false;
    }
    return true;
}

std::string xmlEscape(std::string_view text, XmlEscaping mode)
{
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and would
        // pass for control characters below; as unsigned they are 0x80 and up and are copied as
        // they are.
        const auto u = static_cast<unsigned char>(ch);
        switch (ch) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += mode == XmlEscaping::Attribute ? "&quot;" : "\"";
            break;
        case '\'':
            out += mode == XmlEscaping::Attribute ? "&apos;" : "'";
            break;
        default:
            if (u < 0x20 && ch != '\t' && ch != '\n' && ch != '\r') break; // no XML 1.0 character
            if (mode == XmlEscaping::Attribute && (ch == '\t' || ch == '\n' || ch == '\r')) {
                // kept through attribute-value normalisation
                out += "&#" + std::to_string(u) + ";";
                break;
            }
            out += ch;
        }
    }
    return out;
}

std::string XmlElement::toString(std::string_view parentXmlns) const
{
    std::string out;
    render(out, parentXmlns);
    return out;
}

// Names are written without a prefix, so a namespace is given as a default declaration, and just
// where it differs from the one in force.
void XmlElement::render(std::string& out, std::string_view parentXmlns) const
{
    out += '<';
    out += name_;
    if (!xmlns_.empty() && xmlns_ != parentXmlns) {
        out += " xmlns=\"";
        out += xmlEscape(xmlns_, XmlEscaping::Attribute);
        out += '"';
    }
    for (const auto& [key, value] : attributes_) {
        if (key == "xmlns") continue; // the namespace is the element's own field
        out += ' ';
        out += key;
        out += "=\"";
        out += xmlEscape(value, XmlEscaping::Attribute);
        out += '"';
    }
    if (children_.empty()) {
        out += "/>";
        return;
    }
    out += '>';
    for (const auto& c : children_) {
        // Hands down the namespace in force, not merely this element's own: under a parent in "n",
        // a child without a namespace passes "n" on, and a grandchild in "n" needs no declaration.
        if (c.element)
            c.element->render(out, xmlns_.empty() ? parentXmlns : std::string_view(xmlns_));
        else
            out += xmlEscape(c.text);
    }
    out += "</";
    out += name_;
    out += '>';
}

namespace {

std::string fromXml(const xmlChar* text)
{
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// Builds trees from libxml2's SAX2 events. Elements at stanzaDepth are handed over
// whole; shallower ones (the stream's root) only as opening tags.
class TreeBuilder {
public:
    // With stanzaDepth 0 the root itself is the tree handed over; with 1 its children are. libxml2
    // is given this object's address as user data, so the builder must not move while its context
    // lives.
    TreeBuilder(XmlPushParser::Handlers handlers, std::size_t maxStanzaBytes, int stanzaDepth)
        : handlers_(std::move(handlers))
        , maxStanzaBytes_(maxStanzaBytes)
        , stanzaDepth_(stanzaDepth)
    {
        start();
    }
    ~TreeBuilder() { stop(); }

    bool feed(std::string_view bytes, bool last)
    {
        if (failed_) return false;
        // libxml2 takes int lengths: hand big inputs over in pieces.
        constexpr std::size_t piece = 64 * 1024;
        // The body runs once even for empty input, so that the end of the document still reaches
        // libxml2 and an empty text is refused. With 150000 bytes the pieces are 65536, 65536 and
        // 18928, and the end flag goes with the third.
        do {
            const std::size_t n = std::min(piece, bytes.size());
            const bool end = last && n == bytes.size();
            const int rc = xmlParseChunk(context_, bytes.data(), static_cast<int>(n), end ? 1 : 0);
            // A callback has refused the input and already reported why, so libxml2's own result
            // is of no interest.
            if (failed_) return false;
            if (rc != 0) {
                const xmlError* error = xmlCtxtGetLastError(context_);
                std::string message = error && error->message ? error->message : "malformed XML";
                // libxml2 ends its messages with a newline.
                while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
                    message.pop_back();
                fail(message);
                return false;
            }
            bytes.remove_prefix(n);
        } while (!bytes.empty());
        return true;
    }

    bool failed() const { return failed_; }

    // Keeps the handlers and limits. Handlers run inside xmlParseChunk, so this must wait until
    // feed() has returned: it frees the context libxml2 is working with.
    void reset()
    {
        stop();
        stack_.clear();
        depth_ = 0;
        stanzaBytes_ = 0;
        failed_ = false;
        start();
    }

private:
    void start()
    {
        std::memset(&sax_, 0, sizeof sax_);
        // Without this mark libxml2 would not use the namespace-aware start and end callbacks.
        // Callbacks left null are events it skips.
        sax_.initialized = XML_SAX2_MAGIC;
        sax_.startElementNs = &TreeBuilder::onStart;
        sax_.endElementNs = &TreeBuilder::onEnd;
        sax_.characters = &TreeBuilder::onCharacters;
        // CDATA is taken as ordinary text, so the tree does not tell the two apart.
        sax_.cdataBlock = &TreeBuilder::onCharacters;
        sax_.internalSubset = &TreeBuilder::onSubset;
        sax_.externalSubset = &TreeBuilder::onSubset;
        sax_.entityDecl = &TreeBuilder::onEntityDecl;
        sax_.comment = &TreeBuilder::onComment;
        sax_.processingInstruction = &TreeBuilder::onInstruction;
        sax_.getEntity = &TreeBuilder::onGetEntity;
        sax_.serror = &TreeBuilder::onStructuredError;
        context_ = xmlCreatePushParserCtxt(&sax_, this, nullptr, 0, nullptr);
        xmlCtxtUseOptions(context_, XML_PARSE_NONET | XML_PARSE_NOCDATA);
    }

    void stop()
    {
        if (context_) {
            xmlFreeParserCtxt(context_);
            context_ = nullptr;
        }
    }

    void fail(const std::string& message)
    {
        if (failed_) return;
        // Set before the parser is stopped and the handler runs: callbacks that still arrive
        // return early, and a second failure is not reported.
        failed_ = true;
        if (context_) xmlStopParser(context_);
        if (handlers_.failed) handlers_.failed(message);
    }

    // Counts names, attribute values and text, not the markup around them: <m a='xx'>hi</m> comes
    // to 1 + 1 + 2 + 2 = 6. A stanza of exactly maxStanzaBytes_ passes. The caller goes on after a
    // failure unless it looks at failed_.
    void count(std::size_t bytes)
    {
        stanzaBytes_ += bytes;
        if (stanzaBytes_ > maxStanzaBytes_) fail("stanza too large");
    }

    static TreeBuilder& self(void* context)
    {
        // With a SAX handler and user data, libxml2 passes the user data.
        return *static_cast<TreeBuilder*>(context);
    }

    // The element's prefix is ignored, and namespace declarations come in an array of their own,
    // so they do not turn into attributes.
    static void onStart(void* context, const xmlChar* localname, const xmlChar*, const xmlChar* uri, int,
        const xmlChar**, int attributeCount, int, const xmlChar** attributes)
    {
        TreeBuilder& b = self(context);
        if (b.failed_) return;
        XmlElement element(fromXml(localname), fromXml(uri));
        std::size_t bytes = std::strlen(reinterpret_cast<const char*>(localname));
        for (int i = 0; i < attributeCount; ++i) {
            // Five pointers describe an attribute: local name, prefix, namespace, start of the
            // value and its end. The value is not null-terminated, so its length is the difference
            // of the last two.
            const xmlChar** a = attributes + 5 * i;
            std::string name = a[1] ? fromXml(a[1]) + ":" + fromXml(a[0]) : fromXml(a[0]);
            std::string value(reinterpret_cast<const char*>(a[3]), static_cast<std::size_t>(a[4] - a[3]));
            bytes += name.size() + value.size();
            element.setAttribute(name, std::move(value));
        }
        // Compares the depth before this element. With stanzaDepth_ 1 the root sees 0 < 1 and is
        // only announced, while its child sees 1 < 1 and starts a tree.
        if (b.depth_++ < b.stanzaDepth_) {
            if (b.handlers_.opened) b.handlers_.opened(element);
            return;
        }
        b.count(bytes);
        b.stack_.push_back(std::move(element));
    }

    static void onEnd(void* context, const xmlChar*, const xmlChar*, const xmlChar*)
    {
        TreeBuilder& b = self(context);
        if (b.failed_) return;
        // Lowered first, so that the end tag sees the same depth its start tag compared, and takes
        // the matching branch.
        --b.depth_;
        if (b.depth_ < b.stanzaDepth_) {
            if (b.handlers_.closed) b.handlers_.closed();
            return;
        }
        // A finished element moves into its parent, the next on the stack; with none left it was a
        // whole stanza.
        XmlElement done = std::move(b.stack_.back());
        b.stack_.pop_back();
        if (!b.stack_.empty()) {
            b.stack_.back().addChild(std::move(done));
            return;
        }
        // Each stanza has the full limit to itself.
        b.stanzaBytes_ = 0;
        if (b.handlers_.element) b.handlers_.element(std::move(done));
    }

    static void onCharacters(void* context, const xmlChar* chars, int length)
    {
        TreeBuilder& b = self(context);
        if (b.failed_ || b.stack_.empty()) return; // white space between stanzas
        b.count(static_cast<std::size_t>(length));
        if (b.failed_) return;
        b.stack_.back().addText(
            std::string_view(reinterpret_cast<const char*>(chars), static_cast<std::size_t>(length)));
    }

    // libxml2 calls this on reaching the DOCTYPE, before it reads declarations in it, so no entity
    // gets defined.
    static void onSubset(void* context, const xmlChar*, const xmlChar*, const xmlChar*)
    {
        self(context).fail("DTD not allowed");
    }
    static void onEntityDecl(void* context, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*)
    {
        self(context).fail("entity declaration not allowed");
    }
    static void onComment(void* context, const xmlChar*) { self(context).fail("comment not allowed"); }
    static void onInstruction(void* context, const xmlChar*, const xmlChar*)
    {
        self(context).fail("processing instruction not allowed");
    }
    // Serves named references such as &lt;. Numeric ones such as &#x4E2D; are resolved by libxml2
    // without asking here.
    static xmlEntityPtr onGetEntity(void* context, const xmlChar* name)
    {
        if (xmlEntityPtr predefined = xmlGetPredefinedEntity(name)) return predefined;
        self(context).fail("undefined entity");
        return nullptr;
    }
    // Left empty so that libxml2 does not print errors itself; feed() fetches the message.
    static void onStructuredError(void*, xmlErrorPtr) { } // reported through xmlParseChunk's result

    XmlPushParser::Handlers handlers_;
    std::size_t maxStanzaBytes_;
    int stanzaDepth_;
    xmlSAXHandler sax_ {};
    xmlParserCtxtPtr context_ = nullptr;
    // The open elements of the current stanza, innermost last; empty between stanzas.
    std::vector<XmlElement> stack_;
    // Open elements including those above stanzaDepth_, which are not on stack_.
    int depth_ = 0;
    std::size_t stanzaBytes_ = 0;
    bool failed_ = false;
};

} // namespace

std::optional<XmlElement> XmlElement::parse(std::string_view text)
{
    std::optional<XmlElement> out;
    bool bad = false;
    XmlPushParser::Handlers handlers;
    handlers.element = [&](XmlElement e) {
        // Two results must not pass for one, even though the later overwrites the earlier.
        if (out) bad = true; // a second root
        out = std::move(e);
    };
    handlers.failed = [&](const std::string&) { bad = true; };
    // In UTF-8 text, what is counted is never longer than its source, so this limit is not
    // reached.
    TreeBuilder builder(std::move(handlers), text.size() + 1, 0);
    if (!builder.feed(text, true) || bad) return std::nullopt;
    return out;
}

// Keeps libxml2's types out of the header. Depth 1 makes the root's children the stanzas.
struct XmlPushParser::Impl {
    TreeBuilder builder;
    Impl(Handlers handlers, std::size_t maxStanzaBytes)
        : builder(std::move(handlers), maxStanzaBytes, 1)
    {
    }
};

XmlPushParser::XmlPushParser(Handlers handlers, std::size_t maxStanzaBytes)
    : impl_(std::make_unique<Impl>(std::move(handlers), maxStanzaBytes))
{
}

XmlPushParser::~XmlPushParser() = default;

bool XmlPushParser::feed(std::string_view bytes)
{
    // More may follow, so input that stops in the middle of a tag is no error; the next call
    // carries on from there.
    return impl_->builder.feed(bytes, false);
}

bool XmlPushParser::hasFailed() const
{
    return impl_->builder.failed();
}

void XmlPushParser::reset()
{
    impl_->builder.reset();
}

} // namespace platform
