#include "framework/QKSDK/QKIM/iphone/RichText/TQRichTextRunDelegate.h"

void TQRichTextRunDelegate::decorateToAttributedString(TQRichText& text, platform::Range r)
{
    TQRichTextRun::decorateToAttributedString(text, r);
    text.string.setPlaceholder(
        r, platform::TextPlaceholder {richTextRunGetWidth(), richTextRunGetAscent(), richTextRunGetDescent()});
    text.string.setColor(r, platform::Color::clear());
}
