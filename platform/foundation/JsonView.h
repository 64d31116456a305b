#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform {

// A look at one element of a parsed JSON document (JsonDocument), read where the parser
// left it: nothing is built until a caller asks for a text or a value. Its kinds and
// readings are those of the Value jsonDecode makes of the element (an integer beyond the
// signed range is a double, a repeated key reads its last value, null is distinct from
// nil), so a record parser reads the same from either. A default view is nil; a view is
// valid while its document lives.
class JsonView {
public:
    // The parser's tape: one 64-bit word per element (its kind in the top byte), numbers
    // in the word after, texts as a 32-bit length and the bytes in the text buffer.
    struct Tape {
        const std::uint64_t* words = nullptr;
        const std::uint8_t* texts = nullptr;
    };

    JsonView() = default;

    bool isNil() const { return tape_ == nullptr; }
    bool isNull() const { return kind() == 'n'; }
    bool isNilOrNull() const { return isNil() || isNull(); }
    bool isBool() const { return kind() == 't' || kind() == 'f'; }
    bool isInteger() const { return kind() == 'l'; }
    bool isDouble() const { return kind() == 'd' || kind() == 'u'; }
    bool isNumber() const { return isBool() || isInteger() || isDouble(); }
    bool isString() const { return kind() == '"'; }
    bool isArray() const { return kind() == '['; }
    bool isDictionary() const { return kind() == '{'; }
    explicit operator bool() const { return !isNil(); }

    // The text (valid while the document lives); nullopt for any other kind.
    std::optional<std::string_view> string() const
    {
        if (!isString()) return std::nullopt;
        return textAt(index_);
    }

    // Value's readings of the element (boolValue, intValue, ... as the platform reads
    // numbers and texts; containers read 0, NO or their description).
    bool boolValue() const
    {
        switch (kind()) {
        case 'l':
            return integer() != 0;
        case 't':
            return true;
        case '"':
        case 'd':
        case 'u':
            return scalar().boolValue();
        default:
            return false;
        }
    }
    int intValue() const
    {
        switch (kind()) {
        case 'l':
            return static_cast<int>(integer()); // the platform narrows by conversion
        case 't':
            return 1;
        case '"':
        case 'd':
        case 'u':
            return scalar().intValue();
        default:
            return 0;
        }
    }
    std::int64_t longLongValue() const { return kind() == 'l' ? integer() : scalar().longLongValue(); }
    double doubleValue() const { return scalar().doubleValue(); }
    std::string stringValue() const;

    // An object's field; nil when this is not an object or has no such key.
    JsonView operator[](std::string_view key) const;
    // Elements of an array or fields of an object as written (a repeated key counts each
    // time, where the decoded dictionary holds it once); 0 otherwise.
    std::size_t count() const;

    // The element as jsonDecode gives it: new mutable containers, texts and numbers.
    Value value() const;

    struct Field;
    // The elements of an array, or (Keyed) the fields of an object, in their order.
    template <bool Keyed> class Range;
    using Items = Range<false>;
    using Fields = Range<true>;

    // The elements of an array, the fields of an object, in document order; empty for
    // any other kind.
    Items items() const;
    Fields fields() const;

private:
    friend class JsonDocument;
    friend struct JsonTapeReader;

    JsonView(const Tape* tape, std::size_t index)
        : tape_(tape)
        , index_(index)
    {
    }

    static constexpr std::uint64_t kPayload = (std::uint64_t(1) << 56) - 1;

    char kind() const { return tape_ ? static_cast<char>(tape_->words[index_] >> 56) : 0; }
    std::uint64_t payload() const { return tape_->words[index_] & kPayload; }
    // The index of the next element after this one (and its contents).
    std::size_t after() const
    {
        switch (kind()) {
        case '[':
        case '{':
            return static_cast<std::uint32_t>(payload());
        case 'l':
        case 'u':
        case 'd':
            return index_ + 2;
        default:
            return index_ + 1;
        }
    }
    static std::string_view textAt(const Tape* tape, std::size_t index)
    {
        const std::uint8_t* at = tape->texts + (tape->words[index] & kPayload);
        std::uint32_t length;
        std::memcpy(&length, at, sizeof length);
        return {reinterpret_cast<const char*>(at + sizeof length), length};
    }
    std::string_view textAt(std::size_t index) const { return textAt(tape_, index); }
    std::int64_t integer() const
    {
        std::int64_t n;
        std::memcpy(&n, &tape_->words[index_ + 1], sizeof n);
        return n;
    }
    // A number, boolean, null or text as its Value; nil for containers and nil.
    Value scalar() const;

    const Tape* tape_ = nullptr;
    std::size_t index_ = 0;
};

struct JsonView::Field {
    std::string_view key;
    JsonView value;
};

template <bool Keyed> class JsonView::Range {
public:
    class iterator {
    public:
        auto operator*() const
        {
            if constexpr (Keyed)
                return Field {JsonView::textAt(tape_, index_), JsonView(tape_, index_ + 1)};
            else
                return JsonView(tape_, index_);
        }
        iterator& operator++()
        {
            // A field is its key's word, then its value.
            index_ = JsonView(tape_, index_ + (Keyed ? 1 : 0)).after();
            return *this;
        }
        bool operator!=(const iterator& other) const { return index_ != other.index_; }

    private:
        friend class Range;
        iterator(const Tape* tape, std::size_t index)
            : tape_(tape)
            , index_(index)
        {
        }
        const Tape* tape_;
        std::size_t index_;
    };
    iterator begin() const { return {tape_, begin_}; }
    iterator end() const { return {tape_, end_}; }

private:
    friend class JsonView;
    const Tape* tape_ = nullptr;
    std::size_t begin_ = 0, end_ = 0;
};

// One parsed JSON text, the document JsonViews look into. Any value may stand at the top;
// text that is not JSON gives a nil root, and `error` (when given) says why. Moving the
// document keeps its views valid.
class JsonDocument {
public:
    explicit JsonDocument(std::string_view text, std::string* error = nullptr);
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;
    ~JsonDocument();

    JsonView root() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace platform
