/*
 * Replaces the listed bracket codes of a rich text by single blanks and later draws a picture over
 * each. The scan reads a copy of the text taken first while the edits go to the text itself, so
 * every position found is shifted by what earlier replacements removed. A run keeps its code as
 * text, and the picture's address is built from it at drawing.
 */
#include "framework/QKSDK/QKIM/iphone/RichText/TQRichTextRunEmoji.h"

#include <algorithm>

#include "framework/Core/QKURLCache.h"
#include "platform/graphics/Canvas.h"

const std::vector<std::string>& TQRichTextRunEmoji::emojiStringArray()
{
    static const std::vector<std::string> codes = {"[smile]", "[cry]", "[hei]"};
    return codes;
}

std::vector<std::shared_ptr<TQRichTextRun>> TQRichTextRunEmoji::runsForAttributedString(TQRichText& text)
{
    return extractTextStyle(text);
}

std::vector<std::shared_ptr<TQRichTextRun>> TQRichTextRunEmoji::extractTextStyle(TQRichText& text)
{
    std::vector<std::shared_ptr<TQRichTextRun>> runs;
    const std::u16string scanned = platform::toUtf16(text.string.string()); // as before any replacement
    const auto& codes = emojiStringArray();
    std::size_t shrink = 0;
    std::size_t at = 0;
    while ((at = scanned.find(u'[', at)) != std::u16string::npos) {
        const std::size_t close = scanned.find(u']', at);
        if (close == std::u16string::npos) break;
        const std::string code = platform::fromUtf16(std::u16string_view(scanned).substr(at, close - at + 1));
        if (std::find(codes.begin(), codes.end(), code) != codes.end()) {
            // shrink counts the units already removed: in "[smile][cry]" the first code leaves 6
            // fewer, so the second, found at 7, goes to 1.
            const platform::Range placed {at - shrink, 1};
            text.string.replaceCharacters({placed.location, close - at + 1}, " ");
            shrink += close - at;
            auto run = std::make_shared<TQRichTextRunEmoji>();
            run->range = placed;
            run->text = code;
            run->decorateToAttributedString(text, placed);
            runs.push_back(run);
        }
        // An unlisted span is skipped whole, so in "[[smile]" the inner code is never looked up.
        at = close + 1;
    }
    return runs;
}

void TQRichTextRunEmoji::drawRunWithRect(platform::Canvas& canvas, const platform::Rect& rect)
{
    auto picture = QKURLCache::sharedCache()->imageForURL("bundle://" + text + ".png");
    if (!picture) return;
    canvas.drawImage(*picture, platform::Rect::make(rect.origin.x, rect.origin.y + 3, rect.size.width, rect.size.height));
}
