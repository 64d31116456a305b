/*
 * Keeps a libplist tree in step with successive flat archives while remaking few nodes. bringTo
 * compares the new flat form with the one the tree holds (shadow_), finds a script of entries in
 * and out, and applies it to the "$objects" list and the dictionaries. When the script is too long
 * or its walks cost too much, build makes the whole tree anew. Flat forms only borrow their nodes,
 * which the tree owns, so entries and fields of the new form must have their nodes set before the
 * swap makes it the shadow.
 */
#include "platform/foundation/ArchiveTree.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include <plist/plist.h>

namespace platform::archive {

namespace {

constexpr std::uint64_t kArchiveVersion = 100000;
// Past this many entries in or out the tree is made anew.
constexpr int kMaxEdits = 256;
// A node put into or taken out of the middle of "$objects" costs a walk along the list up
// to it, a step a node; past this many steps per entry, making every node anew costs less.
constexpr std::size_t kStepsPerEntry = 32;

constexpr std::uint64_t kSeed = 0xcbf29ce484222325ULL;
constexpr std::uint64_t kPrime = 0x100000001b3ULL;

std::uint64_t mixWord(std::uint64_t h, std::uint64_t v)
{
    // The shift folds the high half into the low one, since multiplying only carries changes
    // upwards.
    h = (h ^ v) * kPrime;
    return h ^ (h >> 32);
}

std::uint64_t mixBytes(std::uint64_t h, std::string_view bytes)
{
    // Unsigned, so that bytes from 0x80 up are not sign-extended into the upper bits of the hash.
    for (const unsigned char c : bytes)
        h = (h ^ c) * kPrime;
    // The length closes each run of bytes, so "ab" then "c" does not feed the hash the same input
    // as "a" then "bc".
    return mixWord(h, bytes.size());
}

// Uid and Uids are in neither this group nor isBytes; that is what keeps reference values out of
// comparisons and shapes.
bool isScalar(FieldKind kind)
{
    return kind == FieldKind::Bool || kind == FieldKind::Integer || kind == FieldKind::Real;
}

bool isBytes(FieldKind kind)
{
    return kind == FieldKind::Text || kind == FieldKind::Texts || kind == FieldKind::Data;
}

std::string_view keyOf(const Flat& flat, const Field& field)
{
    return flat.text(field.key, field.keyLength);
}

// The same key and kind, and for what is not a reference the same value.
bool sameField(const Flat& a, const Field& x, const Flat& b, const Field& y, bool values)
{
    if (x.kind != y.kind || keyOf(a, x) != keyOf(b, y)) return false;
    if (!values) return true;
    // Reals are compared by their bits: 0.0 and -0.0 differ, while a NaN equals one with the same
    // bits.
    if (isScalar(x.kind)) return x.bits == y.bits;
    if (isBytes(x.kind)) return a.text(x.begin, x.count) == b.text(y.begin, y.count);
    return true;
}

// Fields are compared by position, so the same keys in another order count as different.
bool sameFields(const Flat& a, const Entry& x, const Flat& b, const Entry& y, bool values)
{
    if (x.count != y.count) return false;
    for (std::uint32_t i = 0; i < x.count; ++i)
        if (!sameField(a, a.fields[x.begin + i], b, b.fields[y.begin + i], values)) return false;
    return true;
}

// Equal but for the references they hold.
bool sameShape(const Flat& a, const Entry& x, const Flat& b, const Entry& y)
{
    // Differing hashes settle most unequal pairs cheaply. Equal hashes prove nothing, so the
    // contents are still compared below and a collision cannot pass for a match.
    if (x.shape != y.shape || x.kind != y.kind) return false;
    switch (x.kind) {
    case EntryKind::Text:
        return a.text(x.begin, x.count) == b.text(y.begin, y.count);
    case EntryKind::Dictionary:
        // A list of references matches on key and kind alone, even when its length changed;
        // patchUids deals with that later.
        return sameFields(a, x, b, y, true);
    default:
        return x.bits == y.bits;
    }
}

// editScript writes only keep, drop and add; pair arises in walkScript, where a drop and an add
// fall on the same place.
enum Op : std::uint8_t { keep, drop, add, pair };

// The shortest edit script turning n entries into m, in order, when it takes at most
// maxEdits entries in or out (the greedy forward search over diagonals).
template <typename Same>
bool editScript(int n, int m, const Same& same, std::vector<int>& trace, std::vector<std::uint8_t>& ops)
{
    // Taking all n entries out and putting all m in is always a script, so n + m edits are enough.
    // A replaced entry counts twice, once out and once in, so 128 replacements use up the 256.
    const int most = std::min(kMaxEdits, n + m);
    const int offset = most + 1;
    // Diagonals run from -most to most, and the search also looks one beyond each end, hence 2 *
    // most + 3 slots and the offset of most + 1.
    std::vector<int> reach(static_cast<std::size_t>(2 * most + 3), 0);
    trace.clear();
    int found = -1;
    for (int d = 0; d <= most && found < 0; ++d) {
        // reach holds the furthest x on each diagonal k = x - y. After d edits only diagonals of
        // d's parity can be reached, so k goes in twos and the neighbours read still hold the
        // values of d - 1. For A B C to A C, d = 0 stops at x = 1 after A; at d = 1, diagonal 1
        // drops B, matches C and ends at (3, 2).
        for (int k = -d; k <= d; k += 2) {
            // Down puts an entry in (y grows), otherwise one is taken out (x grows). At the two
            // outermost diagonals only one neighbour has been reached, so the choice there is
            // forced.
            const bool down = k == -d || (k != d && reach[offset + k - 1] < reach[offset + k + 1]);
            int x = down ? reach[offset + k + 1] : reach[offset + k - 1] + 1;
            int y = x - k;
            while (x < n && y < m && same(x, y)) {
                ++x;
                ++y;
            }
            reach[offset + k] = x;
            if (x >= n && y >= m) {
                found = d;
                break;
            }
        }
        // Row d holds diagonals -d..d and starts at d * d.
        trace.insert(trace.end(), reach.begin() + offset - d, reach.begin() + offset + d + 1);
    }
    if (found < 0) return false;
    ops.clear();
    // The way back starts at the end and asks of each row which neighbour the search came from, so
    // the test for down must stay the same as above. The operations come out last first and are
    // reversed at the end. A B C to A C gives keep, drop, keep.
    int x = n;
    int y = m;
    for (int d = found; d > 0; --d) {
        // Points at diagonal 0 of row d - 1, so k can index it directly, negative or not. For d =
        // 3, row 2 fills places 4 to 8 and its middle is 4 + 2 = 6.
        const int* row = trace.data() + (d - 1) * (d - 1) + (d - 1);
        const int k = x - y;
        const bool down = k == -d || (k != d && row[k - 1] < row[k + 1]);
        const int from = down ? k + 1 : k - 1;
        const int px = row[from];
        const int py = px - from;
        while (x > px && y > py) {
            ops.push_back(keep);
            --x;
            --y;
        }
        ops.push_back(down ? add : drop);
        x = px;
        y = py;
    }
    // What is left is the run of matches before the first edit.
    while (x > 0 && y > 0) {
        ops.push_back(keep);
        --x;
        --y;
    }
    std::reverse(ops.begin(), ops.end());
    return true;
}

// Scalars are made and set alike as entries and as fields.
FieldKind scalarKind(EntryKind kind)
{
    // Anything but Bool and Real comes out as Integer, so callers must sort out texts and
    // dictionaries first, as make and replace do.
    return kind == EntryKind::Bool ? FieldKind::Bool : kind == EntryKind::Real ? FieldKind::Real : FieldKind::Integer;
}

plist_t newScalar(FieldKind kind, std::uint64_t bits)
{
    if (kind == FieldKind::Bool) return plist_new_bool(bits ? 1 : 0);
    if (kind == FieldKind::Real) return plist_new_real(std::bit_cast<double>(bits));
    return plist_new_uint(bits);
}

void setScalar(plist_t node, FieldKind kind, std::uint64_t bits)
{
    if (kind == FieldKind::Bool)
        plist_set_bool_val(node, bits ? 1 : 0);
    else if (kind == FieldKind::Real)
        plist_set_real_val(node, std::bit_cast<double>(bits));
    else
        plist_set_uint_val(node, bits);
}

// Goes through the script from entry head on, with the entry out (i), the entry in (j) and
// the place in the list for each: kept entries, an entry out and one in at the same place
// (pair), and the entries out and in beyond those.
template <typename Visit> void walkScript(const std::vector<std::uint8_t>& ops, std::size_t head, const Visit& visit)
{
    std::size_t i = head;
    std::size_t j = head;
    std::size_t at = head;
    // The place is that in the list as already changed up to there, so it moves on for what stays
    // or comes in and not for a drop, after which the next entry slides into the same place. With
    // head 0, the script keep, drop, drop, add visits keep at 0, pair at 1 and drop at 2, and a
    // keep after that has i = 3, j = 2 and place 2.
    for (std::size_t k = 0; k < ops.size();) {
        if (ops[k] == keep) {
            visit(keep, i++, j++, at++);
            ++k;
            continue;
        }
        std::size_t out = 0;
        std::size_t in = 0;
        for (; k < ops.size() && ops[k] != keep; ++k)
            ++(ops[k] == drop ? out : in);
        const std::size_t pairs = std::min(out, in);
        for (std::size_t p = 0; p < pairs; ++p)
            visit(pair, i++, j++, at++);
        for (std::size_t p = pairs; p < out; ++p)
            visit(drop, i++, j, at);
        for (std::size_t p = pairs; p < in; ++p)
            visit(add, i, j++, at++);
    }
}

} // namespace

std::uint64_t shapeOfText(std::string_view text)
{
    return mixBytes(mixWord(kSeed, static_cast<std::uint64_t>(EntryKind::Text)), text);
}

// The vectors keep their storage, so a form handed back by bringTo can be filled again with few
// allocations. The nodes it pointed to are not freed here, as they belong to the tree.
void Flat::clear()
{
    entries.clear();
    fields.clear();
    uids.clear();
    uidNodes.clear();
    arena.clear();
    top = Entry {EntryKind::Dictionary};
}

std::uint64_t Flat::shapeOf(const Entry& entry) const
{
    // Goes through shapeOfText, so a text's shape can also be had from the text alone, before any
    // entry exists.
    if (entry.kind == EntryKind::Text) return shapeOfText(text(entry.begin, entry.count));
    std::uint64_t h = mixWord(kSeed, static_cast<std::uint64_t>(entry.kind));
    if (entry.kind != EntryKind::Dictionary) return mixWord(h, entry.bits);
    for (std::uint32_t i = 0; i < entry.count; ++i) {
        const Field& field = fields[entry.begin + i];
        // Key and kind are mixed in for references too, but not their numbers or how many there
        // are. Entries that were only renumbered thus keep their shape.
        h = mixBytes(mixWord(h, static_cast<std::uint64_t>(field.kind)), keyOf(*this, field));
        if (isScalar(field.kind))
            h = mixWord(h, field.bits);
        else if (isBytes(field.kind))
            h = mixBytes(h, text(field.begin, field.count));
    }
    return h;
}

Tree::~Tree()
{
    // Freeing the root frees every node below it; the pointers kept in shadow_ and objects_ are
    // not freed on their own.
    if (root_) plist_free(root_);
}

Node Tree::makeField(Flat& flat, Field& field)
{
    const char* bytes = flat.arena.data() + field.begin;
    plist_t node = nullptr;
    switch (field.kind) {
    case FieldKind::Uid:
        node = plist_new_uid(field.bits);
        break;
    case FieldKind::Uids:
        node = plist_new_array();
        for (std::uint32_t i = 0; i < field.count; ++i) {
            plist_t uid = plist_new_uid(flat.uids[field.begin + i]);
            // Kept beside the number, so that patchUids can later change this reference without
            // walking the array to it.
            flat.uidNodes[field.begin + i] = uid;
            plist_array_append_item(node, uid);
        }
        made_ += field.count;
        break;
    case FieldKind::Bool:
    case FieldKind::Integer:
    case FieldKind::Real:
        node = newScalar(field.kind, field.bits);
        break;
    case FieldKind::Text:
        node = plist_new_string(bytes);
        break;
    case FieldKind::Texts:
        node = plist_new_array();
        // Each name is followed by a NUL, and count includes those. "NSArray" and "NSObject" take
        // 8 + 9 = 17 bytes: at goes 0, 8, 17 and stops.
        for (std::uint32_t at = 0; at < field.count; at += static_cast<std::uint32_t>(std::strlen(bytes + at)) + 1)
            plist_array_append_item(node, plist_new_string(bytes + at));
        break;
    case FieldKind::Data:
        node = plist_new_data(bytes, field.count);
        break;
    }
    // One for the field's own node. References in a list were added above; the names in a list of
    // texts are not counted.
    ++made_;
    field.node = node;
    return node;
}

void Tree::fill(Node dict, Flat& flat, Entry& entry)
{
    for (std::uint32_t i = 0; i < entry.count; ++i) {
        Field& field = flat.fields[entry.begin + i];
        // The dictionary takes ownership of the new node, while the field keeps a plain pointer to
        // it for later patches.
        plist_dict_set_item(dict, flat.arena.data() + field.key, makeField(flat, field));
    }
    entry.node = dict;
}

Node Tree::make(Flat& flat, Entry& entry)
{
    plist_t node = nullptr;
    switch (entry.kind) {
    case EntryKind::Text:
        node = plist_new_string(flat.arena.data() + entry.begin);
        break;
    case EntryKind::Integer:
    case EntryKind::Real:
    case EntryKind::Bool:
        node = newScalar(scalarKind(entry.kind), entry.bits);
        break;
    case EntryKind::Dictionary:
        node = plist_new_dict();
        fill(node, flat, entry);
        break;
    }
    ++made_;
    entry.node = node;
    return node;
}

void Tree::build(Flat& flat)
{
    if (root_) plist_free(root_);
    made_ = 0;
    // Sized before any field is made, because makeField writes into uidNodes by index.
    flat.uidNodes.assign(flat.uids.size(), nullptr);
    root_ = plist_new_dict();
    plist_dict_set_item(root_, "$version", plist_new_uint(kArchiveVersion));
    plist_dict_set_item(root_, "$archiver", plist_new_string("NSKeyedArchiver"));
    plist_t top = plist_new_dict();
    plist_dict_set_item(root_, "$top", top);
    objects_ = plist_new_array();
    plist_dict_set_item(root_, "$objects", objects_);
    fill(top, flat, flat.top);
    // The entries' own nodes first, side by side in memory, then what the dictionaries
    // hold: a later change walks the entries' list, and walks it faster so.
    for (Entry& entry : flat.entries)
        plist_array_append_item(objects_, entry.kind == EntryKind::Dictionary ? (entry.node = plist_new_dict()) : make(flat, entry));
    for (Entry& entry : flat.entries)
        if (entry.kind == EntryKind::Dictionary) {
            fill(entry.node, flat, entry);
            // Dictionary nodes are made above without make(), so they are counted here.
            ++made_;
        }
}

void Tree::bringTo(Flat& next)
{
    // When patch returns false it has not touched the tree or shadow_, so building from next is
    // still sound. The swap must come last, as patch reads the old form throughout. Afterwards
    // next holds the old form, whose node pointers may be to freed nodes: clear it and refill it,
    // but do not follow them.
    if (!root_ || !patch(next)) build(next);
    std::swap(shadow_, next);
}

// Brings one array of references to its new numbers, reusing the nodes it has. All length change
// is made at the first difference: from 1 2 3 4 to 1 3 4, the node at index 1 goes and 3 and 4
// need no change. From 5 6 7 to 5 9 6 7, one node is put in at index 1 and the rest already fit.
void Tree::patchUids(Node array, const Field& was, Flat& next, const Field& field)
{
    const std::uint64_t* old = shadow_.uids.data() + was.begin;
    Node* oldNodes = shadow_.uidNodes.data() + was.begin;
    const std::uint64_t* now = next.uids.data() + field.begin;
    Node* nodes = next.uidNodes.data() + field.begin;
    std::uint32_t same = 0;
    while (same < was.count && same < field.count && old[same] == now[same]) {
        nodes[same] = oldNodes[same];
        ++same;
    }
    if (same == was.count && same == field.count) return;
    // From the first difference on: what is out goes, what is in comes there, and the
    // rest is set to its new reference.
    nodes_.assign(oldNodes + same, oldNodes + was.count);
    values_.assign(old + same, old + was.count);
    if (was.count > field.count) {
        const std::uint32_t out = was.count - field.count;
        // The index stays put because the items behind slide down. Removing frees the nodes, so
        // their pointers leave nodes_ right after.
        for (std::uint32_t i = 0; i < out; ++i)
            plist_array_remove_item(array, same);
        nodes_.erase(nodes_.begin(), nodes_.begin() + out);
        values_.erase(values_.begin(), values_.begin() + out);
    } else if (field.count > was.count) {
        const std::uint32_t in = field.count - was.count;
        nodes_.insert(nodes_.begin(), in, nullptr);
        values_.insert(values_.begin(), now + same, now + same + in);
        for (std::uint32_t i = 0; i < in; ++i) {
            nodes_[i] = plist_new_uid(now[same + i]);
            plist_array_insert_item(array, nodes_[i], same + i);
        }
        made_ += in;
    }
    for (std::uint32_t i = 0; same + i < field.count; ++i) {
        // Both lists now have equal length, and only nodes whose number differs are written.
        if (values_[i] != now[same + i]) plist_set_uid_val(nodes_[i], now[same + i]);
        nodes[same + i] = nodes_[i];
    }
}

// Three cases, from cheapest to dearest: only references may differ; keys and kinds agree but
// values may differ; the fields themselves differ. In each, the dictionary's own node stays where
// it is in the tree, and the new fields end up with their nodes set.
void Tree::patchDictionary(const Entry& was, Flat& next, Entry& entry, bool sameShape)
{
    Node dict = was.node;
    entry.node = dict;
    if (sameShape) {
        // Only references can differ.
        for (std::uint32_t i = 0; i < entry.count; ++i) {
            const Field& old = shadow_.fields[was.begin + i];
            Field& field = next.fields[entry.begin + i];
            // Needed even when nothing changed: next becomes the shadow, and the following patch
            // starts from its pointers.
            field.node = old.node;
            if (field.kind == FieldKind::Uids)
                patchUids(old.node, old, next, field);
            else if (field.kind == FieldKind::Uid && old.bits != field.bits)
                plist_set_uid_val(old.node, field.bits);
        }
        return;
    }
    if (!sameFields(shadow_, was, next, entry, false)) {
        // All old keys go first, so none that the new entry lacks stays behind. Their names are
        // read from the old arena, which is still whole here.
        for (std::uint32_t i = 0; i < was.count; ++i)
            plist_dict_remove_item(dict, shadow_.arena.data() + shadow_.fields[was.begin + i].key);
        fill(dict, next, entry);
        return;
    }
    for (std::uint32_t i = 0; i < entry.count; ++i) {
        const Field& old = shadow_.fields[was.begin + i];
        Field& field = next.fields[entry.begin + i];
        field.node = old.node;
        switch (field.kind) {
        case FieldKind::Uid:
            if (old.bits != field.bits) plist_set_uid_val(old.node, field.bits);
            break;
        case FieldKind::Uids:
            patchUids(old.node, old, next, field);
            break;
        case FieldKind::Bool:
        case FieldKind::Integer:
        case FieldKind::Real:
            if (old.bits != field.bits) setScalar(old.node, field.kind, field.bits);
            break;
        case FieldKind::Text:
        case FieldKind::Texts:
        case FieldKind::Data:
            // Text and bytes get a new node in place of the old one, which the dictionary frees;
            // makeField then overwrites the pointer copied from old above.
            if (!sameField(shadow_, old, next, field, true))
                plist_dict_set_item(dict, next.arena.data() + field.key, makeField(next, field));
            break;
        }
    }
}

// The entry at position at was `was` and becomes entry: a dictionary stays the node it
// was, a scalar takes its new value, and only a change between the two makes a new node.
void Tree::replace(std::size_t at, const Entry& was, Flat& next, Entry& entry)
{
    const bool wasDictionary = was.kind == EntryKind::Dictionary;
    const bool isDictionary = entry.kind == EntryKind::Dictionary;
    if (wasDictionary && isDictionary) return patchDictionary(was, next, entry, false);
    if (wasDictionary || isDictionary) {
        // Setting the item frees the old node with everything below it, so was.node must not be
        // used after this.
        plist_array_set_item(objects_, make(next, entry), static_cast<std::uint32_t>(at));
        return;
    }
    // A text may become a number here, or the reverse: libplist's setters change the node's type
    // along with its value.
    entry.node = was.node;
    if (entry.kind == EntryKind::Text)
        plist_set_string_val(was.node, next.arena.data() + entry.begin);
    else
        setScalar(was.node, scalarKind(entry.kind), entry.bits);
}

bool Tree::patch(Flat& next)
{
    next.uidNodes.assign(next.uids.size(), nullptr);
    const auto& old = shadow_.entries;
    auto& now = next.entries;
    const std::size_t oldCount = old.size();
    const std::size_t nowCount = now.size();
    auto same = [&](std::size_t i, std::size_t j) { return sameShape(shadow_, old[i], next, now[j]); };
    std::size_t head = 0;
    while (head < oldCount && head < nowCount && same(head, head))
        ++head;
    std::size_t tail = 0;
    // The tail may not reach into the head, or an entry would be counted twice. For A to A A, head
    // is 1 and nothing of the old list is left for tail, so the middle is 0 entries out and 1 in.
    while (tail < oldCount - head && tail < nowCount - head && same(oldCount - 1 - tail, nowCount - 1 - tail))
        ++tail;
    const auto middle = [&](int i, int j) { return same(head + std::size_t(i), head + std::size_t(j)); };
    if (!editScript(int(oldCount - head - tail), int(nowCount - head - tail), middle, trace_, ops_)) return false;

    // What the walks to the changed places cost, before anything changes.
    std::size_t steps = 0;
    walkScript(ops_, head, [&](Op op, std::size_t i, std::size_t j, std::size_t at) {
        // Kept entries and changes in place cost nothing here, as their nodes are reached by
        // pointer. A change to or from a dictionary counts its place twice.
        if (op == drop || op == add
            || (op == pair && (old[i].kind == EntryKind::Dictionary) != (now[j].kind == EntryKind::Dictionary)))
            steps += op == pair ? 2 * at : at;
    });
    // The last way out: below this the tree changes. With 1000 entries the limit is 32,000 steps,
    // so 10 drops near place 900 pass at about 9,000 and 40 of them, about 36,000, lead to a
    // rebuild.
    if (steps > kStepsPerEntry * std::max(oldCount, nowCount)) return false;

    made_ = 0;
    // An entry of the same shape may still hold other reference numbers, as one entry in or out
    // shifts those after it. Dictionaries therefore go through patchDictionary, while other kinds
    // only hand on their node.
    auto kept = [&](std::size_t from, std::size_t to) {
        if (now[to].kind == EntryKind::Dictionary)
            patchDictionary(old[from], next, now[to], true);
        else
            now[to].node = old[from].node;
    };
    for (std::size_t k = 0; k < head; ++k)
        kept(k, k);
    // Edits run from front to back, which the places given by walkScript rely on.
    walkScript(ops_, head, [&](Op op, std::size_t i, std::size_t j, std::size_t at) {
        const auto place = static_cast<std::uint32_t>(at);
        if (op == keep)
            kept(i, j);
        else if (op == pair)
            replace(at, old[i], next, now[j]);
        else if (op == drop)
            plist_array_remove_item(objects_, place);
        else
            plist_array_insert_item(objects_, make(next, now[j]), place);
    });
    // The tail is matched from the end of both lists, so its indexes differ when their lengths do.
    for (std::size_t k = 0; k < tail; ++k)
        kept(oldCount - tail + k, nowCount - tail + k);
    // "$top" was not compared before, so its shape cannot be taken as the same.
    patchDictionary(shadow_.top, next, next.top, false);
    return true;
}

} // namespace platform::archive
