#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Label.h"

namespace platform {

// A label whose text is HTML-like markup: runs in <font face=… size=… color=…> elements
// (attribute values quoted or not, "#RRGGBB" colours), the text between them kept as it
// stands in the label's own font and colour, <br> a line break, the usual character
// entities. Every face draws in the client's one font family at the run's size. Other
// elements are dropped with their tags, their text kept; text that is not markup at all
// shows as it is. Main thread.
class RichTextLabel : public Label {
public:
    static std::shared_ptr<RichTextLabel> make(const Rect& frame = {});
    using Label::Label;

    // What stands for a line break of the markup's source text ("\n"); nullopt keeps it.
    const std::optional<std::string>& paragraphReplacement() const { return paragraphReplacement_; }
    void setParagraphReplacement(std::optional<std::string> replacement);
    // The markup as given; text() holds the characters shown.
    const std::optional<std::string>& markup() const { return markup_; }
    void setMarkup(std::optional<std::string> markup);

    // Whether the text starts at the top of the label, as a markup view laid out like a
    // document draws it, rather than centred in its height as a label's text (the default).
    bool drawsFromTop() const { return drawsFromTop_; }
    void setDrawsFromTop(bool top);
    Rect textRectForBounds(const Rect& bounds, int numberOfLines) const override;
    void drawTextInRect(Canvas& canvas, const Rect& rect) override;

    // The markup read with the given defaults for text outside any element.
    static AttributedString parse(std::string_view markup, Font font, Color color,
        const std::optional<std::string>& paragraphReplacement = std::nullopt);

private:
    void apply();

    std::optional<std::string> markup_;
    std::optional<std::string> paragraphReplacement_;
    bool drawsFromTop_ = false;
};

} // namespace platform
