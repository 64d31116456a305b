#include "framework/QKSDK/QKIM/Common/QKIMUtils.h"

#include "platform/device/Screen.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Regex.h"

namespace QKIMUtils {

namespace {

std::optional<std::string> before(const std::optional<std::string>& text, char separator)
{
    if (!text) return std::nullopt;
    return text->substr(0, text->find(separator));
}

const platform::DateFormatter& dateFormatter()
{
    static const platform::DateFormatter formatter("yyyy-MM-dd HH:mm:ss");
    return formatter;
}

} // namespace

std::optional<std::string> getUserNameFromJID(const std::optional<std::string>& jid)
{
    return before(jid, '@');
}

std::optional<std::string> getBareJIDStr(const std::optional<std::string>& jid)
{
    return before(jid, '/');
}

double minimumPixelHeight()
{
    return platform::screen().scale > 1 ? 0.5 : 1.0;
}

std::string formatDate(platform::Date date)
{
    return dateFormatter().stringFromDate(date);
}

std::optional<platform::Date> parseStringToDate(std::string_view text)
{
    return dateFormatter().dateFromString(text);
}

std::string formatUnreadCount(std::int64_t count)
{
    return count < 100 ? std::to_string(count) : std::string("99+");
}

std::optional<std::string> getImageURLString(const std::optional<std::string>& text)
{
    if (!text) return std::nullopt;
    static const auto link = platform::RegularExpression::make(R"(\[img:(.+)?\])", true);
    if (!link) return std::nullopt;
    const auto match = link->firstMatch(*text);
    if (!match) return std::nullopt;
    auto address = match->group(1);
    if (!address || address->empty()) return std::nullopt;
    return address;
}

std::string generateUUID()
{
    return platform::makeUUIDString();
}

} // namespace QKIMUtils
