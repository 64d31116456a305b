#include "platform/device/Keychain.h"

#include <sys/stat.h>

#include <mutex>

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Value.h"

namespace platform {

namespace {

// The file holds an array of items {"svce", "acct", "v_Data"}: an array rather than
// nested dictionaries, so any service or account text is a valid entry.
constexpr std::string_view ServiceKey = "svce";
constexpr std::string_view AccountKey = "acct";
constexpr std::string_view DataKey = "v_Data";

std::mutex& storeMutex()
{
    static std::mutex m;
    return m;
}

bool fileExists(const std::string& file)
{
    struct stat info { };
    return ::stat(file.c_str(), &info) == 0;
}

// The items, an empty array when there is no file yet; nil when the file cannot be read.
Value readItems(const std::string& file)
{
    if (!fileExists(file)) return Value::array({});
    Value items = propertyListFromFile(file);
    if (!items.isArray()) return Value();
    return items;
}

bool matches(const Value& item, std::string_view service, std::string_view account)
{
    const auto s = item[ServiceKey].string();
    const auto a = item[AccountKey].string();
    return s && a && *s == service && *a == account;
}

} // namespace

std::string Keychain::path()
{
    const std::string folder = Sandbox::libraryPath() + "/Keychains";
    Sandbox::createDirectory(folder);
    return folder + "/items.plist";
}

std::optional<std::string> Keychain::get(std::string_view service, std::string_view account)
{
    std::lock_guard lock(storeMutex());
    const Value items = readItems(path());
    for (std::size_t i = 0; i < items.count(); ++i) {
        const Value item = items[i];
        if (!matches(item, service, account)) continue;
        if (const Data* data = item[DataKey].data()) return stringFromData(*data);
        return std::nullopt;
    }
    return std::nullopt;
}

namespace {

// Every item but the one of this service and account.
Value itemsWithout(const Value& items, std::string_view service, std::string_view account)
{
    Value kept = Value::array({});
    for (std::size_t i = 0; i < items.count(); ++i) {
        if (!matches(items[i], service, account)) kept.array()->addObject(items[i]);
    }
    return kept;
}

} // namespace

bool Keychain::set(std::string_view service, std::string_view account, std::string_view value)
{
    std::lock_guard lock(storeMutex());
    const std::string file = path();
    const Value items = readItems(file);
    if (!items.isArray()) return false;
    Value kept = itemsWithout(items, service, account);
    kept.array()->addObject(Value::dictionary({
        {std::string(ServiceKey), Value(std::string(service))},
        {std::string(AccountKey), Value(std::string(account))},
        {std::string(DataKey), Value(dataFromString(value))},
    }));
    return writePropertyListToFile(kept, file);
}

bool Keychain::remove(std::string_view service, std::string_view account)
{
    std::lock_guard lock(storeMutex());
    const std::string file = path();
    const Value items = readItems(file);
    if (!items.isArray()) return false;
    Value kept = itemsWithout(items, service, account);
    if (kept.count() == items.count()) return true;
    return writePropertyListToFile(kept, file);
}

} // namespace platform
