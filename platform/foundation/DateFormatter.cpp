/*
 * Formats and parses dates through ICU. Each DateFormatter owns a State, and its getters, setters,
 * formatting and parsing lock that state's mutex for the whole call. The state fetches its
 * UDateFormat on demand from cachedFormat, which clones one from a shared table under a second
 * lock, so no two states use the same ICU object. Parsing first looks in a table of earlier
 * results kept per thread, and calls ICU only for a new combination of pattern, zone and text.
 */
#include "platform/foundation/DateFormatter.h"

#include <unicode/udat.h>

#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/foundation/Text.h"
#include "platform/foundation/TimeZone.h"

namespace platform {

namespace {

// A fixed locale and calendar keep month and day names, digits and years independent of the
// device's settings.
constexpr const char* Locale = "en_US_POSIX@calendar=gregorian";

struct FormatCloser {
    void operator()(UDateFormat* format) const { udat_close(format); }
};
using FormatPtr = std::unique_ptr<UDateFormat, FormatCloser>;

FormatPtr openFormat(const std::string& pattern, const std::string& zone)
{
    const std::u16string pattern16 = toUtf16(pattern);
    const std::u16string zone16 = toUtf16(zone);
    UErrorCode status = U_ZERO_ERROR;
    // UDAT_PATTERN for both styles makes ICU take the format from the pattern argument.
    FormatPtr format(udat_open(UDAT_PATTERN, UDAT_PATTERN, Locale,
        reinterpret_cast<const UChar*>(zone16.data()), static_cast<int32_t>(zone16.size()),
        reinterpret_cast<const UChar*>(pattern16.data()), static_cast<int32_t>(pattern16.size()), &status));
    if (U_FAILURE(status)) return nullptr;
    // A lenient parse would roll 2026-02-30 over to 2 March instead of failing.
    udat_setLenient(format.get(), false);
    return format;
}

// Opening a formatter loads locale data and parses the pattern; cloning a ready one is
// much cheaper, so formatters made afresh for each call stay fast.
FormatPtr cachedFormat(const std::string& pattern, const std::string& zone)
{
    static std::mutex mutex;
    static std::map<std::pair<std::string, std::string>, FormatPtr> prototypes;
    // Held through the clone as well, since another thread's clear() would destroy the prototype
    // being cloned.
    std::lock_guard lock(mutex);
    auto key = std::make_pair(pattern, zone);
    auto found = prototypes.find(key);
    if (found == prototypes.end()) {
        FormatPtr format = openFormat(pattern, zone);
        // A failed open is not stored, so the next call with this pattern and zone tries again.
        if (!format) return nullptr;
        // Clearing is harmless to formatters in use, which own their clones; it comes before the
        // emplace so that found stays valid.
        if (prototypes.size() >= 64) prototypes.clear();
        found = prototypes.emplace(std::move(key), std::move(format)).first;
    }
    UErrorCode status = U_ZERO_ERROR;
    FormatPtr clone(udat_clone(found->second.get(), &status));
    if (U_FAILURE(status)) return nullptr;
    return clone;
}

// What texts parsed to on this thread, by pattern, zone and text: a list's cells parse the
// same few times again each time they are filled, and a parse by ICU takes microseconds.
// The result of a parse depends on nothing else.
class ParsedDates {
public:
    // The NUL between parts keeps pattern "ab" with zone "c" apart from pattern "a" with zone
    // "bc".
    static std::string key(std::string_view pattern, std::string_view zone, std::string_view text)
    {
        std::string key;
        key.reserve(pattern.size() + zone.size() + text.size() + 2);
        key.append(pattern).append(1, '\0').append(zone).append(1, '\0').append(text);
        return key;
    }
    // Null means not parsed yet; a pointer to nullopt means the text is known not to parse. The
    // pointer lasts only until keep() clears the table.
    const std::optional<Date>* find(const std::string& key) const
    {
        const auto found = parsed_.find(key);
        return found == parsed_.end() ? nullptr : &found->second;
    }
    void keep(std::string key, std::optional<Date> date)
    {
        // Dropping everything at the limit bounds memory without tracking which entries were used
        // last.
        if (parsed_.size() >= kKept) parsed_.clear();
        parsed_.emplace(std::move(key), date);
    }

private:
    static constexpr std::size_t kKept = 512;
    std::unordered_map<std::string, std::optional<Date>> parsed_;
};

ParsedDates& parsedDates()
{
    // One table per thread, so it needs no lock although many formatters share it.
    thread_local ParsedDates parsed;
    return parsed;
}

} // namespace

// Kept behind a pointer because a mutex cannot be moved; moving a DateFormatter hands over the
// whole state.
struct DateFormatter::State {
    mutable std::mutex mutex;
    std::string pattern;
    std::string timeZone; // empty: the device's
    // The formatter made for `pattern` in `formatZone`.
    FormatPtr format;
    std::string formatZone;

    // Call with the lock held.
    std::string zone() const { return timeZone.empty() ? deviceTimeZone() : timeZone; }
    UDateFormat* formatter() { return formatter(zone()); }
    UDateFormat* formatter(std::string zone)
    {
        if (pattern.empty()) return nullptr;
        // Only the zone is compared, so whoever changes the pattern must reset format. A device
        // zone changed since the last call is noticed here too.
        if (!format || zone != formatZone) {
            format = cachedFormat(pattern, zone);
            formatZone = std::move(zone);
        }
        return format.get();
    }
};

DateFormatter::DateFormatter(std::string pattern)
    : state_(std::make_unique<State>())
{
    state_->pattern = std::move(pattern);
}

DateFormatter::DateFormatter(const DateFormatter& other)
    : state_(std::make_unique<State>())
{
    // Only the pattern and the zone are copied; the copy gets an ICU formatter of its own on first
    // use.
    std::lock_guard lock(other.state_->mutex);
    state_->pattern = other.state_->pattern;
    state_->timeZone = other.state_->timeZone;
}

DateFormatter& DateFormatter::operator=(const DateFormatter& other)
{
    // Copies first and then moves the copy in, so other's lock is already released when this state
    // is replaced.
    if (this != &other) *this = DateFormatter(other);
    return *this;
}

// A moved-from formatter stays usable, with an empty pattern.
DateFormatter::DateFormatter(DateFormatter&& other)
    : state_(std::exchange(other.state_, std::make_unique<State>()))
{
}

DateFormatter& DateFormatter::operator=(DateFormatter&& other)
{
    if (this != &other) state_ = std::exchange(other.state_, std::make_unique<State>());
    return *this;
}

DateFormatter::~DateFormatter() = default;

std::string DateFormatter::dateFormat() const
{
    std::lock_guard lock(state_->mutex);
    return state_->pattern;
}

void DateFormatter::setDateFormat(std::string pattern)
{
    std::lock_guard lock(state_->mutex);
    if (pattern == state_->pattern) return;
    state_->pattern = std::move(pattern);
    // Without this, formatter() would see an unchanged zone and go on using the old pattern.
    state_->format.reset();
}

std::string DateFormatter::timeZone() const
{
    std::lock_guard lock(state_->mutex);
    return state_->timeZone.empty() ? deviceTimeZone() : state_->timeZone;
}

void DateFormatter::setTimeZone(std::string ianaName)
{
    std::lock_guard lock(state_->mutex);
    // No reset is needed, as formatter() compares zones on the next use.
    state_->timeZone = std::move(ianaName);
}

std::string DateFormatter::stringFromDate(Date date) const
{
    std::lock_guard lock(state_->mutex);
    UDateFormat* format = state_->formatter();
    if (!format || !std::isfinite(date.timeIntervalSince1970)) return {};
    // ICU counts milliseconds since 1970: 1797300000 s becomes 1797300000000.
    const UDate millis = date.timeIntervalSince1970 * 1000.0;
    std::u16string out(64, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = udat_format(format, millis, reinterpret_cast<UChar*>(out.data()),
        static_cast<int32_t>(out.size()), nullptr, &status);
    // On overflow ICU still returns the length it needs, so a second call with a buffer of that
    // size is enough.
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        out.assign(static_cast<std::size_t>(length), u'\0');
        status = U_ZERO_ERROR;
        length = udat_format(format, millis, reinterpret_cast<UChar*>(out.data()),
            static_cast<int32_t>(out.size()), nullptr, &status);
    }
    if (U_FAILURE(status)) return {};
    // Cuts off the unused NULs, which would otherwise end up in the result.
    out.resize(static_cast<std::size_t>(length));
    return fromUtf16(out);
}

std::optional<Date> DateFormatter::dateFromString(std::string_view text) const
{
    std::lock_guard lock(state_->mutex);
    if (state_->pattern.empty() || text.empty()) return std::nullopt;
    // The zone is read once, so the key and the formatter agree even if the device's zone changes
    // during the call.
    std::string zone = state_->zone();
    std::string key = ParsedDates::key(state_->pattern, zone, text);
    if (const auto* seen = parsedDates().find(key)) return *seen;
    std::optional<Date> date;
    const std::u16string input = toUtf16(text);
    if (UDateFormat* format = state_->formatter(std::move(zone)); format && !input.empty()) {
        int32_t position = 0;
        UErrorCode status = U_ZERO_ERROR;
        // ICU accepts a match at the start of the text and leaves position where it stopped:
        // "2026-12-15 10:00" under "yyyy-MM-dd" stops at 10 of 16, which the check below refuses.
        const UDate millis = udat_parse(format, reinterpret_cast<const UChar*>(input.data()),
            static_cast<int32_t>(input.size()), &position, &status);
        if (U_SUCCESS(status) && position == static_cast<int32_t>(input.size())) date = Date {millis / 1000.0};
    }
    // Failures are kept too, so a text that does not match is not handed to ICU again each time.
    parsedDates().keep(std::move(key), date);
    return date;
}

} // namespace platform
