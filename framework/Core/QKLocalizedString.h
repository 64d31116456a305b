#pragma once

#include <string>
#include <string_view>

// The text for `key` in the strings table of a resource bundle of the application
// (resourcePath/bundleName, its Localizable.strings), or `defaultValue` when the key is
// missing. The bundle is resolved by the first call and kept for the life of the process,
// whatever name later calls pass.
std::string QKLocalizedString(
    std::string_view key, std::string_view defaultValue, std::string_view bundleName);

// QKLocalizedString in "source.bundle".
std::string QKSourceLocalizedString(std::string_view key, std::string_view defaultValue);

// The text for `key` in the main bundle's own strings table (its Localizable.strings),
// or the key itself when the table lacks it, as the platform's lookup with an empty
// default does.
std::string QKMainLocalizedString(std::string_view key);
