#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Text.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"

// Texts styled piece by piece from a small markup of font elements, so that one format
// string gives a price in red followed by a remark in grey:
//   <font size='14' color='#E50F3C' >12</font><font size='14' color='#333333' >3</font>
// Elements must follow one another from the start of the text; the first text that is
// not an element ends the markup. Attribute values stand in single quotes:
//   color '#RRGGBB', size 'N' (points), face 'font name' (with size; '' is the system
//   font), line 'u' (underline).

// One styled piece: what it sets, over its range (UTF-16 units) of the result.
struct UILabelAddtionsComponent {
    struct Attributes {
        std::optional<platform::Color> color;
        std::optional<platform::Font> font;
        bool underline = false;
    };
    Attributes attributeDict;
    platform::Range range;
};

// The result text and its pieces.
struct UILabelStyledText {
    std::string text;
    std::vector<UILabelAddtionsComponent> components;
};
UILabelStyledText parseStyledText(std::string_view markup);

// The label shows the markup's pieces; a piece without an attribute keeps the label's own
// font and colour for it.
void styleAttributedText(platform::Label& label, std::string_view markup);

// A font of the client by name at a size; "" is the system font, a name the client does
// not ship is nullopt.
std::optional<platform::Font> fontWithName(std::string_view name, double size);
