/*
 * Drives the wish list screen from end to end: touches and keys go in where the views are drawn, a
 * loopback server answers the requests, and a hand-moved clock runs delays and animations. The
 * fixture opens the screen inside a navigation controller, and its handlers read reply strings
 * that a test may change between steps. Tests then check what was sent, what the model holds and
 * what is shown. Order matters throughout: a reply is set before the touch that asks for it, and
 * the clock is moved before an animated result is read.
 */
#include "Source/Personal/WishList/KestoHeartWishListVCL.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Source/Personal/Login/KestoPersonalLoginViewCTL.h"
#include "Source/Personal/Remind/KestoPersonalRemindEditBar.h"
#include "Source/Personal/WishList/KestoHeartWishCountLabel.h"
#include "Source/Personal/WishList/KestoHeartWishListCell.h"
#include "Source/Personal/WishList/KestoHeartWishListItem.h"
#include "Source/Personal/WishList/KestoHeartWishListModel.h"
#include "Source/Personal/WishList/KestoHeartWishView.h"
#include "Source/Personal/WishList/KestoWishManager.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Button/QKButton.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "framework/Network/QKNetworkApiAdapter.h"
#include "models/KestoCore/KestoCore/Common/Components/AlertView/EFAlertView.h"
#include "models/KestoCore/KestoCore/Common/Components/Button/KestoRectangleBorderButton.h"
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoScreenTipView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoNavigationVCL.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoHeartWishBVO.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Render.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WindowKeys.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/Touch.h"
#include "tests/support/UsageEvents.h"

using namespace platform;

namespace {

constexpr const char* listPath = "/CheckInApiHost/cn/wish_lists/index";
constexpr const char* createPath = "/CheckInApiHost/wish_lists/create";
constexpr const char* batchCreatePath = "/CheckInApiHost/wish_lists/batch_create";
constexpr const char* batchDeletePath = "/CheckInApiHost/wish_lists/batch_destroy";

// The search page the router opens: keeps what it was given.
class SearchScreen : public QKBaseViewCTL {
public:
    using QKBaseViewCTL::QKBaseViewCTL;
    // The base gets the parameters first, so the page behaves as a normal screen; the copy in
    // received is what the tests inspect.
    void setParameters(const Value& params) override
    {
        QKBaseViewCTL::setParameters(params);
        received.push_back(params);
    }
    // Static because the router builds the page through the storyboard factory and the test holds
    // no pointer to it. It outlives each page, so SetUp empties it.
    static inline std::vector<Value> received;
};

// Builds a list reply with ids counted from 1: {"面膜", 7} alone gives one entry with id 1, key_word
// 面膜 and count 7. Words go in unescaped, so they must hold no quote or backslash. An empty vector
// gives an empty response array.
std::string listOf(const std::vector<std::pair<std::string, int>>& words)
{
    std::string items;
    int id = 1;
    for (const auto& [word, count] : words) {
        if (!items.empty()) items += ",";
        items += "{\"id\":" + std::to_string(id++) + ",\"key_word\":\"" + word
            + "\",\"count\":" + std::to_string(count) + "}";
    }
    return "{\"code\":0,\"response\":[" + items + "]}";
}

// Searches depth first, testing each child before its own subviews, and returns the first alert
// met or null. Callers pass the window because the alert may sit outside the screen's own view.
std::shared_ptr<EFAlertView> shownAlert(View& root)
{
    for (const auto& view : root.subviews()) {
        if (auto alert = std::dynamic_pointer_cast<EFAlertView>(view)) return alert;
        if (auto inner = shownAlert(*view)) return inner;
    }
    return nullptr;
}

// Shares one server setup among the tests. A test changes a body string and the next request gets
// it, without registering a handler again.
class HeartWishScreenTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        SearchScreen::received.clear();
        Storyboard::registerFactory(
            "KestoSearchHomeVCL", "KestoSearchHomeVCLID", [] { return makeShared<SearchScreen>(); });
        // The handlers capture this and read the member when a request arrives, not when they are
        // registered; that is what lets a later assignment to listBody change the next reply.
        server.handle(listPath, [this](const LoopbackRequest&) { return LoopbackReply::json(listBody); });
        server.handle(createPath, [this](const LoopbackRequest&) { return LoopbackReply::json(createBody); });
        server.handle(batchCreatePath, [this](const LoopbackRequest&) { return batchReply; });
        server.handle(
            batchDeletePath, [this](const LoopbackRequest&) { return LoopbackReply::json(deleteBody); });
    }
    void TearDown() override
    {
        // Both references go before the base tears down its server and window, so the fixture
        // holds no controller past them.
        navigation.reset();
        screen.reset();
        LoopbackScreenTest::TearDown();
    }
    // Puts a plain controller under the screen, so going back has somewhere to land. The
    // parameters are set before the push, because the view loads with them. The push is not
    // animated, which leaves the clock free for the screen's own timing.
    std::shared_ptr<KestoHeartWishListVCL> open(Value params = Value::dictionary({}))
    {
        screen = makeShared<KestoHeartWishListVCL>();
        screen->setParameters(params);
        navigation = KestoNavigationVCL::makeWithRoot(makeShared<QKBaseViewCTL>());
        show(navigation);
        navigation->pushViewController(screen, false);
        clock.advance(0.1);
        settle();
        return screen;
    }
    // Left and opened again, as a person comes back to a list the service changed meanwhile.
    void reopen()
    {
        navigation.reset();
        screen.reset();
        open();
    }
    // Until the list has come and the screen shows it.
    void settle()
    {
        // The server's count runs on across screens: after reopen() it is already above zero, and
        // loading() alone then does the waiting. Tests that need a fresh count call
        // clearRequests() first.
        waitFor([&] { return server.requestCount(listPath) > 0 && !screen->heartWishModel()->loading(); });
        clock.advance(0.1);
        window->layoutIfNeeded();
    }
    // Reads the tip before moving the clock. The 2.5 s afterwards let it go away, so the next call
    // cannot pick up an old text; nullopt means no tip was up.
    std::optional<std::string> toast()
    {
        auto hud = std::dynamic_pointer_cast<ProgressHUD>(window->viewWithTag(kQKTipTag));
        auto text = hud ? hud->labelText() : std::nullopt;
        clock.advance(2.5);
        return text;
    }
    // Types the word into the field and touches 许愿 where they are drawn, then waits for
    // the answer when one was asked for.
    std::optional<std::string> makeWish(const std::string& word)
    {
        EXPECT_TRUE(touch::typeInto(*screen->wishTextField(), word)) << word;
        EXPECT_TRUE(touch::tap(*screen->makeWishBtn())) << word;
        // A word refused on the phone raises no pop-up, so there is nothing to wait for and its
        // tip is read at once.
        if (popupShown()) waitFor([&] { return !popupShown(); });
        return toast();
    }
    // 删除 on the edit bar, where it is drawn: the alert that asks first.
    std::shared_ptr<EFAlertView> askDelete()
    {
        // Returns null when no alert came up, as with nothing selected. The 0.3 s let the alert
        // settle before it is touched.
        EXPECT_TRUE(touch::tap(screen->editBar()->deleteButton()));
        clock.advance(0.3);
        return shownAlert(*window);
    }
    // 删除 on the edit bar, then the alert's 删除.
    void confirmDelete()
    {
        auto alert = askDelete();
        ASSERT_TRUE(alert);
        EXPECT_TRUE(touch::tapButton(*alert, "删除"));
    }
    // The pop-up of a request under way.
    bool popupShown() const
    {
        return window->viewWithTag(kKestoPopupLoadingViewTag)
            || screen->view()->viewWithTag(kKestoPopupLoadingViewTag);
    }
    // Reads the flat list of wishes, in contrast to items(), which holds one entry per table row.
    // The order is the one shown, so front() is the newest after an add.
    std::vector<std::string> listedWords() const
    {
        std::vector<std::string> words;
        for (const auto& wish : screen->heartWishModel()->items2())
            words.push_back(wish->keyword.value_or(""));
        return words;
    }
    // Lays out first so the table has its cells. Null when the table gives no cell for the row or
    // one of another type, so callers assert it before use.
    std::shared_ptr<KestoHeartWishListCell> cellAt(int row)
    {
        window->layoutIfNeeded();
        return std::dynamic_pointer_cast<KestoHeartWishListCell>(
            screen->tableView()->cellForRowAtIndexPath(IndexPath::make(row, 0)));
    }
    std::shared_ptr<KestoScreenTipView> pageTip()
    {
        return std::dynamic_pointer_cast<KestoScreenTipView>(screen->view()->viewWithTag(kKestoPageTipTag));
    }
    // The back arrow at the left of the top bar.
    std::shared_ptr<Button> backArrow() const
    {
        // Recognised by position: the first button whose left edge lies within 20 points of the
        // bar's left side. Null if none does.
        for (const auto& view : screen->qkNavigatorView()->subviews())
            if (auto button = std::dynamic_pointer_cast<Button>(view); button && button->frame().origin.x < 20)
                return button;
        return nullptr;
    }
    // Fetches from the shared cache by address, so an equality check tells which bundled picture a
    // tip shows without comparing pixels.
    static ImagePtr picture(const char* address) { return QKURLCache::sharedCache()->imageForURL(address); }

    // Counts 12, 0 and 7 give a reached, an unreached and another reached wish, which together
    // fill one row of three bubbles.
    std::string listBody = listOf({{"羽绒服", 12}, {"蓝牙耳机", 0}, {"面膜", 7}});
    std::string createBody = R"({"code": 0})";
    LoopbackReply batchReply = LoopbackReply::json(R"({"code": 0})");
    std::string deleteBody = R"({"code": 0})";
    std::shared_ptr<KestoNavigationVCL> navigation;
    std::shared_ptr<KestoHeartWishListVCL> screen;
};

} // namespace

// The screen-wide tap ends editing; a tap on the field, the edit button or the back arrow
// is still theirs.
TEST_F(HeartWishScreenTest, TheScreenWideTapLeavesTheFieldTheEditButtonAndTheBackArrowTheirTaps)
{
    open();
    auto field = screen->wishTextField();
    ASSERT_TRUE(touch::tap(*field));
    EXPECT_TRUE(field->isEditing());
    clock.advance(0.5);
    auto table = screen->tableView();
    // Aims 4 points above the lower edge of the visible table, below the single row of bubbles, so
    // no bubble takes the tap. bounds().origin.y is added because it moves with scrolling.
    ASSERT_TRUE(touch::tap(*table, {table->bounds().size.width / 2, table->bounds().origin.y + table->bounds().size.height - 4}));
    clock.advance(0.5);
    EXPECT_FALSE(field->isEditing());

    ASSERT_TRUE(touch::tap(*field));
    EXPECT_TRUE(field->isEditing());
    clock.advance(0.5);
    ASSERT_FALSE(screen->editWishButton()->isHidden());
    // The field is still being edited here, so one tap must do two things: start the edit mode and
    // end the typing.
    ASSERT_TRUE(touch::tap(*screen->editWishButton()));
    EXPECT_TRUE(screen->editStatus());
    EXPECT_FALSE(field->isEditing());
    clock.advance(0.6);

    // While the field is edited, the back arrow still goes back.
    open();
    ASSERT_TRUE(touch::tap(*screen->wishTextField()));
    EXPECT_TRUE(screen->wishTextField()->isEditing());
    clock.advance(0.5);
    auto back = backArrow();
    ASSERT_TRUE(back);
    ASSERT_TRUE(touch::tap(*back));
    clock.advance(1);
    // The cast gives both sides the same pointer type; the check is that the screen is no longer
    // on top.
    EXPECT_NE(navigation->topViewController(), std::static_pointer_cast<ViewController>(screen));
}

// Each refusal is proved twice, by its tip and by a create count that is still zero. The length
// cases sit just past the limit: eleven plain characters are 11 units, and six characters of two
// units each are 12.
TEST_F(HeartWishScreenTest, RefusedWordsSendNothing)
{
    open();
    struct Case {
        std::string word;
        std::optional<std::string> tip;
    };
    const Case cases[] = {
        {"", std::nullopt}, // nothing typed: 许愿 stays disabled
        {"   ", "心愿词不可以为空哦"},
        {"一二三四五六七八九十壹", "心愿词不可以超过10个字哦"},
        {"𠀀𠀁𠀂𠀃𠀄𠀅", "心愿词不可以超过10个字哦"}, // 12 units outside the basic plane
        {"裙子😀", "心愿词不可以包含表情哦"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(makeWish(c.word), c.tip) << c.word;
        EXPECT_EQ(server.requestCount(createPath), 0u) << c.word;
    }
    // Ten units, five of them pairs outside the basic plane, and ten plain characters go.
    for (const std::string word : {"𠀀𠀁𠀂𠀃𠀄", "一二三四五六七八九十"}) {
        // Code 1 lets the word reach the service without joining the list, so the loop can send
        // both words and the count afterwards is exactly 2.
        createBody = R"({"code": 1})";
        EXPECT_EQ(makeWish(word), "该心愿已存在，不用重复许愿哦") << word;
    }
    EXPECT_EQ(server.requestCount(createPath), 2u);

    // Twenty wishes: the field is emptied first, then the word is refused.
    std::vector<std::pair<std::string, int>> twenty;
    for (int i = 0; i < 20; ++i)
        twenty.emplace_back("词" + std::to_string(i), i % 3);
    // The new body takes effect when the screen is opened again; the screen already shown keeps
    // the list it fetched.
    listBody = listOf(twenty);
    reopen();
    EXPECT_EQ(makeWish("围巾"), "只能许20个愿望，不要贪心哦");
    EXPECT_EQ(screen->wishTextField()->text(), "");
    EXPECT_FALSE(screen->makeWishBtn()->isEnabled());
    EXPECT_EQ(server.requestCount(createPath), 2u);
    // Eight tries were made in this test: two reached the service, yet three logged a wish event.
    // Logging is therefore not tied to the create request alone.
    EXPECT_EQ(loggedUsageEvents("wish").size(), 3u);
}

// Opens with pageFrom 4 and cId 88 although the adds do not need them: they are checked at the
// end, when the alert leads to the search.
TEST_F(HeartWishScreenTest, TheServicesAnswerDecidesWhatTheUserSees)
{
    open(Value::dictionary({{"pageFrom", Value(4)}, {"cId", Value("88")}}));
    ASSERT_EQ(listedWords().size(), 3u);

    // On the wire: the form of the word and the platform header.
    createBody = R"({"code": 0})";
    // The spaces are cut before sending: "  围巾 " travels as "围巾" and is listed in that form, at
    // the front.
    EXPECT_EQ(makeWish("  围巾 "), "添加成功");
    const auto sent = server.lastRequest();
    EXPECT_EQ(sent->method, "POST");
    EXPECT_EQ(sent->path, createPath);
    EXPECT_EQ(sent->formValue("key_word"), "围巾");
    EXPECT_EQ(sent->formValue("device"), "ios");
    EXPECT_TRUE(sent->header("X-Morvel-Platform"));
    EXPECT_EQ(listedWords().front(), "围巾");
    EXPECT_EQ(listedWords().size(), 4u);
    EXPECT_EQ(server.requestCount(listPath), 1u); // no new fetch after an add

    struct Case {
        const char* body;
        std::optional<std::string> tip;
    };
    // An absent, null or textual code counts as a failure, so "0" in quotes does not pass for 0.
    // The code 2 case has to stay last: its alert is left standing for the checks after the loop.
    const Case cases[] = {
        {R"({"msg": "ok"})", "网络连接错误，请稍后再试"},
        {R"({"code": null})", "网络连接错误，请稍后再试"},
        {R"({"code": "0"})", "网络连接错误，请稍后再试"},
        {R"({"code": 1})", "该心愿已存在，不用重复许愿哦"},
        {R"({"code": 9})", "网络连接错误，请稍后再试"},
        // A code above 10000 in a reply is one more unknown code: the reply's message is no tip.
        {R"({"code": 10001, "msg": "库存不足"})", "网络连接错误，请稍后再试"},
        {R"({"code": 2})", std::nullopt},
    };
    for (const auto& c : cases) {
        createBody = c.body;
        EXPECT_EQ(makeWish("帽子"), c.tip) << c.body;
        // Still the three fetched wishes plus 围巾; none of these replies adds 帽子.
        EXPECT_EQ(listedWords().size(), 4u) << c.body;
    }
    // Code 2: the alert names the word and "立即查看" searches it, from the push.
    auto alert = shownAlert(*window);
    ASSERT_TRUE(alert);
    // The tag is how the screen's delegate method tells this alert from the delete question, so it
    // is part of what must hold.
    EXPECT_EQ(alert->tag(), KestoHeartWishListVCL::searchAlertTag);
    EXPECT_EQ(alert->detailLabel()->text(), "已经有\"帽子\"相关的商品咯");
    EXPECT_TRUE(touch::tapButton(*alert, "立即查看"));
    clock.advance(1);
    ASSERT_EQ(SearchScreen::received.size(), 1u);
    const Value& search = SearchScreen::received.front();
    EXPECT_EQ(search["keyword"], Value("帽子"));
    EXPECT_EQ(search["pageFrom"].intValue(), 4);
    EXPECT_EQ(search["cId"], Value("88"));

    // Back from the search; a reply that is not JSON goes the failure way and adds nothing.
    navigation->popViewControllerAnimated(false);
    clock.advance(1);
    createBody = "<html>502</html>";
    // The tip is not checked here; what counts is that an unreadable reply leaves the list as it
    // was.
    makeWish("手套");
    EXPECT_EQ(listedWords().size(), 4u);
}

// Starts with a twelve-character word from the parameters: the first ten stay, the last two are
// cut, and the prefilled text enables the button without a key being pressed.
TEST_F(HeartWishScreenTest, TheFieldKeepsTenCharactersOutsideAComposition)
{
    open(Value::dictionary({{"wishWord", Value("一二三四五六七八九十壹贰")}}));
    auto& field = *screen->wishTextField();
    EXPECT_EQ(field.text(), "一二三四五六七八九十");
    EXPECT_TRUE(screen->makeWishBtn()->isEnabled());
    EXPECT_EQ(field.placeholder(), "想要的商品");
    // Full: typing stops, deleting goes on.
    ASSERT_TRUE(touch::tap(field));
    // At ten units x is refused; Backspace leaves nine, so x fits as the tenth and y is refused
    // again. A limit that also blocked deletions would trap the user in a full field.
    EXPECT_FALSE(touch::type("x"));
    EXPECT_TRUE(touch::press(WindowKey::Backspace));
    EXPECT_EQ(field.text(), "一二三四五六七八九");
    EXPECT_TRUE(touch::type("x"));
    EXPECT_FALSE(touch::type("y"));
    // While a composition is marked, its own letters do not count (the input method's
    // composition is set as it would set it: no key path leads to one here).
    field.setText(std::string("一二三四五六七八九qi"));
    field.setMarkedTextRange(Range {9, 2});
    EXPECT_TRUE(field.insertText("n"));
    field.setText(std::string("一二三四五六七八九十qi"));
    field.setMarkedTextRange(Range {10, 2});
    EXPECT_TRUE(field.insertText("n"));
    // The unmarked length decides. Above, 11 units less 2 marked leave 9, and 12 less 2 leave 10,
    // so n goes in; here 12 less 1 leave 11, over the limit, and n is refused.
    field.setText(std::string("一二三四五六七八九十壹q"));
    field.setMarkedTextRange(Range {11, 1});
    EXPECT_FALSE(field.insertText("n"));
    // The mark is taken off before clearing, so the keys act on plain text again. An empty field
    // must disable the button.
    field.setMarkedTextRange(std::nullopt);
    EXPECT_TRUE(touch::clearTyped());
    EXPECT_FALSE(screen->makeWishBtn()->isEnabled());

    // From a list: 21 and an empty id go on to the search; an empty word prefills nothing.
    navigation.reset();
    // Both references are dropped by hand because reopen() takes no parameters, and this opening
    // needs an empty wishWord.
    screen.reset();
    open(Value::dictionary({{"wishWord", Value("")}}));
    EXPECT_EQ(screen->wishTextField()->text(), "");
    EXPECT_FALSE(screen->makeWishBtn()->isEnabled());
    auto row = cellAt(0);
    ASSERT_TRUE(row);
    EXPECT_TRUE(touch::tap(row->buttonArray()[2]->wishButton())); // 面膜, reached
    clock.advance(1);
    ASSERT_EQ(SearchScreen::received.size(), 1u);
    EXPECT_EQ(SearchScreen::received[0]["pageFrom"].intValue(), 21);
    EXPECT_EQ(SearchScreen::received[0]["cId"], Value(""));
}

// Builds the screen by hand instead of calling open(), which waits for a list request: the 503
// case sends none, and the other cases must look at the moment between the upload's reply and the
// list's request.
TEST_F(HeartWishScreenTest, LocalWordsAreUploadedFirstAndClearedUnlessTheServiceSaysFour)
{
    struct Case {
        const char* reply;
        int status;
        bool cleared;
        bool listLoaded;
    };
    const Case cases[] = {
        {R"({"code": 0})", 200, true, true},
        {R"({"msg": "ok"})", 200, true, true},
        {R"({"code": 4})", 200, false, true},
        {"busy", 503, false, false},  // the list base's server picture
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        navigation.reset();
        screen.reset();
        // Each case then counts from zero, so the first request recorded is its own upload.
        server.clearRequests();
        auto& manager = KestoWishManager::sharedInstance();
        manager.clearWishList();
        // The second word holds &, = and #, which would split or cut the query if they were not
        // escaped. The manager is a singleton, so it is emptied before these are added.
        for (const char* word : {"鞋", "a&b=c#d"}) {
            auto wish = std::make_shared<KestoWishVo>();
            wish->wishWord = word;
            manager.addWish(wish);
        }
        batchReply = c.status == 200 ? LoopbackReply::json(c.reply) : LoopbackReply::text(c.reply, c.status);
        screen = makeShared<KestoHeartWishListVCL>();
        screen->setParameters(Value::dictionary({}));
        navigation = KestoNavigationVCL::makeWithRoot(makeShared<QKBaseViewCTL>());
        show(navigation);
        navigation->pushViewController(screen, false);
        ASSERT_TRUE(server.waitForRequests(1));
        const auto upload = server.requests().front();
        EXPECT_EQ(upload.path, batchCreatePath);
        // The words come back whole and in reverse of the order they were added: a&b=c#d went in
        // last and leads. device follows the keys here and is also sent in the form.
        EXPECT_EQ(upload.query,
            (LoopbackRequest::Pairs {{"key[]", "a&b=c#d"}, {"key[]", "鞋"}, {"device", "ios"}}));
        EXPECT_EQ(upload.formValue("device"), "ios");
        if (c.cleared) {
            // The reply has come; the list waits 0.05 s.
            ASSERT_TRUE(waitFor([&] { return manager.getWishList().empty(); }));
            // The clock has not moved since the reply, so running the pending work must not start
            // the list request. The 0.06 s step then passes the 0.05 s delay and lets it go.
            RunLoop::main().runPending();
            EXPECT_EQ(server.requestCount(listPath), 0u);
            clock.advance(0.06);
        } else if (c.listLoaded) {
            // With code 4 the words stay, so there is no clearing to wait for. The wait moves the
            // clock itself, 0.01 s a turn, until the delay has passed and the list is asked for.
            ASSERT_TRUE(waitFor([&] {
                clock.advance(0.01);
                return server.requestCount(listPath) > 0;
            }));
        } else {
            // A failed upload ends the load with a page tip, and the words stay on the phone for
            // another try.
            ASSERT_TRUE(waitFor([&] { return pageTip() != nullptr; }));
        }
        EXPECT_EQ(manager.getWishList().empty(), c.cleared);
        if (c.listLoaded) {
            settle();
            EXPECT_EQ(listedWords().size(), 3u);
        } else {
            EXPECT_EQ(server.requestCount(listPath), 0u);
            ASSERT_TRUE(pageTip());
            EXPECT_EQ(
                pageTip()->centerImageView()->image(), picture("bundle://message_server_error@2x.png"));
        }
    }
}

// An empty reply is a success, not a failure: the tip has its own picture and no retry button, and
// the edit button is hidden because there is nothing to select.
TEST_F(HeartWishScreenTest, TheEmptyListAndThePageTips)
{
    listBody = R"({"code": 0, "response": []})";
    open();
    auto tip = pageTip();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->centerImageView()->image(), picture("bundle://message_noheartwish@2x.png"));
    EXPECT_TRUE(tip->centerButton()->isHidden());
    EXPECT_EQ(tip->titleLabel()->text(), "许下你想要的商品愿望");
    // The tip covers exactly the table, which leaves the field above it within reach for the first
    // wish.
    EXPECT_EQ(tip->frame(), screen->tableView()->frame());
    EXPECT_TRUE(screen->editWishButton()->isHidden());

    // The keyboard shows and hides on the clock; the empty tip is back after each.
    EXPECT_TRUE(touch::tap(*screen->wishTextField()));
    clock.advance(0.5);
    // While the keyboard is up the screen's view is shorter than the window; the tip is checked
    // again once the keyboard has gone.
    EXPECT_LT(screen->view()->frame().size.height, screen->view()->window()->bounds().size.height);
    // A tap on the top bar's title: the screen-wide tap ends the editing.
    const Size top = screen->qkNavigatorView()->bounds().size;
    EXPECT_TRUE(touch::tap(*screen->qkNavigatorView(), {top.width / 2, top.height / 2}));
    clock.advance(0.5);
    EXPECT_FALSE(screen->wishTextField()->isEditing());
    EXPECT_EQ(pageTip()->centerImageView()->image(), picture("bundle://message_noheartwish@2x.png"));

    // Going back tells the personal centre.
    int told = 0;
    auto key = std::make_shared<int>(0);
    NotificationCenter::defaultCenter().addObserver(
        key, KestoHeartWishListVCLWillBackNotification, nullptr, [&](const Notification&) { ++told; });
    EXPECT_TRUE(touch::tap(*backArrow()));
    clock.advance(1);
    // Exactly one notification for one way back: a second would make the listener do its work
    // twice.
    EXPECT_EQ(told, 1);
}

// Runs the same opening against each failure. An expired login hands over to the login page and
// shows no tip; the others show a picture and a visible centre button.
TEST_F(HeartWishScreenTest, FailuresGoThroughTheListBasesHandling)
{
    // Stands in for the app's forwarding and counts how often the login page is asked for; nothing
    // is opened.
    struct LoginRecorder : KestoForwardDelegate {
        int logins = 0;
        void openLoginPage(const Value&) override { ++logins; }
    };
    struct Case {
        const char* name;
        LoopbackReply reply;
        int network;
        const char* picture; // nullptr: no page tip
        int logins;
    };
    LoopbackReply dropped = LoopbackReply::json("{}");
    dropped.dropConnection = true;
    // The last two cases share one dropped reply and differ in network status alone, so the choice
    // of picture must come from the status, not from the error.
    const Case cases[] = {
        {"expired login", LoopbackReply::json("{}", 401), 2, nullptr, 1},
        {"server error", LoopbackReply::json("{}", 500), 2, "bundle://message_server_error@2x.png", 0},
        {"not found", LoopbackReply::json("{}", 404), 2, "bundle://message_server_error@2x.png", 0},
        {"dropped connection", dropped, 2, "bundle://message_network_error@2x.png", 0},
        {"no network", dropped, 0, "bundle://message_network_not_reachable@2x.png", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto logins = std::make_shared<LoginRecorder>();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(logins);
        server.reply(listPath, c.reply);
        if (c.network == 0) QKNetworkApiAdapter::sharedInstance().setNetworkStatus(0);
        open();
        EXPECT_EQ(logins->logins, c.logins);
        if (c.picture) {
            ASSERT_TRUE(pageTip());
            EXPECT_EQ(pageTip()->centerImageView()->image(), picture(c.picture));
            EXPECT_FALSE(pageTip()->centerButton()->isHidden());
        } else {
            EXPECT_FALSE(pageTip());
        }
        // The adapter is a singleton, so the status is put back before the next case.
        QKNetworkApiAdapter::sharedInstance().setNetworkStatus(2);
        clock.advance(3);
        server.clearReplies();
        // Clearing the record makes the wait in the next open() look for that screen's own list
        // request.
        server.clearRequests();
    }

    // A failed add on a shown list says so; the list stays.
    server.handle(listPath, [this](const LoopbackRequest&) { return LoopbackReply::json(listBody); });
    open();
    ASSERT_EQ(listedWords().size(), 3u);
    // With a list on screen, a failed add must not replace it: the user gets a short tip and no
    // page tip. The 500 is set after open(), so it meets only the create request.
    server.reply(createPath, LoopbackReply::json("{}", 500));
    EXPECT_EQ(makeWish("围巾"), "工程师们正在抢修，请稍后再试");
    EXPECT_EQ(listedWords().size(), 3u);
    EXPECT_FALSE(pageTip());
}

TEST_F(HeartWishScreenTest, BubblesShowTheirCountAndAnswerATap)
{
    listBody = listOf({{"羽绒服", 12}, {"蓝牙耳机", 0}, {"面膜", 7}, {"登山杖", 0}});
    open();
    auto row = cellAt(0);
    ASSERT_TRUE(row);
    const auto& bubbles = row->buttonArray();
    ASSERT_EQ(bubbles.size(), 3u);
    // The first bubble starts 10 points in; each next one begins 25 points after the right edge of
    // the one before, whatever the width of its word.
    EXPECT_EQ(bubbles[0]->frame().origin.x, 10);
    EXPECT_EQ(
        bubbles[1]->frame().origin.x, bubbles[0]->frame().origin.x + bubbles[0]->frame().size.width + 25);
    EXPECT_EQ(bubbles[0]->frame().size.height, 48);

    struct Case {
        std::size_t bubble;
        bool badge;
        double width;
    };
    // Measures the text 12 with the badge's own font, so the expected width follows the font
    // instead of a fixed number.
    const double t
        = KestoHeartWishView::dynamicWidth(18, bubbles[0]->heartWishCountLabel()->font(), "12").width;
    // Two digits widen the badge to 18 plus the text width, one digit keeps it at 18, and a count
    // of 0 hides it. The width given for the hidden badge is not compared.
    const Case cases[] = {{0, true, 18 + t}, {1, false, 18}, {2, true, 18}};
    for (const auto& c : cases) {
        const auto& bubble = bubbles[c.bubble];
        bubble->layoutIfNeeded();
        const auto& badge = bubble->heartWishCountLabel();
        EXPECT_EQ(badge->isHidden(), !c.badge) << c.bubble;
        if (!c.badge) continue;
        EXPECT_EQ(badge->frame().size, (Size {c.width, 18})) << c.bubble;
        const Rect word = bubble->wishButton()->frame();
        // The badge's right edge lies 8 points beyond the word's: a word ending at 100 would put
        // it at 108.
        EXPECT_DOUBLE_EQ(
            badge->frame().origin.x + badge->frame().size.width, word.origin.x + word.size.width + 8);
    }
    // The measured width is at least 18, so the badge for 12 comes out at 36 points or more.
    EXPECT_GE(t, 18);

    // Unreached: the alert; reached: the search.
    EXPECT_TRUE(touch::tap(bubbles[1]->wishButton()));
    auto alert = shownAlert(*window);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->detailLabel()->text(), "该心愿还未实现，耐心等下下");
    // Proves that the tap on the unreached wish opened no search, before the reached one is tried.
    EXPECT_TRUE(SearchScreen::received.empty());
    EXPECT_TRUE(touch::tapButton(*alert, "确定"));
    clock.advance(0.5);
    EXPECT_FALSE(shownAlert(*window));
    EXPECT_TRUE(touch::tap(bubbles[2]->wishButton()));
    clock.advance(1);
    ASSERT_EQ(SearchScreen::received.size(), 1u);
    EXPECT_EQ(SearchScreen::received[0]["keyword"], Value("面膜"));
    navigation->popViewControllerAnimated(false);
    clock.advance(1);

    // In edit mode the word and the mark toggle the same wish, with a notification each.
    std::vector<std::string> told;
    auto key = std::make_shared<int>(0);
    for (const char* name : {KestoHeartWishListVCLDidSelectKeyWordNotification,
             KestoHeartWishListVCLDidCancelKeyWordNotification})
        NotificationCenter::defaultCenter().addObserver(
            key, name, nullptr, [&](const Notification& note) { told.push_back(note.name); });
    EXPECT_TRUE(touch::tap(screen->editWishButton()));
    clock.advance(0.6);
    // The cell is asked for again, since entering the edit mode may have changed which cell stands
    // in the row.
    row = cellAt(0);
    ASSERT_TRUE(row);
    // Selection is kept in two places, the wish's selectFlag and the row's status array, and they
    // must change together: true goes with 2, false with 1.
    auto item = row->wishItem();
    EXPECT_TRUE(touch::tap(row->buttonArray()[1]->wishButton()));
    EXPECT_TRUE(item->heartWishVoArray[1]->selectFlag);
    EXPECT_EQ(item->heartWishSelectStatusArray[1], 2);
    EXPECT_TRUE(touch::tap(row->buttonArray()[1]->selectImageView()));
    EXPECT_FALSE(item->heartWishVoArray[1]->selectFlag);
    EXPECT_EQ(item->heartWishSelectStatusArray[1], 1);
    EXPECT_EQ(told,
        (std::vector<std::string> {KestoHeartWishListVCLDidSelectKeyWordNotification,
            KestoHeartWishListVCLDidCancelKeyWordNotification}));

    // A reused cell keeps no bubble of its previous row.
    row->prepareForReuse();
    EXPECT_TRUE(row->buttonArray().empty());
    // Emptying the array is not enough: a bubble left among the subviews would still be drawn
    // under the next row's bubbles.
    for (const auto& view : row->contentView()->subviews())
        EXPECT_FALSE(std::dynamic_pointer_cast<KestoHeartWishView>(view));
    auto second = screen->heartWishModel()->items()[1];
    row->setObject(second);
    // Four wishes make a row of three and a row of one, so the second row's item yields a single
    // bubble.
    EXPECT_EQ(row->buttonArray().size(), 1u);
}

TEST_F(HeartWishScreenTest, EditModeSelectsAndDeletesInOneRequest)
{
    listBody = R"({"code": 0, "response": []})";
    open();
    const double width = screen->view()->bounds().size.width;
    // "全选" on an empty list changes nothing. The edit button is hidden there, out of a
    // finger's reach, so its action is called; the bar's buttons are then touched.
    EXPECT_TRUE(screen->editWishButton()->isHidden());
    screen->editWishAction();
    auto bar = screen->editBar();
    ASSERT_TRUE(bar);
    clock.advance(0.6);
    EXPECT_TRUE(touch::tap(bar->allButton()));
    EXPECT_EQ(bar->allButton()->currentTitle(), "全选");
    EXPECT_TRUE(touch::tap(bar->cancelButton()));
    clock.advance(1);
    // editBar() locks a weak pointer, so the test's own reference has to go first or the bar would
    // still be found.
    bar.reset();
    EXPECT_FALSE(screen->editBar());

    listBody = listOf({{"羽绒服", 12}, {"蓝牙耳机", 0}, {"面膜", 7}, {"登山杖", 0}});
    reopen();
    const Rect navigatorBefore = screen->qkNavigatorView()->frame();
    EXPECT_TRUE(touch::tap(screen->editWishButton()));
    bar = screen->editBar();
    ASSERT_TRUE(bar);
    // The frame holds the final place at once, while the presentation layer shows where the bar is
    // drawn. At 0.25 s it is still to the right of that place; by 0.55 s it has arrived.
    EXPECT_EQ(bar->frame(), (Rect {width - 220, 20, 220, 43}));
    clock.advance(0.25);
    EXPECT_GT(bar->layer()->presentation().frame().origin.x, width - 220); // still sliding
    clock.advance(0.3);
    EXPECT_EQ(bar->layer()->presentation().frame().origin.x, width - 220);
    // The top bar has moved down by its own height, which makes it cover the wish field during the
    // edit mode.
    EXPECT_EQ(
        screen->qkNavigatorView()->frame().origin.y, navigatorBefore.origin.y + navigatorBefore.size.height);
    EXPECT_TRUE(screen->editStatus());
    EXPECT_TRUE(screen->heartWishTitle()->isHidden());

    // "全选" then "全不选": nothing selected and the grey title.
    EXPECT_TRUE(touch::tap(bar->allButton()));
    EXPECT_EQ(screen->heartWishModel()->fetchDeleteElements().size(), 4u);
    EXPECT_EQ(bar->deleteButton()->currentTitleColor(), Color::fromRGB(0xE63955));
    // The same button works as a toggle: with everything selected, the second touch clears all
    // four.
    EXPECT_TRUE(touch::tap(bar->allButton()));
    EXPECT_TRUE(screen->heartWishModel()->fetchDeleteElements().empty());
    EXPECT_EQ(bar->deleteButton()->currentTitleColor(), Color::fromRGB(0x848484));
    // "删除" with nothing selected asks nothing.
    EXPECT_TRUE(touch::tap(bar->deleteButton()));
    EXPECT_FALSE(shownAlert(*window));

    // Two chosen on their bubbles: the title turns red and the delete names them in row order.
    auto first = cellAt(0);
    // Chosen in the order 面膜, 登山杖, 羽绒服, on purpose not the row order, so the check of the request
    // below shows that the model's order is used.
    EXPECT_TRUE(touch::tap(first->buttonArray()[2]->wishButton()));
    EXPECT_EQ(bar->deleteButton()->currentTitleColor(), Color::fromRGB(0xE63955));
    auto second = cellAt(1);
    EXPECT_TRUE(touch::tap(second->buttonArray()[0]->wishButton()));
    EXPECT_TRUE(touch::tap(first->buttonArray()[0]->wishButton()));
    auto alert = askDelete();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->detailLabel()->text(), "确定删除心愿吗？");
    EXPECT_TRUE(touch::tapButton(*alert, "取消"));
    // Cancelling sends nothing and keeps the selection, so the next delete can ask again without
    // choosing anew.
    EXPECT_EQ(server.requestCount(batchDeletePath), 0u);

    // No code: every wish and every selection stays.
    deleteBody = R"({"msg": "ok"})";
    confirmDelete();
    waitFor([&] { return server.requestCount(batchDeletePath) == 1 && !popupShown(); });
    EXPECT_EQ(toast(), "网络连接错误，请稍后再试");
    EXPECT_EQ(listedWords().size(), 4u);
    // All three selections survive the failed reply, which is why the second confirmDelete() below
    // needs no new taps.
    EXPECT_EQ(screen->heartWishModel()->fetchDeleteElements().size(), 3u);
    std::vector<std::string> sent;
    // Keeps the key[] pairs alone, as the query can carry other fields beside the words.
    for (const auto& [key, value] : server.lastRequest()->query)
        if (key == "key[]") sent.push_back(value);
    EXPECT_EQ(sent, (std::vector<std::string> {"羽绒服", "面膜", "登山杖"}));

    deleteBody = R"({"code": 0})";
    confirmDelete();
    waitFor([&] { return server.requestCount(batchDeletePath) == 2 && listedWords().size() == 1; });
    EXPECT_EQ(listedWords(), (std::vector<std::string> {"蓝牙耳机"}));
    // A partial delete stays in the edit mode. The title is grey again because the selected wishes
    // are gone and the one left was not chosen.
    EXPECT_TRUE(screen->editStatus());
    EXPECT_EQ(bar->deleteButton()->currentTitleColor(), Color::fromRGB(0x848484));

    // Deleting every wish leaves the mode with the empty tip.
    EXPECT_TRUE(touch::tap(bar->allButton()));
    confirmDelete();
    waitFor([&] { return listedWords().empty(); });
    clock.advance(1);
    bar.reset();
    EXPECT_FALSE(screen->editStatus());
    EXPECT_FALSE(screen->editBar());
    ASSERT_TRUE(pageTip());
    EXPECT_EQ(pageTip()->centerImageView()->image(), picture("bundle://message_noheartwish@2x.png"));
    // One fetch came from open() and one from reopen(); the two successful deletes added none.
    EXPECT_EQ(server.requestCount(listPath), 2u); // removed locally, not fetched again

    // A new word while editing leaves the mode and clears the selection.
    listBody = listOf({{"羽绒服", 12}});
    reopen();
    EXPECT_TRUE(touch::tap(screen->editWishButton()));
    clock.advance(0.6);
    EXPECT_TRUE(touch::tap(screen->editBar()->allButton()));
    // Code 1 adds no wish, so leaving the mode cannot be a result of a changed list.
    createBody = R"({"code": 1})";
    // In the mode the top bar lies over the field, out of a finger's reach, so the word is
    // set and the button's action called.
    screen->wishTextField()->setText(std::string("围巾"));
    screen->makeWishBtnClicked();
    waitFor([&] { return !popupShown(); });
    toast();
    EXPECT_FALSE(screen->editStatus());
    EXPECT_TRUE(screen->heartWishModel()->fetchDeleteElements().empty());
}

// Samples single pixels of the drawn window, which catches a colour or layer that is set correctly
// but covered or not drawn. Both pictures are also kept as files.
TEST_F(HeartWishScreenTest, RendersBubblesBadgesAndTheEditBar)
{
    listBody = listOf({{"羽绒服", 12}, {"蓝牙耳机", 0}, {"面膜", 7}, {"保温杯", 3}, {"登山杖", 0}});
    open();
    auto picture = renderWindow(*window);
    keepRender("heart-wish-list.png", picture);
    // Converts window points to picture pixels: a picture twice as wide as the window gives 2, so
    // point 10 is pixel 20.
    const double scale = picture->width() / window->bounds().size.width;
    // Takes a place in a view's own coordinates. picture is captured by reference, so after the
    // second render the same helper reads the new picture; scale stays that of the first, which
    // holds while the window keeps its size.
    const auto at = [&](View& view, double x, double y) {
        const Point p = view.convertPointToView(Point {x, y}, window.get());
        return picture->pixel(static_cast<int>(p.x * scale), static_cast<int>(p.y * scale));
    };
    auto row = cellAt(0);
    ASSERT_TRUE(row);
    auto& reached = *row->buttonArray()[0];
    auto& badge = *reached.heartWishCountLabel();
    // Two points below the badge's top edge, above the digits, so the sample meets the fill. Loose
    // bounds are enough to tell it is red.
    const auto red = at(badge, badge.bounds().size.width / 2, 2);
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.g, 60);
    auto& word = *reached.wishButton();
    // 0.2 points inside the top edge falls on the border line itself; deeper in, the sample would
    // read the button's background.
    const auto border = at(word, word.bounds().size.width / 2, 0.2);
    EXPECT_EQ(border, (Image::Pixel {0x99, 0x99, 0x99, 0xFF}));
    // The strip behind the status bar is as grey as the top bar under it.
    auto strip = screen->view()->viewWithTag(kKestoStatusStripTag);
    ASSERT_TRUE(strip);
    EXPECT_EQ(at(*strip, 5, 10), (Image::Pixel {0xF0, 0xF0, 0xF0, 0xFF}));

    EXPECT_TRUE(touch::tap(screen->editWishButton()));
    clock.advance(0.6);
    // Taken again after the mode has changed, so the tap and the samples use the cell now on
    // screen.
    row = cellAt(0);
    EXPECT_TRUE(touch::tap(row->buttonArray()[0]->wishButton()));
    window->layoutIfNeeded();
    picture = renderWindow(*window);
    keepRender("heart-wish-list-edit.png", picture);
    auto& chosen = *row->buttonArray()[0]->wishButton();
    auto& other = *row->buttonArray()[1]->wishButton();
    // The chosen border is 0xE63B53, close to but not the same as the delete title's 0xE63955, so
    // the two cannot share one constant. The unchosen neighbour keeps its grey, which shows that
    // the tap coloured one bubble.
    EXPECT_EQ(at(chosen, chosen.bounds().size.width / 2, 0.2), (Image::Pixel {0xE6, 0x3B, 0x53, 0xFF}));
    EXPECT_EQ(at(other, other.bounds().size.width / 2, 0.2), (Image::Pixel {0x99, 0x99, 0x99, 0xFF}));
    auto bar = screen->editBar();
    EXPECT_EQ(at(*bar, 5, 5), (Image::Pixel {0xF0, 0xF0, 0xF0, 0xFF}));
}
