// The brand grid row: its rules as one table of deals to texts, badges and pictures, the
// filler, the tiles' places in the list and their pictures' Referer, the hearts and the
// row heights.
#include "Source/Brand/KestoBrandListCell.h"

#include <gtest/gtest.h>

#include "Source/Brand/KestoBrandDealListItem.h"
#include "Source/Brand/KestoBrandDealListItemView.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Button/QKButton.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Components/Label/KestoDeleteLineLabel.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoMyGradeVo.h"
#include "platform/device/Screen.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/Quiet.h"

using namespace platform;

namespace {

// Writes a moment relative to now in the text form the deals use for their times, so a negative
// number lies in the past.
std::string inSeconds(double seconds)
{
    return DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(Date::now().addingTimeInterval(seconds));
}

// The shared cache hands out the picture by name, and the checks compare pointers, so they hold
// only while the cell and the test get the same object from it.
ImagePtr picture(const char* name)
{
    return QKURLCache::sharedCache()->imageForURL(name);
}

class KestoBrandListCellTest : public LoopbackScreenTest {
protected:
    // A running deal at ¥9.9 instead of ¥19.9 (prices count hundredths), begun an hour ago and
    // ending in a day. fill runs last and so can change any of these defaults.
    std::shared_ptr<KestoDealVo> deal(int id, const std::function<void(KestoDealVo&)>& fill = nullptr)
    {
        auto d = std::make_shared<KestoDealVo>();
        d->dealId = id;
        d->shortTitle = "好物" + std::to_string(id);
        d->price = 990;
        d->listPrice = 1990;
        d->beginTime = inSeconds(-3600);
        d->expireTime = inSeconds(86400);
        d->shopType = 0;
        if (fill) fill(*d);
        return d;
    }
    // The place, the source and the category id go in before setObject(), since the tiles' tags
    // and the Referer of their pictures come from them. The height is the row height of a
    // 375-point screen.
    std::shared_ptr<KestoBrandListCell> row(std::vector<std::shared_ptr<KestoDealVo>> deals, int sortId = 0)
    {
        auto item = std::make_shared<KestoBrandDealListItem>();
        item->items = std::move(deals);
        item->sortId = sortId;
        item->dealDetailFrom = 6;
        item->cId = "kesfushi";
        auto cell = makeShared<KestoBrandListCell>();
        cell->setFrame(Rect::make(0, 0, 375, 295.3125));
        cell->setObject(item);
        cell->layoutIfNeeded();
        return cell;
    }
};

// Each case changes the default deal by a few fields, or by none, and checks what the left tile
// shows for it.
TEST_F(KestoBrandListCellTest, TheRulesOfATile)
{
    const auto text = [](const std::shared_ptr<Label>& label) { return label->text().value_or(""); };
    struct Case {
        const char* name;
        std::function<void(KestoDealVo&)> fill;
        std::function<void(KestoBrandDealListItemView&)> check;
    };
    const Case cases[] = {
        {"prices and discount", nullptr,
            [&](KestoBrandDealListItemView& v) {
                EXPECT_EQ(text(v.priceLabel), "¥9.9");
                EXPECT_EQ(v.marketPriceLabel->text(), "¥19.9");
                // 990 / 1990 is 0.497, or 4.97 out of ten, which is shown rounded to 5.
                EXPECT_EQ(text(v.discountLabel), " 5折");
                EXPECT_EQ(text(v.titleLabel), "好物1");
                EXPECT_EQ(text(v.postLabel), "");
                EXPECT_EQ(text(v.tipLabel), "");
                EXPECT_TRUE(v.tianMaoImageView->isHidden()) << "shop type 0: no mark";
                EXPECT_TRUE(v.soldOutImageView->isHidden());
            }},
        {"own shop",
            [](KestoDealVo& d) {
                // Source type 1 brings the own-shop mark even though shop type 0 alone shows none.
                d.sourceType = 1;
                d.shopType = 0;
            },
            [](KestoBrandDealListItemView& v) {
                EXPECT_FALSE(v.tianMaoImageView->isHidden());
                EXPECT_EQ(v.tianMaoImageView->frame(), Rect::make(0, 0, 37, 16));
                EXPECT_EQ(v.tianMaoImageView->image(), picture("bundle://common_ourshop.png"));
            }},
        {"mall shop", [](KestoDealVo& d) { d.shopType = 1; },
            [](KestoBrandDealListItemView& v) {
                EXPECT_FALSE(v.tianMaoImageView->isHidden());
                EXPECT_EQ(v.tianMaoImageView->frame(), Rect::make(0, 0, 10, 10));
            }},
        {"another shop type", [](KestoDealVo& d) { d.shopType = 7; },
            [](KestoBrandDealListItemView& v) { EXPECT_TRUE(v.tianMaoImageView->isHidden()); }},
        {"not begun",
            [](KestoDealVo& d) {
                // With source type 1 a count of 12 would show, as in the own-shop sold count case,
                // so it is the begin time in the future that keeps it empty.
                d.beginTime = inSeconds(3600);
                d.soldCount = 12;
                d.sourceType = 1;
            },
            [&](KestoBrandDealListItemView& v) {
                EXPECT_EQ(text(v.tipLabel), "未开始");
                EXPECT_TRUE(v.soldOutImageView->isHidden());
                EXPECT_EQ(text(v.soldCountLabel), "") << "no count before the start";
            }},
        {"sold out", [](KestoDealVo& d) { d.oos = 1; },
            [](KestoBrandDealListItemView& v) {
                EXPECT_FALSE(v.soldOutImageView->isHidden());
                EXPECT_EQ(v.soldOutImageView->image(), picture("bundle://muying_sold_out@2x.png"));
            }},
        {"sold out and ended",
            [](KestoDealVo& d) {
                // Both states hold at once, and the end of the sale decides the picture.
                d.oos = 1;
                d.expireTime = inSeconds(-60);
            },
            [](KestoBrandDealListItemView& v) {
                EXPECT_EQ(v.soldOutImageView->image(), picture("bundle://muying_sold_end@2x.png"));
            }},
        {"mobile only", [](KestoDealVo& d) { d.isZhuanxiang = true; },
            [&](KestoBrandDealListItemView& v) {
                EXPECT_FALSE(v.privilegeImageView->isHidden());
                EXPECT_FALSE(v.tipPrivilegeLabel->isHidden());
                EXPECT_EQ(text(v.tipLabel), "");
            }},
        {"points",
            [](KestoDealVo& d) {
                // Without scores for the reader's grade the label falls back to the general words;
                // the next case gives that grade 30 points and gets the number.
                d.isFanjifen = true;
                d.isBaoyou = true;
            },
            [&](KestoBrandDealListItemView& v) {
                EXPECT_EQ(text(v.pointLabel), "返积分");
                EXPECT_EQ(text(v.postLabel), "包邮");
            }},
        {"points for the grade",
            [](KestoDealVo& d) {
                d.isFanjifen = true;
                // currentGradeKey() builds the key here, so the test holds no grade name of its
                // own.
                d.scores = makeDictionary({{KestoMyGradeVo::currentGradeKey(Value()), Value(30)}});
            },
            [&](KestoBrandDealListItemView& v) { EXPECT_EQ(text(v.pointLabel), "+30积分"); }},
        {"own-shop sold count",
            [](KestoDealVo& d) {
                d.sourceType = 1;
                d.soldCount = 12;
            },
            [&](KestoBrandDealListItemView& v) {
                EXPECT_FALSE(v.soldCountLabel->isHidden());
                EXPECT_EQ(text(v.soldCountLabel), "已售12");
            }},
        {"no short title",
            [](KestoDealVo& d) {
                // The short title goes first; the long title steps in when it is missing.
                d.shortTitle.reset();
                d.title = "长标题";
            },
            [&](KestoBrandDealListItemView& v) { EXPECT_EQ(text(v.titleLabel), "长标题"); }},
    };
    // One reused row for the whole table: nothing of one deal stays for the next.
    auto cell = row({deal(1)});
    for (const auto& c : cases) {
        auto item = std::make_shared<KestoBrandDealListItem>();
        // The second deal is empty, a filler, so the right tile stays out of the way of the
        // checks.
        item->items = {deal(1, c.fill), std::make_shared<KestoDealVo>()};
        cell->prepareForReuse();
        cell->setObject(item);
        cell->layoutIfNeeded();
        auto tile = std::dynamic_pointer_cast<KestoBrandDealListItemView>(cell->itemViews()[0]);
        ASSERT_TRUE(tile);
        SCOPED_TRACE(c.name);
        c.check(*tile);
    }
}

// An empty deal has no price, no list price and no title, which makes it a filler. A row's tiles
// take their places from its sortId: 4 for the left one, 4 + 1 = 5 for the right one.
TEST_F(KestoBrandListCellTest, AFillerKeepsTheRightTileHiddenAndTheTilesKnowTheirPlaces)
{
    auto cell = row({deal(5), std::make_shared<KestoDealVo>()}, 4);
    ASSERT_EQ(cell->itemViews().size(), 2u);
    EXPECT_FALSE(cell->itemViews()[0]->isHidden());
    EXPECT_TRUE(cell->itemViews()[1]->isHidden());
    EXPECT_TRUE(cell->itemViews()[1]->favoriteButton()->isHidden());
    EXPECT_TRUE(cell->itemViews()[0]->favoriteButton()->isHidden()) << "the brand grid shows no heart";

    // Row 3: places 4 and 5, each picture asked with its exposure record as Referer.
    server.handle(
        "/pic/a.png", [](const LoopbackRequest&) { return LoopbackReply::text("no picture", 404); });
    server.handle(
        "/pic/b.png", [](const LoopbackRequest&) { return LoopbackReply::text("no picture", 404); });
    // The two tiles name their picture in different fields, hd5ImageUrl and hd2ImageUrl; either
    // one leads to a request when it is the one filled. A 404 is enough as an answer, because the
    // test looks at the request and not at the picture.
    auto left = deal(501, [&](KestoDealVo& d) { d.hd5ImageUrl = server.url("/pic/a.png"); });
    auto right = deal(502, [&](KestoDealVo& d) { d.hd2ImageUrl = server.url("/pic/b.png"); });
    auto full = row({left, right}, 4);
    EXPECT_EQ(full->itemViews()[0]->maskButton()->tag(), 4);
    EXPECT_EQ(full->itemViews()[1]->maskButton()->tag(), 5);
    ASSERT_TRUE(waitFor([&] { return server.requestCount() == 2; }));
    // The two requests may arrive in either order, so the expected id and place are chosen by
    // path. For a.png the record starts with qvw, holds deal 501, the source 6 and the category
    // kesfushi, and ends with place 4.
    for (const auto& request : server.requests()) {
        const auto referer = request.header("Referer").value_or("");
        EXPECT_TRUE(referer.starts_with("qvw|")) << referer;
        EXPECT_TRUE(referer.ends_with(request.path == "/pic/a.png" ? "|4" : "|5")) << referer;
        EXPECT_NE(referer.find(request.path == "/pic/a.png" ? "|501|" : "|502|"), std::string::npos)
            << referer;
        EXPECT_NE(referer.find("|6|kesfushi|"), std::string::npos) << referer;
    }
}

// The brand grid hides its hearts, yet their pictures still follow the favourites. Deal 7 alone
// becomes a favourite, so the heart of deal 8 beside it must keep its picture.
TEST_F(KestoBrandListCellTest, TheHeartsFollowTheFavourites)
{
    auto first = deal(7);
    auto cell = row({first, deal(8)});
    auto heart = cell->itemViews()[0]->favoriteButton();
    EXPECT_EQ(heart->imageForState(ControlStateNormal), picture("bundle://favorite_grid_never@2x.png"));
    // The ids are stored before the notification goes out, so that a heart that looks them up on
    // hearing it finds the new state.
    KestoDataModelSingleton::sharedInstance().setFavoriteDealIds(makeArray({Value(7)}));
    NotificationCenter::defaultCenter().postNotificationName(
        KestoFavoriteDealDidChangeNotification, nullptr, Value::dictionary({{"deal", Value(first)}}));
    EXPECT_EQ(heart->imageForState(ControlStateNormal), picture("bundle://favorite_grid@2x.png"));
    EXPECT_EQ(heart->imageForState(ControlStateHighlighted), picture("bundle://favorite_grid_select@2x.png"));
    EXPECT_EQ(cell->itemViews()[1]->favoriteButton()->imageForState(ControlStateNormal),
        picture("bundle://favorite_grid_never@2x.png"));
}

// The height follows the screen's width against a 320-point design: 320 keeps 252, while 375 gives
// 252 x 1.171875 = 295.3125. The screen has to be set before the call, since the table passed in
// is not looked at.
TEST_F(KestoBrandListCellTest, RowHeightsByScreen)
{
    struct Case {
        double width, height, row;
    };
    for (const auto& c : {Case {320, 568, 252}, Case {375, 667, 295.3125}, Case {414, 736, 326.025}}) {
        screen().width = c.width;
        screen().height = c.height;
        auto table = TableView::make(Rect::make(0, 0, c.width, c.height));
        EXPECT_NEAR(KestoBrandListCell::tableView(*table, nullptr), c.row, 1e-4) << c.width;
    }
}

} // namespace
