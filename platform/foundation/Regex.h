#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Text.h"

namespace platform {

// One match: ranges in UTF-16 units of the searched text, as the platform reports them.
struct RegexMatch {
    Range range; // the whole match
    std::vector<Range> ranges; // ranges[0] is the whole match, then each capture group;
                               // a group that took no part is {Range::NotFound, 0}
    std::vector<std::optional<std::string>> groups; // texts, same indexing as ranges

    std::size_t numberOfRanges() const { return ranges.size(); }
    Range rangeAtIndex(std::size_t index) const; // {NotFound, 0} past the end
    std::optional<std::string> group(std::size_t index) const; // nullopt past the end
    std::string text() const { return groups.empty() || !groups[0] ? std::string() : *groups[0]; }
};

// A compiled ICU regular expression (UTF-8 in and out). Copies share the compiled
// pattern; every call works on its own matcher, so one expression serves many threads.
class RegularExpression {
public:
    // nullopt when the pattern does not compile.
    static std::optional<RegularExpression> make(std::string_view pattern, bool caseInsensitive = false);

    const std::string& pattern() const { return pattern_; }
    std::size_t numberOfCaptureGroups() const;

    bool matches(std::string_view text) const; // the whole text
    bool search(std::string_view text) const; // anywhere in the text
    std::optional<RegexMatch> firstMatch(std::string_view text) const;
    // The whole match's range, {Range::NotFound, 0} when there is none.
    Range rangeOfFirstMatch(std::string_view text) const;
    std::vector<RegexMatch> allMatches(std::string_view text) const;
    std::size_t numberOfMatches(std::string_view text) const;
    // Every match replaced by `replacementTemplate` ("$1" inserts a group, "\\$" a dollar).
    // A template naming a group that does not exist leaves the text unchanged.
    std::string replaceAll(std::string_view text, std::string_view replacementTemplate) const;

private:
    struct Compiled;
    RegularExpression(std::string pattern, std::shared_ptr<const Compiled> compiled);

    std::string pattern_;
    std::shared_ptr<const Compiled> compiled_;
};

} // namespace platform
