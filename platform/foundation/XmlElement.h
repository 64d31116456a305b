#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// An XML element: name, namespace, attributes in order, and children (elements and text)
// in order. A value: copies are deep.
class XmlElement {
public:
    using Attribute = std::pair<std::string, std::string>;

    XmlElement() = default;
    explicit XmlElement(std::string name, std::string xmlns = {});
    XmlElement(const XmlElement& other);
    XmlElement& operator=(const XmlElement& other);
    XmlElement(XmlElement&&) noexcept;
    XmlElement& operator=(XmlElement&&) noexcept;
    ~XmlElement();

    // The local name (a prefix of the source is dropped; its namespace is kept).
    const std::string& name() const { return name_; }
    // The element's namespace; empty when it has none (or inherits it on rendering).
    const std::string& xmlns() const { return xmlns_; }
    void setXmlns(std::string xmlns) { xmlns_ = std::move(xmlns); }

    const std::vector<Attribute>& attributes() const { return attributes_; }
    std::optional<std::string> attribute(std::string_view name) const;
    // Replaces the value of an attribute of that name, else appends it.
    XmlElement& setAttribute(std::string_view name, std::string value);
    void removeAttribute(std::string_view name);

    // Appends a child and returns it, for building in place.
    XmlElement& addChild(XmlElement child);
    XmlElement& addText(std::string_view text);

    std::size_t childCount() const { return children_.size(); }
    // The child elements, with their texts left out.
    std::vector<const XmlElement*> elements() const;
    // Child elements of that name; with xmlns, of that namespace too.
    std::vector<const XmlElement*> elements(
        std::string_view name, std::optional<std::string_view> xmlns = {}) const;
    const XmlElement* firstChild(std::string_view name, std::optional<std::string_view> xmlns = {}) const;
    XmlElement* firstChild(std::string_view name, std::optional<std::string_view> xmlns = {});

    // The element's own text children joined (not its descendants').
    std::string text() const;

    // The element as XML text. A namespace is declared where it differs from the
    // enclosing one (parentXmlns for the element itself); an element without one takes
    // the enclosing one. Characters XML cannot carry
    // (control characters other than tab and line breaks) are left out.
    std::string toString(std::string_view parentXmlns = {}) const;

    // One element parsed from a whole text. No DTD, no entity beyond the five
    // predefined ones, no comment or processing instruction, nothing loaded: nullopt
    // for those and for malformed text.
    static std::optional<XmlElement> parse(std::string_view text);

    bool operator==(const XmlElement& other) const;

private:
    struct Child {
        std::unique_ptr<XmlElement> element; // null for a text
        std::string text;
        Child();
        Child(const Child& other);
        Child(Child&&) noexcept;
        Child& operator=(const Child& other);
        Child& operator=(Child&&) noexcept;
        ~Child();
    };
    void render(std::string& out, std::string_view parentXmlns) const;

    std::string name_;
    std::string xmlns_;
    std::vector<Attribute> attributes_;
    std::vector<Child> children_;
};

// Text escaped for XML character data (mode Text) or a quoted attribute value.
enum class XmlEscaping { Text, Attribute };
std::string xmlEscape(std::string_view text, XmlEscaping mode = XmlEscaping::Text);

// A push parser of restricted XML: a stream of elements under one opening element, as
// a long-lived connection writes them. Each complete child of the root (a stanza) is
// handed over as a tree. A DTD, an entity beyond the predefined ones, a comment, a
// processing instruction, malformed text or a stanza longer than maxStanzaBytes ends
// the parse with an error; nothing is loaded from outside.
class XmlPushParser {
public:
    struct Handlers {
        // The root's opening tag, with its attributes (children left empty).
        std::function<void(const XmlElement&)> opened;
        std::function<void(XmlElement)> element;
        // The root closed.
        std::function<void()> closed;
        std::function<void(const std::string&)> failed;
    };

    explicit XmlPushParser(Handlers handlers, std::size_t maxStanzaBytes = 1024 * 1024);
    ~XmlPushParser();
    XmlPushParser(const XmlPushParser&) = delete;
    XmlPushParser& operator=(const XmlPushParser&) = delete;

    // Feeds bytes; false once the parse has failed (the failure was reported once).
    // Handlers may not destroy the parser.
    bool feed(std::string_view bytes);
    bool hasFailed() const;
    // Starts over for a new root (a restarted stream).
    void reset();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
