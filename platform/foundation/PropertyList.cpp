#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/StorageSpace.h"

#include <plist/plist.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <unordered_map>

namespace platform {

namespace {

// Seconds from 1970-01-01 to 2001-01-01, the epoch of property-list dates.
constexpr double kReferenceDateOffset = 978307200.0;
// libplist parses nested containers recursively: anything deeper than this is refused
// before it gets there, so a hostile file cannot exhaust the stack.
constexpr int kMaxDepth = 512;
constexpr const char* kUIDKey = "CF$UID";

struct PlistDeleter {
    void operator()(plist_t node) const
    {
        if (node) plist_free(node);
    }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// ---- guards run before libplist sees the bytes ----

std::uint64_t readBigEndian(const std::uint8_t* p, std::size_t size)
{
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < size; ++i)
        v = (v << 8) | p[i];
    return v;
}

// Checks the structure of a binary property list: trailer, offset table, object
// references in range, no reference cycles and a bounded nesting depth.
bool binaryPlistIsSafe(const Data& data)
{
    const std::size_t size = data.size();
    if (size < 8 + 32) return false;
    if (std::memcmp(data.data(), "bplist00", 8) != 0) return false;
    const std::uint8_t* trailer = data.data() + size - 32;
    const std::size_t offsetSize = trailer[6];
    const std::size_t refSize = trailer[7];
    const std::uint64_t numObjects = readBigEndian(trailer + 8, 8);
    const std::uint64_t rootObject = readBigEndian(trailer + 16, 8);
    const std::uint64_t tableOffset = readBigEndian(trailer + 24, 8);
    if (offsetSize < 1 || offsetSize > 8 || refSize < 1 || refSize > 8) return false;
    if (numObjects == 0 || rootObject >= numObjects) return false;
    const std::uint64_t objectArea = size - 32;
    if (tableOffset < 8 || tableOffset >= objectArea) return false;
    if (numObjects > (objectArea - tableOffset) / offsetSize) return false;

    std::vector<std::uint64_t> offsets(numObjects);
    for (std::uint64_t i = 0; i < numObjects; ++i) {
        offsets[i] = readBigEndian(data.data() + tableOffset + i * offsetSize, offsetSize);
        if (offsets[i] < 8 || offsets[i] >= tableOffset) return false;
    }

    // Checks object i and collects the references it holds. Texts with a NUL character
    // are refused too: the library asserts on them.
    auto inspect = [&](std::uint64_t index, std::vector<std::uint64_t>& out) -> bool {
        out.clear();
        std::uint64_t pos = offsets[index];
        const std::uint8_t marker = data[pos++];
        const int type = marker >> 4;
        const bool container = type == 0xA || type == 0xB || type == 0xC || type == 0xD;
        const bool text = type == 0x5 || type == 0x6;
        if (!container && !text) return true;
        std::uint64_t count = marker & 0x0F;
        if (count == 0x0F) {
            if (pos >= tableOffset) return false;
            const std::uint8_t intMarker = data[pos++];
            if ((intMarker >> 4) != 0x1) return false;
            const std::size_t intSize = std::size_t(1) << (intMarker & 0x0F);
            if (intSize > 8 || pos + intSize > tableOffset) return false;
            count = readBigEndian(data.data() + pos, intSize);
            pos += intSize;
        }
        if (text) {
            const std::size_t unit = type == 0x6 ? 2 : 1;
            if (count > (tableOffset - pos) / unit) return false;
            for (std::uint64_t i = 0; i < count; ++i) {
                const std::uint8_t* c = data.data() + pos + i * unit;
                if (c[0] == 0 && (unit == 1 || c[1] == 0)) return false;
            }
            return true;
        }
        const std::uint64_t refs = type == 0xD ? count * 2 : count;
        // Shared objects may be referenced any number of times: only the bytes bound it.
        if (refs > (tableOffset - pos) / refSize) return false;
        out.reserve(refs);
        for (std::uint64_t i = 0; i < refs; ++i) {
            const std::uint64_t ref = readBigEndian(data.data() + pos + i * refSize, refSize);
            if (ref >= numObjects) return false;
            out.push_back(ref);
        }
        return true;
    };

    // Iterative depth-first walk: 0 unseen, 1 on the path, 2 done. The library copies an
    // object for every reference to it, so the tree as expanded is counted too: a few
    // hundred bytes of arrays sharing arrays would otherwise unfold into billions of nodes.
    std::vector<std::uint8_t> state(numObjects, 0);
    std::vector<std::uint64_t> expanded(numObjects, 0);
    const std::uint64_t maxExpanded = 64 * static_cast<std::uint64_t>(size) + 4096;
    struct Frame {
        std::uint64_t index;
        std::vector<std::uint64_t> refs;
        std::size_t next = 0;
    };
    std::vector<Frame> stack;
    stack.push_back({rootObject, {}, 0});
    if (!inspect(rootObject, stack.back().refs)) return false;
    state[rootObject] = 1;
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.refs.size()) {
            std::uint64_t total = 1;
            for (std::uint64_t ref : top.refs) {
                total += expanded[ref];
                if (total > maxExpanded) return false;
            }
            expanded[top.index] = total;
            state[top.index] = 2;
            stack.pop_back();
            continue;
        }
        const std::uint64_t child = top.refs[top.next++];
        if (state[child] == 1) return false; // a cycle
        if (state[child] == 2) continue;
        if (stack.size() >= static_cast<std::size_t>(kMaxDepth)) return false;
        Frame frame {child, {}, 0};
        if (!inspect(child, frame.refs)) return false;
        state[child] = 1;
        stack.push_back(std::move(frame));
    }
    return true;
}

// A character reference (after "&#") naming NUL, which the library would turn into a
// text it then asserts on.
bool numericEntityIsSafe(const Data& data, std::size_t pos)
{
    const bool hex = pos < data.size() && (data[pos] == 'x' || data[pos] == 'X');
    if (hex) ++pos;
    std::uint64_t value = 0;
    std::size_t digits = 0;
    for (; pos < data.size() && digits < 16; ++pos, ++digits) {
        const std::uint8_t c = data[pos];
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        if (d < 0) break;
        value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(d);
    }
    return digits == 0 || value != 0;
}

// Rough nesting depth of an XML property list: every opening <array> or <dict> that is
// not self-closing counts. Over-counting only refuses absurd inputs.
bool xmlPlistIsSafe(const Data& data)
{
    int depth = 0;
    const std::size_t n = data.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (data[i] == 0) return false;
        if (data[i] == '&' && i + 2 < n && data[i + 1] == '#' && !numericEntityIsSafe(data, i + 2))
            return false;
        if (data[i] != '<' || i + 1 >= n) continue;
        const bool closing = data[i + 1] == '/';
        const std::size_t nameStart = i + (closing ? 2 : 1);
        auto startsWith = [&](const char* word) {
            const std::size_t len = std::strlen(word);
            return nameStart + len <= n && std::memcmp(data.data() + nameStart, word, len) == 0;
        };
        if (!startsWith("array") && !startsWith("dict")) continue;
        if (closing) {
            if (depth > 0) --depth;
            continue;
        }
        std::size_t j = nameStart;
        while (j < n && data[j] != '>')
            ++j;
        if (j < n && j > nameStart && data[j - 1] == '/') continue;
        if (++depth > kMaxDepth) return false;
    }
    return true;
}

// ---- nodes to values ----

Value dateValue(plist_t node)
{
    std::int32_t sec = 0;
    std::int32_t usec = 0;
    plist_get_date_val(node, &sec, &usec);
    // The library hands back the microseconds without their sign; only a moment in the
    // last second before 2001 cannot be told from one in the first second after.
    double since2001
        = sec < 0 ? double(sec) - std::fabs(double(usec)) / 1e6 : double(sec) + std::fabs(double(usec)) / 1e6;
    return Value(Date {since2001 + kReferenceDateOffset});
}

Value valueFromNode(plist_t node, int depth)
{
    if (!node || depth > kMaxDepth) return {};
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        std::uint8_t b = 0;
        plist_get_bool_val(node, &b);
        return Value(b != 0);
    }
    case PLIST_UINT: {
        std::uint64_t u = 0;
        plist_get_uint_val(node, &u);
        // Integers are held as 64-bit patterns: negative numbers come back as large ones.
        return Value(static_cast<long long>(static_cast<std::int64_t>(u)));
    }
    case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        return Value(d);
    }
    case PLIST_STRING:
    case PLIST_KEY: {
        std::uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        if (!text) return Value(std::string());
        std::string value(text, static_cast<std::size_t>(length));
        // A text that is not UTF-8 could not be written again: the list is damaged.
        if (!isValidUtf8(value)) return {};
        return Value(std::move(value));
    }
    case PLIST_DATA: {
        std::uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        if (!bytes) return Value(Data());
        const auto* b = reinterpret_cast<const std::uint8_t*>(bytes);
        return Value(Data(b, b + length));
    }
    case PLIST_DATE:
        return dateValue(node);
    case PLIST_UID: {
        std::uint64_t uid = 0;
        plist_get_uid_val(node, &uid);
        return propertyListUID(uid);
    }
    case PLIST_ARRAY: {
        auto array = std::make_shared<Array>();
        array->reserve(plist_array_get_size(node));
        // Walked with the array's iterator: its lookup by index walks the list from the
        // start, which made a long array's reading quadratic.
        plist_array_iter iter = nullptr;
        plist_array_new_iter(node, &iter);
        if (!iter) return Value(array);
        for (;;) {
            plist_t child = nullptr;
            plist_array_next_item(node, iter, &child);
            if (!child) break;
            Value item = valueFromNode(child, depth + 1);
            if (item.isNil()) {
                std::free(iter);
                return {};
            }
            array->addObject(std::move(item));
        }
        std::free(iter);
        return Value(array);
    }
    case PLIST_DICT: {
        auto dict = std::make_shared<Dictionary>();
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        if (!iter) return Value(dict);
        bool ok = true;
        for (;;) {
            char* key = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, iter, &key, &item);
            if (!item) {
                std::free(key);
                break;
            }
            Value v = valueFromNode(item, depth + 1);
            if (!key || v.isNil() || !isValidUtf8(key))
                ok = false;
            else
                dict->setObject(key, std::move(v));
            std::free(key);
            if (!ok) break;
        }
        std::free(iter);
        if (!ok) return {};
        return Value(dict);
    }
    default:
        return {};
    }
}

// ---- values to nodes ----

plist_t nodeFromValue(const Value& value, int depth)
{
    if (depth > kMaxDepth) return nullptr;
    switch (value.type()) {
    case Value::Type::Bool:
        return plist_new_bool(value.boolValue() ? 1 : 0);
    case Value::Type::Integer:
        return plist_new_uint(static_cast<std::uint64_t>(value.longLongValue()));
    case Value::Type::Double:
        return plist_new_real(value.doubleValue());
    case Value::Type::String:
        // A NUL would cut the text short: refuse rather than write something else.
        if (value.string()->find('\0') != std::string_view::npos) return nullptr;
        return plist_new_string(std::string(*value.string()).c_str());
    case Value::Type::Data: {
        const Data* d = value.data();
        return plist_new_data(reinterpret_cast<const char*>(d->data()), d->size());
    }
    case Value::Type::Date: {
        const double since2001 = value.date()->timeIntervalSince1970 - kReferenceDateOffset;
        if (!std::isfinite(since2001)) return nullptr;
        constexpr double lo = std::numeric_limits<std::int32_t>::min();
        constexpr double hi = std::numeric_limits<std::int32_t>::max();
        const double clamped = std::min(std::max(since2001, lo), hi);
        const double whole = std::trunc(clamped);
        const auto usec = static_cast<std::int32_t>(std::llround((clamped - whole) * 1e6));
        return plist_new_date(static_cast<std::int32_t>(whole), usec);
    }
    case Value::Type::Array: {
        plist_t array = plist_new_array();
        for (const Value& item : *value.arrayPtr()) {
            plist_t child = nodeFromValue(item, depth + 1);
            if (!child) {
                plist_free(array);
                return nullptr;
            }
            plist_array_append_item(array, child);
        }
        return array;
    }
    case Value::Type::Dictionary: {
        if (auto uid = propertyListUIDValue(value)) return plist_new_uid(*uid);
        plist_t dict = plist_new_dict();
        for (const auto& [key, item] : *value.dictionaryPtr()) {
            if (key.find('\0') != std::string::npos) {
                plist_free(dict);
                return nullptr;
            }
            plist_t child = nodeFromValue(item, depth + 1);
            if (!child) {
                plist_free(dict);
                return nullptr;
            }
            plist_dict_set_item(dict, key.c_str(), child);
        }
        return dict;
    }
    default:
        return nullptr;
    }
}

} // namespace

Value propertyListFromData(const Data& data)
{
    if (data.empty() || data.size() > std::numeric_limits<std::uint32_t>::max()) return {};
    const auto* bytes = reinterpret_cast<const char*>(data.data());
    const auto length = static_cast<std::uint32_t>(data.size());
    plist_t root = nullptr;
    if (data.size() >= 8 && std::memcmp(bytes, "bplist00", 8) == 0) {
        if (!binaryPlistIsSafe(data)) return {};
        plist_from_bin(bytes, length, &root);
    } else {
        if (!xmlPlistIsSafe(data)) return {};
        // The XML reader wants to see the end of the text: give it a terminated copy.
        std::string text(bytes, length);
        if (text.find('<') == std::string::npos) return {};
        plist_from_xml(text.c_str(), length, &root);
    }
    PlistPtr owner(root);
    if (!root) return {};
    return valueFromNode(root, 0);
}

std::optional<Data> propertyListData(const Value& value, bool binary)
{
    PlistPtr root(nodeFromValue(value, 0));
    if (!root) return std::nullopt;
    char* out = nullptr;
    std::uint32_t length = 0;
    if (binary)
        plist_to_bin(root.get(), &out, &length);
    else
        plist_to_xml(root.get(), &out, &length);
    if (!out) return std::nullopt;
    const auto* b = reinterpret_cast<const std::uint8_t*>(out);
    Data result(b, b + length);
    if (binary)
        plist_to_bin_free(out);
    else
        plist_to_xml_free(out);
    return result;
}

Value propertyListFromFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    Data data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return {};
    return propertyListFromData(data);
}

bool writePropertyListToFile(const Value& value, const std::string& path, bool binary)
{
    auto data = propertyListData(value, binary);
    if (!data) return false;
    return writeDataAtomicallyToFile(*data, path);
}

Value propertyListUID(std::uint64_t uid)
{
    return Value::dictionary({{kUIDKey, Value(static_cast<unsigned long long>(uid))}});
}

std::optional<std::uint64_t> propertyListUIDValue(const Value& value)
{
    const Dictionary* dict = value.dictionaryPtr().get();
    if (!dict || dict->count() != 1) return std::nullopt;
    const auto& [key, v] = dict->entries().front();
    if (key != kUIDKey || !v.isInteger()) return std::nullopt;
    return static_cast<std::uint64_t>(v.longLongValue());
}

bool writeDataAtomicallyToFile(const Data& data, const std::string& path)
{
    if (path.empty()) return false;
    std::string temp = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        noteWriteFailure(errno);
        return false;
    }
    ::fchmod(fd, 0600);
    std::size_t written = 0;
    int error = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // No fsync: the rename alone keeps readers from ever seeing half a file, and
    // defaults are written at every change.
    const bool ok = written == data.size();
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0 || !ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        if (error == 0) error = errno;
        ::unlink(temp.c_str());
        noteWriteFailure(error);
        return false;
    }
    return true;
}

} // namespace platform
