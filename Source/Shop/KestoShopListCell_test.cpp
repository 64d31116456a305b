/*
 * Fills a real cell with shops decoded from JSON and checks what shows, what hides and which heart
 * is drawn. In the first test one cell takes all the cases in turn, so anything left over from the
 * case before would be caught. The heart test changes the favourite ids in the shared data model
 * and forces layouts, as the cell reads the ids again there. The last test checks which cell class
 * the list's data source picks for an object.
 */
#include "Source/Shop/KestoShopListCell.h"

#include <gtest/gtest.h>

#include "Source/Shop/KestoShopListDataSource.h"
#include "Source/Shop/KestoShopListItem.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Components/RatingView/KestoRatingView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoShopVo.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/support/KestoTest.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

// Goes through the shop's own JSON conversion, so a missing, null or empty key is tested as a
// reply would bring it.
std::shared_ptr<KestoShopListItem> item(const char* json)
{
    auto row = std::make_shared<KestoShopListItem>();
    row->shopVo = KestoShopVo::convertJSONShop(jsonDecode(json));
    return row;
}

class KestoShopListCellTest : public KestoTest {
protected:
    std::shared_ptr<KestoShopListCell> cell
        = makeShared<KestoShopListCell>(TableViewCellStyle::Value1, "shop");
    VirtualClockScope clock;
};

TEST_F(KestoShopListCellTest, TheRowShowsWhatTheShopHas)
{
    const auto postsDefault = std::string("bundle://posts_list_default@2x.png");
    struct Case {
        const char* name;
        const char* json;
        std::string picture;
        std::optional<std::string> count; // nullopt: hidden
        std::optional<std::string> rate; // nullopt: hidden
        double rating;
    };
    // The stars are the offset divided by five with the rest dropped: 5 gives 1, 4 gives 0 and 14
    // gives 2. A count of 0 hides its label just as a missing one does, and so do a null, empty or
    // missing rate.
    const Case cases[] = {
        {"everything",
            R"({"id": 1, "name": "小店", "pic_path": "http://p/1.jpg", "items_count": 12, "rate": "99.5%",
             "credibility": {"offset": 5}})",
            "http://p/1.jpg", "宝贝数量：12", "好评率：99.5%", 1},
        {"no picture", R"({"id": 2, "name": "小店", "items_count": 0, "rate": ""})", postsDefault,
            std::nullopt, std::nullopt, 0},
        {"empty picture", R"({"id": 3, "pic_path": "", "rate": null, "credibility": {"offset": 4}})",
            postsDefault, std::nullopt, std::nullopt, 0},
        {"null picture", R"({"id": 4, "pic_path": null, "items_count": 3, "credibility": {"offset": 14}})",
            postsDefault, "宝贝数量：3", std::nullopt, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto row = item(c.json);
        // Runs before each fill, as a table does with a row it takes from its reuse queue.
        cell->prepareForReuse();
        cell->setObject(row);
        EXPECT_EQ(cell->shopImageView()->urlPath(), c.picture);
        EXPECT_EQ(cell->shopTitleLabel()->text(), row->shopVo->name);
        EXPECT_EQ(cell->countLabel()->isHidden(), !c.count);
        // A hidden label's text is not compared, only that it is hidden.
        if (c.count) {
            EXPECT_EQ(cell->countLabel()->text(), c.count);
        }
        EXPECT_EQ(cell->rateLabel()->isHidden(), !c.rate);
        if (c.rate) {
            EXPECT_EQ(cell->rateLabel()->text(), c.rate);
        }
        // Stays hidden in each case, whatever the shop holds.
        EXPECT_TRUE(cell->tianMaoImageView()->isHidden());
        EXPECT_EQ(cell->rateView()->rating(), c.rating);
        EXPECT_EQ(cell->rateView()->foregroundImageView()->image(),
            QKURLCache::sharedCache()->imageForURL("bundle://StarsForeground@2x.png"));
    }
    // The height is fixed and uses neither argument, so a null object will do.
    EXPECT_EQ(KestoShopListCell::tableView(*TableView::make(), nullptr), 88);
}

TEST_F(KestoShopListCellTest, TheHeartFollowsTheFavouriteShopsAtEachLayout)
{
    auto& data = KestoDataModelSingleton::sharedInstance();
    auto cache = QKURLCache::sharedCache();
    // Stored as text because the shop's JSON id is text too.
    data.setFavoriteShopIds(makeArray({Value("77")}));
    cell->setFrame(Rect::make(0, 0, 375, 88));
    cell->setObject(item(R"({"id": "77", "name": "小店"})"));
    // The heart is drawn during layout, so its image is read only after this pass.
    cell->layoutIfNeeded();
    ASSERT_TRUE(cell->menuButton1());
    EXPECT_EQ(cell->menuButton1()->imageForState(ControlStateNormal),
        cache->imageForURL("bundle://favorite@2x.png"));

    // Empties the list in place and tells the cell nothing; the next layout alone has to find the
    // change.
    data.favoriteShopIds()->removeAllObjects();
    cell->setNeedsLayout();
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->menuButton1()->imageForState(ControlStateNormal),
        cache->imageForURL("bundle://favorite_never@2x.png"));

    // No item: the row keeps what it showed, the heart too.
    data.setFavoriteShopIds(makeArray({Value("77")}));
    // Id 77 is a favourite again, but with no item the heart is not redrawn and stays as the
    // emptied list left it.
    cell->setObject(nullptr);
    cell->setNeedsLayout();
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->shopTitleLabel()->text(), "小店");
    EXPECT_EQ(cell->menuButton1()->imageForState(ControlStateNormal),
        cache->imageForURL("bundle://favorite_never@2x.png"));
    // A null list is a different case from an empty one, and must also give the plain heart.
    data.setFavoriteShopIds(nullptr);
    cell->setObject(item(R"({"id": "77"})"));
    EXPECT_EQ(cell->menuButton1()->imageForState(ControlStateNormal),
        cache->imageForURL("bundle://favorite_never@2x.png"))
        << "no id list yet";
}

TEST_F(KestoShopListCellTest, TheDataSourceMapsShopsAndTheLoadMoreRow)
{
    auto table = TableView::make();
    KestoShopListDataSource source;
    EXPECT_EQ(
        source.cellClassForObject(*table, std::make_shared<KestoShopListItem>()).name, "KestoShopListCell");
    EXPECT_EQ(
        source.cellClassForObject(*table, std::make_shared<KestoLoadMoreItem>()).name, "KestoLoadMoreCell");
    // A bare shop record is not a row item, so it falls through to the base class. The base is
    // asked for its answer here, so the test does not fix what that answer is.
    EXPECT_EQ(source.cellClassForObject(*table, std::make_shared<KestoShopVo>()).name,
        QKTableViewDataSource().cellClassForObject(*table, std::make_shared<KestoShopVo>()).name);
}

} // namespace
