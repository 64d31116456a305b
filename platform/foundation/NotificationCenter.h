#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

namespace platform {

struct Notification {
    std::string name;
    ObjectPtr object; // the sender, may be null
    Value userInfo;
};

// Names one registration, to remove just that one.
class ObserverToken {
public:
    constexpr ObserverToken() = default;
    constexpr explicit ObserverToken(std::uint64_t value)
        : value_(value)
    {
    }
    constexpr std::uint64_t value() const { return value_; }
    constexpr explicit operator bool() const { return value_ != 0; }
    constexpr auto operator<=>(const ObserverToken&) const = default;

private:
    std::uint64_t value_ = 0;
};

// Delivers named notifications to the observers registered for them, synchronously on
// the posting thread, in registration order.
//
// Observers are held weakly: once the observer object is gone its registrations are
// skipped and dropped. The sender filter is held weakly too. Registering and removing
// are thread-safe and allowed from inside a callback; a registration removed while a
// notification is being delivered is not called for it afterwards.
class NotificationCenter {
public:
    using Callback = std::function<void(const Notification&)>;

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // The process-wide centre; lives until the process ends.
    static NotificationCenter& defaultCenter();

    // name empty: every name. object null: any sender. A null observer makes a
    // registration that lasts until it is removed by its token.
    ObserverToken addObserver(const std::shared_ptr<const void>& observer, std::string name,
        const ObjectPtr& object, Callback callback);
    // Every registration of the observer.
    void removeObserver(const void* observer);
    // The observer's registrations for name (empty: every name).
    void removeObserver(const void* observer, std::string_view name);
    void removeObserver(const void* observer, std::string_view name, const ObjectPtr& object);
    void removeObserver(ObserverToken token);
    // Drops every registration (test isolation).
    void removeAllObservers();
    // Live registrations (those of gone observers are dropped first).
    std::size_t observerCount();

    void postNotification(const Notification& notification);
    void postNotificationName(std::string name, ObjectPtr object = nullptr, Value userInfo = {});

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
