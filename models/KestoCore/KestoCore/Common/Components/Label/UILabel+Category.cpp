/*
 * Turns a run of font elements into plain text plus styled ranges and applies them to a label.
 * styleAttributedText asks parseStyledText for the pieces, which come from a per-thread list of
 * recent results or from parseMarkup. Each element's attributes become an optional colour, an
 * optional font and an underline flag, and whatever is missing falls back to the label's own
 * style.
 */
#include "models/KestoCore/KestoCore/Common/Components/Label/UILabel+Category.h"

#include <map>

#include "framework/Core/QKCoreString.h"
#include "framework/QKUI/Additions/UIColor+Hex.h"
#include "platform/foundation/RecentEntries.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/Value.h"

namespace {

// The dot also matches line breaks, and the lazy groups stop at the first closing tag. Both groups
// need at least one character, so an element without attributes or content does not match by
// itself.
const platform::RegularExpression& elementPattern()
{
    static const auto pattern = *platform::RegularExpression::make("(?s)<font(.+?)>(.+?)</font>", true);
    return pattern;
}

// name -> value with its quotes; a later pair of a name replaces an earlier one.
std::map<std::string, std::string> attributePairs(const std::string& attributes)
{
    static const auto aroundEquals = *platform::RegularExpression::make("\\s*?=\\s*");
    static const auto blanks = *platform::RegularExpression::make("\\s+");
    static const auto pair = *platform::RegularExpression::make("\\s*?(\\w+?='.+?')");
    // Blanks around "=" go first, then runs of blanks shrink to one: "size = '14'" becomes
    // "size='14'", the form the pair pattern expects.
    const std::string normal = blanks.replaceAll(aroundEquals.replaceAll(attributes, "="), " ");
    std::map<std::string, std::string> pairs;
    for (const platform::RegexMatch& match : pair.allMatches(normal)) {
        const std::vector<std::string> parts = platform::split(match.group(1).value_or(""), "=");
        // A value that itself contains "=" splits into more than two parts and is dropped.
        if (parts.size() == 2) pairs[parts[0]] = parts[1];
    }
    return pairs;
}

std::string unquoted(const std::string& value)
{
    return value.size() >= 2 ? value.substr(1, value.size() - 2) : std::string();
}

UILabelAddtionsComponent::Attributes attributesOf(const std::string& attributes)
{
    const auto pairs = attributePairs(attributes);
    UILabelAddtionsComponent::Attributes out;
    if (auto color = pairs.find("color"); color != pairs.end()) {
        // The quote and "#" go whatever they are, then the closing quote.
        const std::string& value = color->second;
        // For '#FF6600' with its quotes, 9 characters, this takes 6 from position 2: FF6600.
        const std::string digits = value.size() > 3 ? value.substr(2, value.size() - 3) : std::string();
        out.color = colorWithHex(hexValue(digits));
    }
    if (auto size = pairs.find("size"); size != pairs.end()) {
        const double points = platform::Value(unquoted(size->second)).intValue();
        // A face counts only together with a size. An unknown face leaves the font empty, so the
        // label's own stays.
        if (auto face = pairs.find("face"); face != pairs.end())
            out.font = fontWithName(unquoted(face->second), points);
        else
            out.font = platform::Font::systemFont(points);
    }
    if (auto line = pairs.find("line"); line != pairs.end()) out.underline = unquoted(line->second) == "u";
    return out;
}

UILabelStyledText parseMarkup(std::string_view markup)
{
    UILabelStyledText styled;
    std::size_t expected = 0;
    std::size_t length = 0;
    for (const platform::RegexMatch& match : elementPattern().allMatches(markup)) {
        // Elements must follow one another from the very start. Text before the first yields an
        // empty result, and text between two drops everything after it.
        if (match.range.location != expected) break;
        expected = match.range.end();
        const std::string content = match.group(2).value_or("");
        const std::size_t contentLength = platform::utf16Length(content);
        // Ranges count UTF-16 units of the joined text, not bytes: "女装" followed by "a" gives {0,
        // 2} and {2, 1}.
        styled.components.push_back({attributesOf(match.group(1).value_or("")), {length, contentLength}});
        styled.text += content;
        length += contentLength;
    }
    return styled;
}

// The markups parsed lately on this thread, the latest last: a list's rows style the same
// few markups again as they scroll, and the patterns cost more than the copy.
struct ParsedMarkup {
    std::string markup;
    UILabelStyledText styled;
};
// One list per thread, so looking up and adding need no lock.
thread_local platform::RecentEntries<ParsedMarkup, 32> parsedMarkups;

} // namespace

UILabelStyledText parseStyledText(std::string_view markup)
{
    return parsedMarkups
        .find([&](const ParsedMarkup& p) { return p.markup == markup; },
            [&] { return ParsedMarkup {std::string(markup), parseMarkup(markup)}; })
        .styled;
}

void styleAttributedText(platform::Label& label, std::string_view markup)
{
    const UILabelStyledText styled = parseStyledText(markup);
    // The label's font and colour are read now, so they have to be set before this call.
    platform::AttributedString text(styled.text, label.font(), label.textColor());
    for (const UILabelAddtionsComponent& piece : styled.components) {
        if (piece.attributeDict.color) text.setColor(piece.range, *piece.attributeDict.color);
        if (piece.attributeDict.font) text.setFont(piece.range, *piece.attributeDict.font);
        if (piece.attributeDict.underline) text.setUnderline(piece.range);
    }
    label.setAttributedText(std::move(text));
}

std::optional<platform::Font> fontWithName(std::string_view name, double size)
{
    if (name.empty()) return platform::Font::systemFont(size);
    // The one family the client ships, by its family and face names.
    static const std::map<std::string, bool, std::less<>> shipped = {
        {"Noto Sans CJK SC", false},
        {"NotoSansCJKsc-Regular", false},
        {"Noto Sans CJK SC Bold", true},
        {"NotoSansCJKsc-Bold", true},
    };
    const auto it = shipped.find(name);
    // Names must match exactly, including case; any other yields no font and leaves the choice to
    // the caller.
    if (it == shipped.end()) return std::nullopt;
    return it->second ? platform::Font::boldSystemFont(size) : platform::Font::systemFont(size);
}
