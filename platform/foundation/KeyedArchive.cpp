#include "platform/foundation/KeyedArchive.h"

#include <fstream>
#include <iterator>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/foundation/PropertyList.h"

namespace platform {

namespace {

constexpr double kReferenceDateOffset = 978307200.0; // 1970 -> 2001, in seconds
constexpr std::int64_t kArchiveVersion = 100000;
// Object graphs deeper than this are refused, so neither side can exhaust the stack.
constexpr int kMaxDepth = 256;

// Keys beginning with "$" are the layout's own; an encoded key like that gets one more.
std::string escapeKey(std::string_view key)
{
    if (!key.empty() && key.front() == '$') return "$" + std::string(key);
    return std::string(key);
}

Value uidValue(std::uint64_t uid)
{
    return propertyListUID(uid);
}

std::vector<std::string> classChain(std::string name, const std::vector<std::string>& supers)
{
    std::vector<std::string> chain {std::move(name)};
    for (const auto& s : supers)
        if (s != "NSObject") chain.push_back(s);
    chain.emplace_back("NSObject");
    return chain;
}

struct Registry {
    std::mutex mutex;
    std::unordered_map<std::string, KeyedUnarchiver::Decoder> decoders;
};

Registry& registry()
{
    static Registry r;
    return r;
}

bool isArrayClass(std::string_view name)
{
    return name == "NSArray" || name == "NSMutableArray" || name == "NSSet" || name == "NSMutableSet"
        || name == "NSOrderedSet" || name == "NSMutableOrderedSet";
}

} // namespace

// ---- archiving ----

struct KeyedArchiver::Impl {
    std::vector<Value> objects {Value("$null")};
    DictionaryPtr top = std::make_shared<Dictionary>();
    std::vector<DictionaryPtr> current {top};
    // Instances already archived, by address; each is held in `held` so that no address
    // is freed and reused by a later value while the archive is being written.
    std::unordered_map<const void*, std::uint64_t> instances; // containers, data, objects
    std::vector<Value> held;
    std::unordered_map<std::string, std::uint64_t> strings;
    std::unordered_map<std::string, std::uint64_t> classes;
    std::optional<std::uint64_t> nullRef;
    KeyedArchiver* owner = nullptr;
    int depth = 0;
    bool failed = false;

    std::uint64_t push(Value v)
    {
        objects.push_back(std::move(v));
        return objects.size() - 1;
    }

    std::uint64_t classRef(const std::vector<std::string>& chain)
    {
        if (auto it = classes.find(chain.front()); it != classes.end()) return it->second;
        auto names = std::make_shared<Array>();
        for (const auto& n : chain)
            names->addObject(Value(n));
        auto dict = makeDictionary({{"$classname", Value(chain.front())}, {"$classes", Value(names)}});
        const std::uint64_t ref = push(Value(dict));
        classes.emplace(chain.front(), ref);
        return ref;
    }

    std::uint64_t builtinClassRef(std::string name, std::vector<std::string> supers = {})
    {
        return classRef(classChain(std::move(name), supers));
    }

    std::uint64_t ref(const Value& v);
};

std::uint64_t KeyedArchiver::Impl::ref(const Value& v)
{
    if (failed) return 0;
    switch (v.type()) {
    case Value::Type::Nil:
        return 0;
    case Value::Type::Null: {
        if (!nullRef) {
            const std::uint64_t cls = builtinClassRef("NSNull");
            nullRef = push(Value(makeDictionary({{"$class", uidValue(cls)}})));
        }
        return *nullRef;
    }
    case Value::Type::Bool:
    case Value::Type::Integer:
    case Value::Type::Double:
        return push(v);
    case Value::Type::String: {
        std::string text(*v.string());
        if (auto it = strings.find(text); it != strings.end()) return it->second;
        const std::uint64_t r = push(v);
        strings.emplace(std::move(text), r);
        return r;
    }
    case Value::Type::Date: {
        const std::uint64_t cls = builtinClassRef("NSDate");
        const double since2001 = v.date()->timeIntervalSince1970 - kReferenceDateOffset;
        return push(Value(makeDictionary({{"NS.time", Value(since2001)}, {"$class", uidValue(cls)}})));
    }
    case Value::Type::Data: {
        const void* identity = v.data();
        if (auto it = instances.find(identity); it != instances.end()) return it->second;
        const std::uint64_t cls = builtinClassRef("NSMutableData", {"NSData"});
        const std::uint64_t r = push(Value(makeDictionary({{"NS.data", v}, {"$class", uidValue(cls)}})));
        instances.emplace(identity, r);
        held.push_back(v);
        return r;
    }
    default:
        break;
    }

    // Containers and objects: the slot is taken before the contents are archived, so a
    // second reference to the same instance (even from inside itself) finds it.
    const void* identity = v.isArray() ? static_cast<const void*>(v.arrayPtr().get())
        : v.isDictionary()             ? static_cast<const void*>(v.dictionaryPtr().get())
                                       : static_cast<const void*>(v.object().get());
    if (!identity) return 0;
    if (auto it = instances.find(identity); it != instances.end()) return it->second;
    if (depth >= kMaxDepth) {
        failed = true;
        return 0;
    }
    const std::uint64_t slot = push(Value());
    instances.emplace(identity, slot);
    held.push_back(v);
    ++depth;
    DictionaryPtr dict = std::make_shared<Dictionary>();
    if (v.isArray()) {
        auto refs = std::make_shared<Array>();
        for (const Value& item : *v.arrayPtr())
            refs->addObject(uidValue(ref(item)));
        dict->setObject("NS.objects", Value(refs));
        dict->setObject("$class", uidValue(builtinClassRef("NSMutableArray", {"NSArray"})));
    } else if (v.isDictionary()) {
        auto keys = std::make_shared<Array>();
        auto values = std::make_shared<Array>();
        for (const auto& [key, item] : *v.dictionaryPtr()) {
            keys->addObject(uidValue(ref(Value(key))));
            values->addObject(uidValue(ref(item)));
        }
        dict->setObject("NS.keys", Value(keys));
        dict->setObject("NS.objects", Value(values));
        dict->setObject("$class", uidValue(builtinClassRef("NSMutableDictionary", {"NSDictionary"})));
    } else {
        const auto* coding = dynamic_cast<const Coding*>(v.object().get());
        if (!coding) {
            failed = true;
        } else {
            current.push_back(dict);
            coding->encodeWithCoder(*owner);
            current.pop_back();
            dict->setObject(
                "$class", uidValue(classRef(classChain(coding->className(), coding->superclassNames()))));
        }
    }
    --depth;
    objects[slot] = Value(dict);
    return slot;
}

KeyedArchiver::KeyedArchiver()
    : impl_(std::make_unique<Impl>())
{
    impl_->owner = this;
}

KeyedArchiver::~KeyedArchiver() = default;

void KeyedArchiver::encodeObject(const Value& object, std::string_view key)
{
    const std::uint64_t r = impl_->ref(object);
    impl_->current.back()->setObject(escapeKey(key), uidValue(r));
}

void KeyedArchiver::encodeBool(bool value, std::string_view key)
{
    impl_->current.back()->setObject(escapeKey(key), Value(value));
}

void KeyedArchiver::encodeInt(int value, std::string_view key)
{
    encodeInt64(value, key);
}
void KeyedArchiver::encodeInt32(std::int32_t value, std::string_view key)
{
    encodeInt64(value, key);
}
void KeyedArchiver::encodeInteger(std::int64_t value, std::string_view key)
{
    encodeInt64(value, key);
}

void KeyedArchiver::encodeInt64(std::int64_t value, std::string_view key)
{
    impl_->current.back()->setObject(escapeKey(key), Value(static_cast<long long>(value)));
}

void KeyedArchiver::encodeDouble(double value, std::string_view key)
{
    impl_->current.back()->setObject(escapeKey(key), Value(value));
}

void KeyedArchiver::encodeFloat(float value, std::string_view key)
{
    encodeDouble(value, key);
}

void KeyedArchiver::encodeString(const std::optional<std::string>& value, std::string_view key)
{
    encodeObject(value ? Value(*value) : Value(), key);
}

Value KeyedArchiver::archiveValue() const
{
    if (impl_->failed) return {};
    auto objects = std::make_shared<Array>(impl_->objects);
    return Value(makeDictionary({
        {"$version", Value(static_cast<long long>(kArchiveVersion))},
        {"$archiver", Value("NSKeyedArchiver")},
        {"$top", Value(impl_->top)},
        {"$objects", Value(objects)},
    }));
}

std::optional<Data> KeyedArchiver::encodedData() const
{
    Value archive = archiveValue();
    if (archive.isNil()) return std::nullopt;
    return propertyListData(archive, true);
}

std::optional<Data> KeyedArchiver::archivedDataWithRootObject(const Value& root)
{
    KeyedArchiver archiver;
    archiver.encodeObject(root, "root");
    return archiver.encodedData();
}

bool KeyedArchiver::archiveRootObject(const Value& root, const std::string& path)
{
    auto data = archivedDataWithRootObject(root);
    return data && writeDataAtomicallyToFile(*data, path);
}

// ---- unarchiving ----

struct KeyedUnarchiver::Impl {
    ArrayPtr objects;
    std::vector<DictionaryPtr> current;
    std::unordered_map<std::uint64_t, Value> decoded;
    std::unordered_set<std::uint64_t> inProgress;
    int depth = 0;
    bool valid = false;
    bool failed = false; // a broken reference anywhere spoils the whole archive

    Value raw(std::string_view key) const
    {
        if (current.empty()) return {};
        return current.back()->objectForKey(escapeKey(key));
    }

    // A scalar stored for key: inline, or (leniently) behind a reference.
    Value scalar(std::string_view key) const
    {
        Value v = raw(key);
        if (auto uid = propertyListUIDValue(v)) v = objects ? objects->objectAtIndex(*uid) : Value();
        return v.isNumber() ? v : Value();
    }

    Value fail()
    {
        failed = true;
        return {};
    }

    std::optional<std::string> className(const Value& object) const
    {
        auto cls = propertyListUIDValue(object["$class"]);
        if (!cls) return std::nullopt;
        return objects->objectAtIndex(*cls)["$classname"].optionalString();
    }

    // Decodes a list of references; false when the list is broken.
    bool decodeRefList(const Value& list, std::vector<Value>& out, KeyedUnarchiver& owner);
    Value decodeRef(std::uint64_t uid, KeyedUnarchiver& owner);
    Value decodeObject(const Value& object, KeyedUnarchiver& owner);
};

Value KeyedUnarchiver::Impl::decodeRef(std::uint64_t uid, KeyedUnarchiver& owner)
{
    if (failed || uid == 0) return {};
    if (uid >= objects->count()) return fail();
    if (auto it = decoded.find(uid); it != decoded.end()) return it->second;
    if (inProgress.count(uid) || depth >= kMaxDepth) return fail();
    inProgress.insert(uid);
    ++depth;
    Value result = decodeObject(objects->objectAtIndex(uid), owner);
    --depth;
    inProgress.erase(uid);
    if (failed) return {};
    decoded.emplace(uid, result);
    return result;
}

bool KeyedUnarchiver::Impl::decodeRefList(const Value& list, std::vector<Value>& out, KeyedUnarchiver& owner)
{
    out.clear();
    if (!list.isArray()) return false;
    out.reserve(list.count());
    for (const Value& item : *list.arrayPtr()) {
        auto uid = propertyListUIDValue(item);
        if (!uid) return false;
        out.push_back(decodeRef(*uid, owner));
        if (failed) return false;
    }
    return true;
}

Value KeyedUnarchiver::Impl::decodeObject(const Value& object, KeyedUnarchiver& owner)
{
    switch (object.type()) {
    case Value::Type::Bool:
    case Value::Type::Integer:
    case Value::Type::Double:
    case Value::Type::String:
    case Value::Type::Data:
    case Value::Type::Date:
        return object;
    case Value::Type::Dictionary:
        break;
    default:
        return fail();
    }
    auto name = className(object);
    if (!name) return fail();

    if (isArrayClass(*name)) {
        std::vector<Value> items;
        if (!decodeRefList(object["NS.objects"], items, owner)) return fail();
        auto array = std::make_shared<Array>();
        array->reserve(items.size());
        for (auto& item : items)
            if (!item.isNil()) array->addObject(std::move(item));
        return Value(array);
    }
    if (*name == "NSDictionary" || *name == "NSMutableDictionary") {
        std::vector<Value> keys;
        std::vector<Value> values;
        if (!decodeRefList(object["NS.keys"], keys, owner)
            || !decodeRefList(object["NS.objects"], values, owner) || keys.size() != values.size())
            return fail();
        auto dict = std::make_shared<Dictionary>();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i].isString())
                dict->setObject(std::string(*keys[i].string()), std::move(values[i]));
            else if (keys[i].isNumber())
                dict->setObject(keys[i].stringValue(), std::move(values[i]));
        }
        return Value(dict);
    }
    if (*name == "NSDate") {
        Value time = object["NS.time"];
        if (!time.isNumber()) return fail();
        return Value(Date {time.doubleValue() + kReferenceDateOffset});
    }
    if (*name == "NSData" || *name == "NSMutableData") {
        Value data = object["NS.data"];
        if (auto uid = propertyListUIDValue(data)) data = decodeRef(*uid, owner);
        if (!data.isData()) return fail();
        return data;
    }
    if (*name == "NSString" || *name == "NSMutableString") {
        Value text = object["NS.string"];
        if (auto uid = propertyListUIDValue(text)) text = decodeRef(*uid, owner);
        if (text.isString()) return text;
        if (const Data* bytes = object["NS.bytes"].data()) return Value(stringFromData(*bytes));
        return fail();
    }
    if (*name == "NSNull") return Value::null();

    Decoder decoder;
    {
        std::lock_guard lock(registry().mutex);
        auto it = registry().decoders.find(*name);
        if (it == registry().decoders.end()) return fail();
        decoder = it->second;
    }
    current.push_back(object.dictionaryPtr());
    ObjectPtr result = decoder(owner);
    current.pop_back();
    if (failed || !result) return {};
    return Value(result);
}

KeyedUnarchiver::KeyedUnarchiver(const Data& archive)
    : impl_(std::make_unique<Impl>())
{
    Value root = propertyListFromData(archive);
    Value archiver = root["$archiver"];
    Value objects = root["$objects"];
    Value top = root["$top"];
    if (!archiver.isNil() && !(archiver.isString() && *archiver.string() == "NSKeyedArchiver")) return;
    if (!objects.isArray() || objects.count() == 0 || !top.isDictionary()) return;
    impl_->objects = objects.arrayPtr();
    impl_->current.push_back(top.dictionaryPtr());
    impl_->valid = true;
}

KeyedUnarchiver::~KeyedUnarchiver() = default;

bool KeyedUnarchiver::isValid() const
{
    return impl_->valid && !impl_->failed;
}

bool KeyedUnarchiver::containsValueForKey(std::string_view key) const
{
    return !impl_->raw(key).isNil();
}

Value KeyedUnarchiver::decodeObjectForKey(std::string_view key)
{
    if (!impl_->valid || impl_->failed) return {};
    Value v = impl_->raw(key);
    if (auto uid = propertyListUIDValue(v)) return impl_->decodeRef(*uid, *this);
    // Scalars encoded inline read back as themselves.
    if (v.isNumber() || v.isString() || v.isData()) return v;
    return {};
}

std::optional<std::string> KeyedUnarchiver::decodeStringForKey(std::string_view key)
{
    return decodeObjectForKey(key).optionalString();
}

bool KeyedUnarchiver::decodeBoolForKey(std::string_view key)
{
    return impl_->scalar(key).boolValue();
}
int KeyedUnarchiver::decodeIntForKey(std::string_view key)
{
    return impl_->scalar(key).intValue();
}
std::int32_t KeyedUnarchiver::decodeInt32ForKey(std::string_view key)
{
    return impl_->scalar(key).intValue();
}
std::int64_t KeyedUnarchiver::decodeInt64ForKey(std::string_view key)
{
    return impl_->scalar(key).longLongValue();
}
std::int64_t KeyedUnarchiver::decodeIntegerForKey(std::string_view key)
{
    return decodeInt64ForKey(key);
}
double KeyedUnarchiver::decodeDoubleForKey(std::string_view key)
{
    return impl_->scalar(key).doubleValue();
}
float KeyedUnarchiver::decodeFloatForKey(std::string_view key)
{
    return impl_->scalar(key).floatValue();
}

Value KeyedUnarchiver::unarchiveObjectWithData(const Data& archive)
{
    KeyedUnarchiver unarchiver(archive);
    if (!unarchiver.isValid()) return {};
    Value root = unarchiver.decodeObjectForKey("root");
    if (!unarchiver.isValid()) return {};
    return root;
}

Value KeyedUnarchiver::unarchiveObjectWithFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    Data data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return unarchiveObjectWithData(data);
}

void KeyedUnarchiver::registerClass(std::string className, Decoder decoder)
{
    std::lock_guard lock(registry().mutex);
    registry().decoders[std::move(className)] = std::move(decoder);
}

bool KeyedUnarchiver::isClassRegistered(std::string_view className)
{
    std::lock_guard lock(registry().mutex);
    return registry().decoders.count(std::string(className)) != 0;
}

} // namespace platform
