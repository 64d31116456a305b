// The top-up records against the loopback server: the request, paging by "hasNext" with
// the load-more row, the row texts, the no-data tip and the wish tip after the last page.
#include "Source/Mobile/Record/KestoMobileRecordVCL.h"

#include <gtest/gtest.h>

#include <map>

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoAddToWishTipView.h"
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoScreenTipView.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/RenderArtifacts.h"

using namespace platform;

namespace {

// Fixture shared by the screen tests. open() leaves the pushed screen in `screen`, where the test
// bodies and tipShown() read it, so open() must run before either.
class RecordScreenTest : public LoopbackScreenTest {
protected:
    // Returns nothing because a fatal ASSERT needs a void function. The screen is handed over
    // through the member instead.
    void open()
    {
        screen = KestoMobileRecordVCL::make();
        showNavigation<QKUINavigationController>(screen);
        // An empty requestArray also holds before a request is made, and a counted request may
        // still await its reply. Both are therefore checked, so that the layout below sees the
        // loaded rows.
        ASSERT_TRUE(waitFor([&] { return screen->recordModel() && !screen->recordModel()->dealService->requestArray().size()
                                      && server.requestCount() > 0; }));
        window->layoutIfNeeded();
    }
    // Looks at the direct subviews of the screen's view and skips hidden ones, so a tip that
    // exists but is hidden counts as not shown.
    bool tipShown()
    {
        for (const auto& view : screen->view()->subviews())
            if (std::dynamic_pointer_cast<KestoScreenTipView>(view) && !view->isHidden()) return true;
        return false;
    }
    std::shared_ptr<KestoMobileRecordVCL> screen;
};

TEST(RecordTime, ShownAsMonthDayAndMinutes)
{
    // The year and the seconds are dropped, and four spaces stand between day and hour.
    EXPECT_EQ(KestoMobileRecordCell::shownTime("2015-03-07 14:05:33"), "03-07    14:05");
    // Each text misses the full form somewhere: no time, no year, nothing at all, or a "T" where
    // the space belongs. All of them must come back unchanged.
    for (const char* odd : {"2015-03-07", "03-07 14", "", "2015-03-07T14:05"})
        EXPECT_EQ(KestoMobileRecordCell::shownTime(odd), odd);
}

TEST_F(RecordScreenTest, PagesFiftyAtATimeUntilTheLast)
{
    // The signed-in user supplies two of the expected query pairs: userId becomes user_id and
    // token becomes access_token.
    auto user = std::make_shared<QKUserVo>();
    user->userId = "7";
    user->token = "tok";
    KestoDataModelSingleton::sharedInstance().setUser(user);
    // Page 1 promises a next page and any other page does not, so loading stops after the second
    // request. Each reply carries one record, which makes two pages equal two rows.
    server.handle("/OrderServiceHost/orders/get_order_list", [](const LoopbackRequest& r) {
        const bool first = r.queryValue("page") == "1";
        return LoopbackReply::json(std::string(R"({"hasNext": )") + (first ? "true" : "false")
            + R"(, "data": [{"statusDesc": "充值成功", "mobile": "13800000000", "payTime": "2015-03-07 14:05:33", "money": "30"}]})");
    });
    open();
    // Checks the front of the request list, not the back, because the request for page 2 may
    // already have arrived by now.
    EXPECT_EQ(server.requests().front().query,
        (LoopbackRequest::Pairs {{"user_id", "7"}, {"page", "1"}, {"pageSize", "50"}, {"access_token", "tok"}}));
    auto table = screen->tableView();
    // The load-more row comes into view and asks the next page.
    ASSERT_TRUE(waitFor([&] { return server.requestCount() >= 2 && screen->recordModel()->dealService->requestArray().empty(); }));
    // Lays out again so that the table shows the rows of the second reply before its cells and
    // footer are read.
    window->layoutIfNeeded();
    const auto& rows = screen->recordModel()->items();
    // One record from each page. A load-more row left behind would make three rows, or stand last
    // in place of a record.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(std::dynamic_pointer_cast<KestoLoadMoreItem>(rows.back()));
    EXPECT_EQ(server.requests().back().queryValue("page"), "2");
    // Row 0 comes from page 1, so this also shows that the second page was added behind the first
    // and did not replace it. The mobile number is not checked here.
    auto cell = std::dynamic_pointer_cast<KestoMobileRecordCell>(table->cellForRowAtIndexPath(IndexPath {0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->prince()->text(), "30元");
    EXPECT_EQ(cell->time()->text(), "03-07    14:05");
    EXPECT_EQ(cell->status()->text(), "充值成功");
    EXPECT_TRUE(std::dynamic_pointer_cast<KestoAddToWishTipView>(table->tableFooterView())) << "after the last page";
    EXPECT_FALSE(tipShown());

    // The picture is taken after the layout above, so it shows the finished list.
    auto picture = renderWindow(*window, 2);
    ASSERT_TRUE(picture);
    keepRender("mobile-records-375x667.png", picture);
    // Samples a point near the top left corner. Each channel may differ from 0xE63955 by less than
    // 6: red, 0xE6 or 230, passes from 225 to 235.
    const auto p = picture->pixel(4, 4);
    EXPECT_TRUE(std::abs(p.r - 0xE6) < 6 && std::abs(p.g - 0x39) < 6 && std::abs(p.b - 0x55) < 6) << "0xE63955";
}

// Covers values that are too large, negative, malformed or of another JSON kind. The money cases
// also fix the accepted side: 10001 shows nothing, 0 shows as "0元", and the string "49.80" keeps
// its last zero while the number 29.8 shows as it is.
TEST_F(RecordScreenTest, AFieldOutOfItsRangeOrOfTheWrongKindReadsAsAbsent)
{
    // One record of a mangled reply: each field as a broken service sends it, and what the
    // row then shows (nothing where the field reads as absent).
    const struct {
        const char* field;
        // Pasted into the reply as raw JSON, so the quotes matter: 30 is a number, while "30."
        // with its own quotes is a string.
        const char* value; // JSON
        const char* shown; // "" for nothing
    } cases[] = {
        {"money", "1e300", ""},
        {"money", "-1e300", ""},
        {"money", R"("99999999999999999999")", ""},
        {"money", "99999999999999999999", ""},
        {"money", "-5", ""},
        {"money", R"("-5")", ""},
        {"money", R"("NaN")", ""},
        {"money", R"("1e3")", ""},
        {"money", R"("30.")", ""},
        {"money", R"("3.0.1")", ""},
        {"money", R"(" 30")", ""},
        {"money", R"({"v": 30})", ""},
        {"money", "[30]", ""},
        {"money", "10001", ""},
        {"money", R"("49.80")", "49.80元"},
        {"money", "30", "30元"},
        {"money", "29.8", "29.8元"},
        {"money", "0", "0元"},
        {"mobile", "1e300", ""},
        {"mobile", "-13800000000", ""},
        {"mobile", "13800000000", "13800000000"},
        {"mobile", R"({"n": 1})", ""},
        {"statusDesc", "-1e300", ""},
        {"statusDesc", "[]", ""},
        {"payTime", "1e300", ""},
        {"payTime", R"({"s": "2015-03-07 14:05:33"})", ""},
    };
    // Every case changes one field of a fresh record and opens a new screen on it. SCOPED_TRACE
    // names the field and value in the message when a check fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.value);
        // All four values are strings without inner quotes, commas or braces. The search for the
        // value's end below relies on that.
        std::string record = R"({"statusDesc": "充值成功", "mobile": "138****0000", "payTime": "2015-03-07 14:05:33", "money": "30"})";
        const std::string key = std::string("\"") + c.field + "\": ";
        // The key includes the colon and the space, so `at` lands on the opening quote of the
        // value.
        const std::size_t at = record.find(key) + key.size();
        // Finds the closing quote, then the comma or brace behind it. For money the value "30"
        // takes four characters with its quotes, so `end` is at + 4, on the closing brace, and the
        // replacement leaves the brace in place.
        const std::size_t end = record.find_first_of(",}", record.find('"', at + 1) + 1);
        record.replace(at, end - at, c.value);
        // hasNext is false, so no load-more row follows and the single record is row 0.
        server.reply("/OrderServiceHost/orders/get_order_list",
            LoopbackReply::json(R"({"hasNext": false, "data": [)" + record + "]}"));
        open();
        auto cell = std::dynamic_pointer_cast<KestoMobileRecordCell>(screen->tableView()->cellForRowAtIndexPath(IndexPath {0, 0}));
        ASSERT_TRUE(cell);
        // Keyed by the JSON field names, so that c.field picks the label that must show c.shown
        // and the loop below can visit the others.
        const std::map<std::string, std::shared_ptr<Label>> labels = {{"money", cell->prince()},
            {"mobile", cell->mobileNum()}, {"statusDesc", cell->status()}, {"payTime", cell->time()}};
        // A label without text and one with empty text both count as showing nothing.
        EXPECT_EQ(labels.at(c.field)->text().value_or(""), c.shown);
        // The other fields of the record still show.
        for (const auto& [field, label] : labels)
            if (field != c.field) EXPECT_FALSE(label->text().value_or("").empty()) << field;
    }
}

// A null list with no hasNext must read as an empty result. The no-data tip then appears, and the
// footer that follows the last page of records stays away.
TEST_F(RecordScreenTest, NoRecordsShowTheNoDataTip)
{
    server.reply("/OrderServiceHost/orders/get_order_list", LoopbackReply::json(R"({"data": null})"));
    open();
    EXPECT_TRUE(screen->recordModel()->items().empty());
    EXPECT_TRUE(tipShown());
    EXPECT_FALSE(screen->tableView()->tableFooterView());
}

} // namespace
