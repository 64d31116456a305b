#pragma once

// The keyed archiver's own form of an archive, and the property-list tree made from it.
// Internal to the keyed archiver.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::archive {

// One "$objects" entry: a text, a number, a boolean, or a dictionary of fields (every
// container, record, date and data is one).
enum class EntryKind : std::uint8_t { Text, Integer, Real, Bool, Dictionary };
// What a dictionary's key holds: a reference, a list of references, a scalar, a text
// ("$classname"), a list of texts ("$classes") or bytes ("NS.data").
enum class FieldKind : std::uint8_t { Uid, Uids, Bool, Integer, Real, Text, Texts, Data };

using Node = void*; // the property-list library's node

struct Field {
    std::uint32_t key = 0; // arena offset of the NUL-ended key
    std::uint32_t keyLength = 0;
    FieldKind kind = FieldKind::Uid;
    std::uint64_t bits = 0; // bool, integer, the real's bits, the reference
    std::uint32_t begin = 0; // Uids: index into uids; Text, Texts, Data: arena offset
    std::uint32_t count = 0; // Uids: references; Text, Data: bytes; Texts: bytes of NUL-ended names
    Node node = nullptr;
};

struct Entry {
    EntryKind kind = EntryKind::Text;
    std::uint64_t bits = 0; // integer, the real's bits, bool
    std::uint32_t begin = 0; // Text: arena offset; Dictionary: index into fields
    std::uint32_t count = 0; // Text: bytes; Dictionary: fields
    std::uint64_t shape = 0; // hash of everything but the references
    Node node = nullptr;
};

// An archive, flat: "$top" and the "$objects" entries in order.
struct Flat {
    std::vector<Entry> entries;
    std::vector<Field> fields;
    std::vector<std::uint64_t> uids;
    std::vector<Node> uidNodes; // beside uids, once in a tree
    std::string arena; // texts, keys and bytes, each text NUL-ended
    Entry top {EntryKind::Dictionary};

    void clear();
    std::string_view text(std::uint32_t at, std::uint32_t length) const { return {arena.data() + at, length}; }
    // Everything but the references, as the shape hash covers it.
    std::uint64_t shapeOf(const Entry& entry) const;
};

std::uint64_t shapeOfText(std::string_view text);

// The property-list tree of one archive, kept between archives: bringing it to the next
// archive changes only the nodes of the entries that differ (the references of the others
// are set anew), unless rebuilding costs less.
class Tree {
public:
    Tree() = default;
    ~Tree();
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    // Makes the tree flat's, every node anew; flat keeps its form.
    void build(Flat& flat);
    // Makes the tree next's; next then holds the previous flat form, to be reused.
    void bringTo(Flat& next);
    Node root() const { return root_; }
    // Nodes made anew by the last bringTo (all of them when it rebuilt).
    std::size_t madeByLast() const { return made_; }

private:
    bool patch(Flat& next);
    Node make(Flat& flat, Entry& entry);
    Node makeField(Flat& flat, Field& field);
    void fill(Node dict, Flat& flat, Entry& entry);
    void patchDictionary(const Entry& was, Flat& next, Entry& entry, bool sameShape);
    void patchUids(Node array, const Field& was, Flat& next, const Field& field);
    void replace(std::size_t at, const Entry& was, Flat& next, Entry& entry);

    Node root_ = nullptr;
    Node objects_ = nullptr;
    Flat shadow_; // what the tree holds
    std::vector<std::uint8_t> ops_;
    std::vector<int> trace_;
    std::vector<Node> nodes_;
    std::vector<std::uint64_t> values_;
    std::size_t made_ = 0;
};

} // namespace platform::archive
