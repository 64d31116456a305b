// The top-up records against the loopback server: the request, paging by "hasNext" with
// the load-more row, the row texts, the no-data tip and the wish tip after the last page.
#include "Source/Mobile/Record/KestoMobileRecordVCL.h"

#include <gtest/gtest.h>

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

class RecordScreenTest : public LoopbackScreenTest {
protected:
    void open()
    {
        screen = KestoMobileRecordVCL::make();
        showNavigation<QKUINavigationController>(screen);
        ASSERT_TRUE(waitFor([&] { return screen->recordModel() && !screen->recordModel()->dealService->requestArray().size()
                                      && server.requestCount() > 0; }));
        window->layoutIfNeeded();
    }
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
    EXPECT_EQ(KestoMobileRecordCell::shownTime("2015-03-07 14:05:33"), "03-07    14:05");
    for (const char* odd : {"2015-03-07", "03-07 14", "", "2015-03-07T14:05"})
        EXPECT_EQ(KestoMobileRecordCell::shownTime(odd), odd);
}

TEST_F(RecordScreenTest, PagesFiftyAtATimeUntilTheLast)
{
    auto user = std::make_shared<QKUserVo>();
    user->userId = "7";
    user->token = "tok";
    KestoDataModelSingleton::sharedInstance().setUser(user);
    server.handle("/OrderServiceHost/orders/get_order_list", [](const LoopbackRequest& r) {
        const bool first = r.queryValue("page") == "1";
        return LoopbackReply::json(std::string(R"({"hasNext": )") + (first ? "true" : "false")
            + R"(, "data": [{"statusDesc": "充值成功", "mobile": "13800000000", "payTime": "2015-03-07 14:05:33", "money": "30"}]})");
    });
    open();
    EXPECT_EQ(server.requests().front().query,
        (LoopbackRequest::Pairs {{"user_id", "7"}, {"page", "1"}, {"pageSize", "50"}, {"access_token", "tok"}}));
    auto table = screen->tableView();
    // The load-more row comes into view and asks the next page.
    ASSERT_TRUE(waitFor([&] { return server.requestCount() >= 2 && screen->recordModel()->dealService->requestArray().empty(); }));
    window->layoutIfNeeded();
    const auto& rows = screen->recordModel()->items();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(std::dynamic_pointer_cast<KestoLoadMoreItem>(rows.back()));
    EXPECT_EQ(server.requests().back().queryValue("page"), "2");
    auto cell = std::dynamic_pointer_cast<KestoMobileRecordCell>(table->cellForRowAtIndexPath(IndexPath {0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->prince()->text(), "30元");
    EXPECT_EQ(cell->time()->text(), "03-07    14:05");
    EXPECT_EQ(cell->status()->text(), "充值成功");
    EXPECT_TRUE(std::dynamic_pointer_cast<KestoAddToWishTipView>(table->tableFooterView())) << "after the last page";
    EXPECT_FALSE(tipShown());

    auto picture = renderWindow(*window, 2);
    ASSERT_TRUE(picture);
    keepRender("mobile-records-375x667.png", picture);
    const auto p = picture->pixel(4, 4);
    EXPECT_TRUE(std::abs(p.r - 0xE6) < 6 && std::abs(p.g - 0x39) < 6 && std::abs(p.b - 0x55) < 6) << "0xE63955";
}

TEST_F(RecordScreenTest, NoRecordsShowTheNoDataTip)
{
    server.reply("/OrderServiceHost/orders/get_order_list", LoopbackReply::json(R"({"data": null})"));
    open();
    EXPECT_TRUE(screen->recordModel()->items().empty());
    EXPECT_TRUE(tipShown());
    EXPECT_FALSE(screen->tableView()->tableFooterView());
}

} // namespace
