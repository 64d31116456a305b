/*
 * Writes object graphs as binary property lists in the NSKeyedArchiver layout and reads them back.
 * Values become entries of a flat table, referred to by index, and the fields of an open
 * dictionary wait on a stack until it closes; asking for bytes turns the table into property-list
 * nodes. An object's encodeWithCoder calls back into the archiver, and its fields land in the
 * innermost open dictionary; reading mirrors this with a stack of current dictionaries and a
 * locked registry of decoders by class name. On either side a failure sets a flag that spoils the
 * whole archive.
 */
#include "platform/foundation/KeyedArchive.h"

#include <algorithm>
#include <bit>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/foundation/ArchiveTree.h"
#include "platform/foundation/KeptKeyedArchive.h"
#include "platform/foundation/PropertyList.h"

#include <plist/plist.h>

namespace platform {

namespace {

// 31 years of 365 days plus 8 leap days are 11323 days of 86400 seconds. Writing a date subtracts
// this and reading adds it back, so 978307200 seconds after 1970 is stored as NS.time 0.
constexpr double kReferenceDateOffset = 978307200.0; // 1970 -> 2001, in seconds
// Object graphs deeper than this are refused, so neither side can exhaust the stack.
constexpr int kMaxDepth = 256;

// Keys beginning with "$" are the layout's own; an encoded key like that gets one more.
std::string escapeKey(std::string_view key)
{
    // Used when reading: a lookup of "$class" asks for "$$class", so an object cannot reach the
    // layout's own field by that name. setEncoded applies the same rule when writing, and the two
    // must stay in step or such keys are no longer found.
    if (!key.empty() && key.front() == '$') return "$" + std::string(key);
    return std::string(key);
}

// Gives the "$classes" list, nearest class first: "NSMutableArray" with {"NSArray"} yields
// NSMutableArray, NSArray, NSObject. An NSObject among the supers is dropped and one is added at
// the end, so callers may list it or not.
std::vector<std::string> classChain(std::string name, const std::vector<std::string>& supers)
{
    std::vector<std::string> chain {std::move(name)};
    for (const auto& s : supers)
        if (s != "NSObject") chain.push_back(s);
    chain.emplace_back("NSObject");
    return chain;
}

// The mutex guards decoders. It is not recursive, so no decoder may run while it is held: decoding
// nested objects looks up the registry again.
struct Registry {
    std::mutex mutex;
    std::unordered_map<std::string, KeyedUnarchiver::Decoder> decoders;
};

Registry& registry()
{
    // Made on first use, so classes can be registered from static initializers in other
    // translation units whatever order those run in.
    static Registry r;
    return r;
}

// Sets and ordered sets are read as plain arrays too; duplicates in the stored list are kept.
bool isArrayClass(std::string_view name)
{
    return name == "NSArray" || name == "NSMutableArray" || name == "NSSet" || name == "NSMutableSet"
        || name == "NSOrderedSet" || name == "NSMutableOrderedSet";
}

} // namespace

// ---- archiving ----

namespace {

using archive::Entry;
using archive::EntryKind;
using archive::Field;
using archive::FieldKind;
using archive::Flat;

// Texts and keys lie in the arena with a NUL after each, so one with a NUL inside would read as
// two. Data bytes are not held to this, since they go by their length.
bool holdsNul(std::string_view text)
{
    return text.find('\0') != std::string_view::npos;
}

// Entry indices by a 64-bit key, probed in turn from the key's slot; emptied, not freed,
// between archives.
class IndexTable {
public:
    // Marks an empty slot and also means "not found", so it can never be stored as an index.
    static constexpr std::uint32_t none = UINT32_MAX;

    void clear()
    {
        // The slots keep their number, so a table that grew for one large archive need not grow
        // again for the next.
        if (used_) std::fill(slots_.begin(), slots_.end(), Slot {});
        used_ = 0;
    }

    // Different contents can share a key, so same gets the last word on each candidate. The probe
    // ends at the first empty slot, and insert leaves at least half of the slots empty, so there
    // is one to reach.
    template <typename Same> std::uint32_t find(std::uint64_t key, const Same& same) const
    {
        if (slots_.empty()) return none;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = start(key) & mask;; at = (at + 1) & mask) {
            const Slot& slot = slots_[at];
            if (slot.value == none) return none;
            if (slot.key == key && same(slot.value)) return slot.value;
        }
    }

    // Does not look for an equal entry; callers call find first.
    void insert(std::uint64_t key, std::uint32_t value)
    {
        // 64 slots take 32 values; the 33rd makes 66 > 64 and doubles the table to 128.
        if ((used_ + 1) * 2 > slots_.size()) grow();
        const std::size_t mask = slots_.size() - 1;
        std::size_t at = start(key) & mask;
        while (slots_[at].value != none)
            at = (at + 1) & mask;
        slots_[at] = Slot {key, value};
        ++used_;
    }

private:
    // Emptiness is told by value and not by key, because 0 is a possible key.
    struct Slot {
        std::uint64_t key = 0;
        std::uint32_t value = none;
    };

    // Addresses are usually multiples of 8 or 16, and multiplying by an odd number keeps their low
    // zero bits. The shift drops those bits, so the mask picks from well-mixed ones instead of
    // hitting only every 8th or 16th slot.
    static std::size_t start(std::uint64_t key) { return static_cast<std::size_t>((key * 0x9e3779b97f4a7c15ULL) >> 20); }

    void grow()
    {
        // The size starts at 64 and only doubles, so it stays a power of two and size - 1 works as
        // a mask. Every value is inserted anew because its slot depends on the size.
        std::vector<Slot> old(std::max<std::size_t>(64, slots_.size() * 2));
        old.swap(slots_);
        used_ = 0;
        for (const Slot& slot : old)
            if (slot.value != none) insert(slot.key, slot.value);
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

// What an archiver builds with, kept for the next archive when the archive is kept.
struct Scratch {
    Flat flat;
    std::vector<Field> fields; // of the dictionaries still open, innermost last
    std::vector<std::size_t> levels; // where each open dictionary's fields begin; [0] is "$top"
    std::vector<std::uint64_t> uids; // references of the containers still open
    IndexTable texts;
    IndexTable instances;
    std::vector<std::pair<std::string, std::uint64_t>> classes;
    // Instances already archived are held so that no address is freed and reused by a
    // later value while the archive is being written.
    std::vector<Value> held;

    // Empties the buffers but keeps the memory of the vectors, which is what a kept archive gains
    // from lending them out. levels starts with a single 0: "$top" is open from the beginning and
    // its fields start at 0.
    void reset()
    {
        flat.clear();
        fields.clear();
        levels.assign(1, 0);
        uids.clear();
        texts.clear();
        instances.clear();
        classes.clear();
        held.clear();
    }
};

} // namespace

namespace archive {

// The scratch is emptied for each archive, while the tree carries over to the next one. Both are
// used only with the mutex held.
struct KeptState {
    std::mutex mutex;
    Scratch scratch;
    Tree tree;
};

} // namespace archive

namespace {

// The kept archive whose scratch and tree the next archiver on this thread works with.
thread_local archive::KeptState* lentState = nullptr;

} // namespace

// The archive is built in the archiver's own flat form, and the property-list nodes are
// made from it: an archive of the whole app state is written at every change of it, and a
// kept tree then changes only the nodes of what changed.
struct KeyedArchiver::Impl {
    Scratch own;
    // Either own or the scratch of a kept archive, which must then outlive this object. The
    // building code does not need to know which.
    Scratch& s;
    // Null for a one-time archive; withBytes then builds a tree of its own.
    archive::Tree* kept;
    // The single NSNull entry, made when the first null is archived and shared by later ones.
    std::optional<std::uint64_t> nullRef;
    KeyedArchiver* owner = nullptr;
    int depth = 0;
    // Once set it stays set: ref returns 0 at once and withBytes gives no bytes. The zero
    // references handed out after a failure therefore never reach an archive.
    bool failed = false;

    explicit Impl(Scratch* lent = nullptr, archive::Tree* tree = nullptr)
        : s(lent ? *lent : own)
        , kept(tree)
    {
        // The "$null" entry has to be the first push, since reference 0 stands for nil throughout.
        // It is left out of texts on purpose: a real string "$null" gets an entry of its own and
        // reads back as a string, not as nil.
        s.reset();
        push(Entry {EntryKind::Text, 0, store("$null"), 5, archive::shapeOfText("$null")});
    }
    // Lets go of the archived values at once, so a kept scratch does not keep them alive until the
    // next archive.
    ~Impl() { s.held.clear(); }

    std::uint32_t store(std::string_view text)
    {
        const auto at = static_cast<std::uint32_t>(s.flat.arena.size());
        s.flat.arena.append(text);
        s.flat.arena.push_back('\0');
        return at;
    }

    std::uint64_t push(const Entry& entry)
    {
        s.flat.entries.push_back(entry);
        return s.flat.entries.size() - 1;
    }

    // Numbers are not shared: an array holding 5 twice gets two entries. Only texts, instances,
    // classes and the null are looked up before a new entry is made.
    std::uint64_t scalar(EntryKind kind, std::uint64_t bits)
    {
        Entry entry {kind, bits};
        entry.shape = s.flat.shapeOf(entry);
        return push(entry);
    }

    // Each text is stored once; a NUL inside would cut it short, so the archive fails instead.
    std::uint64_t text(std::string_view value)
    {
        if (holdsNul(value)) {
            failed = true;
            return 0;
        }
        const std::uint64_t shape = archive::shapeOfText(value);
        const auto& entries = s.flat.entries;
        // The shape only proposes candidates. The text itself is compared, so two texts with the
        // same shape are not merged.
        const std::uint32_t known = s.texts.find(shape, [&](std::uint32_t at) {
            return entries[at].kind == EntryKind::Text && s.flat.text(entries[at].begin, entries[at].count) == value;
        });
        if (known != IndexTable::none) return known;
        const std::uint64_t ref
            = push(Entry {EntryKind::Text, 0, store(value), static_cast<std::uint32_t>(value.size()), shape});
        s.texts.insert(shape, static_cast<std::uint32_t>(ref));
        return ref;
    }

    // A dictionary entry whose fields follow until close.
    std::uint64_t open()
    {
        // The fields wait in s.fields because nested dictionaries may open and close before this
        // one does. The caller gets an index and not a reference, since later pushes can move the
        // entries.
        s.levels.push_back(s.fields.size());
        return push(Entry {EntryKind::Dictionary});
    }

    void close(std::uint64_t slot)
    {
        // Copies this dictionary's fields to flat.fields as one unbroken run. If an outer
        // dictionary has 2 fields and an inner one adds 3, the inner closes first and takes 0 to
        // 2; the outer is back to its 2 fields, and with a "$class" added it takes 3 to 5.
        // Dictionaries must close in the reverse order of opening.
        const std::size_t base = s.levels.back();
        s.levels.pop_back();
        Entry& entry = s.flat.entries[slot];
        entry.begin = static_cast<std::uint32_t>(s.flat.fields.size());
        entry.count = static_cast<std::uint32_t>(s.fields.size() - base);
        s.flat.fields.insert(s.flat.fields.end(), s.fields.begin() + std::ptrdiff_t(base), s.fields.end());
        s.fields.resize(base);
        // Taken last, when the entry's range is set and its fields are in place.
        entry.shape = s.flat.shapeOf(entry);
    }

    // A key set again keeps its place and takes the new value.
    void set(std::string_view key, Field field)
    {
        if (holdsNul(key)) {
            failed = true;
            return;
        }
        // Only the innermost open dictionary is searched, so an object and one nested in it may
        // use the same key.
        for (std::size_t i = s.levels.back(); i < s.fields.size(); ++i) {
            Field& known = s.fields[i];
            if (known.keyLength == key.size() && s.flat.text(known.key, known.keyLength) == key) {
                field.key = known.key;
                field.keyLength = known.keyLength;
                known = field;
                return;
            }
        }
        field.key = store(key);
        field.keyLength = static_cast<std::uint32_t>(key.size());
        s.fields.push_back(field);
    }

    // Keys beginning with "$" are the layout's own; an encoded key like that gets one more.
    void setEncoded(std::string_view key, const Field& field)
    {
        if (!key.empty() && key.front() == '$')
            set("$" + std::string(key), field);
        else
            set(key, field);
    }

    static Field valueField(FieldKind kind, std::uint64_t bits) { return Field {0, 0, kind, bits}; }

    Field bytesField(FieldKind kind, std::string_view bytes)
    {
        Field field {0, 0, kind};
        field.begin = static_cast<std::uint32_t>(s.flat.arena.size());
        s.flat.arena.append(bytes);
        field.count = static_cast<std::uint32_t>(bytes.size());
        // Text gets a closing NUL that count leaves out. Data gets none and is delimited by count
        // alone.
        if (kind == FieldKind::Text) s.flat.arena.push_back('\0');
        return field;
    }

    // The references pushed since base, every stride-th from first on, as one list.
    Field uidsField(std::size_t base, std::size_t first, std::size_t stride)
    {
        // With references k0 v0 k1 v1 since base, first 0 and stride 2 give k0 k1, and first 1
        // gives v0 v1. What lies below base belongs to containers still open around this one.
        Field field {0, 0, FieldKind::Uids};
        field.begin = static_cast<std::uint32_t>(s.flat.uids.size());
        for (std::size_t at = base + first; at < s.uids.size(); at += stride)
            s.flat.uids.push_back(s.uids[at]);
        field.count = static_cast<std::uint32_t>(s.flat.uids.size() - field.begin);
        return field;
    }

    std::uint64_t knownClass(std::string_view name) const
    {
        for (const auto& [known, ref] : s.classes)
            if (known == name) return ref;
        // 0 can mean "unknown" because entry 0 is "$null" and never a class.
        return 0;
    }

    // The layout's own classes, their superclasses named only the first time.
    std::uint64_t classRef(std::string_view name, std::initializer_list<const char*> supers)
    {
        if (const std::uint64_t known = knownClass(name)) return known;
        return classRef(name, std::vector<std::string>(supers.begin(), supers.end()));
    }

    std::uint64_t classRef(std::string_view name, const std::vector<std::string>& supers)
    {
        if (const std::uint64_t known = knownClass(name)) return known;
        // The names are joined with a NUL after each: NSMutableArray, NSArray and NSObject take 14
        // + 1 + 7 + 1 + 8 + 1 = 32 bytes. That is why each name is checked for a NUL of its own.
        std::string names;
        for (const auto& n : classChain(std::string(name), supers)) {
            if (holdsNul(n)) failed = true;
            names.append(n).push_back('\0');
        }
        if (holdsNul(name)) failed = true;
        const std::uint64_t slot = open();
        set("$classname", bytesField(FieldKind::Text, name));
        set("$classes", bytesField(FieldKind::Texts, names));
        close(slot);
        s.classes.emplace_back(std::string(name), slot);
        return slot;
    }

    std::uint64_t knownInstance(const void* identity) const
    {
        // The key is the whole address, so an equal key already proves the same instance and
        // nothing is left to compare.
        const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(identity));
        return s.instances.find(key, [](std::uint32_t) { return true; });
    }

    void addInstance(const void* identity, std::uint64_t slot, const Value& v)
    {
        s.instances.insert(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(identity)),
            static_cast<std::uint32_t>(slot));
        s.held.push_back(v);
    }

    std::uint64_t ref(const Value& v);

    // The archive so far, its "$top" closed, as the tree's nodes; use gets the bytes.
    bool withBytes(const std::function<bool(const char*, std::size_t)>& use);
};

// Returns the index of the entry for v, adding what is not there yet. It recurses through
// containers and, by way of encodeWithCoder and encodeObject, through objects. Entries are
// numbered in the order they are pushed, so moving a classRef, text or ref call changes the bytes
// of the archive.
std::uint64_t KeyedArchiver::Impl::ref(const Value& v)
{
    if (failed) return 0;
    switch (v.type()) {
    case Value::Type::Nil:
        return 0;
    case Value::Type::Null: {
        if (!nullRef) {
            const std::uint64_t cls = classRef("NSNull", {});
            const std::uint64_t slot = open();
            set("$class", valueField(FieldKind::Uid, cls));
            close(slot);
            nullRef = slot;
        }
        return *nullRef;
    }
    case Value::Type::Bool:
        return scalar(EntryKind::Bool, v.boolValue() ? 1 : 0);
    case Value::Type::Integer:
        return scalar(EntryKind::Integer, static_cast<std::uint64_t>(v.longLongValue()));
    case Value::Type::Double:
        return scalar(EntryKind::Real, std::bit_cast<std::uint64_t>(v.doubleValue()));
    case Value::Type::String:
        return text(*v.string());
    case Value::Type::Date: {
        // Each date gets an entry of its own, even when the same one occurs twice; only the class
        // entry is shared.
        const std::uint64_t cls = classRef("NSDate", {});
        const std::uint64_t slot = open();
        set("NS.time",
            valueField(FieldKind::Real, std::bit_cast<std::uint64_t>(v.date()->timeIntervalSince1970 - kReferenceDateOffset)));
        set("$class", valueField(FieldKind::Uid, cls));
        close(slot);
        return slot;
    }
    case Value::Type::Data: {
        // Shared by address and not by content: two separate buffers with equal bytes are written
        // twice.
        const void* identity = v.data();
        if (const auto known = knownInstance(identity); known != IndexTable::none) return known;
        const std::uint64_t cls = classRef("NSMutableData", {"NSData"});
        const Data& bytes = *v.data();
        const std::uint64_t slot = open();
        set("NS.data",
            bytesField(FieldKind::Data, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
        set("$class", valueField(FieldKind::Uid, cls));
        close(slot);
        addInstance(identity, slot, v);
        return slot;
    }
    default:
        break;
    }

    // Containers and objects: the slot is taken before the contents are archived, so a
    // second reference to the same instance (even from inside itself) finds it.
    const void* identity = v.isArray() ? static_cast<const void*>(v.arrayPtr().get())
        : v.isDictionary()             ? static_cast<const void*>(v.dictionaryPtr().get())
                                       : static_cast<const void*>(v.object().get());
    // An empty container or object pointer is archived as nil.
    if (!identity) return 0;
    if (const auto known = knownInstance(identity); known != IndexTable::none) return known;
    // Checked before open, so a refused value leaves no dictionary open. The outermost container
    // is entered at depth 0, so 256 can be nested and the 257th fails the archive.
    if (depth >= kMaxDepth) {
        failed = true;
        return 0;
    }
    const std::uint64_t slot = open();
    addInstance(identity, slot, v);
    ++depth;
    // Nested containers push onto the same list while this one is being filled, and each cuts it
    // back to its own base before returning. After every item the list therefore holds only this
    // container's references above base.
    const std::size_t base = s.uids.size();
    if (v.isArray()) {
        for (const Value& item : *v.arrayPtr()) {
            const std::uint64_t r = ref(item);
            s.uids.push_back(r);
        }
        set("NS.objects", uidsField(base, 0, 1));
        s.uids.resize(base);
        set("$class", valueField(FieldKind::Uid, classRef("NSMutableArray", {"NSArray"})));
    } else if (v.isDictionary()) {
        for (const auto& [key, item] : *v.dictionaryPtr()) {
            // A key and its value are pushed in pairs, which the stride of 2 below relies on. Keys
            // go through text, so a key used in many dictionaries is stored once.
            const std::uint64_t k = text(key);
            s.uids.push_back(k);
            const std::uint64_t r = ref(item);
            s.uids.push_back(r);
        }
        set("NS.keys", uidsField(base, 0, 2));
        set("NS.objects", uidsField(base, 1, 2));
        s.uids.resize(base);
        set("$class", valueField(FieldKind::Uid, classRef("NSMutableDictionary", {"NSDictionary"})));
    } else {
        const auto* coding = dynamic_cast<const Coding*>(v.object().get());
        if (!coding) {
            failed = true;
        } else {
            // The object's dictionary is the innermost open one here, so what the object encodes
            // becomes its fields. Nested objects open and close their own in between.
            coding->encodeWithCoder(*owner);
            // The class is looked up before its superclasses are asked for.
            const std::string name = coding->className();
            std::uint64_t cls = knownClass(name);
            if (!cls) cls = classRef(name, coding->superclassNames());
            set("$class", valueField(FieldKind::Uid, cls));
        }
    }
    --depth;
    // Reached after a failure too, which keeps levels matched with the dictionaries still open.
    close(slot);
    return slot;
}

// Can be called more than once: the "$top" fields stay in s.fields, and each call appends a fresh
// copy and points top at it. A failed archive returns before the kept tree is touched.
bool KeyedArchiver::Impl::withBytes(const std::function<bool(const char*, std::size_t)>& use)
{
    if (failed) return false;
    Flat& flat = s.flat;
    // levels[1] is where the first open object's fields begin, so when bytes are asked for from
    // inside an encodeWithCoder only the fields of "$top" before it count. With nothing open all
    // the fields belong to "$top".
    const std::size_t end = s.levels.size() > 1 ? s.levels[1] : s.fields.size();
    flat.top.begin = static_cast<std::uint32_t>(flat.fields.size());
    flat.top.count = static_cast<std::uint32_t>(end);
    flat.fields.insert(flat.fields.end(), s.fields.begin(), s.fields.begin() + std::ptrdiff_t(end));
    flat.top.shape = flat.shapeOf(flat.top);
    archive::Tree once;
    archive::Tree& tree = kept ? *kept : once;
    if (kept)
        tree.bringTo(flat);
    else
        tree.build(flat);
    char* out = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(tree.root(), &out, &length);
    if (!out) return false;
    // The bytes are freed right after use returns, so use must copy what it wants to keep.
    const bool ok = use(out, length);
    plist_to_bin_free(out);
    return ok;
}

KeyedArchiver::KeyedArchiver()
    : impl_(lentState ? std::make_unique<Impl>(&lentState->scratch, &lentState->tree) : std::make_unique<Impl>())
{
    // Cleared before anything is encoded, so an archiver made inside some encodeWithCoder gets its
    // own scratch and does not empty the one in use here.
    lentState = nullptr;
    impl_->owner = this;
}

KeyedArchiver::~KeyedArchiver() = default;

void KeyedArchiver::encodeObject(const Value& object, std::string_view key)
{
    // The value is archived before the key is set. By then the dictionaries ref opened are closed
    // again, and the field goes to the caller's own. A nil still writes the key, with reference 0.
    const std::uint64_t r = impl_->ref(object);
    impl_->setEncoded(key, Impl::valueField(FieldKind::Uid, r));
}

void KeyedArchiver::encodeBool(bool value, std::string_view key)
{
    impl_->setEncoded(key, Impl::valueField(FieldKind::Bool, value ? 1 : 0));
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
    // Integers of every width end up here and are stored as 64 bits.
    impl_->setEncoded(key, Impl::valueField(FieldKind::Integer, static_cast<std::uint64_t>(value)));
}

void KeyedArchiver::encodeDouble(double value, std::string_view key)
{
    impl_->setEncoded(key, Impl::valueField(FieldKind::Real, std::bit_cast<std::uint64_t>(value)));
}

void KeyedArchiver::encodeFloat(float value, std::string_view key)
{
    // Widened without rounding, so 0.1f is stored as the double 0.10000000149011612.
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
    std::optional<Data> result;
    impl_->withBytes([&](const char* bytes, std::size_t length) {
        const auto* b = reinterpret_cast<const std::uint8_t*>(bytes);
        result.emplace(b, b + length);
        return true;
    });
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
    // Without data nothing is written, so a root that cannot be archived leaves the file at path
    // as it was.
    auto data = archivedDataWithRootObject(root);
    return data && writeDataAtomicallyToFile(*data, path);
}

KeptKeyedArchive::KeptKeyedArchive()
    : state_(std::make_unique<archive::KeptState>())
{
}

KeptKeyedArchive::~KeptKeyedArchive() = default;

std::optional<Data> KeptKeyedArchive::archivedData(const Value& root)
{
    // Held until the archiver is gone, since locals are destroyed in reverse order. The mutex is
    // not recursive: an object must not archive through this same instance from its
    // encodeWithCoder.
    std::lock_guard lock(state_->mutex);
    // Set just before the constructor that takes it. Being thread-local, it cannot be picked up by
    // an archiver made on another thread meanwhile.
    lentState = state_.get();
    KeyedArchiver archiver;
    archiver.encodeObject(root, "root");
    return archiver.encodedData();
}

bool KeptKeyedArchive::archiveRootObject(const Value& root, const std::string& path)
{
    const auto data = archivedData(root);
    return data && writeDataAtomicallyToFile(*data, path);
}

// ---- unarchiving ----

struct KeyedUnarchiver::Impl {
    // The archive's "$objects", set only when its layout was accepted.
    ArrayPtr objects;
    // The dictionaries that keyed reads look into: "$top" at the bottom, then one for each object
    // whose decoder is running. Reads use the last.
    std::vector<DictionaryPtr> current;
    // Finished values by reference, so an entry referred to twice is decoded once.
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
        // Follows a single reference; whatever is found there and is not a number reads as nil.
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
    // Reference 0 is nil and needs no lookup, matching the "$null" entry on the writing side.
    if (failed || uid == 0) return {};
    if (uid >= objects->count()) return fail();
    if (auto it = decoded.find(uid); it != decoded.end()) return it->second;
    // An entry is in decoded only when finished, so a reference back to one still being decoded
    // has no value to give and fails the archive. The depth limit stops long chains that never
    // repeat.
    if (inProgress.count(uid) || depth >= kMaxDepth) return fail();
    inProgress.insert(uid);
    ++depth;
    Value result = decodeObject(objects->objectAtIndex(uid), owner);
    --depth;
    inProgress.erase(uid);
    if (failed) return {};
    // A nil from a decoder that returned nothing is kept as well, so that decoder is not run again
    // for this entry.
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
        // A nil item alone is no error; only the flag tells a broken reference from a reference to
        // nil.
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
    // An entry of the table must be a plain value or a dictionary with a class; a bare array or
    // null breaks the archive.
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
        // Nil items are left out, so the ones after them move up: a, nil, b gives an array of two.
        for (auto& item : items)
            if (!item.isNil()) array->addObject(std::move(item));
        return Value(array);
    }
    if (*name == "NSDictionary" || *name == "NSMutableDictionary") {
        std::vector<Value> keys;
        std::vector<Value> values;
        // Keys and values are matched by position, so lists of different lengths are refused
        // rather than cut to the shorter one.
        if (!decodeRefList(object["NS.keys"], keys, owner)
            || !decodeRefList(object["NS.objects"], values, owner) || keys.size() != values.size())
            return fail();
        auto dict = std::make_shared<Dictionary>();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // Number keys become their string form. Keys of other kinds are dropped together with
            // their values, without failing the archive.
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
        // The bytes may lie inline, as the archiver above writes them, or behind a reference.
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

    // The decoder is copied out and the lock released before it runs, because it may decode
    // further objects, which takes the same lock. A class nobody registered fails the whole
    // archive.
    Decoder decoder;
    {
        std::lock_guard lock(registry().mutex);
        auto it = registry().decoders.find(*name);
        if (it == registry().decoders.end()) return fail();
        decoder = it->second;
    }
    // From here on keyed reads look into this object's dictionary. The pop gives the enclosing
    // object its own back, so it can go on reading its remaining keys.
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
    // A missing "$archiver" is accepted, another name is not. Each early return leaves valid false
    // and current empty, so keyed reads then find nil.
    if (!archiver.isNil() && !(archiver.isString() && *archiver.string() == "NSKeyedArchiver")) return;
    if (!objects.isArray() || objects.count() == 0 || !top.isDictionary()) return;
    impl_->objects = objects.arrayPtr();
    impl_->current.push_back(top.dictionaryPtr());
    impl_->valid = true;
}

KeyedUnarchiver::~KeyedUnarchiver() = default;

bool KeyedUnarchiver::isValid() const
{
    // Can turn false while decoding, when a broken reference is met, so ask again after reading.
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
    // The extra parentheses around the first iterator are needed; without them this line would
    // declare a function.
    Data data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return unarchiveObjectWithData(data);
}

void KeyedUnarchiver::registerClass(std::string className, Decoder decoder)
{
    std::lock_guard lock(registry().mutex);
    // Registering a name again replaces its decoder.
    registry().decoders[std::move(className)] = std::move(decoder);
}

bool KeyedUnarchiver::isClassRegistered(std::string_view className)
{
    std::lock_guard lock(registry().mutex);
    return registry().decoders.count(std::string(className)) != 0;
}

} // namespace platform
