#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The keychain item store: secret texts kept by service and account. Items live in one
// file under the sandbox (Library/Keychains/items.plist), readable by the owner only and
// rewritten atomically, so a crash mid-write leaves the previous items whole. The
// one-key forms keep an item under the key as service with an empty account.
//
// Any thread. A store that cannot be read answers nothing: get gives nullopt, and set
// and remove refuse rather than write over items they could not read.
class Keychain {
public:
    static std::optional<std::string> get(std::string_view service, std::string_view account);
    // Adds the item or replaces its value; false when the store cannot be written.
    static bool set(std::string_view service, std::string_view account, std::string_view value);
    // True when the item is gone afterwards (also when there was none).
    static bool remove(std::string_view service, std::string_view account);

    static std::optional<std::string> get(std::string_view key) { return get(key, {}); }
    static bool set(std::string_view key, std::string_view value) { return set(key, {}, value); }
    static bool remove(std::string_view key) { return remove(key, {}); }

    // The store's file in the current sandbox.
    static std::string path();
};

} // namespace platform
