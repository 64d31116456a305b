/*
 * Turns a share of HTTP replies into broken ones, reproducibly. A setting parses into a seed and a
 * share; for each reply, mangle takes the request's number for its method and path, faultFor
 * decides from that number whether and how the reply breaks, and mangle rewrites status, body and
 * type in place. All randomness comes from hashing the seed, method, path and number, so no
 * generator state is carried between requests. The request counters and the mangled count are the
 * only changing state; the mutex guards just those, and the rewriting runs outside it.
 */
#include "tools/demo-service/DemoFaults.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/Value.h"

#include <charconv>
#include <cstdlib>
#include <vector>

namespace {

using platform::Value;
using Kind = DemoFaults::Kind;

// splitmix64: a well-mixed 64-bit draw from any 64-bit state.
std::uint64_t mix(std::uint64_t x)
{
    // The addition keeps a zero state from sticking: without it every xor and multiply below would
    // turn 0 into 0 again. Unsigned overflow wraps, which the mixing relies on.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::uint64_t hashText(std::string_view text)
{
    std::uint64_t h = 0xCBF29CE484222325ull; // FNV-1a
    // Reading bytes as unsigned keeps those above 127 from being sign-extended into the high bits
    // of the hash.
    for (unsigned char c : text)
        h = (h ^ c) * 0x100000001B3ull;
    return h;
}

// The draws one fault makes, all from the request's own draw.
class Draws {
public:
    explicit Draws(std::uint64_t state)
        : state_(state)
    {
    }
    // Each result is also the next state, so a draw depends on how many came before it. Adding,
    // removing or reordering a draw changes everything after it for a given seed.
    std::uint64_t next() { return state_ = mix(state_); }
    // Gives 0 to n - 1, so below(4) is 0, 1, 2 or 3. For n = 0 it returns 0 without drawing, which
    // avoids a division by zero.
    std::size_t below(std::size_t n) { return n ? static_cast<std::size_t>(next() % n) : 0; }
    bool oneIn(std::size_t n) { return below(n) == 0; }

private:
    std::uint64_t state_;
};

bool isPicture(std::string_view type)
{
    return type.starts_with("image/");
}

bool isJson(std::string_view type, std::string_view body)
{
    // A type that mentions json is enough, whatever the body holds. Otherwise the first byte after
    // blanks decides: " [1]" sent as text counts as JSON, a bare 5 does not.
    if (type.find("json") != std::string_view::npos) return true;
    const std::size_t first = body.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && (body[first] == '{' || body[first] == '[');
}

Value wrongType(const Value& value, Draws& draws)
{
    switch (draws.below(4)) {
    case 0:
        return Value::dictionary({{"v", value}}); // an object where a scalar belongs
    case 1:
        return Value::array({value});
    case 2:
        // A text becomes a number, and any other value becomes its text, so 990 turns into "990".
        return value.isString() ? Value(1280) : Value(value.stringValue());
    default:
        return Value(!value.boolValue());
    }
}

Value outOfRange(const Value& value, Draws& draws)
{
    // Picked around integer limits: 2147483648 is one past the signed 32-bit maximum, 4294967296
    // is 2 to the 32nd and truncates to 0 in 32 bits, and the text of twenty nines exceeds even
    // unsigned 64 bits. Built once, on first use.
    static const Value numbers[] = {Value(2147483648LL), Value(-2147483649LL), Value(INT64_MAX), Value(INT64_MIN),
        Value(1e300), Value(-1e300), Value(4294967296LL), Value("99999999999999999999"), Value(-1)};
    // Anything that is neither number nor text passes unchanged, and no further draw is spent on
    // it.
    if (!value.isNumber() && !value.isString()) return value;
    return numbers[draws.below(std::size(numbers))];
}

// Walks the decoded reply and changes a share of its fields by the kind.
void mangleTree(Value& node, Kind kind, Draws& draws, int depth)
{
    // Bounds the recursion: the root is depth 0, and containers deeper than 40 are left as they
    // are.
    if (depth > 40) return;
    if (auto* dictionary = node.dictionary()) {
        // Keys to drop are collected and removed after the loop, so the dictionary does not lose
        // entries while its keys are being walked.
        std::vector<std::string> removed;
        for (const std::string& key : dictionary->allKeys()) {
            Value value = dictionary->objectForKey(key);
            if (value.isArray() || value.isDictionary()) {
                // Losing a container loses its whole subtree, so it happens to one in eight,
                // against every second scalar. The kind is tested first, so the other kinds spend
                // no draw here.
                const bool dropped = (kind == Kind::missingFields || kind == Kind::nulls) && draws.oneIn(8);
                if (dropped) {
                    if (kind == Kind::nulls)
                        dictionary->setObject(key, Value::null());
                    else
                        removed.push_back(key);
                    continue;
                }
                // The value is not stored back: nested changes reach the tree because a Value
                // refers to its container rather than owning a separate one.
                mangleTree(value, kind, draws, depth + 1);
                continue;
            }
            if (!draws.oneIn(2)) continue;
            switch (kind) {
            case Kind::wrongTypes:
                dictionary->setObject(key, wrongType(value, draws));
                break;
            case Kind::nulls:
                dictionary->setObject(key, Value::null());
                break;
            case Kind::missingFields:
                removed.push_back(key);
                break;
            case Kind::outOfRange:
                dictionary->setObject(key, outOfRange(value, draws));
                break;
            default:
                break;
            }
        }
        for (const std::string& key : removed)
            dictionary->removeObjectForKey(key);
    } else if (auto* array = node.array()) {
        for (std::size_t i = 0; i < array->count(); ++i) {
            Value element = array->objectAtIndex(i);
            if (element.isArray() || element.isDictionary()) {
                mangleTree(element, kind, draws, depth + 1);
            } else if (draws.oneIn(3)) {
                // There is no branch for missingFields: a list keeps its length, and only
                // dictionaries inside it lose keys.
                if (kind == Kind::wrongTypes) array->replaceObjectAtIndex(i, wrongType(element, draws));
                if (kind == Kind::nulls) array->replaceObjectAtIndex(i, Value::null());
                if (kind == Kind::outOfRange) array->replaceObjectAtIndex(i, outOfRange(element, draws));
            }
        }
        // One more element, possibly a whole object, may become a text, so a list of objects can
        // hold a stray string. The count is tested first because an empty list has no index to
        // replace.
        if (kind == Kind::wrongTypes && array->count() > 0 && draws.oneIn(3))
            array->replaceObjectAtIndex(draws.below(array->count()), Value("junk"));
    }
}

// The first non-empty list of the reply, breadth first.
platform::Array* firstList(const Value& root)
{
    std::vector<Value> level {root};
    while (!level.empty()) {
        std::vector<Value> below;
        for (const Value& node : level) {
            // A shallower list wins over a deeper one: in {"meta": {"ids": [1]}, "objects": [2]}
            // the second level holds meta and objects, so objects is returned before ids is looked
            // at. The pointer stays usable after the local vectors go, since the caller's tree
            // still holds the array.
            if (auto* array = node.array(); array && array->count() > 0) return array;
            if (auto* dictionary = node.dictionary())
                for (const auto& entry : *dictionary)
                    if (entry.second.isArray() || entry.second.isDictionary()) below.push_back(entry.second);
        }
        level = std::move(below);
    }
    return nullptr;
}

// Bytes that are no UTF-8 put at the start of some texts of a compact JSON text.
std::string withInvalidUtf8(std::string text, Draws& draws)
{
    std::string out;
    out.reserve(text.size() + 64);
    bool inText = false, escaped = false, any = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        out += c;
        if (inText) {
            // An escaped quote must not end the text: in "a\"b" the backslash sets the flag, the
            // next quote only clears it, and the last quote closes.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inText = false;
            continue;
        }
        if (c != '"') continue;
        inText = true;
        // An opening quote may start a key as well as a value, so field names can be damaged too.
        if (draws.oneIn(3)) {
            // The first pair of bytes never occurs in UTF-8; the second choice is a lead byte with
            // no continuation after it, then an encoded surrogate.
            out += draws.oneIn(2) ? "\xff\xfe" : "\xc3\x28\xed\xa0\x80";
            any = true;
        }
    }
    // With no text chosen, or none present, one bad byte at the end still makes the result
    // invalid.
    if (!any) out += "\xff";
    return out;
}

const char* proxyPage(int status)
{
    switch (status) {
    case 500:
        return "<html><head><title>500 Internal Server Error</title></head><body><center><h1>500 Internal "
               "Server Error</h1></center></body></html>";
    case 503:
        return "<html><head><title>503 Service Temporarily Unavailable</title></head><body><center><h1>503 "
               "Service Temporarily Unavailable</h1></center></body></html>";
    default:
        return "<html><head><title>502 Bad Gateway</title></head><body><center><h1>502 Bad "
               "Gateway</h1></center><hr><center>nginx</center></body></html>";
    }
}

} // namespace

std::optional<std::pair<std::uint64_t, double>> DemoFaults::parse(std::string_view setting)
{
    const std::size_t colon = setting.find(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    std::uint64_t seed = 0;
    const std::string_view seedText = setting.substr(0, colon);
    // The digits must fill the whole part before the colon: "7x" stops early, "x" and "-1" do not
    // start, and a number over 64 bits reports an error.
    if (auto [end, ec] = std::from_chars(seedText.data(), seedText.data() + seedText.size(), seed);
        ec != std::errc() || end != seedText.data() + seedText.size())
        return std::nullopt;
    // Copied because strtod needs a terminated string, which a view does not promise.
    std::string shareText(setting.substr(colon + 1));
    const bool percent = !shareText.empty() && shareText.back() == '%';
    if (percent) shareText.pop_back();
    if (shareText.empty()) return std::nullopt;
    char* end = nullptr;
    double share = std::strtod(shareText.c_str(), &end);
    // Written as a negated comparison so that NaN is refused along with negative shares.
    if (end != shareText.c_str() + shareText.size() || !(share >= 0)) return std::nullopt;
    if (percent) share /= 100;
    // Tested after the percentage is scaled: "100%" becomes 1 and passes, while "1.5" is refused.
    if (share > 1) return std::nullopt;
    return std::pair {seed, share};
}

std::unique_ptr<DemoFaults> DemoFaults::fromEnvironment(std::string* error)
{
    const char* setting = std::getenv("KESTO_DEMO_FAULTS");
    // Null with the error untouched means the faults are off; null with an error means a malformed
    // setting. DemoService::start tells the two apart by the error text alone.
    if (!setting || !*setting) return nullptr;
    const auto parsed = parse(setting);
    if (!parsed) {
        if (error)
            *error = std::string("KESTO_DEMO_FAULTS: \"") + setting
                + "\" is not seed:share (a whole number, a colon, a share such as 0.3 or 30%)";
        return nullptr;
    }
    return std::make_unique<DemoFaults>(parsed->first, parsed->second);
}

DemoFaults::DemoFaults(std::uint64_t seed, double share)
    : seed_(seed)
    , share_(share)
{
}

const char* DemoFaults::name(Kind kind)
{
    switch (kind) {
    case Kind::truncated: return "truncated";
    case Kind::wrongTypes: return "wrong types";
    case Kind::nulls: return "nulls";
    case Kind::missingFields: return "missing fields";
    case Kind::outOfRange: return "out of range";
    case Kind::invalidUtf8: return "invalid UTF-8";
    case Kind::empty200: return "empty 200";
    case Kind::serverError: return "server error";
    case Kind::hugeArray: return "huge array";
    case Kind::deepNesting: return "deep nesting";
    case Kind::corruptPicture: return "corrupt picture";
    }
    return "";
}

std::uint64_t DemoFaults::draw(std::string_view method, std::string_view path, std::uint64_t nth) const
{
    // The factor 31 makes the method and path count differently; with a plain xor, equal texts
    // would cancel out and swapped ones would give the same draw.
    return mix(mix(seed_) ^ hashText(method) * 31 ^ hashText(path) ^ mix(nth + 1));
}

std::optional<DemoFaults::Kind> DemoFaults::faultFor(std::string_view method, std::string_view path,
    std::uint64_t nth, std::string_view contentType, std::string_view body) const
{
    Draws draws(draw(method, path, nth));
    // The top 53 bits scaled by 2 to the -53rd give a double from 0 to just under 1. So a share of
    // 1 always falls through to a fault, and a share of 0 always returns here.
    if (static_cast<double>(draws.next() >> 11) * 0x1.0p-53 >= share_) return std::nullopt;
    // Listed twice, corruptPicture comes up in two of five picture faults. The order and length of
    // these tables are part of what a seed means: editing one changes the faults of existing
    // seeds.
    static constexpr Kind pictureKinds[] = {Kind::corruptPicture, Kind::corruptPicture, Kind::truncated,
        Kind::empty200, Kind::serverError};
    static constexpr Kind jsonKinds[] = {Kind::truncated, Kind::wrongTypes, Kind::nulls, Kind::missingFields,
        Kind::outOfRange, Kind::invalidUtf8, Kind::empty200, Kind::serverError, Kind::hugeArray,
        Kind::deepNesting};
    static constexpr Kind otherKinds[] = {Kind::truncated, Kind::invalidUtf8, Kind::empty200, Kind::serverError};
    if (isPicture(contentType)) return pictureKinds[draws.below(std::size(pictureKinds))];
    if (isJson(contentType, body)) return jsonKinds[draws.below(std::size(jsonKinds))];
    return otherKinds[draws.below(std::size(otherKinds))];
}

std::uint64_t DemoFaults::mangledCount() const
{
    std::lock_guard lock(mutex_);
    return mangled_;
}

std::optional<DemoFaults::Kind> DemoFaults::mangle(
    std::string_view method, std::string_view path, int& status, std::string& body, std::string& contentType)
{
    std::uint64_t nth = 0;
    {
        std::string key = std::string(method) + " " + std::string(path);
        std::lock_guard lock(mutex_);
        auto it = seen_.find(key);
        if (it == seen_.end()) it = seen_.emplace(std::move(key), 0).first;
        // The first request gets 0. Replies that stay whole advance the counter too, and the lock
        // gives simultaneous requests of one path different numbers.
        nth = it->second++;
    }
    const auto kind = faultFor(method, path, nth, contentType, body);
    if (!kind) return std::nullopt;
    // The same draws, past the ones that chose the fault, say where and how much.
    Draws draws(draw(method, path, nth) ^ 0x5DEECE66Dull);
    switch (*kind) {
    case Kind::truncated:
        // The new length is at most one less than the old, so a non-empty body always loses
        // something.
        body.resize(body.empty() ? 0 : draws.below(body.size()));
        break;
    case Kind::empty200:
        status = 200;
        body.clear();
        break;
    case Kind::serverError: {
        static constexpr int statuses[] = {500, 502, 503};
        status = statuses[draws.below(std::size(statuses))];
        body = proxyPage(status);
        contentType = "text/html";
        break;
    }
    case Kind::corruptPicture: {
        if (body.size() < 16) {
            body = "\x89PNG\r\n\x1a\n";
            break;
        }
        // The header stays, so a decoder takes it for a picture and meets the damage.
        const std::size_t keep = 16 + draws.below(body.size() / 2);
        if (draws.oneIn(2)) {
            body.resize(keep);
        } else {
            // Overwrites one byte, then moves on 1 to 7 bytes, so damage is scattered through the
            // rest while the length stays the same.
            for (std::size_t i = keep; i < body.size(); i += 1 + draws.below(7))
                body[i] = static_cast<char>(draws.next());
        }
        break;
    }
    case Kind::deepNesting:
        body = std::string(deepNestingLevels, '[') + body + std::string(deepNestingLevels, ']');
        break;
    case Kind::invalidUtf8: {
        const Value tree = platform::jsonDecode(body);
        // A body that does not decode is used as it stands, so in an HTML page the bytes land
        // after attribute quotes.
        body = withInvalidUtf8(tree.isNil() ? body : platform::jsonEncode(tree).value_or(body), draws);
        break;
    }
    case Kind::hugeArray:
    case Kind::wrongTypes:
    case Kind::nulls:
    case Kind::missingFields:
    case Kind::outOfRange: {
        Value tree = platform::jsonDecode(body);
        if (tree.isNil()) {
            body.resize(body.size() / 2); // not JSON after all: cut short instead
            break;
        }
        if (*kind == Kind::hugeArray) {
            if (auto* list = firstList(tree)) {
                const std::size_t have = list->count();
                list->reserve(hugeArrayLength);
                // Cycles through the original entries: with 2 of them, index 2 copies entry 0 and
                // index 3 entry 1. The old count is never 0, as firstList returns only filled
                // lists, and a list already this long is left alone. Deep copies keep the entries
                // independent.
                for (std::size_t i = have; i < hugeArrayLength; ++i)
                    list->addObject(list->objectAtIndex(i % have).deepCopy());
            } else {
                tree = Value::array({});
                for (std::size_t i = 0; i < hugeArrayLength; ++i)
                    tree.array()->addObject(Value(static_cast<long long>(i)));
            }
        } else {
            mangleTree(tree, *kind, draws, 0);
            // A scalar or empty reply has no fields to change: it becomes the wrong kind.
            if ((!tree.isDictionary() && !tree.isArray()) || tree.count() == 0) tree = wrongType(tree, draws);
        }
        body = platform::jsonEncode(tree).value_or(std::string());
        break;
    }
    }
    // Reached only when a fault was chosen; whole replies returned earlier and are not counted.
    std::lock_guard lock(mutex_);
    ++mangled_;
    return kind;
}
