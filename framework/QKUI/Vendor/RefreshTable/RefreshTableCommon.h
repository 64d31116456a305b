#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"

namespace platform {
class Label;
class Layer;
class View;
} // namespace platform

// What the pull-to-refresh header and the pull-up footer share: their labels, the arrow,
// the last-updated text and the pad layout. Main thread.

// Grey 0.6, the colour of every refresh label until setActivityStyle recolours it.
platform::Color RefreshTableGrey();
// A clear label in the refresh grey.
std::shared_ptr<platform::Label> RefreshTableMakeLabel(
    const platform::Rect& frame, platform::Font font, platform::TextAlignment alignment, bool flexibleWidth);
// The arrow layer with the picture at the address (from the URL cache), made without
// implicit animations.
std::shared_ptr<platform::Layer> RefreshTableMakeArrow(const platform::Rect& frame, std::string_view url);
// The arrow turned half round (pulling) or back, over 0.18 s or at once.
void RefreshTableTurnArrow(platform::Layer& arrow, bool flipped, bool animated);
// The arrow shown or hidden, unturned when shown, without implicit animations.
void RefreshTableShowArrow(platform::Layer& arrow, bool shown);
// "最后更新: MM/dd hh:mm" for a date, nullopt for none.
std::optional<std::string> RefreshTableLastUpdatedText(std::optional<platform::Date> date);
// On a pad: the arrow and the spinner move so that they and the text are centred.
void RefreshTableLayoutForPad(platform::View& view, const std::optional<std::string>& text,
    platform::Font font, platform::Layer& arrow, platform::View* activity);
// The colour of both labels for an activity-indicator style: white for 1, else grey.
platform::Color RefreshTableLabelColorForStyle(int style);
