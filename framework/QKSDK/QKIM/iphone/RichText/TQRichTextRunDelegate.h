#pragma once

#include "framework/QKSDK/QKIM/iphone/RichText/TQRichTextRun.h"

// A run that keeps space free in its line for what it draws itself: as high as its font's
// ascender above the baseline, its descender (negative) below, ascender - descender wide;
// the text under it is clear.
class TQRichTextRunDelegate : public TQRichTextRun {
public:
    void decorateToAttributedString(TQRichText& text, platform::Range range) override;

    double richTextRunGetAscent() const;
    double richTextRunGetDescent() const;
    double richTextRunGetWidth() const;
    void richTextRunDealloc() { }
};
