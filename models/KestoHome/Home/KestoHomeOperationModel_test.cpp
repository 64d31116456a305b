/*
 * Checks how stored settings become slots and rows. Each test writes JSON through the
 * configuration manager and reads it back through the model, so the stored archive is part of what
 * is covered. One test compares the keys of the resulting rows, the other the slot fields,
 * including a pass through the archiver.
 */
#include "models/KestoHome/Home/KestoHomeOperationModel.h"

#include <gtest/gtest.h>

#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoHomeOperationVo.h"
#include "platform/foundation/Json.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "tests/support/KestoTest.h"

using namespace platform;

namespace {

class KestoHomeOperationModelTest : public KestoTest {
protected:
    // Decodes the JSON first, so the manager receives a value, not text.
    void store(const std::string& json) { KestoConfigManage().saveOperationModel(jsonDecode(json)); }
    // The homekeys of the two rows, or none.
    std::vector<std::vector<std::int32_t>> rows()
    {
        std::vector<std::vector<std::int32_t>> out;
        for (const auto& row : KestoHomeOperationModel().getOperationItems()) {
            std::vector<std::int32_t> keys;
            if (auto small = std::dynamic_pointer_cast<KestoHomeOperation1Item>(row))
                for (const auto& slot : small->items)
                    keys.push_back(slot->operationHomeKey);
            // Keys of the large row are negated, so a slot in the wrong row shows up as a wrong
            // sign: {2, 4} is small, {-1, -5} large.
            if (auto large = std::dynamic_pointer_cast<KestoHomeOperation2Item>(row))
                for (const auto& slot : large->items)
                    keys.push_back(-slot->operationHomeKey);
            out.push_back(keys);
        }
        return out;
    }
    static std::string slots(std::initializer_list<int> keys)
    {
        std::string out = "[";
        // While only the bracket is there the size is 1 and no comma is added; from the second
        // entry on it is.
        for (int key : keys)
            out += (out.size() > 1 ? "," : "") + std::string(R"({"title":"位)") + std::to_string(key)
                + R"(","homekey":)" + std::to_string(key) + "}";
        return out + "]";
    }
};

TEST_F(KestoHomeOperationModelTest, SlotsTakeTheFixedOrderAndSixOrMoreMakeTheTwoRows)
{
    using Rows = std::vector<std::vector<std::int32_t>>;
    struct Case {
        std::string stored;
        Rows rows; // large-row keys negated
    };
    // What counts is distinct known keys, not stored slots: 1, 2, 3, 4, 5, 9, 9 has only five
    // known ones, and in 2, 2, 1, 3, 4, 5 the repeated 2 counts once. The last two cases are a
    // dictionary in place of the list and a list without dictionaries.
    const Case cases[] = {
        {slots({7, 6, 5, 4, 3, 2, 1}), Rows {{2, 4}, {-1, -5, -6, -3, -7}}},
        {slots({1, 2, 3, 4, 5, 6}), Rows {{2, 4}, {-1, -5, -6, -3}}},
        {slots({1, 2, 3, 5, 6, 7}), Rows {{2, 1}, {-5, -6, -3, -7}}},
        {slots({1, 2, 3, 4, 5, 9, 9}), Rows {}},
        {slots({2, 2, 1, 3, 4, 5}), Rows {}},
        {"[]", Rows {}},
        {R"({"homekey":1})", Rows {}},
        {R"([1, "x", null])", Rows {}},
    };
    // Has to come before the loop, which leaves settings stored.
    EXPECT_TRUE(rows().empty()) << "nothing stored";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        store(c.stored);
        EXPECT_EQ(rows(), c.rows);
    }
    // Stored bytes that do not unarchive: no rows.
    KestoConfigManage().saveStringValue(KestoConfigKey::operationModel, std::string("not an archive"));
    EXPECT_TRUE(rows().empty());
}

TEST_F(KestoHomeOperationModelTest, SubtitlesDefaultsRepeatsAndTheArchive)
{
    // Keys 7 and 6 cover an empty subtitle and a missing one, keys 5 and 4 the line breaks, and
    // key 2 is repeated.
    store(R"([{"homekey":2,"content":"第一"},{"homekey":2,"content":"第二"},
        {"homekey":7,"content":""},{"homekey":6},{"homekey":5,"content":"a\nb\nc"},
        {"homekey":4,"content":"x\r\ny","shownewtip":true,"point":1,"url":"http://h5.test/p","pic":"http://p.test/4.png"}])");
    KestoHomeOperationModel model;
    const auto all = model.getOperationVoArray();
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(model.getOperationVo(2, all)->minorText, "第一") << "a repeated homekey: the first";
    EXPECT_EQ(model.getOperationVo(7, all)->minorText, "奖品大放送");
    EXPECT_EQ(model.getOperationVo(6, all)->minorText, "潮品汇");
    EXPECT_EQ(model.getOperationVo(5, all)->minorText, "ab\nc") << "only the first line feed goes";
    const auto four = model.getOperationVo(4, all);
    // The carriage return goes together with the line feed.
    EXPECT_EQ(four->minorText, "xy");
    EXPECT_TRUE(four->showNewTip);
    // No slot has key 3, so the lookup returns null.
    EXPECT_FALSE(model.getOperationVo(3, all));

    auto back = archiveRoundTrip(four);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->operationHomeKey, 4);
    // The slot keeps the key as a raw value beside the parsed number, and both must survive the
    // archive.
    EXPECT_EQ(back->homekey, Value(4));
    EXPECT_EQ(back->point, Value(1));
    EXPECT_EQ(back->url, "http://h5.test/p");
    EXPECT_EQ(back->urlPath, "http://p.test/4.png");
    EXPECT_FALSE(back->showNewTip) << "not archived";
}

} // namespace
