#include "framework/Core/QKCoreCommonFunction.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Text.h"

namespace {

constexpr std::string_view WifiInterface = "en0";

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The six bytes of "aa:bb:cc:dd:ee:ff" (either case, ":" or "-" between).
std::optional<std::vector<unsigned>> parseHardwareAddress(std::string_view text)
{
    std::vector<unsigned> bytes;
    std::size_t i = 0;
    const auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    while (bytes.size() < 6) {
        if (i + 2 > text.size()) return std::nullopt;
        const int high = hex(text[i]);
        const int low = hex(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<unsigned>(high * 16 + low));
        i += 2;
        if (bytes.size() < 6) {
            if (i >= text.size() || (text[i] != ':' && text[i] != '-')) return std::nullopt;
            ++i;
        }
    }
    if (i != text.size()) return std::nullopt;
    return bytes;
}

struct FoundationVersion {
    const char* system;
    double number;
};

// The platform's NSFoundationVersionNumber of each system release.
constexpr FoundationVersion FoundationVersions[] = {
    {"4.0", 751.32},
    {"4.1", 751.37},
    {"4.2", 751.49},
    {"4.3", 751.49},
    {"5.0", 881.00},
    {"5.1", 890.10},
    {"6.0", 992.00},
    {"6.1", 993.00},
    {"7.0", 1047.20},
    {"7.1", 1047.25},
    {"8.0", 1140.11},
    {"8.1", 1141.1},
    {"8.2", 1142.14},
    {"8.3", 1144.17},
    {"8.4", 1144.17},
    {"9.0", 1240.1},
    {"9.1", 1241.14},
    {"9.2", 1242.12},
    {"9.3", 1242.12},
};

double longerScreenSide()
{
    const platform::Rect bounds = platform::screenBounds();
    return std::max(std::abs(bounds.size.width), std::abs(bounds.size.height));
}

bool longerSideIs(float points)
{
    return std::fabs(static_cast<float>(longerScreenSide()) - points) < FLT_EPSILON;
}

} // namespace

std::string GetIPAddress()
{
    const auto& device = platform::device();
    if (device.wifiInterface != WifiInterface || !device.ipv4Address || device.ipv4Address->empty())
        return "error";
    return *device.ipv4Address;
}

std::optional<std::string> GetWifiMacAddressWithSeparator(std::string_view separator)
{
    const auto& device = platform::device();
    if (device.wifiInterface != WifiInterface) {
        std::printf("Error: if_nametoindex error\n");
        std::fflush(stdout);
        return std::nullopt;
    }
    if (!device.macAddress) {
        std::printf("Error: sysctl, take 1\n");
        std::fflush(stdout);
        return std::nullopt;
    }
    const auto bytes = parseHardwareAddress(*device.macAddress);
    if (!bytes) {
        std::printf("Error: sysctl, take 2\n");
        std::fflush(stdout);
        return std::nullopt;
    }
    std::string text;
    for (std::size_t i = 0; i < bytes->size(); ++i) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", (*bytes)[i]);
        if (i > 0) text.append(separator);
        text.append(pair);
    }
    return platform::asciiUppercase(text);
}

std::optional<std::string> GetWifiMacAddress()
{
    return GetWifiMacAddressWithSeparator(":");
}

int QKCompareVersions(std::string_view left, std::string_view right)
{
    std::size_t i = 0, j = 0;
    while (i < left.size() && j < right.size()) {
        if (isDigit(left[i]) && isDigit(right[j])) {
            // Digit runs compare by value: drop leading zeros, then length, then digits.
            std::size_t endI = i, endJ = j;
            while (endI < left.size() && isDigit(left[endI]))
                ++endI;
            while (endJ < right.size() && isDigit(right[endJ]))
                ++endJ;
            std::string_view a = left.substr(i, endI - i), b = right.substr(j, endJ - j);
            while (a.size() > 1 && a.front() == '0')
                a.remove_prefix(1);
            while (b.size() > 1 && b.front() == '0')
                b.remove_prefix(1);
            if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
            if (const int order = a.compare(b); order != 0) return order < 0 ? -1 : 1;
            i = endI;
            j = endJ;
            continue;
        }
        if (left[i] != right[j])
            return static_cast<unsigned char>(left[i]) < static_cast<unsigned char>(right[j]) ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < left.size()) return 1;
    if (j < right.size()) return -1;
    return 0;
}

bool RequireSysVerGreaterOrEqual(std::string_view version)
{
    return QKCompareVersions(platform::device().systemVersion, version) >= 0;
}

bool NeedResetUIStyleLikeIOS7()
{
    return RequireSysVerGreaterOrEqual("7");
}

double QKFoundationVersionNumber()
{
    const std::string& system = platform::device().systemVersion;
    double number = 0;
    for (const auto& entry : FoundationVersions) {
        if (QKCompareVersions(system, entry.system) < 0) break;
        number = entry.number;
    }
    return number;
}

bool QKSystemVersionGreaterThanOrEqualTo(double version)
{
    const double number = QKFoundationVersionNumber();
    return number > version || std::fabs(number - version) < DBL_EPSILON;
}

bool QKIsIPhone()
{
    const auto& device = platform::device();
    return !device.answersIdiomQuery || device.userInterfaceIdiom == 0;
}

bool QKIsIphone4OrLess()
{
    return QKIsIPhone() && platform::screenBounds().size.height < 568;
}

bool QKIsIPhone5()
{
    return longerSideIs(568);
}

bool QKIsIPhone6()
{
    return longerSideIs(667);
}

bool QKIsIPhone6Plus()
{
    return longerSideIs(736);
}

float MinimumLineHeight()
{
    return platform::screen().scale > 1 ? 0.5f : 1.0f;
}

void QKNotify(std::string name, platform::ObjectPtr object, platform::Value userInfo)
{
    platform::NotificationCenter::defaultCenter().postNotificationName(
        std::move(name), std::move(object), std::move(userInfo));
}

platform::ObserverToken QKAddObserver(std::string name, const std::shared_ptr<const void>& observer,
    std::function<void(const platform::Notification&)> selector, const platform::ObjectPtr& object)
{
    return platform::NotificationCenter::defaultCenter().addObserver(
        observer, std::move(name), object, std::move(selector));
}

void QKRemoveObserver(const void* observer)
{
    platform::NotificationCenter::defaultCenter().removeObserver(observer);
}

float QKGetIphone6HeightByScaleWidth320Height(float height)
{
    return height * 1.171875f;
}

float QKGetIphone6PlusHeightByScaleWidth375Height(float height)
{
    return height * 1.104f;
}

float QKGetScale320HeightByIphone6Height(float height)
{
    return height * 0.85333335f;
}

float QKGetIphone6PlusHeightByScaleWidth320Height(float height)
{
    return height * 1.29375f;
}
