#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Value.h"

// What the launch reads from the bundle's own information list: the URL schemes the app
// answers to (lower-cased) and its versions.
struct KestoInfoPlistVo {
    std::optional<std::string> weixin;
    std::optional<std::string> alixpay;
    std::optional<std::string> sinaWeibo;
    std::optional<std::string> quilla;
    std::optional<std::string> qqId;
    std::optional<std::string> bundleVersion;
    std::optional<std::string> versionShortName;

    // Fills the fields from an information dictionary: the first scheme of each URL type
    // goes to the field named by the type's "CFBundleURLName"; other names are skipped.
    void fillFromInfoDictionary(const platform::Value& info);
};
