// The topic content screen against the loopback server: rows, locks, the red dot, and the
// unlock by a share to the moments feed that lasts across visits and restarts.
#include "models/KestoVirtualFittingRoom/source/controller/KestoVFittingRoomTopicContentVCL.h"

#include <gtest/gtest.h>

#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentReturns.h"
#include "models/KestoVirtualFittingRoom/source/Utility/KestoVFittingRoomDataManager.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomDealVo.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomTopicContentItem.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomTopicContentModel.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomTopicListVo.h"
#include "models/KestoVirtualFittingRoom/source/view/KestoVFittingRoomTopContentItemView.h"
#include "models/KestoVirtualFittingRoom/source/view/KestoVFittingRoomTopicContentCell.h"
#include "platform/device/Screen.h"
#include "platform/graphics/TextLayout.h"
#include "platform/sdk/ChatApp.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/Quiet.h"
#include "tests/support/TipText.h"
#include "tests/support/Touch.h"
#include "tests/support/UsageEvents.h"

using namespace platform;

namespace {

constexpr const char* kDeals = "/UrlBase/dressroom/collection/deals";

// The camera screen's stand-in: keeps what it was opened with.
class CameraStandIn : public QKBaseViewCTL {
public:
    using QKBaseViewCTL::QKBaseViewCTL;
    // Static, so it gathers the parameters of all instances and outlasts a test; SetUp has to
    // clear it before a test counts the entries.
    static inline std::vector<Value> opened;
    void setParameters(const Value& params) override
    {
        QKBaseViewCTL::setParameters(params);
        opened.push_back(params);
    }
};

// Builds one page of the deals reply with ids first to first + count - 1. dealsJson(100, 3, {101},
// {100, 102}, false) gives 100, 101 and 102, with 101 locked and the outer two new today. Ids in
// the two lists that fall outside the range are ignored, and a count of 0 gives an empty objects
// array.
std::string dealsJson(
    int first, int count, const std::vector<int>& locked, const std::vector<int>& today, bool next)
{
    std::string objects;
    for (int id = first; id < first + count; ++id) {
        const bool lock = std::find(locked.begin(), locked.end(), id) != locked.end();
        const bool fresh = std::find(today.begin(), today.end(), id) != today.end();
        if (!objects.empty()) objects += ",";
        // The id goes out as a string and the lock as 1 or 0, but today as true or false. The
        // topic list's tests send today as a number and has_next as a boolean, so the two builders
        // differ in form and can't be swapped.
        objects += R"({"deal_id":")" + std::to_string(id) + R"(","title":"搭配)" + std::to_string(id)
            + R"(","list_pic_normal":"http://127.0.0.1:1/)" + std::to_string(id) + R"(.png","share_lock":)"
            + (lock ? "1" : "0") + R"(,"today":)" + (fresh ? "true" : "false") + "}";
    }
    return R"({"objects":[)" + objects + R"(],"meta":{"has_next":)" + (next ? "1" : "0") + "}}";
}

class KestoVFittingRoomTopicContentVCLTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        KestoVFittingRoomTopicContentVCL::registerClass();
        Storyboard::registerFactory("KestoVFittingRoom", "KestoVFittingRoomVCL",
            [] { return std::static_pointer_cast<ViewController>(makeShared<CameraStandIn>()); });
        CameraStandIn::opened.clear();
        // The handler reads the two page strings when a request arrives, not now, so a test may
        // replace firstPage after SetUp as long as it does so before open().
        server.handle(kDeals, [this](const LoopbackRequest& request) {
            // A request without a page number counts as page 1; any number other than 1 gets
            // secondPage.
            const auto page = request.queryValue("page").value_or("1");
            return LoopbackReply::json(page == "1" ? firstPage : secondPage);
        });
        KestoPaymentReturns::listenToWeixinResponses();
        ChatApp::shared().setInstalled(true);
        // The numeric id comes back as the text "7" in the collect_id query and as the key of the
        // red-dot record.
        topic->topicId = 7;
        topic->topicName = "春日约会";
        topic->unlock_info = "分享即可解锁";
        topic->unlock_share_info = "来试试春日约会";
        topic->urlOfWeiXin_Pic = "http://127.0.0.1:1/wx.png";
    }
    void TearDown() override
    {
        // The fixture's own references go first, so they no longer hold the screens when the base
        // fixture takes its parts down.
        screen.reset();
        nav.reset();
        LoopbackScreenTest::TearDown();
    }
    // Starts a new visit: a fresh navigation stack and a fresh screen replace the last ones, while
    // the stored unlocks and red-dot records stay. The asserts end this helper alone, as a fatal
    // failure does in a void function, so the test body still runs on after one.
    void open(bool withTopic = true)
    {
        ASSERT_TRUE(waitForClientQuiet());
        // This root is made directly and never given parameters here, so it adds nothing to the
        // opened list that the tests count.
        auto root = makeShared<CameraStandIn>();
        nav = showNavigation<QKUINavigationController>(root);
        Value params = Value::dictionary({});
        if (withTopic) params.dictionary()->setObject("topic_vo", Value(topic));
        screen = std::dynamic_pointer_cast<KestoVFittingRoomTopicContentVCL>(
            Storyboard::storyboardWithName(KestoVFittingRoomTopicContentVCL::storyboardName)
                ->instantiateInitialViewController());
        ASSERT_TRUE(screen);
        // The topic goes in before the push, so it is in place by the time the view loads.
        screen->setParameters(params);
        nav->pushViewController(screen, false);
        // The table gets its data source when the rows are put up, so a non-null one marks the
        // first load as shown. Reading the rows earlier would find nothing.
        ASSERT_TRUE(waitFor([&] { return screen->tableView() && screen->tableView()->dataSource(); }));
        ASSERT_TRUE(waitForClientQuiet());
        window->layoutIfNeeded();
    }
    // The rows as lists of deal positions.
    std::vector<std::vector<int>> rows()
    {
        std::vector<std::vector<int>> shown;
        // Items that are not outfit rows are left out altogether, so the expected lists hold rows
        // of outfits and no entry for a load-more row.
        for (const auto& item : screen->contentModel()->items())
            if (auto row = std::dynamic_pointer_cast<KestoVFittingRoomTopicContentItem>(item)) {
                shown.emplace_back();
                for (const auto& deal : row->items)
                    shown.back().push_back(deal->dealIndex);
            }
        return shown;
    }
    // Null when the table has no cell for the row or it is of another class. A row further down is
    // therefore scrolled to and laid out before it is asked for.
    std::shared_ptr<KestoVFittingRoomTopicContentCell> cell(int row)
    {
        return std::dynamic_pointer_cast<KestoVFittingRoomTopicContentCell>(
            screen->tableView()->cellForRowAtIndexPath(IndexPath {0, row}));
    }
    // Taps the button that covers the tile, as a reader's finger would, then moves the test clock
    // half a second on so that what the tap started can run.
    void tap(const std::shared_ptr<KestoVFittingRoomTopContentItemView>& tile)
    {
        ASSERT_TRUE(tile && tile->maskButton());
        touch::scrollIntoView(*tile->maskButton());
        EXPECT_TRUE(touch::tap(*tile->maskButton()));
        clock.advance(0.5);
    }
    // Plays the chat app's part: waits for a new card, checks that it went to the moments feed and
    // sends back errCode, where 0 means shared and -1 stands for a failure. Set cardsBefore just
    // before tapping the share button, or a card from an earlier share would end the wait at once.
    void answerShare(int errCode)
    {
        auto& chat = ChatApp::shared();
        ASSERT_TRUE(waitUntil([&] { return chat.sentCards().size() > cardsBefore; }));
        EXPECT_EQ(chat.sentCards().back().scene, ChatApp::Scene::Moments);
        auto response = std::make_shared<ChatApp::SendMessageResponse>();
        response->errCode = errCode;
        chat.respond(response);
        // Long enough for the reply to be handled but well short of the tip's life, so that the
        // caller can still read the tip text.
        clock.advance(0.1);
    }

    std::string firstPage = dealsJson(100, 3, {101}, {100, 102}, false);
    // An empty last page: it matters only to a test that asks for page 2, and that test replaces
    // it.
    std::string secondPage = dealsJson(200, 0, {}, {}, false);
    std::size_t cardsBefore = 0;
    std::shared_ptr<KestoVFittingRoomTopicListVo> topic = std::make_shared<KestoVFittingRoomTopicListVo>();
    std::shared_ptr<KestoVFittingRoomTopicContentVCL> screen;
    std::shared_ptr<QKUINavigationController> nav;
};

TEST_F(KestoVFittingRoomTopicContentVCLTest, ALockedOutfitOpensTheUnlockPanelAndAShareUnlocksForGood)
{
    open();
    EXPECT_EQ(server.lastRequest()->queryValue("collect_id"), "7");
    // Positions, not ids: 100, 101 and 102 stand at 0, 1 and 2, and the odd one out gets a row of
    // its own.
    EXPECT_EQ(rows(), (std::vector<std::vector<int>> {{0, 1}, {2}}));
    EXPECT_EQ(screen->titleLabel()->text(), std::optional<std::string>("春日约会"));
    auto first = cell(0);
    ASSERT_TRUE(first);
    // The picture on the covering button is the lock sign: present on 101, absent on 100.
    EXPECT_TRUE(first->secondView()->maskButton()->imageForState(ControlStateNormal));
    EXPECT_FALSE(first->firstView()->maskButton()->imageForState(ControlStateNormal));
    // With three outfits the last row has one to show, and its spare right tile must be hidden
    // rather than left blank and tappable.
    EXPECT_TRUE(cell(1)->secondView()->isHidden());
    // One dot a page: the first outfit new today.
    EXPECT_FALSE(first->firstView()->dealRedDot()->isHidden());
    EXPECT_TRUE(cell(1)->firstView()->dealRedDot()->isHidden());

    tap(first->secondView());
    auto panel = screen->shareAndUnlockView();
    ASSERT_TRUE(panel);
    EXPECT_EQ(screen->shareTipLabel()->text(), std::optional<std::string>("分享即可解锁"));
    const double width = screenBounds().size.width;
    const double text = sizeWithFont("分享即可解锁", Font::systemFont(15)).width;
    EXPECT_DOUBLE_EQ(screen->firstSepratingView()->frame().origin.x, 10);
    // The 40 points are four gaps of 10: edge to line, line to text, text to line, line to edge.
    // On a 320-point screen with a text 90 wide, each line is (320 - 90 - 40) / 2 = 95 wide, the
    // second starts at 95 + 90 + 30 = 215 and ends at 310, 10 short of the edge.
    EXPECT_DOUBLE_EQ(screen->firstSepratingView()->frame().size.width, (width - text - 40) / 2);
    EXPECT_DOUBLE_EQ(screen->secondSepratingView()->frame().origin.x, (width - text - 40) / 2 + text + 30);
    EXPECT_TRUE(CameraStandIn::opened.empty());

    // A failed share keeps the panel and the lock.
    cardsBefore = ChatApp::shared().sentCards().size();
    EXPECT_TRUE(touch::tap(screen->shareButton()));
    answerShare(-1);
    EXPECT_EQ(takeTipText(*window), "分享失败");
    EXPECT_TRUE(screen->shareAndUnlockView());
    EXPECT_FALSE(KestoVFittingRoomDataManager::shareInstance().dealUnlocked(std::string("101")));

    cardsBefore = ChatApp::shared().sentCards().size();
    EXPECT_TRUE(touch::tap(screen->shareButton()));
    EXPECT_EQ(ChatApp::shared().sentCards().back().title, "奎拉—我是明星");
    answerShare(0);
    EXPECT_EQ(takeTipText(*window), "分享成功");
    auto shown = screen->shareAndUnlockView();
    // The local panel still keeps the view alive, so the weak pointer may well lock after the
    // panel has closed. Having no superview is what shows that it has left the screen.
    EXPECT_TRUE(!shown || !shown->superview());
    EXPECT_TRUE(KestoVFittingRoomDataManager::shareInstance().dealUnlocked(std::string("101")));
    window->layoutIfNeeded();
    // The cell is fetched anew after the layout pass, since the unlock reloads the rows and the
    // earlier pointer may be out of date.
    EXPECT_FALSE(cell(0)->secondView()->maskButton()->imageForState(ControlStateNormal));

    // Tapping it now opens the camera screen with the outfit and the topic.
    tap(cell(0)->secondView());
    ASSERT_EQ(CameraStandIn::opened.size(), 1u);
    EXPECT_EQ(CameraStandIn::opened[0]["deal_vo"].objectAs<KestoVFittingRoomDealVo>()->topicDealId,
        std::optional<std::string>("101"));
    // Compares pointers: the camera screen must receive the very topic object this screen was
    // opened with, not an equal copy.
    EXPECT_EQ(CameraStandIn::opened[0]["topic_vo"].objectAs<KestoVFittingRoomTopicListVo>(), topic);
    EXPECT_EQ(loggedUsageEvents("roompic").size(), 2u);

    // After a restart the outfit arrives locked and shows unlocked.
    screen.reset();
    nav.reset();
    window.reset();
    restart();
    open();
    // The server still sends share_lock 1 for 101, so an open lock here can come only from the
    // stored unlock. Index 1 is the outfit's position in the flat list, not a row.
    EXPECT_FALSE(screen->contentModel()->topicDealsArray()[1]->shareLock);
    EXPECT_TRUE(screen->contentModel()->lockedDealsIdsArray().empty());
}

TEST_F(KestoVFittingRoomTopicContentVCLTest, OpeningTheDotOutfitClearsTheTopicsDotsForTheDay)
{
    firstPage = dealsJson(100, 3, {100}, {100, 101, 102}, false);
    open();
    EXPECT_FALSE(cell(0)->firstView()->dealRedDot()->isHidden());
    // All three are new today, yet the dot goes to the first one alone.
    EXPECT_TRUE(cell(0)->secondView()->dealRedDot()->isHidden());
    // The locked outfit with the dot changes no red-dot state when tapped.
    tap(cell(0)->firstView());
    EXPECT_TRUE(touch::tap(screen->shareTipCloseButton()));
    EXPECT_TRUE(KestoVFittingRoomDataManager::shareInstance().topicContentPageShouldShowRedDot("7"));
    EXPECT_FALSE(cell(0)->firstView()->dealRedDot()->isHidden());

    // The same outfits without a lock, so that the next tap on the dotted one reaches the camera
    // screen and uses up the dot.
    firstPage = dealsJson(100, 3, {}, {100, 101, 102}, false);
    open();
    tap(cell(0)->firstView());
    EXPECT_EQ(CameraStandIn::opened.size(), 1u);
    EXPECT_FALSE(KestoVFittingRoomDataManager::shareInstance().topicContentPageShouldShowRedDot("7"));
    EXPECT_FALSE(screen->contentModel()->topicDealsArray()[0]->showRedDot);

    open();
    // The server still marks all three as new today, so the dot must not simply move on to the
    // next outfit: the record covers the whole topic for the day.
    for (const auto& deal : screen->contentModel()->topicDealsArray())
        EXPECT_FALSE(deal->showRedDot) << deal->topicDealId.value_or("");
    // The next day's first visit has its dot again.
    clock.advance(24 * 3600);
    open();
    EXPECT_TRUE(screen->contentModel()->topicDealsArray()[0]->showRedDot);
}

TEST_F(KestoVFittingRoomTopicContentVCLTest, PagesPairWithinThemselvesUntilAnUnlockRebuildsTheRows)
{
    firstPage = dealsJson(100, 5, {104}, {}, true);
    secondPage = dealsJson(200, 4, {201}, {}, false);
    open();
    // The page number is set by hand in place of scrolling to the load-more row; loadItems then
    // asks for that page and adds its outfits to those already there.
    screen->contentModel()->setPageNumber(2);
    screen->loadItems();
    ASSERT_TRUE(waitForClientQuiet());
    // Page one has five outfits, so position 4 stays alone in its row and page two starts a new
    // one at 5. Positions run on across the pages.
    EXPECT_EQ(rows(), (std::vector<std::vector<int>> {{0, 1}, {2, 3}, {4}, {5, 6}, {7, 8}}));
    EXPECT_EQ(screen->contentModel()->lockedDealsIdsArray(), (std::vector<std::string> {"104", "201"}));
    // A share from a locked tile's panel unlocks the locked outfits of both pages.
    screen->tableView()->scrollToRowAtIndexPath(IndexPath {0, 2}, TableViewScrollPosition::None, false);
    window->layoutIfNeeded();
    ASSERT_TRUE(cell(2));
    tap(cell(2)->firstView());
    ASSERT_TRUE(screen->shareAndUnlockView());
    cardsBefore = ChatApp::shared().sentCards().size();
    EXPECT_TRUE(touch::tap(screen->shareButton()));
    answerShare(0);
    EXPECT_EQ(takeTipText(*window), "分享成功");
    clock.advance(2.1); // the tip fades
    // The rebuild pairs the flat list afresh: 4, the last of page one, now shares a row with 5,
    // the first of page two, and the odd one out moves to 8.
    EXPECT_EQ(rows(), (std::vector<std::vector<int>> {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8}}));
    window->layoutIfNeeded();
    // A tile still opens the outfit at its position.
    screen->tableView()->scrollToRowAtIndexPath(IndexPath {0, 2}, TableViewScrollPosition::Top, false);
    window->layoutIfNeeded();
    // Right tile of row 2 is position 5, which is id 200, the first outfit of page two. Before the
    // rebuild that tile was hidden, so a stale tile would open nothing or the wrong outfit.
    tap(cell(2)->secondView());
    ASSERT_EQ(CameraStandIn::opened.size(), 1u);
    EXPECT_EQ(CameraStandIn::opened[0]["deal_vo"].objectAs<KestoVFittingRoomDealVo>()->topicDealId,
        std::optional<std::string>("200"));
}

TEST_F(KestoVFittingRoomTopicContentVCLTest, WithoutATopicItAsksForTopicZero)
{
    open(false);
    EXPECT_EQ(server.lastRequest()->queryValue("collect_id"), "0");
    tap(cell(0)->firstView());
    ASSERT_EQ(CameraStandIn::opened.size(), 1u);
    // The key still reads as nil, so the camera screen has to cope with an outfit that comes
    // without a topic.
    EXPECT_TRUE(CameraStandIn::opened[0]["topic_vo"].isNil());
}

// The heights keep one ratio to the width, 286 / 375: a 320-point screen gives 320 * 286 / 375 =
// 244.053 and a 414-point one 315.744.
TEST_F(KestoVFittingRoomTopicContentVCLTest, RowHeightsFollowTheScreenWidth)
{
    TableView& table = *TableView::make();
    const std::vector<std::pair<Size, double>> cases
        = {{{320, 568}, 244.053}, {{375, 667}, 286}, {{414, 736}, 315.744}};
    for (const auto& [size, height] : cases) {
        platform::screen().width = size.width;
        platform::screen().height = size.height;
        EXPECT_NEAR(KestoVFittingRoomTopicContentCell::tableView(table, nullptr), height, 0.001)
            << size.width;
    }
}

} // namespace
