#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"

// Device and system questions, notification shortcuts and layout scaling of the framework
// core. Global free functions; the device and screen answers come from the platform's
// device settings.

// The IPv4 address of "en0" in dotted form; "error" when there is none.
std::string GetIPAddress();
// The hardware address of "en0" as six upper-case hex pairs joined by the separator;
// nullopt (after printing why) when it cannot be read.
std::optional<std::string> GetWifiMacAddressWithSeparator(std::string_view separator);
std::optional<std::string> GetWifiMacAddress(); // ":" between the pairs

// Numeric comparison of dotted versions ("7.10" > "7.9", "7.1" > "7"): -1, 0 or 1.
int QKCompareVersions(std::string_view left, std::string_view right);
// True unless the system version is lower than `version`.
bool RequireSysVerGreaterOrEqual(std::string_view version);
bool NeedResetUIStyleLikeIOS7(); // system 7 or later

// The platform's Foundation version number of the device's system version ("8.1" gives
// 1141.1): the value of the latest system listed at or below it, 0 below the list.
double QKFoundationVersionNumber();
// True when the Foundation version number is above `version` or within the double
// epsilon of it.
bool QKSystemVersionGreaterThanOrEqualTo(double version);

bool QKIsIPhone(); // the phone idiom, or a system that cannot tell
bool QKIsIphone4OrLess(); // a phone whose screen bounds are under 568 points high
bool QKIsIPhone5(); // the longer side of the screen bounds is 568 points
bool QKIsIPhone6(); // ... 667 points
bool QKIsIPhone6Plus(); // ... 736 points
float MinimumLineHeight(); // 0.5 on a high-density screen, else 1

// A debug-print hook that prints nothing: answers its argument.
template <typename T> T QKDPrint(T value)
{
    return value;
}

// Shortcuts to the default notification centre. The observer is held weakly; the
// callback stands in for a selector.
void QKNotify(std::string name, platform::ObjectPtr object = nullptr, platform::Value userInfo = {});
platform::ObserverToken QKAddObserver(std::string name, const std::shared_ptr<const void>& observer,
    std::function<void(const platform::Notification&)> selector, const platform::ObjectPtr& object = nullptr);
// Every registration of the observer, whatever the name.
void QKRemoveObserver(const void* observer);
inline void QKRemoveObserver(const std::shared_ptr<const void>& observer)
{
    QKRemoveObserver(observer.get());
}

// Layouts are drawn for the 320-point-wide screen; these scale a length in single
// precision.
float QKGetIphone6HeightByScaleWidth320Height(float height); // x 375/320
float QKGetIphone6PlusHeightByScaleWidth375Height(float height); // x 414/375
float QKGetScale320HeightByIphone6Height(float height); // x 320/375
float QKGetIphone6PlusHeightByScaleWidth320Height(float height); // x 414/320
