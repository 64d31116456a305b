#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Text.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Responder.h"

namespace platform {
class Canvas;
}

class TQRichTextRun;

// The attribute under which a run is attached to its range; a stretch carries it as its
// tag, the run's index in attachedRuns plus one.
inline constexpr const char* kTQRichTextRunSelfAttributedName = "kTQRichTextRunSelfAttributedName";

// The rich-text view's attributed text: the text with its attributes, the paragraph style
// over all of it (none for a text of one character) and the runs attached to it, which it
// keeps alive.
struct TQRichText {
    platform::AttributedString string;
    std::optional<platform::ParagraphStyle> paragraphStyle;
    std::vector<std::shared_ptr<TQRichTextRun>> attachedRuns;

    // The run a stretch's tag names, or null.
    std::shared_ptr<TQRichTextRun> runWithTag(int tag) const;
    // Attaches the run over a range.
    void attach(const std::shared_ptr<TQRichTextRun>& run, platform::Range range);
};

// A stretch of a rich text with a meaning of its own: a link or a picture.
class TQRichTextRun : public platform::Responder {
public:
    std::string text;
    platform::Font font;
    platform::Range range;
    // Whether the run draws its own content (pictures).
    bool isDrawSelf() const { return drawSelf; }
    bool drawSelf = false;

    // Attaches the run to its range and takes the font found at the range's start.
    virtual void decorateToAttributedString(TQRichText& text, platform::Range range);
    // rect: in view coordinates, its bottom on the line's baseline.
    virtual void drawRunWithRect(platform::Canvas& canvas, const platform::Rect& rect);
};
