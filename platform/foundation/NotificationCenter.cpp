/*
 * Keeps a list of registrations behind one mutex and delivers a notification by copying the
 * matching ones out under the lock, then calling them with the lock released. Callbacks can
 * therefore post, register and remove without deadlock. Removal goes through Impl::removeIf, which
 * marks a registration as removed before dropping it, so a delivery that has already copied it can
 * still skip it. Registrations of expired observers stay in the list until a post or observerCount
 * comes across them.
 */
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace platform {

namespace {

// Shared by the list and by deliveries in progress, so a registration outlives its removal while
// its callback runs. The raw addresses are just compared, never dereferenced; the weak pointers
// tell whether the object still exists.
struct Registration {
    std::uint64_t token = 0;
    const void* observerAddress = nullptr;
    std::weak_ptr<const void> observer;
    // A weak_ptr made from null reports expired from the start, so this flag tells a registration
    // without an observer from one whose observer is gone.
    bool hasObserver = false;
    std::string name;
    const Object* senderAddress = nullptr;
    std::weak_ptr<Object> sender;
    NotificationCenter::Callback callback;
    // Atomic because postNotification reads it without holding the mutex.
    std::atomic<bool> removed {false};

    bool observerGone() const { return hasObserver && observer.expired(); }

    bool matches(const Notification& notification) const
    {
        if (!name.empty() && name != notification.name) return false;
        if (!senderAddress) return true;
        // A sender that is gone never matches, even if a new object took its address.
        return notification.object.get() == senderAddress && !sender.expired();
    }
};

} // namespace

struct NotificationCenter::Impl {
    std::mutex mutex;
    std::vector<std::shared_ptr<Registration>> registrations; // registration order
    // Starts at 1 because 0 is the value of the empty token.
    std::uint64_t nextToken = 1;

    // Removes the registrations chosen by drop; returned so they die outside the lock.
    template <typename Pred> std::vector<std::shared_ptr<Registration>> removeIf(Pred drop)
    {
        // Destroying a callback destroys what it captured, and such a destructor may call the
        // center again; with this non-recursive mutex held, that would deadlock.
        std::vector<std::shared_ptr<Registration>> removed;
        std::lock_guard lock(mutex);
        // Stable, because delivery follows the order of this vector. drop runs with the mutex
        // held, so it must not call the center.
        auto kept = std::stable_partition(registrations.begin(), registrations.end(),
            [&](const std::shared_ptr<Registration>& r) { return !drop(*r); });
        for (auto it = kept; it != registrations.end(); ++it) {
            (*it)->removed.store(true);
            removed.push_back(std::move(*it));
        }
        registrations.erase(kept, registrations.end());
        return removed;
    }
};

NotificationCenter::NotificationCenter()
    : impl_(std::make_unique<Impl>())
{
}

NotificationCenter::~NotificationCenter() = default;

NotificationCenter& NotificationCenter::defaultCenter()
{
    static auto* center = new NotificationCenter; // never destroyed: posts may come during exit
    return *center;
}

ObserverToken NotificationCenter::addObserver(
    const std::shared_ptr<const void>& observer, std::string name, const ObjectPtr& object, Callback callback)
{
    // Nothing is stored; the empty token returned here is ignored by removeObserver.
    if (!callback) return {};
    auto registration = std::make_shared<Registration>();
    registration->observerAddress = observer.get();
    registration->observer = observer;
    registration->hasObserver = observer != nullptr;
    registration->name = std::move(name);
    registration->senderAddress = object.get();
    registration->sender = object;
    registration->callback = std::move(callback);
    // Numbering and appending under one lock keep token order equal to delivery order.
    std::lock_guard lock(impl_->mutex);
    registration->token = impl_->nextToken++;
    impl_->registrations.push_back(registration);
    return ObserverToken(registration->token);
}

void NotificationCenter::removeObserver(const void* observer)
{
    if (!observer) return;
    impl_->removeIf([&](const Registration& r) { return r.observerAddress == observer; });
}

void NotificationCenter::removeObserver(const void* observer, std::string_view name)
{
    if (!observer) return;
    impl_->removeIf([&](const Registration& r) {
        // A registration made for every name has an empty name, so removing by "x" leaves it in
        // place.
        return r.observerAddress == observer && (name.empty() || r.name == name);
    });
}

void NotificationCenter::removeObserver(const void* observer, std::string_view name, const ObjectPtr& object)
{
    if (!observer) return;
    // Likewise, a given object selects the registrations filtered on it; those for any sender
    // stay.
    impl_->removeIf([&](const Registration& r) {
        return r.observerAddress == observer && (name.empty() || r.name == name)
            && (!object || r.senderAddress == object.get());
    });
}

void NotificationCenter::removeObserver(ObserverToken token)
{
    if (!token) return;
    impl_->removeIf([&](const Registration& r) { return r.token == token.value(); });
}

void NotificationCenter::removeAllObservers()
{
    impl_->removeIf([](const Registration&) { return true; });
}

std::size_t NotificationCenter::observerCount()
{
    // removeIf locks the mutex itself, so the lock below has to come after this call.
    impl_->removeIf([](const Registration& r) { return r.observerGone(); });
    std::lock_guard lock(impl_->mutex);
    return impl_->registrations.size();
}

void NotificationCenter::postNotification(const Notification& notification)
{
    std::vector<std::shared_ptr<Registration>> matching;
    bool sawGone = false;
    {
        std::lock_guard lock(impl_->mutex);
        for (const auto& registration : impl_->registrations) {
            if (registration->observerGone()) {
                sawGone = true;
                continue;
            }
            if (registration->matches(notification)) matching.push_back(registration);
        }
    }
    for (const auto& registration : matching) {
        // Checked right before the call, since an earlier callback or another thread may have
        // removed it after the copy was made.
        if (registration->removed.load()) continue;
        // Held for the call, so the observer cannot go away in the middle of it.
        std::shared_ptr<const void> observer;
        if (registration->hasObserver) {
            observer = registration->observer.lock();
            // The observer may have expired since the first loop looked at it.
            if (!observer) {
                sawGone = true;
                continue;
            }
        }
        registration->callback(notification);
    }
    // The extra pass over the list is made just when an expired observer was seen.
    if (sawGone) impl_->removeIf([](const Registration& r) { return r.observerGone(); });
}

void NotificationCenter::postNotificationName(std::string name, ObjectPtr object, Value userInfo)
{
    postNotification(Notification {std::move(name), std::move(object), std::move(userInfo)});
}

} // namespace platform
