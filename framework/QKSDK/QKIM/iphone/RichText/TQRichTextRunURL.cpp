/*
 * Finds the links of a rich text and makes each a run, coloured blue and underlined on the text.
 * Addresses come from a regular expression, the two phrases from a plain search. Decorating
 * changes attributes but no characters, so positions found in the copy taken first hold
 * throughout.
 */
#include "framework/QKSDK/QKIM/iphone/RichText/TQRichTextRunURL.h"

#include "platform/foundation/Regex.h"

namespace {

std::shared_ptr<TQRichTextRun> linkRun(TQRichText& text, platform::Range range, std::string words)
{
    auto run = std::make_shared<TQRichTextRunURL>();
    run->range = range;
    run->text = std::move(words);
    run->decorateToAttributedString(text, range);
    return run;
}

} // namespace

std::vector<std::shared_ptr<TQRichTextRun>> TQRichTextRunURL::runsForAttributedString(TQRichText& text)
{
    std::vector<std::shared_ptr<TQRichTextRun>> runs;
    const std::string plain = text.string.string();
    static const auto expression = platform::RegularExpression::make(pattern, true);
    if (expression)
        for (const auto& match : expression->allMatches(plain))
            runs.push_back(linkRun(text, match.range, match.text()));
    // Phrases are located in UTF-16 units, not UTF-8 bytes: in "联系客服或满意度评价" the first one searched
    // for gets {5, 5}, the other {0, 4}.
    const std::u16string wide = platform::toUtf16(plain);
    for (const char* phrase : {"满意度评价", "联系客服"}) {
        const std::u16string needle = platform::toUtf16(phrase);
        const std::size_t at = wide.find(needle);
        if (at != std::u16string::npos) runs.push_back(linkRun(text, {at, needle.size()}, phrase));
    }
    return runs;
}

void TQRichTextRunURL::decorateToAttributedString(TQRichText& text, platform::Range r)
{
    TQRichTextRun::decorateToAttributedString(text, r);
    text.string.setColor(r, platform::Color::blue());
    text.string.setUnderline(r, true);
}
