#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The keychain item store: secret texts kept by service and account, never in the clear.
// Where the desktop's Secret Service runs (a session bus on which org.freedesktop.secrets
// answers or can be started), items are kept there, under the sandbox's root, service and
// account. Elsewhere (headless, CI, or KESTO_KEYCHAIN=file) they live in one file under the
// sandbox (Library/Keychains/items.plist), each value sealed (AES-256-GCM, bound to its
// service and account) with the user's key, $XDG_CONFIG_HOME/kesto/keychain.key (else
// ~/.config/kesto/keychain.key, 0600), which no copy of the sandbox holds. The file is
// readable by the owner only and rewritten atomically, so a crash mid-write leaves the
// previous items whole. Values an older version kept in the clear are read once and moved
// (sealed, or to the Secret Service), the file rewritten without them. The one-key forms
// keep an item under the key as service with an empty account.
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
    // Where new items go: "Secret Service" or "sealed file".
    static const char* store();
};

} // namespace platform
