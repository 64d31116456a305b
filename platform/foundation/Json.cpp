#include "platform/foundation/Json.h"
#include "platform/foundation/JsonView.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <simdjson.h>
#include <tuple>
#include <vector>

namespace platform {

namespace {

namespace dom = simdjson::dom;

// One parser per thread: its buffers grow to the largest document and are reused.
dom::parser& threadParser()
{
    thread_local dom::parser parser;
    return parser;
}

// Short texts repeat in replies (times, states, tag names): within one document each
// distinct one is made once and shared, which saves two allocations per repeat. The cache
// points at a text's first value in the tree being built, which stays where it was made
// until the build ends (containers reserve their exact size), so a text seen once costs
// no count.
class TextCache {
public:
    static constexpr std::size_t kMaxLength = 32;

    // Makes `out`, a nil value, the text: a share of its first value, or a new one.
    void make(std::string_view s, Value& out)
    {
        if (s.size() > kMaxLength) {
            construct(out, s);
            return;
        }
        const Value*& slot = slots_[hash(s) & (kSlots - 1)];
        if (slot && *slot->string() == s) {
            construct(out, *slot);
            return;
        }
        if (!slot) used_[usedCount_++] = static_cast<std::uint8_t>(&slot - slots_);
        construct(out, s);
        slot = &out;
    }

    // Forgets every text: called when values of the tree moved, and when the build ends.
    void clear()
    {
        for (std::size_t i = 0; i < usedCount_; ++i)
            slots_[used_[i]] = nullptr;
        usedCount_ = 0;
    }

private:
    template <class T> static void construct(Value& out, T&& from)
    {
        std::destroy_at(&out);
        std::construct_at(&out, std::forward<T>(from));
    }

    static constexpr std::size_t kSlots = 128;

    static std::size_t hash(std::string_view s)
    {
        std::uint64_t h = 0xCBF29CE484222325ull ^ s.size();
        if (s.size() >= 8) {
            std::uint64_t a, b;
            std::memcpy(&a, s.data(), 8);
            std::memcpy(&b, s.data() + s.size() - 8, 8);
            h = (h ^ a) * 0x9E3779B97F4A7C15ull;
            h = (h ^ b) * 0xBF58476D1CE4E5B9ull;
        } else if (!s.empty()) {
            // One word of the short text's bytes, zero-filled.
            std::uint64_t a = 0;
            std::memcpy(&a, s.data(), s.size());
            h = (h ^ a) * 0x9E3779B97F4A7C15ull;
        }
        return static_cast<std::size_t>(h ^ (h >> 32));
    }

    const Value* slots_[kSlots] = {};
    std::uint8_t used_[kSlots] = {};
    std::size_t usedCount_ = 0;
};

} // namespace

// Reads the parser's tape for JsonView and the decoder: one walk builds a value tree.
struct JsonTapeReader {
    // Builds the element into `out`, a nil value: every child is made where it will live,
    // with no value moved on the way.
    static void convertInto(const JsonView& element, Value& out, TextCache& texts)
    {
        const auto make = [&out](auto&&... args) {
            std::destroy_at(&out);
            std::construct_at(&out, std::forward<decltype(args)>(args)...);
        };
        const JsonView::Tape* tape = element.tape_;
        const std::size_t index = element.index_;
        switch (element.kind()) {
        case '[': {
            auto result = std::make_shared<Array>();
            auto& items = result->items();
            items.reserve(element.count());
            const std::size_t end = element.after() - 1;
            for (std::size_t i = index + 1; i < end;) {
                const JsonView child(tape, i);
                convertInto(child, items.emplace_back(), texts);
                i = child.after();
            }
            make(std::move(result));
            return;
        }
        case '{': {
            std::vector<Dictionary::Entry> entries;
            entries.reserve(element.count());
            const std::size_t end = element.after() - 1;
            for (std::size_t i = index + 1; i < end;) {
                const JsonView child(tape, i + 1);
                convertInto(child,
                    entries
                        .emplace_back(std::piecewise_construct,
                            std::forward_as_tuple(JsonView::textAt(tape, i)), std::tuple<>())
                        .second,
                    texts);
                i = child.after();
            }
            const std::size_t fields = entries.size();
            auto result = std::make_shared<Dictionary>(std::move(entries));
            // A repeated key closed its gap: the values after it moved.
            if (result->count() != fields) texts.clear();
            make(std::move(result));
            return;
        }
        case 'l':
            make(static_cast<long long>(number<std::int64_t>(element)));
            return;
        case 'u':
            // Only values beyond the signed range come here.
            make(static_cast<double>(number<std::uint64_t>(element)));
            return;
        case 'd':
            make(number<double>(element));
            return;
        case '"': {
            texts.make(JsonView::textAt(tape, index), out);
            return;
        }
        case 't':
            make(true);
            return;
        case 'f':
            make(false);
            return;
        case 'n':
            out = Value::null();
            return;
        default:
            return;
        }
    }

    template <typename T> static T number(const JsonView& element)
    {
        T n;
        std::memcpy(&n, &element.tape_->words[element.index_ + 1], sizeof n);
        return n;
    }

    static Value scalar(const JsonView& element)
    {
        switch (element.kind()) {
        case 'l':
            return Value(static_cast<long long>(number<std::int64_t>(element)));
        case 'u':
            return Value(static_cast<double>(number<std::uint64_t>(element)));
        case 'd':
            return Value(number<double>(element));
        case '"':
            return Value(element.textAt(element.index_));
        case 't':
            return Value(true);
        case 'f':
            return Value(false);
        case 'n':
            return Value::null();
        default:
            return Value();
        }
    }

    static JsonView at(const JsonView::Tape* tape, std::size_t index) { return JsonView(tape, index); }

    static Value value(const JsonView& element)
    {
        thread_local TextCache texts;
        Value result;
        convertInto(element, result, texts);
        texts.clear();
        return result;
    }
};

// The tape's kinds as the view reads them.
static_assert(char(simdjson::internal::tape_type::START_ARRAY) == '['
    && char(simdjson::internal::tape_type::START_OBJECT) == '{'
    && char(simdjson::internal::tape_type::STRING) == '"' && char(simdjson::internal::tape_type::INT64) == 'l'
    && char(simdjson::internal::tape_type::UINT64) == 'u'
    && char(simdjson::internal::tape_type::DOUBLE) == 'd'
    && char(simdjson::internal::tape_type::TRUE_VALUE) == 't'
    && char(simdjson::internal::tape_type::FALSE_VALUE) == 'f'
    && char(simdjson::internal::tape_type::NULL_VALUE) == 'n');

namespace {

JsonView::Tape tapeOf(const dom::parser& parser)
{
    return {parser.doc.tape.get(), parser.doc.string_buf.get()};
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether a run of digits (no sign, no leading zero) exceeds `limit` of the same form.
bool exceeds(std::string_view digits, std::string_view limit)
{
    if (digits.size() != limit.size()) return digits.size() > limit.size();
    return digits > limit;
}

// simdjson refuses integers beyond 64 bits; the platform reads them as doubles. Marks
// every such integer literal outside strings as a fraction so that it parses as one.
// Returns nothing when there is no such literal (the number error is real).
std::optional<std::string> widenBigIntegers(std::string_view text)
{
    std::string out;
    bool changed = false;
    bool inString = false;
    std::size_t copied = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        if (c != '-' && !isDigit(c)) continue;
        bool negative = c == '-';
        std::size_t start = negative ? i + 1 : i;
        std::size_t end = start;
        while (end < text.size() && isDigit(text[end]))
            ++end;
        bool integer = end >= text.size() || (text[end] != '.' && text[end] != 'e' && text[end] != 'E');
        std::string_view digits = text.substr(start, end - start);
        if (integer && !digits.empty()
            && exceeds(digits, negative ? "9223372036854775808" : "18446744073709551615")) {
            out.append(text.substr(copied, end - copied));
            out += ".0";
            copied = end;
            changed = true;
        }
        // Skip the rest of the number token (fraction, exponent).
        while (end < text.size()
            && (isDigit(text[end]) || text[end] == '.' || text[end] == 'e' || text[end] == 'E'
                || text[end] == '+' || text[end] == '-'))
            ++end;
        i = end - 1;
    }
    if (!changed) return std::nullopt;
    out.append(text.substr(copied));
    return out;
}

// Parses into the parser's document; on success the root is at tape index 1.
bool parseInto(dom::parser& parser, std::string_view text, std::string* error, bool retried = false)
{
    dom::element root;
    // An empty view may hold no pointer at all, and the parser copies from it.
    if (text.data() == nullptr) text = std::string_view("", 0);
    auto code = parser.parse(text.data(), text.size(), true).get(root);
    if (code == simdjson::NUMBER_ERROR && !retried) {
        if (auto widened = widenBigIntegers(text)) return parseInto(parser, *widened, error, true);
    }
    if (code != simdjson::SUCCESS) {
        if (error) *error = simdjson::error_message(code);
        return false;
    }
    if (error) error->clear();
    return true;
}

constexpr std::size_t kRootIndex = 1;

Value decode(std::string_view text, std::string* error)
{
    dom::parser& parser = threadParser();
    if (!parseInto(parser, text, error)) return Value();
    const JsonView::Tape tape = tapeOf(parser);
    return JsonTapeReader::value(JsonTapeReader::at(&tape, kRootIndex));
}

// Parsers for documents that outlive one call: kept for the next document once their own
// is gone, so their buffers are reused.
class ParserPool {
public:
    std::unique_ptr<dom::parser> take()
    {
        std::lock_guard lock(mutex_);
        if (free_.empty()) return std::make_unique<dom::parser>();
        auto parser = std::move(free_.back());
        free_.pop_back();
        return parser;
    }
    void give(std::unique_ptr<dom::parser> parser)
    {
        std::lock_guard lock(mutex_);
        if (free_.size() < kKept) free_.push_back(std::move(parser));
    }

private:
    static constexpr std::size_t kKept = 4;
    std::mutex mutex_;
    std::vector<std::unique_ptr<dom::parser>> free_;
};

ParserPool& parserPool()
{
    // Never destroyed: documents may end after static destruction began.
    static ParserPool* pool = new ParserPool;
    return *pool;
}

// Writing.

class Writer {
public:
    static constexpr int kMaxDepth = 4096;

    explicit Writer(bool pretty)
        : pretty_(pretty)
    {
        out_.reserve(256);
    }

    bool write(const Value& value, int level)
    {
        // Deeper than any decoded document can be.
        if (level > kMaxDepth) return false;
        switch (value.type()) {
        case Value::Type::Null:
            out_ += "null";
            return true;
        case Value::Type::Bool:
            out_ += value.boolValue() ? "true" : "false";
            return true;
        case Value::Type::Integer: {
            char buffer[24];
            auto result = std::to_chars(buffer, buffer + sizeof buffer, value.longLongValue());
            out_.append(buffer, result.ptr);
            return true;
        }
        case Value::Type::Double: {
            double d = value.doubleValue();
            if (!std::isfinite(d)) return false;
            char buffer[32];
            auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
            out_.append(buffer, result.ptr);
            return true;
        }
        case Value::Type::String:
            return writeString(*value.string());
        case Value::Type::Array: {
            const Array& array = *value.array();
            if (array.empty()) {
                out_ += "[]";
                return true;
            }
            const OnPath here(path_, &array);
            if (!here.entered) return false;
            out_ += '[';
            bool first = true;
            for (const Value& item : array) {
                if (!first) out_ += ',';
                first = false;
                newline(level + 1);
                if (!write(item, level + 1)) return false;
            }
            newline(level);
            out_ += ']';
            return true;
        }
        case Value::Type::Dictionary: {
            const Dictionary& dictionary = *value.dictionary();
            if (dictionary.empty()) {
                out_ += "{}";
                return true;
            }
            const OnPath here(path_, &dictionary);
            if (!here.entered) return false;
            out_ += '{';
            bool first = true;
            for (const auto& [key, item] : dictionary) {
                if (!first) out_ += ',';
                first = false;
                newline(level + 1);
                if (!writeString(key)) return false;
                out_ += pretty_ ? " : " : ":";
                if (!write(item, level + 1)) return false;
            }
            newline(level);
            out_ += '}';
            return true;
        }
        case Value::Type::Nil:
        case Value::Type::Data:
        case Value::Type::Date:
        case Value::Type::Object:
            return false;
        }
        return false;
    }

    std::string take() { return std::move(out_); }

private:
    // The containers being written, outermost first: one met again holds itself, and is
    // refused at once rather than at the depth limit, which a sanitizer's larger frames
    // may not reach before the stack runs out.
    struct OnPath {
        OnPath(std::vector<const void*>& path, const void* container)
            : path(path)
            , entered(std::find(path.begin(), path.end(), container) == path.end())
        {
            if (entered) path.push_back(container);
        }
        ~OnPath()
        {
            if (entered) path.pop_back();
        }
        std::vector<const void*>& path;
        const bool entered;
    };

    void newline(int level)
    {
        if (!pretty_) return;
        out_ += '\n';
        out_.append(static_cast<std::size_t>(level) * 2, ' ');
    }

    bool writeString(std::string_view s)
    {
        if (!simdjson::validate_utf8(s.data(), s.size())) return false;
        static const char hex[] = "0123456789abcdef";
        out_ += '"';
        std::size_t run = 0; // start of the stretch copied as it stands
        for (std::size_t i = 0; i < s.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(s[i]);
            const char* escape = nullptr;
            switch (c) {
            case '"':
                escape = "\\\"";
                break;
            case '\\':
                escape = "\\\\";
                break;
            case '/':
                escape = "\\/";
                break;
            case '\n':
                escape = "\\n";
                break;
            case '\r':
                escape = "\\r";
                break;
            case '\t':
                escape = "\\t";
                break;
            case '\b':
                escape = "\\b";
                break;
            case '\f':
                escape = "\\f";
                break;
            default:
                if (c >= 0x20) continue;
            }
            out_.append(s.data() + run, i - run);
            run = i + 1;
            if (escape) {
                out_ += escape;
            } else {
                char u[7] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15], 0};
                out_ += u;
            }
        }
        out_.append(s.data() + run, s.size() - run);
        out_ += '"';
        return true;
    }

    bool pretty_;
    std::string out_;
    std::vector<const void*> path_;
};

} // namespace

Value jsonDecode(std::string_view text, std::string* error)
{
    return decode(text, error);
}

// The view ---------------------------------------------------------------------------------

Value JsonView::scalar() const
{
    return JsonTapeReader::scalar(*this);
}

Value JsonView::value() const
{
    // Only containers need the walk (and its text cache).
    return isArray() || isDictionary() ? JsonTapeReader::value(*this) : scalar();
}

std::string JsonView::stringValue() const
{
    if (isString()) return std::string(textAt(index_));
    if (isArray() || isDictionary()) return value().stringValue();
    return scalar().stringValue();
}

JsonView JsonView::operator[](std::string_view key) const
{
    JsonView found;
    for (const Field& field : fields())
        if (field.key == key) found = field.value;
    return found;
}

std::size_t JsonView::count() const
{
    if (!isArray() && !isDictionary()) return 0;
    // The tape counts up to 2^24 - 1 and saturates there.
    const std::size_t counted = (payload() >> 32) & 0xFFFFFF;
    if (counted < 0xFFFFFF) return counted;
    std::size_t n = 0;
    if (isArray()) {
        for (JsonView item : items()) {
            (void)item;
            ++n;
        }
    } else {
        for (const Field& field : fields()) {
            (void)field;
            ++n;
        }
    }
    return n;
}

JsonView::Items JsonView::items() const
{
    Items range;
    if (isArray()) {
        range.tape_ = tape_;
        range.begin_ = index_ + 1;
        range.end_ = after() - 1;
    }
    return range;
}

JsonView::Fields JsonView::fields() const
{
    Fields range;
    if (isDictionary()) {
        range.tape_ = tape_;
        range.begin_ = index_ + 1;
        range.end_ = after() - 1;
    }
    return range;
}

struct JsonDocument::State {
    std::unique_ptr<dom::parser> parser;
    JsonView::Tape tape;
    bool parsed = false;
};

JsonDocument::JsonDocument(std::string_view text, std::string* error)
    : state_(std::make_unique<State>())
{
    state_->parser = parserPool().take();
    state_->parsed = parseInto(*state_->parser, text, error);
    if (state_->parsed) state_->tape = tapeOf(*state_->parser);
}

JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

JsonDocument::~JsonDocument()
{
    if (state_ && state_->parser) parserPool().give(std::move(state_->parser));
}

JsonView JsonDocument::root() const
{
    if (!state_ || !state_->parsed) return JsonView();
    return JsonView(&state_->tape, kRootIndex);
}

std::optional<std::string> jsonEncode(const Value& value, bool pretty)
{
    Writer writer(pretty);
    if (!writer.write(value, 0)) return std::nullopt;
    return writer.take();
}

} // namespace platform
