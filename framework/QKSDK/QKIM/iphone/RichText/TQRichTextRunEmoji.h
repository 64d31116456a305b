#pragma once

#include <string>
#include <vector>

#include "framework/QKSDK/QKIM/iphone/RichText/TQRichTextRunDelegate.h"

// An emoji code of the list, replaced in the text by one blank over which its picture
// ("[smile].png" and so on) is drawn.
class TQRichTextRunEmoji : public TQRichTextRunDelegate {
public:
    TQRichTextRunEmoji() { drawSelf = true; }
    static const std::vector<std::string>& emojiStringArray();
    static std::vector<std::shared_ptr<TQRichTextRun>> runsForAttributedString(TQRichText& text);
    // Scans for "[...]" codes and replaces those of the list; a "[" with no "]" after it
    // ends the scan.
    static std::vector<std::shared_ptr<TQRichTextRun>> extractTextStyle(TQRichText& text);

    void drawRunWithRect(platform::Canvas& canvas, const platform::Rect& rect) override;
};
