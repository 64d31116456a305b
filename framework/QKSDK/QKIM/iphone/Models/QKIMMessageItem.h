#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/XmlElement.h"
#include "platform/graphics/Image.h"

// One row of the chat. The subclass says the side: the agent's and the service's notices
// on the left, the shopper's on the right.
class QKIMMessageItem : public platform::Object {
public:
    // The element sent (sent rows only): finds the row again and sends it again.
    std::optional<platform::XmlElement> xmppMessage;
    bool sendError = false;
    bool downloadError = false;
    bool uploadFinish = false;
    bool uploadSuccessful = false;
    // A picture's text is "[img:address]".
    std::optional<std::string> textMessage;
    std::optional<std::string> imageURLString;
    std::optional<std::string> dateString;
    // The identity of a local picture's upload.
    std::optional<std::string> tag;
    platform::ImagePtr uploadImage;
    // The text's size the row's height was measured with, and the text and width it was
    // measured for: the row's layout takes it again instead of measuring anew.
    struct TextMeasure {
        std::string text;
        double width = 0;
        platform::Size size;
    };
    std::optional<TextMeasure> textMeasure;
};
