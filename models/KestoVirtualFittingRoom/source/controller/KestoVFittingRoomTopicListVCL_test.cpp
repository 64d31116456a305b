// The topic list against the loopback server: rows of two within a page, the load-more
// row and the footer, the day's red dot, and the topic a tile opens.
#include "models/KestoVirtualFittingRoom/source/controller/KestoVFittingRoomTopicListVCL.h"

#include <gtest/gtest.h>

#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoVirtualFittingRoom/source/controller/KestoVFittingRoomTopicContentVCL.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomTopicListItem.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomTopicListModel.h"
#include "models/KestoVirtualFittingRoom/source/view/KestoVFittingRoomTopicListCell.h"
#include "models/KestoVirtualFittingRoom/source/view/KestoVFittingRoomTopicListView.h"
#include "platform/device/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/Quiet.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

constexpr const char* kTopics = "/UrlBase/dressroom/collection";

// Builds one page of the topics reply with ids first to first + count - 1. topicsJson(1, 5, {2,
// 3}, true) gives topics 1 to 5, marks 2 and 3 as new today and promises another page. Here the id
// is a number, today is 1 or 0 and has_next is true or false, unlike the deals reply in the
// content screen's tests.
std::string topicsJson(int first, int count, const std::vector<int>& today, bool next)
{
    std::string objects;
    for (int id = first; id < first + count; ++id) {
        const bool fresh = std::find(today.begin(), today.end(), id) != today.end();
        if (!objects.empty()) objects += ",";
        objects += R"({"id":)" + std::to_string(id) + R"(,"name":"专题)" + std::to_string(id)
            + R"(","unlock_info":"解锁)" + std::to_string(id) + R"(","unlock_share_info":"分享)"
            + R"(","upload_share_info":"上传","pic":"http://127.0.0.1:1/p.png","weixin_pic":"http://127.0.0.1:1/w.png","today":)"
            + (fresh ? "1" : "0") + "}";
    }
    return R"({"objects":[)" + objects + R"(],"meta":{"has_next":)" + (next ? "true" : "false") + "}}";
}

// The content screen's stand-in: keeps what it was opened with.
class ContentStandIn : public QKBaseViewCTL {
public:
    using QKBaseViewCTL::QKBaseViewCTL;
    // Shared by all instances and kept between tests, hence the clear in SetUp.
    static inline std::vector<Value> opened;
    void setParameters(const Value& params) override
    {
        QKBaseViewCTL::setParameters(params);
        opened.push_back(params);
    }
};

class KestoVFittingRoomTopicListVCLTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        KestoVFittingRoomTopicListVCL::registerClass();
        Storyboard::registerFactory("KestoVFittingRoomTopicContentVCL", "Stand-in",
            [] { return std::static_pointer_cast<ViewController>(makeShared<ContentStandIn>()); });
        Storyboard::registerInitialViewController("KestoVFittingRoomTopicContentVCL", "Stand-in");
        ContentStandIn::opened.clear();
        // The pages are read when the request comes, and anything but page 2, a missing number
        // included, gets the first page.
        server.handle(kTopics, [this](const LoopbackRequest& request) {
            return LoopbackReply::json(request.queryValue("page") == "2" ? secondPage : firstPage);
        });
    }
    void TearDown() override
    {
        screen.reset();
        nav.reset();
        LoopbackScreenTest::TearDown();
    }
    // Opens a new topic list as the root of a new navigation stack. The red-dot records stay, so a
    // second call in one test acts as a second visit on the same day.
    void open()
    {
        ASSERT_TRUE(waitForClientQuiet());
        screen = std::dynamic_pointer_cast<KestoVFittingRoomTopicListVCL>(
            Storyboard::storyboardWithName(KestoVFittingRoomTopicListVCL::storyboardName)
                ->instantiateViewControllerWithIdentifier(KestoVFittingRoomTopicListVCL::identifier));
        ASSERT_TRUE(screen);
        // A value under the content screen's key that isn't even a topic: the list must open as
        // usual all the same.
        screen->setParameters(Value::dictionary({{"topic_vo", Value("ignored")}}));
        nav = showNavigation<QKUINavigationController>(screen);
        // reloadTableData sets the data source once the answer is in, so this waits for the first
        // page to be shown rather than merely asked for.
        ASSERT_TRUE(waitFor([&] { return screen->tableView()->dataSource() != nullptr; }));
        ASSERT_TRUE(waitForClientQuiet());
        window->layoutIfNeeded();
    }
    std::vector<std::vector<int>> rows()
    {
        std::vector<std::vector<int>> shown;
        for (const auto& item : screen->topicListModel()->items()) {
            // The entry is added before the cast, so an item that isn't a topic row, such as the
            // load-more row, appears as an empty list and can be seen in the expected value.
            shown.emplace_back();
            if (auto row = std::dynamic_pointer_cast<KestoVFittingRoomTopicListItem>(item))
                for (const auto& topic : row->items)
                    shown.back().push_back(topic->topicId);
        }
        return shown;
    }
    std::shared_ptr<KestoVFittingRoomTopicListCell> cell(int row)
    {
        return std::dynamic_pointer_cast<KestoVFittingRoomTopicListCell>(
            screen->tableView()->cellForRowAtIndexPath(IndexPath {0, row}));
    }
    // One flag for each visible tile of the first three rows, read left to right. The hidden spare
    // tile of an odd row is skipped, so five topics give five flags. A row without a cell adds
    // none, which would make the list too short and fail the comparison.
    std::vector<bool> dots()
    {
        std::vector<bool> shown;
        for (int row = 0; row < 3; ++row)
            if (auto c = cell(row))
                for (const auto& tile : c->itemViews())
                    if (!tile->isHidden()) shown.push_back(!tile->haveNewImage()->isHidden());
        return shown;
    }

    // An odd count with a page to follow, so that both the half-filled row and the load-more row
    // come up.
    std::string firstPage = topicsJson(1, 5, {2, 3}, true);
    std::string secondPage = topicsJson(6, 1, {}, false);
    std::shared_ptr<KestoVFittingRoomTopicListVCL> screen;
    std::shared_ptr<QKUINavigationController> nav;
};

TEST_F(KestoVFittingRoomTopicListVCLTest, FiveTopicsMakeThreeRowsAndTheNextPageANewRow)
{
    open();
    // Topic 5 has no partner, and the empty list at the end is the load-more row.
    EXPECT_EQ(rows(), (std::vector<std::vector<int>> {{1, 2}, {3, 4}, {5}, {}}));
    EXPECT_TRUE(std::dynamic_pointer_cast<KestoLoadMoreItem>(screen->topicListModel()->items().back()));
    // The end footer must wait for the last page; until then the load-more row closes the list.
    EXPECT_FALSE(screen->tableView()->tableFooterView());
    EXPECT_TRUE(cell(2)->itemViews()[1]->isHidden());
    screen->topicListModel()->setPageNumber(2);
    screen->loadItems();
    ASSERT_TRUE(waitForClientQuiet());
    // Topic 6 starts a new row although there is room beside 5, because pairing stays within a
    // page. The load-more row has gone, as the second page says nothing follows.
    EXPECT_EQ(rows(), (std::vector<std::vector<int>> {{1, 2}, {3, 4}, {5}, {6}}));
    auto footer = screen->tableView()->tableFooterView();
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer->frame().size.height, 40);
}

TEST_F(KestoVFittingRoomTopicListVCLTest, OneDotADayUntilTappedAndTheTileOpensItsOwnTopic)
{
    open();
    // Topics 2 and 3 are both new today, but the day's one dot goes to the first of them, at index
    // 1.
    EXPECT_EQ(dots(), (std::vector {false, true, false, false, false}));
    // A tile without a dot opens its topic and changes nothing.
    auto tile = cell(0)->itemViews()[0];
    ASSERT_TRUE(touch::tap(*tile->maskButton()));
    clock.advance(0.5);
    ASSERT_EQ(ContentStandIn::opened.size(), 1u);
    auto opened = ContentStandIn::opened[0]["topic_vo"].objectAs<KestoVFittingRoomTopicListVo>();
    ASSERT_TRUE(opened);
    // The tile must pass on its own topic: the left tile of the first row is topic 1, not the
    // dotted one beside it.
    EXPECT_EQ(opened->topicId, 1);
    EXPECT_EQ(opened->topicName, std::optional<std::string>("专题1"));
    EXPECT_EQ(opened->unlock_info, std::optional<std::string>("解锁1"));
    EXPECT_EQ(opened->upload_share_info, std::optional<std::string>("上传"));
    EXPECT_EQ(opened->urlOfWeiXin_Pic, std::optional<std::string>("http://127.0.0.1:1/w.png"));
    EXPECT_FALSE(opened->is_today);
    EXPECT_EQ(ContentStandIn::opened[0]["_standard_identifier"], Value("KestoVFittingRoomTopicContentVCL"));

    // Returns to the same list screen, the root of the stack, so the next tap works on the rows
    // already loaded and sends no new visit.
    nav->popToRootViewControllerAnimated(false);
    clock.advance(0.5);
    auto dotted = cell(0)->itemViews()[1];
    ASSERT_TRUE(touch::tap(*dotted->maskButton()));
    clock.advance(0.5);
    EXPECT_TRUE(dotted->haveNewImage()->isHidden());
    ASSERT_EQ(ContentStandIn::opened.size(), 2u);
    // Using up the dot hides a view and writes the day's record; the topic itself still says that
    // it is new today.
    EXPECT_TRUE(ContentStandIn::opened[1]["topic_vo"].objectAs<KestoVFittingRoomTopicListVo>()->is_today);
    open();
    // The server still marks 2 and 3 as new, yet 3 does not inherit the dot: one tap settles it
    // for the whole list that day.
    EXPECT_EQ(dots(), (std::vector {false, false, false, false, false}));
}

// The two wider screens share the ratio 0.5734375, so 375 gives 215.0390625 and 414 gives
// 237.403125. At 320 that ratio would give 183.5, not the expected 182, so a single factor can't
// replace the height calculation.
TEST_F(KestoVFittingRoomTopicListVCLTest, RowHeightsFollowTheScreenWidth)
{
    TableView& table = *TableView::make();
    const std::vector<std::pair<Size, double>> cases
        = {{{320, 568}, 182}, {{375, 667}, 215.0390625}, {{414, 736}, 237.403125}};
    for (const auto& [size, height] : cases) {
        platform::screen().width = size.width;
        platform::screen().height = size.height;
        EXPECT_NEAR(KestoVFittingRoomTopicListCell::tableView(table, nullptr), height, 1e-4) << size.width;
    }
}

TEST_F(KestoVFittingRoomTopicListVCLTest, TheNavigatorSlidesAwayAndBackIn)
{
    open();
    auto bar = screen->qkNavigatorView();
    ASSERT_TRUE(bar);
    // A copy of the frame, not a reference, so it keeps the starting place while the bar moves.
    const Rect shown = bar->frame();
    const double tableHeight = screen->tableView()->frame().size.height;
    screen->displayNavBar(false);
    // True from the start of a slide until its end, in either direction's way of asking: it says
    // that a slide is running, not that the bar is hidden.
    EXPECT_TRUE(KestoVFittingRoomTopicListVCL::hidAnimation());
    screen->displayNavBar(true); // ignored while it moves
    // Just past the slide's 0.3 seconds, so the end of the animation has run and the state accepts
    // a new call.
    clock.advance(0.31);
    EXPECT_FALSE(KestoVFittingRoomTopicListVCL::hidAnimation());
    EXPECT_DOUBLE_EQ(bar->frame().origin.y, shown.origin.y + shown.size.height);
    // The table grows by the bar's height once the bar has moved down by as much, so the rows fill
    // the space it leaves.
    EXPECT_DOUBLE_EQ(screen->tableView()->frame().size.height, tableHeight + shown.size.height);
    screen->displayNavBar(true);
    clock.advance(0.31);
    EXPECT_DOUBLE_EQ(bar->frame().origin.y, shown.origin.y);
    // Back to the starting height exactly: a table cut twice, or not at all, would drift with each
    // round. Ending with the bar in place also matters because the slide state outlives this
    // screen.
    EXPECT_DOUBLE_EQ(screen->tableView()->frame().size.height, tableHeight);
}

} // namespace
