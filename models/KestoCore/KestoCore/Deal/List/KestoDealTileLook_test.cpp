/*
 * Checks the tile rules by building deals from JSON and comparing the resulting looks, with no
 * views involved. A table covers the texts, badges, marks and states, and separate tests cover the
 * pictures, the sales count switch and the promotion tip. The rules read the time and the shared
 * data model, so the fixture holds a virtual clock and the tests store the grade or configuration
 * they need before calling make.
 */
#include "models/KestoCore/KestoCore/Deal/List/KestoDealTileLook.h"

#include <gtest/gtest.h>

#include <functional>

#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoMyGradeVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigTipBVO.h"
#include "platform/foundation/Json.h"
#include "tests/support/KestoTest.h"
#include "tests/support/VirtualClock.h"

namespace {

using Mark = KestoDealTileLook::ShopMark;

// The virtual clock starts at 2026-01-01 08:00 in the test time zone.
constexpr const char* future = "2026-01-02 10:00:00";
// Lies before the clock's start, so a deal with this expire time has ended.
constexpr const char* past = "2025-12-01 10:00:00";

// A marketplace deal (source type 0) unless the JSON names its source.
std::shared_ptr<KestoDealVo> deal(const char* json)
{
    // Goes through the real JSON conversion, so the cases also cover how missing or malformed
    // fields arrive in the record.
    auto d = std::make_shared<KestoDealVo>();
    auto value = platform::jsonDecode(json);
    if (!value["source_type"]) value.dictionary()->setObject("source_type", 0);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns void.
    // A failed conversion is reported with its JSON and the test goes on.
    EXPECT_TRUE(KestoDealVo::convertJSONDict(value, d)) << json;
    return d;
}

// One row's expected look. Three overlay fields are folded into two short texts to keep the table
// readable.
struct Expect {
    std::string title;
    std::string price;
    std::string marketPrice;
    std::string discount;
    std::string point;
    std::string post;
    Mark mark;
    // "-" none, "c" overlay with circle, "n" overlay without.
    std::string mask;
    // Expected tipLabel, and also the overlay's title when the row expects an overlay.
    std::string tip;
    bool today;
    bool privilege;
    bool tipPrivilege;
    bool soldCountShown;
    std::string soldCount;
};

// gtest builds a new fixture for each test, so each one starts with its own clock scope.
class KestoDealTileLookTest : public KestoTest {
protected:
    VirtualClockScope clock;
};

// Runs each deal through the one-argument make and compares nearly the whole look, so a rule that
// disturbs another field shows up too. Several rows combine states on purpose, to pin down which
// one wins.
TEST_F(KestoDealTileLookTest, RulesTable)
{
    // Must be stored before the loop, since the points rule reads the grade from the singleton.
    // With grade 2 the row holding z1 and z0 expects "+30积分", the value under z1, while the row
    // holding only z5 falls back to "返积分".
    auto grade = std::make_shared<KestoMyGradeVo>();
    grade->grade = 2;
    KestoDataModelSingleton::sharedInstance().setMyGradeVo(platform::Value(grade));

    // The JSON is a std::string because some rows splice the future or past time into it.
    const struct {
        const char* name;
        std::string json;
        Expect want;
    } cases[] = {
        {"prices", R"({"id": 1, "short_title": "短", "title": "长", "price": 1990, "list_price": 3980})",
            {"短", "¥19.9", "¥39.8", "5折", "", "", Mark::Hidden, "-", "", false, false, false, false, ""}},
        {"no short title, own shop of any shop type",
            R"({"id": 2, "title": "长标题", "price": 100, "list_price": 0, "source_type": 1, "shop_type": 1,
                "sales_count": 0, "baoyou": true})",
            {"长标题", "¥1", "¥0", "10折", "", "包邮", Mark::Own, "-", "", false, false, false, true,
                "已售0件"}},
        {"mall mark, marketplace without sales shows no count",
            R"({"id": 3, "title": "t", "price": 50, "list_price": 100, "shop_type": 1, "sales_count": 0})",
            {"t", "¥0.5", "¥1", "5折", "", "", Mark::Mall, "-", "", false, false, false, false, ""}},
        {"unknown shop type keeps the mark",
            R"({"id": 4, "title": "t", "price": 50, "list_price": 100, "shop_type": 3})",
            {"t", "¥0.5", "¥1", "5折", "", "", Mark::Unchanged, "-", "", false, false, false, false, ""}},
        {"not started wins over mobile-only and new today",
            std::string(
                R"({"id": 5, "title": "t", "price": 1, "list_price": 2, "source_type": 1, "sales_count": 9,
                "zhuanxiang": true, "today": true, "begin_time": ")")
                + future + R"("})",
            {"t", "¥0.01", "¥0.02", "5折", "", "", Mark::Own, "c", "未开始", false, false, false, true, ""}},
        {"sold out before its begin time",
            std::string(R"({"id": 6, "title": "t", "price": 1, "list_price": 2, "oos": 1, "begin_time": ")")
                + future + R"("})",
            {"t", "¥0.01", "¥0.02", "5折", "", "", Mark::Hidden, "n", "已抢光", false, false, false, false,
                ""}},
        {"ended mobile-only keeps its label",
            std::string(
                R"({"id": 7, "title": "t", "price": 1, "list_price": 2, "zhuanxiang": true, "expire_time": ")")
                + past + R"("})",
            {"t", "¥0.01", "¥0.02", "5折", "", "", Mark::Hidden, "n", "已结束", false, false, true, false,
                ""}},
        {"new today", R"({"id": 8, "title": "t", "price": 1, "list_price": 2, "today": true})",
            {"t", "¥0.01", "¥0.02", "5折", "", "", Mark::Hidden, "-", "", true, false, false, false, ""}},
        {"points of the member's grade",
            R"({"id": 9, "title": "t", "price": 1, "list_price": 2, "fanjifen": true, "scores": {"z1": 30, "z0": 10}})",
            {"t", "¥0.01", "¥0.02", "5折", "+30积分", "", Mark::Hidden, "-", "", false, false, false, false,
                ""}},
        {"points without the member's key",
            R"({"id": 10, "title": "t", "price": 1, "list_price": 2, "fanjifen": true, "scores": {"z5": 30}})",
            {"t", "¥0.01", "¥0.02", "5折", "返积分", "", Mark::Hidden, "-", "", false, false, false, false,
                ""}},
        {"bad fields: no titles, times that do not parse, negative sales, scores not a dictionary",
            R"({"id": 11, "title": null, "begin_time": "soon", "expire_time": "never", "sales_count": -3,
                "source_type": 1, "fanjifen": true, "scores": [1, 2]})",
            {"", "¥0", "¥0", "10折", "返积分", "", Mark::Own, "-", "", false, false, false, false, ""}},
    };
    for (const auto& c : cases) {
        // Adds the row's name to a failure message, as the checks below share their line numbers
        // between rows.
        SCOPED_TRACE(c.name);
        auto d = deal(c.json.c_str());
        const auto look = KestoDealTileLook::make(d.get());
        const Expect& w = c.want;
        EXPECT_EQ(look.title, w.title);
        EXPECT_EQ(look.price, w.price);
        EXPECT_EQ(look.marketPrice, w.marketPrice);
        EXPECT_EQ(look.discount, w.discount);
        EXPECT_EQ(look.point, w.point);
        EXPECT_EQ(look.post, w.post);
        EXPECT_EQ(look.shopMark, w.mark);
        // Folds two flags into the table's code: shown with circle is "c", shown without is "n",
        // and not shown is "-" whatever the circle flag says.
        EXPECT_EQ(look.maskShown ? (look.maskCircle ? "c" : "n") : "-", w.mask);
        // Without an overlay its title must be empty; otherwise it must equal the state text, as
        // both are set together.
        EXPECT_EQ(look.maskTitle, w.mask == "-" ? "" : w.tip);
        EXPECT_EQ(look.tipLabel, w.tip);
        EXPECT_EQ(look.todayShown, w.today);
        EXPECT_EQ(look.privilegeShown, w.privilege);
        EXPECT_EQ(look.tipPrivilegeShown, w.tipPrivilege);
        // The label text must come and go with its flag. The ended mobile-only row expects it
        // although the privilege badge itself is gone.
        EXPECT_EQ(look.tipPrivilege, w.tipPrivilege ? "手机专享" : "");
        EXPECT_EQ(look.soldCountShown, w.soldCountShown);
        EXPECT_EQ(look.soldCount, w.soldCount);
    }
}

// Covers the picture names, which the table leaves out, and the look of a tile without a deal.
TEST_F(KestoDealTileLookTest, StatePicturesAndMarks)
{
    // The temporary deal lives until the end of the full expression, so the raw pointer stays
    // valid while make reads it.
    EXPECT_EQ(KestoDealTileLook::make(deal(R"({"id": 1, "oos": 1})").get()).soldOutPicture,
        "bundle://common_list_sold_out@2x.png");
    // This time is ahead of the clock's start, so the not-started picture is expected.
    EXPECT_EQ(KestoDealTileLook::make(deal(R"({"id": 1, "begin_time": "2026-01-02 10:00:00"})").get())
                  .soldOutPicture,
        "bundle://common_list_no_start@2x.png");
    // The JSON names source type 1 itself, so the helper does not put the marketplace default in
    // its place.
    EXPECT_EQ(KestoDealTileLook::make(deal(R"({"id": 1, "source_type": 1})").get()).shopMarkPicture,
        "bundle://common_ourshop.png");
    EXPECT_EQ(KestoDealTileLook::make(deal(R"({"id": 1, "shop_type": 1})").get()).shopMarkPicture,
        "bundle://common_tiaomao_bg@2x.png");
    // No deal at all: the defaults of an empty tile.
    const auto empty = KestoDealTileLook::make(nullptr);
    // Title and overlay stand for the other defaults here.
    EXPECT_EQ(empty.title, "");
    EXPECT_FALSE(empty.maskShown);
}

// Takes the same marketplace deal through three configurations: no tip record, switched off and
// switched on. Only the last may show its sales.
TEST_F(KestoDealTileLookTest, MarketplaceSalesFollowTheConfiguration)
{
    auto config = std::make_shared<KestoConfigBVO>();
    // The test keeps its pointer to the stored record and changes it in place below, so the model
    // needs no second set call.
    KestoDataModelSingleton::sharedInstance().setConfigBVO(config);
    auto d = deal(R"({"id": 1, "sales_count": 12})");
    // Differs from the first deal in its sales, to show that the switch alone does not bring up a
    // count of zero.
    auto none = deal(R"({"id": 2, "sales_count": 0})");
    EXPECT_FALSE(KestoDealTileLook::make(d.get()).soldCountShown) << "no tip record";
    config->configTipBVO = std::make_shared<KestoConfigTipBVO>();
    config->configTipBVO->enableDisplayTaobaoSaleCount = false;
    EXPECT_FALSE(KestoDealTileLook::make(d.get()).soldCountShown) << "switched off";
    config->configTipBVO->enableDisplayTaobaoSaleCount = true;
    const auto look = KestoDealTileLook::make(d.get());
    EXPECT_TRUE(look.soldCountShown);
    EXPECT_EQ(look.soldCount, "已售12件");
    // A marketplace deal with no sales stays without a count even when switched on, whereas the
    // own-shop row of the table expects "已售0件".
    EXPECT_FALSE(KestoDealTileLook::make(none.get()).soldCountShown) << "nothing sold yet";
}

// Checks both conditions of the tip, the list the tile is in and the switch for the deal's shop,
// and that the title falls back to its plain markup otherwise.
TEST_F(KestoDealTileLookTest, ThePromotionTipLeadsTheTitleOnHomeListsOnly)
{
    // Only the tmall switch is on, so a deal gets the tip through shop type 1 and no other way.
    const auto reply = platform::jsonDecode(
        R"({"meta": {"is_promotion": 1}, "layout": {"tip": {"tmall": 1, "shop": 0, "taobao": 0, "tip": "大促"}}})");
    // The tag in the title shows that deal text is escaped in both forms of the markup.
    auto mall = deal(R"({"id": 1, "short_title": "裙子<b>", "shop_type": 1})");
    // These are the two values of dealDetailFrom that count as home lists.
    for (int from : {0, 26}) {
        const auto look = KestoDealTileLook::make(mall.get(), from, reply);
        EXPECT_TRUE(look.htmlFlag);
        EXPECT_EQ(look.htmlString, "大促");
        EXPECT_EQ(look.titleMarkup,
            "<font size='14' color='#E50F3C' >大促</font><font size='14' color='#333333' "
            ">裙子&lt;b&gt;</font>");
    }
    // The markup expected whenever the tip does not apply: one font run with the escaped title.
    const std::string plain = "<font size='14' color='#333333' >裙子&lt;b&gt;</font>";
    // The same deal and reply from another list get no tip.
    EXPECT_EQ(KestoDealTileLook::make(mall.get(), 7, reply).titleMarkup, plain);
    auto own = deal(R"({"id": 2, "short_title": "裙子<b>", "source_type": 1, "shop_type": 1})");
    EXPECT_TRUE(KestoDealTileLook::make(own.get(), 0, reply).htmlFlag); // shop type 1 still counts
    // Without a shop type the deal counts as type 0, whose taobao switch is off in this reply.
    auto taobao = deal(R"({"id": 3, "short_title": "裙子<b>"})");
    EXPECT_FALSE(KestoDealTileLook::make(taobao.get(), 0, reply).htmlFlag);
    // Promotion off, or no stored reply: the title alone.
    EXPECT_EQ(KestoDealTileLook::make(mall.get(), 0, platform::Value()).titleMarkup, plain);
    // Keeps the tmall switch on, so only is_promotion can be what turns the tip off.
    auto off = platform::jsonDecode(
        R"({"meta": {"is_promotion": 0}, "layout": {"tip": {"tmall": 1, "tip": "x"}}})");
    EXPECT_FALSE(KestoDealTileLook::make(mall.get(), 0, off).htmlFlag);
}

} // namespace
