/*
 * Expands a printf-like format text over an array of values into one string. The main loop copies
 * literal stretches, parses each specification into a Conversion, picks its argument and hands
 * both to appendArgument. Texts are cut and padded by appendText, while numbers, characters and
 * pointers go through appendPrintf with a specification rebuilt by printfText, so that the C type
 * passed matches the rebuilt text whatever length the caller wrote. Besides the output, only the
 * place in the format and the next unread argument carry over from one specification to the next.
 */
#include "platform/foundation/Format.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

namespace platform {

namespace {

constexpr int kMaxWidth = 1 << 16; // keeps a runaway width from allocating without end

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// In width and precision, -1 means not given, which differs from 0: "%f" prints six decimals and
// "%.0f" none.
struct Conversion {
    std::string flags;
    int width = -1;
    int precision = -1;
    std::string length;
    char conversion = 0;
    bool leftAlign() const { return flags.find('-') != std::string::npos; }
};

void appendPrintf(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

void appendPrintf(std::string& out, const char* format, ...)
{
    char buffer[128];
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf uses up `args`, so a second pass over a long result needs its own copy.
    va_copy(again, args);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) {
        va_end(again);
        return;
    }
    // The returned length leaves out the terminator, so a result of exactly 128 characters already
    // needs the second pass.
    if (static_cast<std::size_t>(n) < sizeof buffer) {
        out.append(buffer, static_cast<std::size_t>(n));
    } else {
        std::size_t start = out.size();
        // The extra byte takes the terminator vsnprintf writes; the resize after it drops that
        // byte again.
        out.resize(start + static_cast<std::size_t>(n) + 1);
        std::vsnprintf(out.data() + start, static_cast<std::size_t>(n) + 1, format, again);
        out.resize(start + static_cast<std::size_t>(n));
    }
    va_end(again);
}

// The printf conversion text for one argument, with `length` and `conversion` as given.
std::string printfText(const Conversion& conv, std::string_view length, char conversion)
{
    // Flag "0" and width 2 with "ll" and 'd' give "%02lld".
    std::string s = "%";
    for (char f : conv.flags) {
        if (f != '\'') s += f; // grouping has no effect in the C locale
    }
    if (conv.width >= 0) s += std::to_string(conv.width);
    if (conv.precision >= 0) s += "." + std::to_string(conv.precision);
    s += length;
    s += conversion;
    return s;
}

// Texts under %@ and %s: precision cuts (on a character boundary), width pads.
void appendText(std::string& out, std::string_view text, const Conversion& conv)
{
    if (conv.precision >= 0 && text.size() > static_cast<std::size_t>(conv.precision)) {
        std::size_t cut = static_cast<std::size_t>(conv.precision);
        // Steps back while the first byte to be dropped is a UTF-8 continuation byte. With two
        // three-byte characters, precision 1 steps back to 0 and prints nothing, while precision 3
        // stops at once and keeps the first character.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        text = text.substr(0, cut);
    }
    // Width counts bytes, so one three-byte character under width 5 gets two spaces.
    std::size_t pad = conv.width > 0 && text.size() < static_cast<std::size_t>(conv.width)
        ? static_cast<std::size_t>(conv.width) - text.size()
        : 0;
    if (!conv.leftAlign()) out.append(pad, ' ');
    out.append(text);
    if (conv.leftAlign()) out.append(pad, ' ');
}

bool wide(std::string_view length)
{
    return length == "l" || length == "ll" || length == "q" || length == "j" || length == "z" || length == "t"
        || length == "L";
}

void appendArgument(std::string& out, const Conversion& conv, const Value& arg)
{
    switch (conv.conversion) {
    case '@':
        appendText(out, arg.description(), conv);
        return;
    case 's':
    case 'S':
        appendText(out, arg.isString() ? *arg.string() : arg.description(), conv);
        return;
    case 'd':
    case 'i':
    case 'D': {
        long long v = arg.longLongValue();
        if (conv.length == "hh") {
            v = static_cast<signed char>(v);
        } else if (conv.length == "h") {
            v = static_cast<short>(v);
        } else if (!wide(conv.length) && conv.conversion != 'D') {
            // Keeps the low 32 bits, as reading an int would: 4294967301 prints as 5.
            v = static_cast<int>(v);
        }
        // The value is a long long whatever length was written, so "ll" replaces that length; 'i'
        // and 'D' print as 'd'.
        appendPrintf(out, printfText(conv, "ll", 'd').c_str(), v);
        return;
    }
    case 'u':
    case 'x':
    case 'X':
    case 'o':
    case 'U':
    case 'O': {
        // A value of -1 becomes 2^64 - 1 here, and the narrowing below makes it 4294967295 under a
        // plain %u.
        auto v = static_cast<unsigned long long>(arg.longLongValue());
        if (conv.length == "hh") {
            v = static_cast<unsigned char>(v);
        } else if (conv.length == "h") {
            v = static_cast<unsigned short>(v);
        } else if (!wide(conv.length) && conv.conversion != 'U' && conv.conversion != 'O') {
            v = static_cast<unsigned>(v);
        }
        char conversion = conv.conversion == 'U' ? 'u' : conv.conversion == 'O' ? 'o' : conv.conversion;
        appendPrintf(out, printfText(conv, "ll", conversion).c_str(), v);
        return;
    }
    case 'c':
    case 'C':
        appendPrintf(out, printfText(conv, "", 'c').c_str(), static_cast<int>(arg.longLongValue() & 0xFF));
        return;
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
        // The written length is dropped: an 'L' would make vsnprintf read a long double where a
        // double is passed.
        appendPrintf(out, printfText(conv, "", conv.conversion).c_str(), arg.doubleValue());
        return;
    case 'p': {
        const void* p = arg.isObject()
            ? static_cast<const void*>(arg.object().get())
            : reinterpret_cast<const void*>(static_cast<std::uintptr_t>(arg.longLongValue()));
        appendPrintf(out, printfText(conv, "", 'p').c_str(), p);
        return;
    }
    default:
        return;
    }
}

} // namespace

std::string stringWithFormatValues(std::string_view format, const Value* args, std::size_t count)
{
    std::string out;
    out.reserve(format.size() + 16 * count);
    std::size_t next = 0;
    // Only arguments taken without a position advance `next`, so "%2$@" leaves the order of the
    // others alone. An index past the end gives a null pointer, which the caller has to test.
    auto take = [&](std::optional<std::size_t> position) -> const Value* {
        std::size_t index = position ? *position : next++;
        return index < count ? &args[index] : nullptr;
    };
    auto number = [&](std::size_t& i) {
        long long n = 0;
        while (i < format.size() && isDigit(format[i])) {
            // Capping after each digit keeps the product small, so a long run of digits cannot
            // overflow.
            n = std::min<long long>(n * 10 + (format[i] - '0'), kMaxWidth);
            ++i;
        }
        return static_cast<int>(n);
    };

    std::size_t i = 0;
    while (i < format.size()) {
        std::size_t percent = format.find('%', i);
        if (percent == std::string_view::npos) {
            out.append(format.substr(i));
            break;
        }
        out.append(format.substr(i, percent - i));
        std::size_t start = percent;
        i = percent + 1;
        if (i >= format.size()) {
            out += '%';
            break;
        }
        if (format[i] == '%') {
            out += '%';
            ++i;
            continue;
        }

        Conversion conv;
        std::optional<std::size_t> position;
        // "%2$@": an argument by its place.
        std::size_t j = i;
        // Looks ahead with `j` alone, because the digits may be a flag and a width: in "%02d" no
        // '$' follows, and the same characters are read again from `i`.
        int n = number(j);
        if (j > i && j < format.size() && format[j] == '$' && n > 0) {
            position = static_cast<std::size_t>(n - 1);
            i = j + 1;
        }
        while (i < format.size() && std::string_view("-+ #0'").find(format[i]) != std::string_view::npos)
            conv.flags += format[i++];
        if (i < format.size() && format[i] == '*') {
            ++i;
            // A '*' takes its argument before the value does: "%*d" with 4 and 7 prints 7 in a
            // width of 4.
            const Value* w = take(std::nullopt);
            // The clamp comes before the sign change below, since negating the smallest int would
            // overflow.
            int width = w ? std::clamp(w->intValue(), -kMaxWidth, kMaxWidth) : 0;
            if (width < 0) {
                conv.flags += '-';
                width = -width;
            }
            conv.width = width;
        } else if (i < format.size() && isDigit(format[i])) {
            conv.width = number(i);
        }
        if (i < format.size() && format[i] == '.') {
            ++i;
            if (i < format.size() && format[i] == '*') {
                ++i;
                const Value* p = take(std::nullopt);
                int precision = p ? std::min(p->intValue(), kMaxWidth) : 0;
                // A negative precision from an argument counts as not given, as in printf.
                conv.precision = precision < 0 ? -1 : precision;
            } else {
                // With no digits after the dot, number() returns 0, so "%.f" means "%.0f".
                conv.precision = number(i);
            }
        }
        while (i < format.size() && std::string_view("hlqLzjt").find(format[i]) != std::string_view::npos)
            conv.length += format[i++];
        if (i >= format.size()) {
            out.append(format.substr(start));
            break;
        }
        conv.conversion = format[i++];
        // Such a specification takes no value argument and never reaches vsnprintf; "%n", for one,
        // is copied out as text.
        if (std::string_view("@sSdiDuxXoUOcCfFeEgGaAp").find(conv.conversion) == std::string_view::npos) {
            out.append(format.substr(start, i - start)); // not a conversion: kept as written
            continue;
        }
        if (const Value* arg = take(position)) appendArgument(out, conv, *arg);
    }
    return out;
}

} // namespace platform
