/*
 * Builds choices from short JSON stock descriptions through initWithSKUInfo, taps values with
 * updatePropertySelectState and checks the lists that result. One two-dimension fixture serves the
 * build and choosing tests; a table of small descriptions covers the odd inputs. The helper states
 * turns a dimension into one line of text, so a single comparison checks the order, names and
 * states of its values together.
 */
#include "models/KestoCore/KestoCore/Common/Components/SKUComponent/KestoSKUManager.h"

#include <gtest/gtest.h>

#include "framework/Core/QKCoreString.h"
#include "models/KestoCore/KestoCore/Common/Components/SKUComponent/KestoSKUCombinationVo.h"
#include "models/KestoCore/KestoCore/Common/Components/SKUComponent/KestoSKUPropertyVo.h"

namespace {

using platform::Value;

// Colours red (1), blue (2); sizes M (10), L (9): (red, M) and (blue, L) in stock.
constexpr const char* kTwoDimensions = R"({
  "a": {"prop_1": {"pId": "c", "pName": "颜色", "vId": "1", "vName": "红"},
        "prop_2": [{"pId": "s", "pName": "尺码", "vId": "10", "vName": "M",
                    "property": {"activeProductCount": 3, "curPrice": "12.5", "orgPrice": 20}},
                   {"pId": "s", "pName": "尺码", "vId": "9", "vName": "L",
                    "property": {"activeProductCount": 0, "curPrice": "12.5"}}]},
  "b": {"prop_1": {"pId": "c", "pName": "颜色", "vId": "2", "vName": "蓝"},
        "prop_2": [{"pId": "s", "pName": "尺码", "vId": "9", "vName": "L",
                    "property": {"activeProductCount": "4", "curPrice": 15}}]}})";

// Each value gives its name, its state digit and a space: 0 selectable, 1 unavailable, 2 selected,
// so "红2 蓝0 " means red chosen and blue choosable. A null list gives "none", which keeps an index
// out of range distinct from an empty list. Every listed value needs a vName, since it is
// dereferenced unchecked.
std::string states(const KestoSKUManager& manager, int dimension)
{
    std::string out;
    auto list = manager.queryPropertyList(dimension);
    if (!list) return "none";
    for (const Value& entry : *list) {
        auto value = entry.objectAs<KestoSKUPropertyVo>();
        out += *value->vName + std::to_string(value->selectState) + " ";
    }
    return out;
}

TEST(SKUManager, BuildsSortedListsAndStockedCombinations)
{
    auto manager = KestoSKUManager::initWithSKUInfo(JSONValue(kTwoDimensions));
    EXPECT_EQ(manager->queryDimensionCount(), 2);
    // Ids compared as text: "10" before "9"; the shared value L stands once.
    EXPECT_EQ(states(*manager, 0), "红0 蓝0 ");
    EXPECT_EQ(states(*manager, 1), "M0 L0 ");
    EXPECT_EQ(manager->relationList()->count(), 2u);
    EXPECT_EQ(states(*manager, 2), "none");
    EXPECT_EQ(states(*manager, -1), "none");
    // L occurs under both colours in the fixture, yet the combination and the dimension list must
    // hold the same object. The pointers are compared, not the contents, because a state change
    // has to show in both places.
    auto l1 = manager->relationList()->objectAtIndex(1)["sigleProperty"].array()->objectAtIndex(1).objectAs<KestoSKUPropertyVo>();
    auto l2 = manager->queryPropertyList(1)->objectAtIndex(1).objectAs<KestoSKUPropertyVo>();
    EXPECT_EQ(l1, l2);
    // The fixture gives this count as the text "4" and this price as the number 15; they come out
    // as a number and as text.
    auto stock = manager->relationList()->objectAtIndex(1)["property"].objectAs<KestoSKUCombinationVo>();
    EXPECT_EQ(stock->availableCount, 4);
    EXPECT_EQ(stock->curPrice, "15");
}

TEST(SKUManager, ChoosingNarrowsTheOtherDimension)
{
    auto manager = KestoSKUManager::initWithSKUInfo(JSONValue(kTwoDimensions));
    manager->updatePropertySelectState(0, "1"); // red
    // Blue stays choosable because a choice does not restrict its own dimension. L turns
    // unavailable because red with L has a count of 0.
    EXPECT_EQ(states(*manager, 0), "红2 蓝0 ");
    EXPECT_EQ(states(*manager, 1), "M0 L1 ");
    EXPECT_EQ(manager->querySKUCombinationList()->count(), 1u);
    manager->updatePropertySelectState(1, "10"); // M
    EXPECT_EQ(states(*manager, 1), "M2 L1 ");
    ASSERT_EQ(manager->querySKUCombinationList()->count(), 1u);
    EXPECT_EQ(manager->querySKUCombinationList()->objectAtIndex(0)["relation"], Value::array({"1", "10"}));
    EXPECT_EQ(manager->querySelectedPropertyList()->count(), 2u);
    // A second tap clears the choice; the other stays in its place.
    manager->updatePropertySelectState(0, "1");
    EXPECT_EQ(manager->querySelectedPropertyList()->count(), 1u);
    // With only M still chosen, blue is unavailable, as no blue M is in stock, and L is free again
    // because no colour restricts it.
    EXPECT_EQ(states(*manager, 0), "红0 蓝1 ");
    EXPECT_EQ(states(*manager, 1), "M2 L0 ");
    // Choosing another value replaces the choice of its dimension.
    manager->updatePropertySelectState(1, "9");
    EXPECT_EQ(manager->querySelectedPropertyList()->count(), 1u);
    EXPECT_EQ(states(*manager, 0), "红1 蓝0 ");
}

TEST(SKUManager, EdgeDescriptions)
{
    // The field first is the text states must give for dimension 0.
    struct Case {
        const char* info;
        int dimensions;
        const char* first;
    };
    const std::vector<Case> cases = {
        {"{}", 0, "none"},
        {"null", 0, "none"},
        {R"({"a": "x", "b": {"prop_2": [{"vId": "1", "pId": "p", "vName": "X", "property": {"activeProductCount": 1}}]}})", 1, "X0 "},
        // One dimension: second values without ids carry the stock.
        {R"({"a": {"prop_1": {"pId": "c", "vId": "5", "vName": "黑"}, "prop_2": [{"property": {"activeProductCount": "2"}}]}})", 1, "黑0 "},
        // Out of stock everywhere: listed, never choosable.
        {R"({"a": {"prop_1": {"pId": "c", "vId": "5", "vName": "黑"}, "prop_2": [{"property": {"activeProductCount": "x"}}]}})", 1, "黑1 "},
        {R"({"a": {"prop_1": {"vId": "5", "vName": "黑"}, "prop_2": "x"}})", 0, "none"},
    };
    for (const auto& c : cases) {
        auto manager = KestoSKUManager::initWithSKUInfo(JSONValue(c.info));
        EXPECT_EQ(manager->queryDimensionCount(), c.dimensions) << c.info;
        EXPECT_EQ(states(*manager, 0), c.first) << c.info;
    }
    // Index 4 is the row whose count is "x", so a row inserted before it shifts this lookup.
    // Tapping its only value must match no combination.
    auto soldOut = KestoSKUManager::initWithSKUInfo(JSONValue(cases[4].info));
    soldOut->updatePropertySelectState(0, "5");
    EXPECT_EQ(soldOut->querySKUCombinationList()->count(), 0u);
}

} // namespace
