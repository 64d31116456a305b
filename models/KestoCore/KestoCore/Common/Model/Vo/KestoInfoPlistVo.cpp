/*
 * Copies the app's URL schemes and versions out of an information dictionary, matching URL types
 * to fields by name.
 */
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoInfoPlistVo.h"

#include <algorithm>
#include <cctype>

void KestoInfoPlistVo::fillFromInfoDictionary(const platform::Value& info)
{
    const auto types = info["CFBundleURLTypes"];
    if (types.isArray()) {
        for (const auto& type : *types.array()) {
            const auto name = type["CFBundleURLName"].optionalString();
            const auto schemes = type["CFBundleURLSchemes"];
            // The empty check comes before firstObject, so a type with no scheme leaves its field
            // alone.
            if (!name || !schemes.isArray() || schemes.array()->empty()) continue;
            const auto scheme = schemes.array()->firstObject().optionalString();
            if (!scheme) continue;
            std::optional<std::string>* field = nullptr;
            if (*name == "weixin")
                field = &weixin;
            else if (*name == "alixpay")
                field = &alixpay;
            else if (*name == "sinaWeibo")
                field = &sinaWeibo;
            else if (*name == "quilla")
                field = &quilla;
            else if (*name == "qqId")
                field = &qqId;
            if (!field) continue;
            // A repeated name overwrites, so its last usable type wins; "AbC12" is stored as
            // "abc12".
            std::string lower = *scheme;
            // std::tolower is undefined for negative values, hence the unsigned char parameter.
            std::transform(lower.begin(), lower.end(), lower.begin(),
                [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            *field = std::move(lower);
        }
    }
    // Assigned unconditionally: an absent version clears the field, while a scheme without a
    // matching type keeps its earlier value.
    bundleVersion = info["CFBundleVersion"].optionalString();
    versionShortName = info["CFBundleShortVersionString"].optionalString();
}
