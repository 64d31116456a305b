/*
 * Keeps user settings in memory over a property list file named after the bundle identifier. The
 * file is read on first need, and a change to a stored value writes the whole set back at once.
 * Reads look at the stored values first and then at the registered defaults, which live in memory
 * only. One mutex guards all of it, and values are deep-copied on the way in and out, so callers
 * do not share containers with the store.
 */
#include "platform/foundation/UserDefaults.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Singleton.h"

namespace platform {

namespace {

constexpr const char* kFallbackIdentifier = "com.kesto.iphone";

// Whether a value can be stored in a property list, checked down through arrays and dictionaries.
// Nil is refused at any level, and so is nesting deeper than 256, which also bounds the recursion.
bool isPropertyListValue(const Value& v, int depth = 0)
{
    if (depth > 256) return false;
    switch (v.type()) {
    case Value::Type::Bool:
    case Value::Type::Integer:
    case Value::Type::Double:
    case Value::Type::String:
    case Value::Type::Data:
    case Value::Type::Date:
        return true;
    case Value::Type::Array:
        for (const Value& item : *v.array())
            if (!isPropertyListValue(item, depth + 1)) return false;
        return true;
    case Value::Type::Dictionary:
        for (const auto& entry : *v.dictionary())
            if (!isPropertyListValue(entry.second, depth + 1)) return false;
        return true;
    default:
        return false;
    }
}

} // namespace

// The state behind one UserDefaults. The fields filled by load are mutable because const readers
// may be the first to need the file. lookup takes the mutex itself, while load and write expect it
// to be held, and write needs load to have set path.
struct UserDefaults::Impl {
    mutable std::mutex mutex;
    mutable bool loaded = false;
    mutable std::string path;
    mutable DictionaryPtr values = makeDictionary();
    DictionaryPtr registered = makeDictionary();

    // Call with the mutex held.
    void load() const
    {
        if (loaded) return;
        // Set before reading, so the file is tried once, even when it is missing or damaged.
        loaded = true;
        const std::string identifier = Bundle::main().bundleIdentifier().value_or(kFallbackIdentifier);
        // The fallback name serves both a missing identifier and an empty one, which would give a
        // file called just ".plist".
        path = Sandbox::preferencesPath() + "/" + (identifier.empty() ? kFallbackIdentifier : identifier)
            + ".plist";
        Value stored = propertyListFromFile(path);
        if (stored.isDictionary()) {
            values = stored.dictionaryPtr();
            return;
        }
        values = makeDictionary();
        // Reached for a missing file too, in which case nothing is moved.
        setAsideDamaged(path);
    }

    // A file that is there but does not read as defaults is kept aside, never replaced by
    // the next write: it may hold every setting the user made.
    static void setAsideDamaged(const std::string& path)
    {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return;
        std::string aside = path + ".damaged";
        // Finds a free name, so earlier damaged files are kept as well: ".damaged", then
        // ".damaged-2", ".damaged-3".
        for (int n = 2; std::filesystem::exists(aside, ec); ++n)
            aside = path + ".damaged-" + std::to_string(n);
        std::filesystem::rename(path, aside, ec);
        if (ec)
            std::fprintf(stderr, "%s does not read as user defaults and could not be set aside: %s\n",
                path.c_str(), ec.message().c_str());
        else
            std::fprintf(stderr, "%s does not read as user defaults; starting afresh, kept as %s\n",
                path.c_str(), aside.c_str());
    }

    Value lookup(std::string_view key) const
    {
        std::lock_guard lock(mutex);
        load();
        Value v = values->objectForKey(key);
        // A registered default shows through only while no value is stored under the key.
        if (v.isNil()) v = registered->objectForKey(key);
        return v.deepCopy();
    }

    bool write() const { return writePropertyListToFile(Value(values), path, true); }
};

UserDefaults::UserDefaults()
    : impl_(std::make_unique<Impl>())
{
}

// Defined here, where Impl is complete, as the unique_ptr needs that to delete it.
UserDefaults::~UserDefaults() = default;

UserDefaults& UserDefaults::standard()
{
    return Singleton<UserDefaults>::shared();
}

void UserDefaults::resetStandard()
{
    // With no shared object yet there is nothing to reset, and none is created for it.
    if (!Singleton<UserDefaults>::exists()) return;
    Impl& impl = *standard().impl_;
    std::lock_guard lock(impl.mutex);
    // Forgets the memory state without touching the file; the next access works out the path and
    // reads again. Registered defaults are gone until they are registered anew.
    impl.loaded = false;
    impl.path.clear();
    impl.values = makeDictionary();
    impl.registered = makeDictionary();
}

Value UserDefaults::objectForKey(std::string_view key) const
{
    return impl_->lookup(key);
}

std::optional<std::string> UserDefaults::stringForKey(std::string_view key) const
{
    // A stored number is given as its text; other types count as no string.
    Value v = impl_->lookup(key);
    if (v.isString()) return std::string(*v.string());
    if (v.isNumber()) return v.stringValue();
    return std::nullopt;
}

Value UserDefaults::arrayForKey(std::string_view key) const
{
    Value v = impl_->lookup(key);
    return v.isArray() ? v : Value();
}

Value UserDefaults::dictionaryForKey(std::string_view key) const
{
    Value v = impl_->lookup(key);
    return v.isDictionary() ? v : Value();
}

std::optional<Data> UserDefaults::dataForKey(std::string_view key) const
{
    Value v = impl_->lookup(key);
    if (const Data* d = v.data()) return *d;
    return std::nullopt;
}

bool UserDefaults::boolForKey(std::string_view key) const
{
    Value v = impl_->lookup(key);
    // Types other than numbers and strings, and a missing key, read as false; the integer and
    // double readers give 0 in the same way.
    return (v.isNumber() || v.isString()) && v.boolValue();
}

std::int64_t UserDefaults::integerForKey(std::string_view key) const
{
    Value v = impl_->lookup(key);
    return (v.isNumber() || v.isString()) ? v.integerValue() : 0;
}

double UserDefaults::doubleForKey(std::string_view key) const
{
    Value v = impl_->lookup(key);
    return (v.isNumber() || v.isString()) ? v.doubleValue() : 0;
}

void UserDefaults::setObject(const Value& value, std::string_view key)
{
    if (value.isNil()) {
        // Must come before the lock below: removeObjectForKey takes the same mutex, which is not
        // recursive.
        removeObjectForKey(key);
        return;
    }
    // A value that cannot be stored is ignored whole, and what was under the key stays.
    if (!isPropertyListValue(value)) return;
    std::lock_guard lock(impl_->mutex);
    impl_->load();
    impl_->values->setObject(std::string(key), value.deepCopy());
    impl_->write();
}

void UserDefaults::setBool(bool value, std::string_view key)
{
    setObject(Value(value), key);
}
void UserDefaults::setInteger(std::int64_t value, std::string_view key)
{
    setObject(Value(static_cast<long long>(value)), key);
}
void UserDefaults::setDouble(double value, std::string_view key)
{
    setObject(Value(value), key);
}

void UserDefaults::removeObjectForKey(std::string_view key)
{
    std::lock_guard lock(impl_->mutex);
    impl_->load();
    // Nothing stored means nothing to write. A registered default under the same key is not
    // removed and is still what reads return.
    if (!impl_->values->contains(key)) return;
    impl_->values->removeObjectForKey(key);
    impl_->write();
}

void UserDefaults::registerDefaults(const Value& dictionary)
{
    if (!dictionary.isDictionary()) return;
    std::lock_guard lock(impl_->mutex);
    for (const auto& [key, value] : *dictionary.dictionary())
        if (isPropertyListValue(value)) impl_->registered->setObject(key, value.deepCopy());
}

Value UserDefaults::dictionaryRepresentation() const
{
    std::lock_guard lock(impl_->mutex);
    impl_->load();
    // Starts from the registered defaults and lays the stored values over them, the same
    // precedence as in lookup. The work is done on a copy, so registered itself is not changed.
    auto all = std::make_shared<Dictionary>(*impl_->registered);
    all->addEntriesFromDictionary(*impl_->values);
    return Value(all).deepCopy();
}

bool UserDefaults::synchronize()
{
    std::lock_guard lock(impl_->mutex);
    impl_->load();
    // Writes even when nothing has changed, and reports whether that write succeeded.
    return impl_->write();
}

std::string UserDefaults::filePath() const
{
    std::lock_guard lock(impl_->mutex);
    // The path is not known until load has run.
    impl_->load();
    return impl_->path;
}

} // namespace platform
