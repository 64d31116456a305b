#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Color.h"

class KestoDealVo;

namespace platform {
class Button;
class Image;
class WebView;
} // namespace platform

// Stateless helpers shared by many screens: date questions, URL queries and JSON text,
// prices and a few drawing routines. Dates are "yyyy-MM-dd HH:mm:ss" in the device's time
// zone unless a format is given; day keys are "yyyyMMdd".
class QKUserVo;

class KestoUtil {
public:
    KestoUtil() = delete;

    // The passport's login reply as a user record, with the campus fields: the flag from
    // "has_school_spread_info", the code from a non-empty "school_special_code" of the
    // "school_spread_info" object.
    static std::shared_ptr<QKUserVo> convertJSONToUser(const platform::Value& json);

    // Now, written with the format ("yyyy-MM-dd HH:mm:ss" when none is given).
    static std::string currentDateStr(const std::optional<std::string>& format = std::nullopt);
    // The text parsed with the format; nullopt when it does not parse.
    static std::optional<platform::Date> dateFromString(std::string_view text, std::string_view dateFormat);
    // Today's day key.
    static std::string getHomeTodayState();
    // Today, cut to the format's precision, is later than the text read with the format.
    // NO when the text does not parse.
    static bool isDayuCurrentDate(std::string_view dateText, std::string_view format);
    // The deal time lies less than 8 hours ahead (past times included). NO when it does
    // not parse: an unreadable time never counts as close.
    static bool time8(std::string_view dealTime);
    // Gregorian components of the date.
    static platform::DateComponents getNSDateComponents(platform::Date date);
    // The URL's query as key -> value: parts split at "&", each at "="; parts without "="
    // are skipped, a later key wins; each key and value is percent-decoded once (a
    // malformed escape is kept as sent).
    static platform::DictionaryPtr queryParams(std::string_view url);
    // The scheme of "scheme://host..." in lower case, and its host without user or port;
    // nullopt when the address has none.
    static std::optional<std::string> urlScheme(std::string_view url);
    static std::optional<std::string> urlHost(std::string_view url);
    // An http or https address with a host: the only pages an address opened from outside
    // may show (never a local file or a script).
    static bool isWebPageAddress(std::string_view url);
    // The app's own "quilla" address while the app is in the foreground: "special_deal"
    // opens the deal, "goto_home" closes what is open and shows the home tab, "webpage"
    // opens its "url" in a modal web screen (the bridge-enabled one only for the
    // service's own addresses). Anything else does nothing.
    static void tempMethodForAppDelegateOpenURL(const std::string& url);
    // JSON text with mutable containers; nil when it does not parse.
    static platform::Value jsonDict(std::string_view jsonText);
    // The leading decimal number of the text; NaN when it begins with none.
    static double convertToPayPrice(std::string_view priceText);
    // Whether the page shown holds the marketplace's login form (an element "J_M_login" or
    // "J_Login"): the text of the script's last result, "true" or "false" (empty when no
    // page is loaded).
    static std::string addTaobaoLoginTip(platform::WebView& webView);
    // The share flows never show the share-editing page.
    static bool needShowShareEditPage(const platform::Value& any);
    // A bitmap of the rectangle's size (one pixel per point) filled with the colour;
    // nullptr for an empty rectangle.
    static std::shared_ptr<platform::Image> imageWithColor(platform::Color color, platform::Rect bounds);

    // The service's deal-detail page for the deal: the base address ("ttid" in any case
    // made "__temp__") with the app's, device's, user's and list's parameters, escaped
    // once. Page sources 90 and 91 are sent as 24.
    static std::string DealDetailURLFormat(std::string_view baseURL, std::string_view dealId, int pageSource,
        const std::optional<std::string>& categoryId, const std::optional<std::string>& sortId);
    // Now is later than the deal's expireTime. NO for a time that does not parse.
    static bool isDealExpired(const KestoDealVo& deal);
    // Now is earlier than the deal's beginTime (it has not begun); isBeginStarted2 also
    // counts the very second. NO for a time that does not parse.
    static bool isBeginStarted(const KestoDealVo& deal);
    static bool isBeginStarted2(const KestoDealVo& deal);
    // "已抢光" sold out, "未开始" not begun, "已结束" ended; nullopt otherwise.
    static std::optional<std::string> soldOutCal(const KestoDealVo& deal);
    // The own shop's deals always; marketplace deals with sales when the configuration allows.
    static bool enableDisplaySaleCount(const KestoDealVo& deal);
    // The image, stretchable from point (1, 1), as the normal and selected background.
    static void resetButton(platform::Button& button, const std::shared_ptr<platform::Image>& image);

    // Today's row of the start log in "qk.sqlite" (cache base folder), written once a
    // day; nothing when the database file is not there.
    static void saveAppStartDate();
};
