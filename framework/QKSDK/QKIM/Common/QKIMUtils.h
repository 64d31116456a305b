#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/graphics/Image.h"

// Small helpers of the chat: JID texts, dates, badges and picture links.
namespace QKIMUtils {
// The text before the first "@" (all of it without one).
std::optional<std::string> getUserNameFromJID(const std::optional<std::string>& jid);
// The text before the first "/" (all of it without one).
std::optional<std::string> getBareJIDStr(const std::optional<std::string>& jid);
// 0.5 on a screen whose scale is above 1, else 1.
double minimumPixelHeight();
// "yyyy-MM-dd HH:mm:ss" in the device's time zone, and back (nullopt when it does not fit).
std::string formatDate(platform::Date date);
std::optional<platform::Date> parseStringToDate(std::string_view text);
// The number below 100, else "99+".
std::string formatUnreadCount(std::int64_t count);
// The address of a "[img:address]" link anywhere in the text; the address runs to the last
// "]" of its line, as the links are read by every client of the service.
std::optional<std::string> getImageURLString(const std::optional<std::string>& text);
// A new UUID in its 36-character form.
std::string generateUUID();
// The picture clipped by the mask, an image mask as the chat bubbles use it: where the
// mask is black the picture shows, where it is white it does not (grey in between). The
// mask is stretched over the picture. nullptr without both.
platform::ImagePtr maskImage(const platform::ImagePtr& image, const platform::ImagePtr& mask);
// The picture drawn into a transparent canvas of the size at the screen's scale.
platform::ImagePtr imageWithImage(const platform::ImagePtr& image, platform::Size size);
} // namespace QKIMUtils
