#include "platform/foundation/KeyedArchive.h"

#include <fstream>
#include <iterator>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/foundation/PropertyList.h"

#include <plist/plist.h>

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

// Texts looked up without a copy of the key.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view> {}(text); }
};

bool isArrayClass(std::string_view name)
{
    return name == "NSArray" || name == "NSMutableArray" || name == "NSSet" || name == "NSMutableSet"
        || name == "NSOrderedSet" || name == "NSMutableOrderedSet";
}

} // namespace

// ---- archiving ----

// The archive is built as the property-list library's nodes from the start: an archive
// of the whole app state is written at every change of it, and a tree of Values made
// only to be turned into nodes would cost as much again as the writing.
struct KeyedArchiver::Impl {
    plist_t root = plist_new_dict();
    plist_t top = plist_new_dict();
    plist_t objects = plist_new_array();
    std::uint64_t count = 0; // nodes in objects
    std::vector<plist_t> current {top};
    // Instances already archived, by address; each is held in `held` so that no address
    // is freed and reused by a later value while the archive is being written.
    std::unordered_map<const void*, std::uint64_t> instances; // containers, data, objects
    std::vector<Value> held;
    std::unordered_map<std::string, std::uint64_t, TextHash, std::equal_to<>> strings;
    std::unordered_map<std::string, std::uint64_t, TextHash, std::equal_to<>> classes;
    std::optional<std::uint64_t> nullRef;
    KeyedArchiver* owner = nullptr;
    int depth = 0;
    bool failed = false;

    Impl()
    {
        plist_dict_set_item(root, "$version", plist_new_uint(static_cast<std::uint64_t>(kArchiveVersion)));
        plist_dict_set_item(root, "$archiver", plist_new_string("NSKeyedArchiver"));
        plist_dict_set_item(root, "$top", top);
        plist_dict_set_item(root, "$objects", objects);
        push(plist_new_string("$null"));
    }
    ~Impl() { plist_free(root); }

    std::uint64_t push(plist_t node)
    {
        plist_array_append_item(objects, node);
        return count++;
    }

    // A text node; a NUL inside would cut it short, so the archive fails instead.
    plist_t text(std::string_view value)
    {
        if (value.find('\0') != std::string_view::npos) {
            failed = true;
            return plist_new_string("");
        }
        return plist_new_string(std::string(value).c_str());
    }

    void set(plist_t dict, std::string_view key, plist_t item)
    {
        if (key.find('\0') != std::string_view::npos) {
            failed = true;
            plist_free(item);
            return;
        }
        plist_dict_set_item(dict, std::string(key).c_str(), item);
    }

    std::uint64_t classRef(std::string_view name, const std::vector<std::string>& supers)
    {
        if (auto it = classes.find(name); it != classes.end()) return it->second;
        plist_t names = plist_new_array();
        for (const auto& n : classChain(std::string(name), supers))
            plist_array_append_item(names, text(n));
        plist_t dict = plist_new_dict();
        set(dict, "$classname", text(name));
        set(dict, "$classes", names);
        const std::uint64_t ref = push(dict);
        classes.emplace(std::string(name), ref);
        return ref;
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
            const std::uint64_t cls = classRef("NSNull", {});
            plist_t dict = plist_new_dict();
            set(dict, "$class", plist_new_uid(cls));
            nullRef = push(dict);
        }
        return *nullRef;
    }
    case Value::Type::Bool:
        return push(plist_new_bool(v.boolValue() ? 1 : 0));
    case Value::Type::Integer:
        return push(plist_new_uint(static_cast<std::uint64_t>(v.longLongValue())));
    case Value::Type::Double:
        return push(plist_new_real(v.doubleValue()));
    case Value::Type::String: {
        const std::string_view value = *v.string();
        if (auto it = strings.find(value); it != strings.end()) return it->second;
        const std::uint64_t r = push(text(value));
        strings.emplace(std::string(value), r);
        return r;
    }
    case Value::Type::Date: {
        const std::uint64_t cls = classRef("NSDate", {});
        plist_t dict = plist_new_dict();
        set(dict, "NS.time", plist_new_real(v.date()->timeIntervalSince1970 - kReferenceDateOffset));
        set(dict, "$class", plist_new_uid(cls));
        return push(dict);
    }
    case Value::Type::Data: {
        const void* identity = v.data();
        if (auto it = instances.find(identity); it != instances.end()) return it->second;
        const std::uint64_t cls = classRef("NSMutableData", {"NSData"});
        const Data& bytes = *v.data();
        plist_t dict = plist_new_dict();
        set(dict, "NS.data", plist_new_data(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        set(dict, "$class", plist_new_uid(cls));
        const std::uint64_t r = push(dict);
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
    plist_t dict = plist_new_dict();
    const std::uint64_t slot = push(dict);
    instances.emplace(identity, slot);
    held.push_back(v);
    ++depth;
    if (v.isArray()) {
        plist_t refs = plist_new_array();
        for (const Value& item : *v.arrayPtr())
            plist_array_append_item(refs, plist_new_uid(ref(item)));
        set(dict, "NS.objects", refs);
        set(dict, "$class", plist_new_uid(classRef("NSMutableArray", {"NSArray"})));
    } else if (v.isDictionary()) {
        plist_t keys = plist_new_array();
        plist_t values = plist_new_array();
        for (const auto& [key, item] : *v.dictionaryPtr()) {
            plist_array_append_item(keys, plist_new_uid(ref(Value(key))));
            plist_array_append_item(values, plist_new_uid(ref(item)));
        }
        set(dict, "NS.keys", keys);
        set(dict, "NS.objects", values);
        set(dict, "$class", plist_new_uid(classRef("NSMutableDictionary", {"NSDictionary"})));
    } else {
        const auto* coding = dynamic_cast<const Coding*>(v.object().get());
        if (!coding) {
            failed = true;
        } else {
            current.push_back(dict);
            coding->encodeWithCoder(*owner);
            current.pop_back();
            // The class is looked up before its superclasses are asked for.
            const std::string name = coding->className();
            const auto known = classes.find(name);
            const std::uint64_t cls
                = known != classes.end() ? known->second : classRef(name, coding->superclassNames());
            set(dict, "$class", plist_new_uid(cls));
        }
    }
    --depth;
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
    impl_->set(impl_->current.back(), escapeKey(key), plist_new_uid(r));
}

void KeyedArchiver::encodeBool(bool value, std::string_view key)
{
    impl_->set(impl_->current.back(), escapeKey(key), plist_new_bool(value ? 1 : 0));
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
    impl_->set(impl_->current.back(), escapeKey(key), plist_new_uint(static_cast<std::uint64_t>(value)));
}

void KeyedArchiver::encodeDouble(double value, std::string_view key)
{
    impl_->set(impl_->current.back(), escapeKey(key), plist_new_real(value));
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
    const auto data = encodedData();
    return data ? propertyListFromData(*data) : Value();
}

std::optional<Data> KeyedArchiver::encodedData() const
{
    if (impl_->failed) return std::nullopt;
    char* out = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(impl_->root, &out, &length);
    if (!out) return std::nullopt;
    const auto* b = reinterpret_cast<const std::uint8_t*>(out);
    Data result(b, b + length);
    plist_to_bin_free(out);
    return result;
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
