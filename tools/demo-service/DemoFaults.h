#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

// A hostile service: a share of the demo's replies mangled as a broken proxy or server would
// (KESTO_DEMO_FAULTS=seed:share, share a fraction such as 0.3 or a percentage such as 30%).
// Which replies, and how, follows from the seed alone: the n-th request of one method and
// path meets the same fault in every run with that seed, whatever order the requests of
// other paths come in. Thread-safe.
class DemoFaults {
public:
    enum class Kind {
        truncated, // the body cut short
        wrongTypes, // numbers as texts or objects, texts as numbers, scalars in arrays
        nulls, // fields null
        missingFields, // fields left out
        outOfRange, // numbers beyond 32 and 64 bits, huge doubles
        invalidUtf8, // bytes that are no UTF-8 inside texts
        empty200, // status 200 and no body
        serverError, // 500, 502 or 503 with a proxy's HTML page
        hugeArray, // the first list grown to hugeArrayLength entries
        deepNesting, // the body inside deepNestingLevels brackets
        corruptPicture, // a picture's bytes cut or overwritten past its header
    };
    static constexpr std::size_t hugeArrayLength = 5000;
    static constexpr std::size_t deepNestingLevels = 10000;

    // "seed:share"; nullopt when it does not read so (a share outside 0...1 or 0%...100%).
    static std::optional<std::pair<std::uint64_t, double>> parse(std::string_view setting);
    // From KESTO_DEMO_FAULTS: null when it is unset or empty; `error` is set when it is
    // malformed.
    static std::unique_ptr<DemoFaults> fromEnvironment(std::string* error);

    DemoFaults(std::uint64_t seed, double share);

    // The reply as it leaves the service: mangled or left as it is. Returns the fault met.
    std::optional<Kind> mangle(std::string_view method, std::string_view path, int& status, std::string& body,
        std::string& contentType);
    // The fault the n-th request (from 0) of the method and path meets with this seed, for
    // a reply of this content type and body; nullopt for none.
    std::optional<Kind> faultFor(std::string_view method, std::string_view path, std::uint64_t nth,
        std::string_view contentType, std::string_view body) const;
    // The number of replies mangled so far.
    std::uint64_t mangledCount() const;

    static const char* name(Kind kind);

private:
    std::uint64_t draw(std::string_view method, std::string_view path, std::uint64_t nth) const;

    std::uint64_t seed_;
    double share_;
    mutable std::mutex mutex_;
    std::map<std::string, std::uint64_t, std::less<>> seen_; // method + path -> requests so far
    std::uint64_t mangled_ = 0;
};
