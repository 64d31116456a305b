/*
 * Turns a string with font and br tags into attributed text for a Label, and can draw that text
 * from the top instead of centred. The label keeps the raw markup and paragraph replacement, and
 * setting either one parses the markup again from the start. The parser cuts the source at its
 * tags, decodes entities in the text between them, and gives each piece the attributes on top of a
 * stack of open font tags.
 */
#include "platform/ui/RichTextLabel.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

std::string lower(std::string_view text)
{
    std::string out(text);
    // The cast to unsigned char matters because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "#RRGGBB", "RRGGBB", or the name of one of the platform's named colours ("gray").
std::optional<Color> colorOf(std::string_view value)
{
    struct Named {
        const char* name;
        Color color;
    };
    static constexpr Named named[] = {{"black", Color::black()}, {"darkgray", Color::fromWhite(1.0 / 3)},
        {"lightgray", Color::fromWhite(2.0 / 3)}, {"white", Color::white()}, {"gray", Color::fromWhite(0.5)},
        {"red", Color::red()}, {"green", Color::green()}, {"blue", Color::blue()}, {"cyan", Color::make(0, 1, 1)},
        {"yellow", Color::make(1, 1, 0)}, {"magenta", Color::make(1, 0, 1)}, {"orange", Color::make(1, 0.5, 0)},
        {"purple", Color::make(0.5, 0, 0.5)}, {"brown", Color::make(0.6, 0.4, 0.2)}, {"clear", Color::clear()}};
    // Names are tried first and in any letter case, so "Gray" matches "gray"; only then is the
    // value read as hex.
    const std::string lowered = lower(value);
    for (const Named& entry : named)
        if (lowered == entry.name) return entry.color;
    if (!value.empty() && value.front() == '#') value.remove_prefix(1);
    if (value.size() != 6) return std::nullopt;
    // Every digit is checked first because strtoul would stop quietly at a bad character and
    // return a partial number. "#FF8000" passes and becomes 0xFF8000.
    for (char c : value)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    return Color::fromRGB(static_cast<std::uint32_t>(std::strtoul(std::string(value).c_str(), nullptr, 16)));
}

// The attributes of an opening tag's inside ("font face='a' size=13"), names in lower case.
std::vector<std::pair<std::string, std::string>> attributesOf(std::string_view inside)
{
    std::vector<std::pair<std::string, std::string>> found;
    std::size_t i = 0;
    const auto skipSpace = [&] {
        while (i < inside.size() && std::isspace(static_cast<unsigned char>(inside[i])))
            ++i;
    };
    while (i < inside.size() && !std::isspace(static_cast<unsigned char>(inside[i])))
        ++i; // the element's name
    // Each pass reads one attribute, with spaces allowed around the equals sign. "font face='a'
    // size=13" gives (face, a) and (size, 13); a name with no equals sign gets an empty value.
    while (true) {
        skipSpace();
        if (i >= inside.size()) break;
        const std::size_t nameStart = i;
        while (i < inside.size() && inside[i] != '=' && !std::isspace(static_cast<unsigned char>(inside[i])))
            ++i;
        std::string name = lower(inside.substr(nameStart, i - nameStart));
        skipSpace();
        std::string value;
        if (i < inside.size() && inside[i] == '=') {
            ++i;
            skipSpace();
            if (i < inside.size() && (inside[i] == '\'' || inside[i] == '"')) {
                const char quote = inside[i++];
                const std::size_t end = inside.find(quote, i);
                // Without a closing quote, the value runs to the end of the tag and the loop then
                // finishes.
                value = std::string(inside.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
                i = end == std::string_view::npos ? inside.size() : end + 1;
            } else {
                const std::size_t start = i;
                while (i < inside.size() && !std::isspace(static_cast<unsigned char>(inside[i])))
                    ++i;
                value = std::string(inside.substr(start, i - start));
            }
        }
        if (!name.empty()) found.emplace_back(std::move(name), std::move(value));
    }
    return found;
}

void appendEntityDecoded(std::string& out, std::string_view text)
{
    static const std::pair<std::string_view, std::string_view> entities[] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&nbsp;", " "}};
    // Decoded characters are not scanned again, so "&amp;lt;" becomes the text "&lt;" and not "<".
    // An ampersand that starts no listed entity is copied as it is.
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        if (text[i] == '&')
            for (const auto& [entity, character] : entities)
                if (text.substr(i, entity.size()) == entity) {
                    out += character;
                    i += entity.size();
                    replaced = true;
                    break;
                }
        if (!replaced) out += text[i++];
    }
}

} // namespace

std::shared_ptr<RichTextLabel> RichTextLabel::make(const Rect& frame)
{
    auto label = makeShared<RichTextLabel>(frame);
    label->setNumberOfLines(0);
    return label;
}

void RichTextLabel::setParagraphReplacement(std::optional<std::string> replacement)
{
    paragraphReplacement_ = std::move(replacement);
    // The stored markup has to be parsed again because the replacement is worked into the text
    // during parsing.
    apply();
}

void RichTextLabel::setDrawsFromTop(bool top)
{
    if (drawsFromTop_ == top) return;
    drawsFromTop_ = top;
    setNeedsDisplay();
}

Rect RichTextLabel::textRectForBounds(const Rect& bounds, int numberOfLines) const
{
    Rect rect = Label::textRectForBounds(bounds, numberOfLines);
    // Only the vertical origin changes; the size and horizontal position stay as Label worked them
    // out.
    if (drawsFromTop_) rect.origin.y = bounds.origin.y;
    return rect;
}

void RichTextLabel::drawTextInRect(Canvas& canvas, const Rect& rect)
{
    if (!drawsFromTop_) return Label::drawTextInRect(canvas, rect);
    // Centred in a rectangle of the text's own height is drawn from the top.
    const double height = layoutWithin(rect.size, numberOfLines())->exactSize().height;
    // The smaller height wins, so text taller than the rectangle is still confined to it.
    Label::drawTextInRect(
        canvas, Rect::make(rect.origin.x, rect.origin.y, rect.size.width, std::min(height, rect.size.height)));
}

void RichTextLabel::setMarkup(std::optional<std::string> markup)
{
    markup_ = std::move(markup);
    apply();
}

void RichTextLabel::apply()
{
    if (!markup_) {
        setText(std::nullopt);
        return;
    }
    // The label's font and colour at this moment become the base attributes for text outside font
    // tags.
    setAttributedText(parse(*markup_, font(), textColor(), paragraphReplacement_));
}

AttributedString RichTextLabel::parse(
    std::string_view markup, Font font, Color color, const std::optional<std::string>& paragraphReplacement)
{
    std::string source(markup);
    // Newlines are replaced before any tag is looked for, so the replacement may itself hold
    // markup: with "<br><br>", one newline becomes two line breaks.
    if (paragraphReplacement) {
        std::string replaced;
        for (char c : source)
            if (c == '\n')
                replaced += *paragraphReplacement;
            else
                replaced += c;
        source = std::move(replaced);
    }
    AttributedString result;
    // The bottom entry holds the base attributes and is never popped, so stack.back() is always
    // valid, even after a stray closing font tag.
    std::vector<TextAttributes> stack {TextAttributes {font, color}};
    std::size_t i = 0;
    while (i < source.size()) {
        const std::size_t open = source.find('<', i);
        const std::size_t close = open == std::string::npos ? std::string::npos : source.find('>', open);
        // With no complete tag left, the rest is plain text, including a "<" that has no ">" after
        // it.
        if (open == std::string::npos || close == std::string::npos) {
            std::string text;
            appendEntityDecoded(text, std::string_view(source).substr(i));
            result.append(text, stack.back());
            break;
        }
        if (open > i) {
            std::string text;
            // Entities are decoded only after the tags have been located, so "&lt;" shows as a "<"
            // and cannot open a tag.
            appendEntityDecoded(text, std::string_view(source).substr(i, open - i));
            result.append(text, stack.back());
        }
        std::string_view tag = std::string_view(source).substr(open + 1, close - open - 1);
        const bool closing = !tag.empty() && tag.front() == '/';
        if (closing) tag.remove_prefix(1);
        std::size_t nameEnd = 0;
        while (nameEnd < tag.size() && !std::isspace(static_cast<unsigned char>(tag[nameEnd])) && tag[nameEnd] != '/')
            ++nameEnd;
        const std::string name = lower(tag.substr(0, nameEnd));
        if (name == "br") {
            result.append("\n", stack.back());
        } else if (name == "font") {
            if (closing) {
                if (stack.size() > 1) stack.pop_back();
            } else {
                // A nested tag starts from the enclosing attributes and changes only what it
                // names. With a size 12 base, "a<font size=20>b</font>c" gives b size 20 and
                // returns c to 12.
                TextAttributes run = stack.back();
                for (const auto& [key, value] : attributesOf(tag)) {
                    if (key == "size") {
                        const double size = std::atof(value.c_str());
                        // atof gives 0 for text that is not a number, so such a size leaves the
                        // inherited one in place.
                        if (size > 0) run.font = run.font.withSize(size);
                    } else if (key == "color") {
                        if (auto c = colorOf(value)) run.color = *c;
                    }
                }
                // The entry is pushed even when no attribute applied, so that the matching closing
                // tag removes this one and not an outer one.
                stack.push_back(run);
            }
        }
        // Tags with other names reach this point with nothing added: the tag disappears and the
        // text around it stays.
        i = close + 1;
    }
    return result;
}

} // namespace platform
