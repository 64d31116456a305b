#include "framework/QKSDK/QKIM/iphone/RichText/TQRichTextRunDelegate.h"

#include <algorithm>
#include <vector>

namespace {

// A font's ascender and descender as the text machinery reports them, asked once a font:
// every emoji of every message set up asks for them again.
struct FontMetrics {
    platform::Font font;
    double ascender = 0, descender = 0;
};

const FontMetrics& metricsOf(const platform::Font& font)
{
    thread_local std::vector<FontMetrics> known;
    auto found = std::find_if(known.begin(), known.end(), [&](const FontMetrics& m) { return m.font == font; });
    if (found != known.end()) return *found;
    if (known.size() >= 16) known.erase(known.begin());
    known.push_back({font, font.ascender(), font.descender()});
    return known.back();
}

} // namespace

double TQRichTextRunDelegate::richTextRunGetAscent() const
{
    return metricsOf(font).ascender;
}

double TQRichTextRunDelegate::richTextRunGetDescent() const
{
    return metricsOf(font).descender;
}

double TQRichTextRunDelegate::richTextRunGetWidth() const
{
    const FontMetrics& m = metricsOf(font);
    return m.ascender - m.descender;
}

void TQRichTextRunDelegate::decorateToAttributedString(TQRichText& text, platform::Range r)
{
    TQRichTextRun::decorateToAttributedString(text, r);
    text.string.setPlaceholder(
        r, platform::TextPlaceholder {richTextRunGetWidth(), richTextRunGetAscent(), richTextRunGetDescent()});
    text.string.setColor(r, platform::Color::clear());
}
