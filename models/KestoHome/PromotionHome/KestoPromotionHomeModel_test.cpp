// The promotion home's head rows from the stored promotion info, the eight entries with
// their overrides, the tiles in their rows, the deal positions and the refresh rule.
#include "models/KestoHome/PromotionHome/KestoPromotionHomeModel.h"

#include <gtest/gtest.h>

#include <string>

#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerItem.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBlankItem.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoPromotionHomeOperationVo.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItem.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeCategoryModel.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeOperationModel.h"
#include "platform/foundation/Json.h"
#include "tests/support/KestoTest.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

// A sale with n tiles (ids 1..n, homekey 1) and the given settings.
std::string saleJson(int tiles, const std::string& settings = "[]")
{
    std::string list;
    for (int i = 1; i <= tiles; ++i)
        list += (i > 1 ? "," : "") + std::string(R"({"homekey":1,"id":)") + std::to_string(i)
            + R"(,"pic_ios":"http://p/)" + std::to_string(i) + R"(.png","value":"http://v"})";
    return R"({"meta":{"is_promotion":true},"layout":{"promotion":[)" + list + R"(],"homesetting":)" + settings
        + "}}";
}

class KestoPromotionHomeModelTest : public KestoTest {
protected:
    void SetUp() override
    {
        KestoTest::SetUp();
        model = std::make_shared<KestoPromotionHomeModel>();
    }
    void store(const std::string& json) { KestoConfigManage().savePromotionHomeSettingModel(jsonDecode(json)); }
    // B banner, C category, - separator (x when it draws a line), 2 the row of four,
    // 1 a row of two, D deal.
    std::string shape() const
    {
        std::string out;
        for (const auto& row : model->items()) {
            if (std::dynamic_pointer_cast<KestoBannerItem>(row))
                out += 'B';
            else if (std::dynamic_pointer_cast<KestoPromotionHomeCategoryItem>(row))
                out += 'C';
            else if (auto line = std::dynamic_pointer_cast<KestoBlankItem>(row))
                out += line->enableDisplayTopLine || line->enableDisplayBottomLine ? 'x' : '-';
            else if (std::dynamic_pointer_cast<KestoPromotionHomeOperation2Item>(row))
                out += '2';
            else if (std::dynamic_pointer_cast<KestoPromotionHomeOperation1Item>(row))
                out += '1';
            else if (std::dynamic_pointer_cast<KestoDealListItem>(row))
                out += 'D';
            else
                out += '?';
        }
        return out;
    }
    std::shared_ptr<KestoPromotionHomeModel> model;
};

TEST_F(KestoPromotionHomeModelTest, TilesMakeRowsOfFourThenPairsEachWithItsOwnSeparator)
{
    struct Case {
        int tiles;
        const char* shape;
        std::vector<int> sorts;
    };
    const Case cases[] = {
        {0, "BC-", {}},
        {3, "BC-", {}},
        {4, "BC-2-", {}},
        {5, "BC-2-", {}},
        {6, "BC-2-1-", {5}},
        {7, "BC-2-1-", {5}},
        {8, "BC-2-1-1-", {5, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tiles);
        store(saleJson(c.tiles));
        model->items().clear();
        model->wrapperTagItems();
        EXPECT_EQ(shape(), c.shape);
        std::vector<int> sorts;
        for (const auto& row : model->items())
            if (auto pair = std::dynamic_pointer_cast<KestoPromotionHomeOperation1Item>(row)) {
                sorts.push_back(pair->sort);
                EXPECT_EQ(pair->items.size(), 2u);
            }
        EXPECT_EQ(sorts, c.sorts);
    }
    // The row of four holds the first four tiles in order; the first pair the fifth and sixth.
    store(saleJson(6));
    const auto rows = model->operationModel()->getOperationItems();
    auto four = std::dynamic_pointer_cast<KestoPromotionHomeOperation2Item>(rows[0]);
    ASSERT_TRUE(four);
    EXPECT_EQ(four->items[3]->bannerId.intValue(), 4);
    EXPECT_EQ(std::dynamic_pointer_cast<KestoPromotionHomeOperation1Item>(rows[1])->items[0]->bannerId.intValue(), 5);

    // Outside a sale, or with nothing stored: the banner and the fixed entries only.
    store(R"({"meta":{"is_promotion":false},"layout":{"promotion":[{},{},{},{}]}})");
    model->wrapperItems();
    EXPECT_EQ(shape(), "BC-");
    KestoConfigManage().savePromotionHomeSettingModel(Value());
    model->wrapperItems();
    EXPECT_EQ(shape(), "BC-");
}

TEST_F(KestoPromotionHomeModelTest, SettingsDressTheEightEntriesByUrlName)
{
    // 8 is the check-in entry: only its picture changes. 7 the draw entry takes its lottery
    // id; 99 matches nothing; two settings for 1: the later wins; 3 without a picture clears it.
    store(saleJson(0, R"([
        {"homekey":8,"title":"不用","pic_ios":"http://p/sign.png","value":"x"},
        {"homekey":"7","title":"抽大奖","pic_ios":"http://p/draw.png","value":"77"},
        {"homekey":99,"title":"无"},
        {"homekey":1,"title":"上新","pic_ios":"http://p/a.png"},
        {"homekey":1,"title":"今日上新","pic_ios":"http://p/b.png"},
        {"homekey":3,"title":"预告"}])"));
    const auto rows = model->categoryModel()->getCategoryItems();
    ASSERT_EQ(rows.size(), 1u);
    const auto& entries = rows[0]->items;
    ASSERT_EQ(entries.size(), 8u);
    struct Expect {
        const char* title;
        std::optional<std::string> picture;
        std::optional<std::string> catId;
    };
    const Expect expected[] = {
        {"签到赚积分", "http://p/sign.png", std::nullopt},
        {"今日上新", "http://p/b.png", std::nullopt},
        {"每日十件", "bundle://promotion_home_ten.png", std::nullopt},
        {"抽大奖", "http://p/draw.png", "77"},
        {"9块9包邮", "bundle://promotion_home_9.9.png", std::nullopt},
        {"预告", std::nullopt, std::nullopt},
        {"手机周边", "bundle://promotion_home_mobile.png", std::nullopt},
        {"值得逛", "bundle://promotion_home_saunter.png", std::nullopt},
    };
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(entries[k]->tag, k + 1);
        EXPECT_EQ(entries[k]->categoryId, k + 1);
        EXPECT_EQ(entries[k]->buttonTag, k + 5);
        EXPECT_EQ(entries[k]->categoryName, std::optional<std::string>(expected[k].title));
        EXPECT_EQ(entries[k]->imagePath, expected[k].picture);
        EXPECT_EQ(entries[k]->catId, expected[k].catId);
    }
}

TEST_F(KestoPromotionHomeModelTest, DealPositionsDiscountTheCategoryAndTileRowsOnly)
{
    // Rows: banner 0, category 1, separator 2, four 3, separator 4, pair 5, separator 6,
    // first deal 7 (1-based 8): three head rows counted, so the first deal is position 5,
    // as the ordinary home counts its category and slot rows but not banner or lines.
    store(saleJson(6));
    model->wrapperTagItems();
    for (int i = 0; i < 3; ++i)
        model->items().push_back(std::make_shared<KestoDealListItem>());
    EXPECT_EQ(shape(), "BC-2-1-DDD");
    EXPECT_EQ(model->productsSortId(8), 5);
    EXPECT_EQ(model->productsSortId(10), 7);
    model->items().clear();
    EXPECT_EQ(model->productsSortId(8), 0);
}

TEST_F(KestoPromotionHomeModelTest, BecomingActiveReloadsAcrossMidnightOrAfterTwoHours)
{
    struct Case {
        const char* name;
        double clockStart; // seconds after the clock's default start, 08:00 in Shanghai
        double sinceRefresh;
        bool reload, loadNow;
    };
    const Case cases[] = {
        {"23:59 to 00:01", 16 * 3600 - 60, 120, true, true},
        {"1.99 h", 3600, 1.99 * 3600, false, false},
        {"2.0 h", 3600, 2.0 * 3600, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualClockScope clock(virtualClockDefaultStart + c.clockStart);
        auto page = std::make_shared<KestoPromotionHomeModel>();
        page->wrapperTagItems();
        page->setPageNumber(3);
        KestoConfigManage().saveAppLastActiveTime(Date::now());
        clock.advance(c.sinceRefresh);
        bool reload = false, loadNow = false;
        page->needReloadItems([&](bool r, bool n) {
            reload = r;
            loadNow = n;
        });
        EXPECT_EQ(reload, c.reload);
        EXPECT_EQ(loadNow, c.loadNow);
        EXPECT_EQ(page->pageNumber() == 1, c.reload);
    }
}

} // namespace
