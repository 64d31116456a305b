// The hostile service's fault mode: which replies it mangles follows from the seed alone,
// its share holds, and each kind of fault does to a reply what it says.
#include "tools/demo-service/DemoFaults.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/foundation/Json.h"
#include "platform/foundation/Text.h"

namespace {

using Kind = DemoFaults::Kind;
// The shape matters to the tests below: "objects" is the first filled list, scalars lie at several
// depths for the field faults to hit, and there are many quoted texts to damage.
const std::string dealsJson
    = R"({"status": 1, "objects": [{"id": 1, "title": "保温杯", "price": 1280, "pic": {"w": 640}}, {"id": 2, "title": "围巾", "price": 990}], "meta": {"total": 2}})";

TEST(DemoFaultsTest, TheSettingReadsAsSeedAndShare)
{
    struct Case {
        const char* text;
        std::optional<std::pair<std::uint64_t, double>> expected;
    };
    const Case cases[] = {
        {"7:0.3", std::pair<std::uint64_t, double> {7, 0.3}},
        {"42:30%", std::pair<std::uint64_t, double> {42, 0.3}},
        {"0:1", std::pair<std::uint64_t, double> {0, 1.0}},
        {"1:0", std::pair<std::uint64_t, double> {1, 0.0}},
        {"1:1.5", std::nullopt},
        {"1:-0.1", std::nullopt},
        {"1:", std::nullopt},
        {":0.3", std::nullopt},
        {"x:0.3", std::nullopt},
        {"1:0.3x", std::nullopt},
        {"0.3", std::nullopt},
        {"1:nan", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = DemoFaults::parse(c.text);
        // Must stop the test on a mismatch, because the lines below read both optionals.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
        if (!parsed) continue;
        EXPECT_EQ(parsed->first, c.expected->first) << c.text;
        // 30% is computed as 30 / 100, so the comparison allows for rounding.
        EXPECT_DOUBLE_EQ(parsed->second, c.expected->second) << c.text;
    }
    // The environment belongs to the whole process, so the variable is removed again below before
    // other tests can see it.
    setenv("KESTO_DEMO_FAULTS", "seven:0.3", 1);
    std::string error;
    EXPECT_FALSE(DemoFaults::fromEnvironment(&error));
    EXPECT_NE(error.find("seed:share"), std::string::npos) << error;
    unsetenv("KESTO_DEMO_FAULTS");
    error.clear();
    EXPECT_FALSE(DemoFaults::fromEnvironment(&error));
    // An unset variable also gives null, but without an error, unlike the malformed setting above.
    EXPECT_EQ(error, "");
}

TEST(DemoFaultsTest, TheSeedAloneChoosesTheFaultsAndTheShareHolds)
{
    // The same requests of one path, the other paths' requests in between or not.
    const auto faultsOf = [](std::uint64_t seed, bool interleaved) {
        // A new object for each run, because the request counters live in it: reusing one would
        // continue at request 400 instead of 0.
        DemoFaults faults(seed, 0.3);
        std::vector<std::string> seen;
        for (int i = 0; i < 400; ++i) {
            int status = 200;
            std::string body = dealsJson, type = "application/json";
            const auto kind = faults.mangle("GET", "/UrlBase/v3/deals", status, body, type);
            // Keeping the body beside the name makes the comparison cover where and how much was
            // changed, not just which fault was met.
            seen.push_back(kind ? std::string(DemoFaults::name(*kind)) + "|" + body : "-");
            if (interleaved) {
                std::string other = "{}", otherType = "application/json";
                // This path has its own counter, so these calls must not shift the numbering of
                // the deals requests.
                faults.mangle("GET", "/UrlBase/v4/homesetting", status, other, otherType);
            }
        }
        return seen;
    };
    const auto first = faultsOf(11, false);
    EXPECT_EQ(first, faultsOf(11, true));
    EXPECT_NE(first, faultsOf(12, false));
    const auto mangled = std::count_if(first.begin(), first.end(), [](const auto& s) { return s != "-"; });
    // A share of 0.3 over 400 requests averages 120. The limits leave 40 on either side, and the
    // fixed seed gives the same count in every run.
    EXPECT_GT(mangled, 80);
    EXPECT_LT(mangled, 160);
    std::set<std::string> kinds;
    for (const auto& s : first)
        if (s != "-") kinds.insert(s.substr(0, s.find('|')));
    // JSON replies can meet ten kinds; about 120 faults should show nearly all of them.
    EXPECT_GE(kinds.size(), 8u);

    // The two ends of the share are exact, not just likely: 0 never mangles and 1 always does.
    DemoFaults none(11, 0), every(11, 1);
    for (int i = 0; i < 50; ++i) {
        int status = 200;
        std::string body = dealsJson, type = "application/json";
        EXPECT_FALSE(none.mangle("GET", "/a", status, body, type));
        EXPECT_EQ(body, dealsJson);
        EXPECT_TRUE(every.mangle("GET", "/a", status, body, type));
    }
    EXPECT_EQ(every.mangledCount(), 50u);
}

// Mangles one reply of the type with the first seed whose fault is of that kind.
std::pair<int, std::string> mangledAs(Kind kind, const std::string& type, const std::string& body)
{
    // With a share of 1 each seed yields some fault, so the search waits only for the right kind,
    // about one seed in ten for JSON.
    for (std::uint64_t seed = 0; seed < 5000; ++seed) {
        DemoFaults faults(seed, 1);
        // Asking does not advance the request counter, so the mangle call below is still request 0
        // and meets the fault just predicted.
        if (faults.faultFor("GET", "/x", 0, type, body) != kind) continue;
        int status = 200;
        std::string mangled = body, mangledType = type;
        EXPECT_EQ(faults.mangle("GET", "/x", status, mangled, mangledType), kind);
        return {status, mangled};
    }
    // Only reached when no seed gives the kind, for instance a picture fault asked of a JSON type;
    // the caller then gets status 0 and an empty body.
    ADD_FAILURE() << DemoFaults::name(kind) << " never drawn";
    return {};
}

TEST(DemoFaultsTest, EachKindDoesWhatItSays)
{
    const auto decoded = [](const std::string& text) { return platform::jsonDecode(text); };
    const platform::Value original = decoded(dealsJson);

    auto [status, body] = mangledAs(Kind::truncated, "application/json", dealsJson);
    EXPECT_LT(body.size(), dealsJson.size());
    EXPECT_EQ(dealsJson.substr(0, body.size()), body);

    std::tie(status, body) = mangledAs(Kind::empty200, "application/json", dealsJson);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(body, "");

    std::tie(status, body) = mangledAs(Kind::serverError, "application/json", dealsJson);
    EXPECT_GE(status, 500);
    EXPECT_NE(body.find("<html>"), std::string::npos);

    for (Kind kind : {Kind::wrongTypes, Kind::nulls, Kind::missingFields, Kind::outOfRange}) {
        std::tie(status, body) = mangledAs(kind, "application/json", dealsJson);
        const platform::Value tree = decoded(body);
        EXPECT_TRUE(tree.isDictionary() || tree.isArray()) << DemoFaults::name(kind) << " " << body;
        // Field faults are drawn by chance, but the sample has enough fields, and the seed found
        // is the same each run, so a change is certain or the failure repeats.
        EXPECT_NE(tree, original) << DemoFaults::name(kind) << " " << body;
    }

    std::tie(status, body) = mangledAs(Kind::invalidUtf8, "application/json", dealsJson);
    EXPECT_FALSE(platform::isValidUtf8(body)) << body;

    std::tie(status, body) = mangledAs(Kind::hugeArray, "application/json", dealsJson);
    // The two deals are repeated until the list is full, and the dictionary around them stays.
    EXPECT_EQ(decoded(body)["objects"].count(), DemoFaults::hugeArrayLength);

    std::tie(status, body) = mangledAs(Kind::deepNesting, "application/json", dealsJson);
    // One opening and one closing bracket per level: 20000 bytes more than the sample.
    EXPECT_EQ(body.size(), dealsJson.size() + 2 * DemoFaults::deepNestingLevels);
    EXPECT_TRUE(body.starts_with(std::string(DemoFaults::deepNestingLevels, '[')));

    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(200, 'p');
    std::tie(status, body) = mangledAs(Kind::corruptPicture, "image/png", png);
    // The picture is 208 bytes, so the damage starts somewhere from byte 16 to byte 119 and the
    // first 16 always survive.
    EXPECT_TRUE(body.starts_with(png.substr(0, 16)));
    EXPECT_NE(body, png);

    // A page or text meets only the faults that fit any body.
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        // Neither the type nor the leading "<" suggests JSON, and the type is no picture, so the
        // draw comes from the short general list.
        const auto kind = DemoFaults(seed, 1).faultFor("GET", "/x", 0, "text/html", "<html></html>");
        ASSERT_TRUE(kind);
        EXPECT_TRUE(kind == Kind::truncated || kind == Kind::invalidUtf8 || kind == Kind::empty200
            || kind == Kind::serverError)
            << DemoFaults::name(*kind);
    }
}

} // namespace
