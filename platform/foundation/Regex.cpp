/*
 * Matches UTF-8 text by handing it to ICU's regex engine. Pattern and text are converted to UTF-16
 * strings, each call makes its own matcher, and matched groups are converted back to UTF-8. Ranges
 * stay in UTF-16 units, so they do not index the bytes passed in: in "é1" the digit is at 1,
 * though its byte offset is 2. The compiled pattern is shared and unchanging, while match state
 * lives in the matcher. Engine errors end the work quietly: callers see no match, the matches so
 * far, or the unchanged text.
 */
#include "platform/foundation/Regex.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace platform {

struct RegularExpression::Compiled {
    std::unique_ptr<icu::RegexPattern> pattern;
};

namespace {

// In the match engine's time units (about 0.1 ms each here); far beyond any honest match.
constexpr int32_t TimeLimit = 1000;

icu::UnicodeString unicode(std::string_view text)
{
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string utf8(const icu::UnicodeString& text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Call it only right after a successful find. Ranges and groups keep equal lengths, entry 0 being
// the whole match: for (a)|(b) on "b", group 1 took no part and gets NotFound and nullopt, while
// group 2 gets {0, 1} and "b".
RegexMatch currentMatch(icu::RegexMatcher& matcher, const icu::UnicodeString& text)
{
    RegexMatch match;
    const int32_t groups = matcher.groupCount();
    for (int32_t g = 0; g <= groups; ++g) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t start = matcher.start(g, status);
        const int32_t end = matcher.end(g, status);
        if (U_FAILURE(status) || start < 0) {
            match.ranges.push_back({Range::NotFound, 0});
            match.groups.push_back(std::nullopt);
            continue;
        }
        match.ranges.push_back({static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)});
        match.groups.push_back(utf8(text.tempSubStringBetween(start, end)));
    }
    match.range = match.ranges[0];
    return match;
}

// A pattern that backtracks without end on hostile text must not hang the caller: the
// matcher gives up (reports no match) after a fraction of a second of work.
std::unique_ptr<icu::RegexMatcher> matcherFor(
    const icu::RegexPattern& pattern, const icu::UnicodeString& text)
{
    UErrorCode status = U_ZERO_ERROR;
    // The matcher refers to text without copying it, so callers keep the converted string in a
    // local that outlives the matcher.
    std::unique_ptr<icu::RegexMatcher> matcher(pattern.matcher(text, status));
    if (U_FAILURE(status) || !matcher) return nullptr;
    matcher->setTimeLimit(TimeLimit, status);
    return matcher;
}

} // namespace

Range RegexMatch::rangeAtIndex(std::size_t index) const
{
    return index < ranges.size() ? ranges[index] : Range {Range::NotFound, 0};
}

// An index past the last group and a group that took no part give the same answer, nullopt.
std::optional<std::string> RegexMatch::group(std::size_t index) const
{
    return index < groups.size() ? groups[index] : std::nullopt;
}

RegularExpression::RegularExpression(std::string pattern, std::shared_ptr<const Compiled> compiled)
    : pattern_(std::move(pattern))
    , compiled_(std::move(compiled))
{
}

std::optional<RegularExpression> RegularExpression::make(std::string_view pattern, bool caseInsensitive)
{
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    auto compiled = std::make_shared<Compiled>();
    compiled->pattern.reset(icu::RegexPattern::compile(
        unicode(pattern), caseInsensitive ? UREGEX_CASE_INSENSITIVE : 0, parseError, status));
    if (U_FAILURE(status) || !compiled->pattern) return std::nullopt;
    return RegularExpression(std::string(pattern), std::move(compiled));
}

// Leaves out the whole match, so (a)(b) gives 2 while a match holds 3 ranges.
std::size_t RegularExpression::numberOfCaptureGroups() const
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(compiled_->pattern->matcher(status));
    return U_SUCCESS(status) && matcher ? static_cast<std::size_t>(matcher->groupCount()) : 0;
}

// The whole text must match: pattern b on "abc" is false here but true in search().
bool RegularExpression::matches(std::string_view text) const
{
    const icu::UnicodeString input = unicode(text);
    auto matcher = matcherFor(*compiled_->pattern, input);
    if (!matcher) return false;
    UErrorCode status = U_ZERO_ERROR;
    const bool result = matcher->matches(status);
    return U_SUCCESS(status) && result;
}

bool RegularExpression::search(std::string_view text) const
{
    return firstMatch(text).has_value();
}

std::optional<RegexMatch> RegularExpression::firstMatch(std::string_view text) const
{
    const icu::UnicodeString input = unicode(text);
    auto matcher = matcherFor(*compiled_->pattern, input);
    UErrorCode status = U_ZERO_ERROR;
    if (!matcher || !matcher->find(status) || U_FAILURE(status)) return std::nullopt;
    return currentMatch(*matcher, input);
}

Range RegularExpression::rangeOfFirstMatch(std::string_view text) const
{
    const auto match = firstMatch(text);
    return match ? match->range : Range {Range::NotFound, 0};
}

std::vector<RegexMatch> RegularExpression::allMatches(std::string_view text) const
{
    std::vector<RegexMatch> result;
    const icu::UnicodeString input = unicode(text);
    auto matcher = matcherFor(*compiled_->pattern, input);
    if (!matcher) return result;
    // find() steps past empty matches by itself.
    UErrorCode status = U_ZERO_ERROR;
    // An engine error, such as the time limit, ends the loop and keeps the matches found before
    // it.
    while (matcher->find(status) && U_SUCCESS(status))
        result.push_back(currentMatch(*matcher, input));
    return result;
}

std::size_t RegularExpression::numberOfMatches(std::string_view text) const
{
    return allMatches(text).size();
}

// The template uses ICU's syntax: $2$1 with pattern (a)(b) turns "ab" into "ba". When a match is
// replaced, a reference to a group the pattern lacks is an error and gives back the text
// unchanged.
std::string RegularExpression::replaceAll(std::string_view text, std::string_view replacementTemplate) const
{
    const icu::UnicodeString input = unicode(text);
    auto matcher = matcherFor(*compiled_->pattern, input);
    if (!matcher) return std::string(text);
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString result = matcher->replaceAll(unicode(replacementTemplate), status);
    if (U_FAILURE(status)) return std::string(text);
    return utf8(result);
}

} // namespace platform
