/*
 * Looks texts up in two strings tables, one from a named resource bundle and one from the main
 * bundle. Each table is loaded once, on first use, and read-only afterwards, so concurrent lookups
 * need no further lock.
 */
#include "framework/Core/QKLocalizedString.h"

#include <filesystem>
#include <mutex>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"

using platform::Value;

namespace {

// Localizable.strings at the bundle's top, else in one of its language folders.
Value loadStringsTable(const std::filesystem::path& bundle)
{
    // The first file that parses as a dictionary wins and tables are not merged: a key absent from
    // it is not searched for in the later folders.
    for (const char* folder : {"", "zh-Hans.lproj", "zh_CN.lproj", "Base.lproj", "en.lproj"}) {
        const auto file = (bundle / folder / "Localizable.strings").string();
        Value table = platform::propertyListFromFile(file);
        if (table.isDictionary()) return table;
    }
    // An empty table makes each lookup fall back to its default.
    return Value::dictionary({});
}

const Value& stringsTable(std::string_view bundleName)
{
    static std::once_flag resolved;
    static Value table;
    // Later calls skip the loading, so their bundleName has no effect.
    std::call_once(resolved, [&] {
        table = loadStringsTable(
            std::filesystem::path(platform::Bundle::main().resourcePath()) / std::string(bundleName));
    });
    return table;
}

const Value& mainStringsTable()
{
    static std::once_flag resolved;
    static Value table;
    std::call_once(resolved, [] { table = loadStringsTable(platform::Bundle::main().resourcePath()); });
    return table;
}

} // namespace

std::string QKLocalizedString(
    std::string_view key, std::string_view defaultValue, std::string_view bundleName)
{
    const Value text = stringsTable(bundleName)[key];
    // A value that is not a string counts as missing.
    if (const auto found = text.string()) return std::string(*found);
    return std::string(defaultValue);
}

std::string QKSourceLocalizedString(std::string_view key, std::string_view defaultValue)
{
    return QKLocalizedString(key, defaultValue, "source.bundle");
}

std::string QKMainLocalizedString(std::string_view key)
{
    const Value text = mainStringsTable()[key];
    if (const auto found = text.string()) return std::string(*found);
    return std::string(key);
}
