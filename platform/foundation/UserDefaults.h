#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform {

// The app's preferences: one dictionary kept as a binary property list at
// Library/Preferences/<bundle identifier>.plist in the sandbox, read on first use and
// written (atomically) at every change.
class UserDefaults {
public:
    UserDefaults();
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    static UserDefaults& standard();
    // Forgets what standard() has read, so the next use reads the file of the current
    // sandbox again (tests, after changing the sandbox root).
    static void resetStandard();

    // Copies: changing what comes back does not change the defaults.
    Value objectForKey(std::string_view key) const;
    // Texts; numbers read as their text.
    std::optional<std::string> stringForKey(std::string_view key) const;
    Value arrayForKey(std::string_view key) const;
    Value dictionaryForKey(std::string_view key) const;
    std::optional<Data> dataForKey(std::string_view key) const;
    // Numbers and texts read the platform's way; anything else is NO / 0.
    bool boolForKey(std::string_view key) const;
    std::int64_t integerForKey(std::string_view key) const;
    double doubleForKey(std::string_view key) const;

    // nil removes the key. A value a property list cannot hold (null, objects) is not stored.
    void setObject(const Value& value, std::string_view key);
    void setBool(bool value, std::string_view key);
    void setInteger(std::int64_t value, std::string_view key);
    void setDouble(double value, std::string_view key);
    void removeObjectForKey(std::string_view key);
    // Fallbacks read when a key was never set; not written to disk.
    void registerDefaults(const Value& dictionary);
    Value dictionaryRepresentation() const;
    // Writes the file; true when it is on disk.
    bool synchronize();

    std::string filePath() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
