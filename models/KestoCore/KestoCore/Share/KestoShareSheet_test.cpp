/*
 * Checks the share feature end to end: JSON configuration becomes a share record, a channel model
 * sends the record, and the chat app or a composer answers. Time moves only when a test advances
 * `clock`, so expiry, animations and delayed reports are stepped by hand, while work that finishes
 * on its own is awaited with `waitUntil`. `ChatApp::shared()`, the composers' `settings()` and the
 * managers are shared objects, so tests set the state they need first and compare counts of sent
 * cards or shown composers where earlier ones may exist. Tests that answer a card call
 * `listenToWeixinResponses()` before they send it.
 */
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/ShareKit/QKShareMailModel.h"
#include "framework/ShareKit/QKShareSMSModel.h"
#include "framework/ShareKit/QKShareWeixinModel.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoLotteryDetailHeaderVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoMyLuckyDrawVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoShareSocialBVO.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentReturns.h"
#include "models/KestoCore/KestoCore/Share/KestoShareButton.h"
#include "models/KestoCore/KestoCore/Share/KestoShareContentManage.h"
#include "models/KestoCore/KestoCore/Share/KestoShareDealItem.h"
#include "models/KestoCore/KestoCore/Share/KestoShareModel.h"
#include "models/KestoCore/KestoCore/Share/KestoShareSelectCell.h"
#include "models/KestoCore/KestoCore/Share/KestoShareSelectVCL.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/sdk/ChatApp.h"
#include "platform/foundation/Random.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/sdk/MailComposer.h"
#include "platform/sdk/MessageComposer.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/TestImages.h"
#include "tests/support/ShareSheetTouch.h"
#include "tests/support/Touch.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

class KestoShareSheetTest : public WindowTest { };

// Goes through the JSON decoder instead of setting fields, so the key names and value types of a
// configuration are tested along with what is built from it.
std::shared_ptr<KestoShareSocialBVO> configuration(const std::string& json)
{
    return KestoShareSocialBVO::wrapperShareSocialBVO(jsonDecode(json));
}

// Prices are whole hundredths: 990 is written as 9.9 and 3900 as 39 once they reach a message.
std::shared_ptr<KestoShareDealItem> dealItem(
    int id, int price, int listPrice, bool baoyou, int sourceType = 0)
{
    auto deal = std::make_shared<KestoDealVo>();
    deal->dealId = id;
    deal->price = price;
    deal->listPrice = listPrice;
    deal->isBaoyou = baoyou;
    deal->shortTitle = "保温杯";
    deal->sourceType = sourceType;
    auto item = std::make_shared<KestoShareDealItem>();
    item->dealVo = deal;
    return item;
}

} // namespace

// Covers the order of sources for each field: the configuration comes first, the fallback record
// fills what it leaves out, and some titles are fixed texts that ignore the fallback's title.
TEST_F(KestoShareSheetTest, RecordOfTheGoodsFromTheConfiguration)
{
    const std::string host = QKHostSettings::sharedInstance().hostForKey(QKHostKey::MobileSiteHost);
    auto fallback = std::make_shared<QKShareVo>();
    fallback->message = "备用";
    fallback->title = "备用标题";
    fallback->shareUrl = "http://fallback/";
    fallback->imageNormal = "http://fallback/p.png";

    // The template names %price% twice on purpose, to show that a placeholder is filled in at its
    // first place only. The deal's 990 gives 9.9, its 3900 gives 39, and the free shipping flag
    // gives 包邮.
    auto social = configuration(R"({"share_type": 2, "share_method": "1,2", "share_link": "http://l/",
        "infos": ["买%title%只要%price%元，原价%list_price%，%baoyou%，%price%"], "images": ["http://i/1.png"]})");
    auto record = social->shareVoWithDeal(dealItem(77, 990, 3900, true), fallback);
    EXPECT_EQ(record->message, "买保温杯只要9.9元，原价39，包邮，%price%");
    EXPECT_EQ(record->imageNormal, "http://i/1.png");
    EXPECT_EQ(record->title, "这个商品我喜欢~哪个土豪帮我拿下？");
    EXPECT_EQ(record->appTitle, "奎拉");
    EXPECT_FALSE(record->needAppendMorvelDownload);
    // Only the part from "/h5/" on is compared, which keeps the test independent of the configured
    // host. The configured share_link is not used for this type: the link is built from the deal's
    // id, 77, and the share type, 2.
    EXPECT_EQ(
        record->shareUrl.value_or("").substr(record->shareUrl.value_or("").find("/h5/")), "/h5/deal/77/2");
    EXPECT_EQ(social->dealId, "77");
    // The second deal has id 78, yet the configuration keeps 77. A configuration object reused for
    // another deal therefore still carries the first deal's id.
    social->shareVoWithDeal(dealItem(78, 1, 1, false), fallback);
    EXPECT_EQ(social->dealId, "77"); // set once

    // An info made of blanks counts as no template, so the message comes from the fallback. The
    // small picture wins over the list in "images".
    auto blank = configuration(
        R"({"share_type": 9, "share_small_pic": "http://small.png", "infos": ["  "], "images": ["http://i/2.png"]})");
    auto invite = blank->shareVoWithDeal(dealItem(5, 100, 200, false, 1), fallback);
    EXPECT_EQ(invite->message, "备用");
    EXPECT_EQ(invite->imageNormal, "http://small.png");
    EXPECT_EQ(invite->title, "奎拉特卖天天11.11");
    EXPECT_EQ(invite->shareUrl, "http://fallback/"); // type 9 keeps its link
    (void)host;
}

TEST_F(KestoShareSheetTest, TheLinksOfTypesOneTwoSevenAndEightEscapeTheId)
{
    // The id holds the characters that would otherwise split a path, open a query or start a
    // fragment. Escaped, / becomes %2F, ? becomes %3F, = becomes %3D, & becomes %26 and # becomes
    // %23, so the whole id stays one path segment and the type after it can still be found.
    auto draw = std::make_shared<KestoMyLuckyDrawVo>();
    draw->dealId = Value("9/x?y=1&z#w");
    auto item = std::make_shared<KestoShareDealItem>();
    item->myLuckyDrawVo = draw;
    const struct {
        int type;
        const char* path;
    } cases[] = {{1, "/h5/deal/9%2Fx%3Fy%3D1%26z%23w/1"}, {2, "/h5/deal/9%2Fx%3Fy%3D1%26z%23w/2"},
        {7, "/h5/deal/9%2Fx%3Fy%3D1%26z%23w/7"}, {8, "/h5/lottery_deal/9%2Fx%3Fy%3D1%26z%23w/8"}};
    // Types 1, 2 and 7 share the deal path and differ in the last segment, while type 8 has a path
    // of its own. No fallback record is given, so the link can only come from the draw and the
    // type.
    for (const auto& c : cases) {
        auto social = configuration(R"({"share_type": )" + std::to_string(c.type) + R"(, "share_method": "1"})");
        const std::string link = social->shareVoWithDeal(item, nullptr)->shareUrl.value_or("");
        // Must be an assertion that stops the test: `substr` throws when `find` returns npos.
        ASSERT_NE(link.find("/h5/"), std::string::npos) << link;
        EXPECT_EQ(link.substr(link.find("/h5/")), c.path) << c.type;
    }
    // A plain numeric id stands as it is.
    auto social = configuration(R"({"share_type": 8, "share_method": "1"})");
    // The item holds the same draw object, so changing its id here is enough. The id is a `Value`
    // and may be a number as well as text.
    draw->dealId = Value(31);
    const std::string link = social->shareVoWithDeal(item, nullptr)->shareUrl.value_or("");
    EXPECT_EQ(link.substr(link.find("/h5/")), "/h5/lottery_deal/31/8");
}

// Covers three rules of the channel models: which picture address is used, when a send counts as
// over, and when the link is added to a text message.
TEST_F(KestoShareSheetTest, ChannelsConvertPicturesAndEndASendOnItsFirstRealResult)
{
    auto sms = QKShareSMSModel::make();
    // A .webp ending is dropped when another picture ending stands before it, so a.png.webp
    // becomes a.png. Otherwise it is replaced by .jpg, in upper case too. An empty address turns
    // into the default icon if one is asked for, and an absent address stays absent if not.
    struct Case {
        std::optional<std::string> in;
        bool needDefault;
        std::optional<std::string> out;
    } cases[] = {{"a.png.webp", false, "a.png"}, {"b.webp", false, "b.jpg"}, {"C.WEBP", false, "C.jpg"},
        {"d.png", false, "d.png"}, {"", true, std::string(QKShareBaseModel::defaultIconUrl)},
        {std::nullopt, false, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(sms->convertImageUrl(c.in, c.needDefault), c.out) << c.in.value_or("nil");

    std::vector<std::string> heard;
    auto base = std::make_shared<QKShareBaseModel>(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    // The base model only takes the two handlers here and sends nothing itself, so the test can
    // fire the results by hand and in a chosen order.
    base->sendContent(
        Value(), [&](const Value& v) { heard.push_back("ok " + v["message"].stringValue()); },
        [&](const Value& v) {
            heard.push_back(v["hideLoading"] ? "hide" : "fail " + v["message"].stringValue());
        });
    // "hideLoading" is a progress notice and not a result: the handlers must outlive it, or the
    // success that follows would be lost.
    base->failureCallBack(Value::dictionary({{"hideLoading", Value("")}}));
    base->completionCallBack(Value::dictionary({{"message", Value("发送成功")}}));
    // The success has already ended the send, so this late failure reaches nobody. Without that
    // rule one send could report both outcomes.
    base->failureCallBack(Value::dictionary({{"message", Value("late")}}));
    EXPECT_EQ(heard, (std::vector<std::string> {"hide", "ok 发送成功"}));

    auto record = std::make_shared<QKShareVo>();
    record->message = "看看这个";
    record->shareUrl = "http://s/1";
    // The link is added after a space, but only if the message does not contain it yet. The second
    // message has it in the middle and goes out unchanged.
    EXPECT_EQ(QKShareSMSModel::messageBody(*record), "看看这个 http://s/1");
    record->message = "看看这个 http://s/1 吧";
    EXPECT_EQ(QKShareSMSModel::messageBody(*record), "看看这个 http://s/1 吧");
}

TEST_F(KestoShareSheetTest, ChatCardIsSentAndTheAppsAnswerEndsIt)
{
    KestoPaymentReturns::listenToWeixinResponses();
    auto& chat = ChatApp::shared();
    chat.setInstalled(true);
    auto weixin = QKShareWeixinModel::make();
    std::vector<std::string> heard;
    // The record starts with a title alone, which is not enough content: the first send fails at
    // once and no card goes out.
    auto record = std::make_shared<KestoShareVo>();
    record->title = "标题";
    const auto send = [&](int scene) {
        weixin->sendContent(
            Value::dictionary({{"shareVo", Value(record)}, {"WXScene", Value(scene)}}),
            [&](const Value& v) { heard.push_back("ok " + v["message"].stringValue()); },
            [&](const Value& v) {
                // A failure comes in three shapes: nil when there is nothing to tell the user,
                // "hideLoading" when the send is still under way, and otherwise a message to show.
                // Nil is tested first so that it is logged apart from a failure with an empty
                // message.
                heard.push_back(v.isNil()  ? "fail"
                        : v["hideLoading"] ? "hide"
                                           : "fail " + v["message"].stringValue());
            });
    };
    send(0);
    EXPECT_EQ(heard, (std::vector<std::string> {"fail 分享内容不能为空"}));
    record->message = "正文";
    record->shareUrl = "http://s/2";
    // A picture that cannot be found does not stop the card, which still goes out with its link
    // and title.
    record->imageNormal = "bundle://missing-picture.png";
    send(1);
    // The card does not have to be out when `sendContent` returns, because the picture is dealt
    // with first.
    ASSERT_TRUE(waitUntil([&] { return !chat.sentCards().empty(); }));
    EXPECT_EQ(chat.sentCards().back().link, "http://s/2");
    EXPECT_EQ(chat.sentCards().back().scene, ChatApp::Scene::Moments);
    EXPECT_EQ(chat.sentCards().back().title, "标题");
    chat.respond(std::make_shared<ChatApp::SendMessageResponse>());
    // Only the last entry is compared, since other notices may have been logged before the result.
    EXPECT_EQ(heard.back(), "ok 发送成功");
    send(0);
    ASSERT_TRUE(waitUntil([&] { return chat.sentCards().size() == 2; }));
    auto cancelled = std::make_shared<ChatApp::SendMessageResponse>();
    // With this code the failure handler gets nil instead of a message, so the caller ends its
    // wait without showing a tip.
    cancelled->errCode = -2;
    chat.respond(cancelled);
    EXPECT_EQ(heard.back(), "fail");
}

TEST_F(KestoShareSheetTest, ManagerKeepsStoredCopiesAnHourAndTracksTheLink)
{
    auto social = configuration(R"({"share_type": 7, "share_method": "1"})");
    KestoConfigManage().saveSocialShare(social);
    auto& manager = KestoShareContentManage::sharedInstance();
    // 59 × 60 + 59 is 3599 seconds, the last second at which the stored copy is valid. One second
    // more makes 3600 and the copy is refused, so the hour itself is already too old.
    clock.advance(59 * 60 + 59);
    EXPECT_TRUE(manager.getValidSocialShare(7));
    clock.advance(1);
    EXPECT_FALSE(manager.getValidSocialShare(7));
    // Type 3 was not saved in this test, yet the manager returns a usable configuration with both
    // channels, so callers get something to show even without a stored copy.
    auto fresh = manager.getShareContent(3);
    EXPECT_EQ(fresh->shareMethod, "1,2");

    auto user = std::make_shared<QKUserVo>();
    user->inviteCode = "INV";
    KestoDataModelSingleton::sharedInstance().setUser(user);
    // The arguments after the link are the channel tag and the share type. Tag 1 is written as
    // share_Type=10 and tag 0 as 0, the type goes into share_source, and mId is the user's invite
    // code. A parameter already in the link is kept and not added again: the second link keeps
    // source=abc, and the third, which separates its parameters with a semicolon, keeps both of
    // its own.
    EXPECT_EQ(KestoShareContentManage::trackedLink("http://s/a?x=1", 1, 2),
        "http://s/a?x=1&source=kesto_app&share_Type=10&share_source=2&mId=INV");
    EXPECT_EQ(KestoShareContentManage::trackedLink("http://s/a?x=1&source=abc", 0, 2),
        "http://s/a?x=1&source=abc&share_Type=0&share_source=2&mId=INV");
    EXPECT_EQ(KestoShareContentManage::trackedLink("http://s/a?source=abc;share_Type=3", -1, 40),
        "http://s/a?source=abc;share_Type=3&share_source=40&mId=INV");
    // The log uses the same channel number as the link, so tag 1 is 10 here too, and share type 40
    // is logged under a name.
    auto songli = configuration(R"({"share_type": 40})");
    EXPECT_EQ(KestoShareContentManage::logParams(*songli, 1)["s"].stringValue(), "songli");
    EXPECT_EQ(KestoShareContentManage::logParams(*songli, 1)["t"].intValue(), 10);

    // Without the chat app: the tip, and a failure with nothing to show.
    ChatApp::shared().setInstalled(false);
    songli->shareVo = std::make_shared<KestoShareVo>();
    int failures = 0;
    // A nil failure adds 1 and any other adds 100, so a total of 1 proves a single call with nil.
    // It is checked right after the call: this failure arrives before `share` returns.
    manager.share(songli, 0, nullptr, [&](const Value& v) { failures += v.isNil() ? 1 : 100; });
    EXPECT_EQ(failures, 1);
}

// Runs the sheet through its whole life: laid out for three channel lists, then, for the full
// list, tapped, answered, cancelled and removed.
TEST_F(KestoShareSheetTest, SheetShowsTheConfiguredChannelsAndReportsASend)
{
    KestoPaymentReturns::listenToWeixinResponses();
    ChatApp::shared().setInstalled(true);
    auto root = makeShared<ViewController>();
    show(root);
    // Method "1" is the chat button and "2" the Moments button. Buttons are packed from the left,
    // so a lone "2" moves to x = 15, the place "1" has when both are shown, and an unknown method
    // draws no button.
    for (auto [methods, xs] : std::vector<std::pair<std::string, std::vector<double>>> {
             {"1,2", {15, 100}}, {"2", {15}}, {"3", {}}}) {
        auto social = configuration(R"({"share_type": 2})");
        social->shareMethod = methods;
        auto sheet = makeShared<KestoShareSelectVCL>();
        sheet->setParameters(Value::dictionary({{"shareSocialBVO", Value(social)}}));
        root->addChildViewController(sheet);
        root->view()->addSubview(sheet->view());
        sheet->show();
        // Lets the rising animation end, since the frame is compared with its resting place, 175
        // points above the foot of the screen.
        clock.advance(0.5);
        EXPECT_EQ(sheet->backgroundView()->frame().origin.y, screenBounds().size.height - 175) << methods;
        // The model has three rows whatever channels are configured. The channel buttons all sit
        // in row 1, so an empty channel list still yields a cell, only one without buttons.
        EXPECT_EQ(sheet->shareModel()->items().size(), 3u);
        auto cell = std::dynamic_pointer_cast<KestoShareSelectCell>(
            sheet->tableView()->cellForRowAtIndexPath(IndexPath {0, 1}));
        ASSERT_TRUE(cell) << methods;
        std::vector<double> found;
        for (const auto& button : cell->buttons())
            found.push_back(button->frame().origin.x);
        EXPECT_EQ(found, xs) << methods;
        // Only the full list goes on to the send. The other sheets are taken down here so that
        // they do not lie over the next one.
        if (methods != "1,2") {
            sheet->view()->removeFromSuperview();
            sheet->removeFromParentViewController();
            continue;
        }
        // A tap asks for the record, sends it and reports the send once the app answers.
        std::vector<std::string> heard;
        auto record = std::make_shared<KestoShareVo>();
        record->message = "正文";
        record->shareUrl = "http://s/3";
        // The sheet asks for the record only when a channel is tapped, and passes the tag of that
        // channel.
        sheet->setPreSendBlock([&](int tag, KestoShareSelectVCL&) {
            heard.push_back("pre " + std::to_string(tag));
            return record;
        });
        sheet->setFinishBlock([&](int tag, KestoShareSelectVCL&, bool ok) {
            heard.push_back("finish " + std::to_string(tag) + (ok ? " ok" : " fail"));
        });
        EXPECT_TRUE(touch::tap(cell->buttons()[1]));
        ASSERT_TRUE(waitUntil([&] { return !ChatApp::shared().sentCards().empty(); }));
        EXPECT_EQ(ChatApp::shared().sentCards().back().scene, ChatApp::Scene::Moments);
        ChatApp::shared().respond(std::make_shared<ChatApp::SendMessageResponse>());
        // The finish block may run some time after the app's answer, so the clock is moved past
        // that delay before the log is read.
        clock.advance(2.1);
        EXPECT_EQ(heard, (std::vector<std::string> {"pre 1", "finish 1 ok"}));
        // The tracked link is written back into the record the block returned. Here tag 1 shows up
        // as share_Type=10, so a caller that reuses a record sends a link that already has its
        // parameters.
        EXPECT_NE(record->shareUrl->find("share_Type=10"), std::string::npos);
        // The sheet is still up after a finished send and has to be dismissed separately.
        EXPECT_TRUE(touch::tapShareCancel(*sheet));
        clock.advance(0.5);
        EXPECT_EQ(heard.size(), 2u); // cancel reports nothing
        EXPECT_EQ(sheet->backgroundView()->frame().origin.y, screenBounds().size.height) << "the panel slid away";
        sheet->view()->removeFromSuperview();
        sheet->removeFromParentViewController();
    }
    // Loading appends and does not clear first: two loads of three rows make six. The model must
    // be loaded once for each sheet.
    auto twice = KestoShareModel::make();
    twice->loadShareItems();
    twice->loadShareItems();
    EXPECT_EQ(twice->items().size(), 6u);
}

// Covers what fills a template when the goods are not a plain deal, which goods win when several
// are set, and how one of several templates or pictures is picked.
TEST_F(KestoShareSheetTest, LotteryGoodsAndTheSeededDrawOfTemplatesAndPictures)
{
    auto lottery = std::make_shared<KestoLotteryDetailHeaderVo>();
    // The title is left unset to see its placeholder survive. A price of 0 is valid, and the list
    // price 1990 is written as 19.9.
    lottery->dealId = "123";
    lottery->price = 0;
    lottery->listPrice = 1990;
    auto item = std::make_shared<KestoShareDealItem>();
    item->lotteryDetailHeaderVo = lottery;
    auto social = configuration(R"({"share_type": 8, "share_method": "1,2",
        "infos": ["%title%：原价%list_price%元，%baoyou%"], "images": ["http://i/one.png"]})");
    auto record = social->shareVoWithDeal(item, nullptr);
    // No title: "%title%" stays; a lottery deal always ships free.
    EXPECT_EQ(record->message, "%title%：原价19.9元，包邮");
    EXPECT_EQ(record->imageNormal, "http://i/one.png");
    const std::string link = record->shareUrl.value_or("");
    EXPECT_EQ(link.substr(link.find("/h5/")), "/h5/lottery_deal/123/8");
    EXPECT_EQ(social->dealId, "0"); // not a deal

    // A deal wins over a lucky draw set beside it.
    auto both = dealItem(9, 100, 200, false);
    both->myLuckyDrawVo = std::make_shared<KestoMyLuckyDrawVo>();
    EXPECT_EQ(both->goods(), KestoShareDealItem::Goods::Deal);

    // The draw is uniform and repeats under a seed.
    auto many = configuration(R"({"share_type": 9, "infos": ["a", "b", "c"], "images": ["p", "q"]})");
    const auto draws = [&] {
        // Seeding again at the start of each run is what makes the two runs comparable; without it
        // the second run would continue the first one's sequence.
        Random::shared().seed(38);
        std::string out;
        // Sixty rounds make it very unlikely that an entry is never drawn: for one of three
        // templates the chance is (2/3)^60, about 3 in 100 billion. The five entries are different
        // letters, so each can be searched for in the joined text.
        for (int i = 0; i < 60; ++i) {
            auto drawn = many->shareVoWithDeal(nullptr, nullptr);
            out += drawn->message.value_or("-") + drawn->imageNormal.value_or("-");
        }
        return out;
    };
    const std::string first = draws();
    EXPECT_EQ(draws(), first);
    for (const char* seen : {"a", "b", "c", "p", "q"}) EXPECT_NE(first.find(seen), std::string::npos) << seen;
}

TEST_F(KestoShareSheetTest, TextAndMailComposersReportEveryResultWithItsText)
{
    auto record = std::make_shared<KestoShareVo>();
    record->title = "好物";
    record->message = "看看这个";
    record->shareUrl = "http://s/9";
    const Value params = Value::dictionary({{"shareVo", Value(record)}});
    std::vector<std::string> heard;
    // Both handlers write to one list, so a result that came through the wrong one shows up by its
    // prefix.
    const auto ok = [&](const Value& v) { heard.push_back("ok " + v["message"].stringValue()); };
    const auto fail = [&](const Value& v) { heard.push_back("fail " + v["message"].stringValue()); };

    // The last value matches none of the named results and must still end the send, with a general
    // error text.
    const std::pair<MessageComposer::Result, const char*> texts[] = {{MessageComposer::Result::Sent, "ok 短信发送成功"},
        {MessageComposer::Result::Failed, "fail 短信发送失败"}, {MessageComposer::Result::Cancelled, "fail 未发送短信"},
        {MessageComposer::Result(7), "fail 未知错误"}};
    auto sms = QKShareSMSModel::make();
    for (const auto& [result, expected] : texts) {
        // The outcome is set before the send because the composer answers by itself, within the
        // 0.1 seconds the clock is then moved. The same model is used for each round, so a
        // finished send must leave it ready for the next.
        MessageComposer::settings().outcome = result;
        sms->sendContent(params, ok, fail);
        clock.advance(0.1);
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.back(), expected);
    }
    // A text message has no separate place for the link, so it is joined to the message. The mail
    // body checked further down is the message alone, and the title becomes the subject.
    EXPECT_EQ(MessageComposer::presented().back()->body(), "看看这个 http://s/9");

    // A mail saved as a draft counts as a success, while a cancelled one counts as a failure with
    // its own text.
    const std::pair<MailComposer::Result, const char*> mails[] = {{MailComposer::Result::Cancelled, "fail 未发送邮件"},
        {MailComposer::Result::Saved, "ok 邮件已保存"}, {MailComposer::Result::Sent, "ok 邮件发送成功"},
        {MailComposer::Result::Failed, "fail 邮件发送失败"}, {MailComposer::Result(9), "fail 未知错误"}};
    auto mail = QKShareMailModel::make();
    for (const auto& [result, expected] : mails) {
        MailComposer::settings().outcome = result;
        mail->sendContent(params, ok, fail);
        clock.advance(0.1);
        EXPECT_EQ(heard.back(), expected);
    }
    const auto& composed = *MailComposer::presented().back();
    EXPECT_EQ(composed.subject(), "好物");
    EXPECT_EQ(composed.body(), "看看这个");
    EXPECT_FALSE(composed.bodyIsHTML());
    EXPECT_EQ(composed.toRecipients(), (std::vector<std::string> {""}));
    EXPECT_EQ(composed.modalTransitionStyle(), MailComposer::Transition::CrossDissolve);

    // A device that cannot send shows nothing and reports nothing.
    heard.clear();
    // Resetting first clears the outcome left by the last round, so that only the missing ability
    // to send differs from the defaults.
    MessageComposer::settings() = {};
    MessageComposer::settings().canSendText = false;
    MailComposer::settings() = {};
    MailComposer::settings().canSendMail = false;
    // The lists of shown composers grow with each send, so "nothing shown" means that their sizes
    // stay the same.
    const auto shownTexts = MessageComposer::presented().size();
    const auto shownMails = MailComposer::presented().size();
    sms->sendContent(params, ok, fail);
    mail->sendContent(params, ok, fail);
    clock.advance(0.5);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(MessageComposer::presented().size(), shownTexts);
    EXPECT_EQ(MailComposer::presented().size(), shownMails);
    // The settings are shared with other tests, which would otherwise find a device that cannot
    // send.
    MessageComposer::settings() = {};
    MailComposer::settings() = {};
}

TEST_F(KestoShareSheetTest, TheCardsThumbnailIsKeptWithin32KilobytesOrTheShareIsRefused)
{
    // A reduced picture passes as long as it is smaller than 33 × 1024 = 33792 bytes. The limit
    // for sending a picture as served is a different one, 32768 bytes, and is tested by the first
    // two cases.
    EXPECT_TRUE(QKShareWeixinModel::reducedThumbnailFits(33791));
    EXPECT_FALSE(QKShareWeixinModel::reducedThumbnailFits(33792));

    LoopbackServer server;
    ASSERT_TRUE(server.start());
    KestoPaymentReturns::listenToWeixinResponses();
    auto& chat = ChatApp::shared();
    chat.setInstalled(true);
    // Pictures padded after their end to the exact size, which the decoders ignore.
    const auto padded = [](Data data, std::size_t size) {
        data.resize(size, 0);
        return std::string(data.begin(), data.end());
    };
    const Data jpeg = *encodeJPEG(*makeTestImage(300, 200, 1, {0.2, 0.6, 0.9, 1}), 0.8);
    struct Case {
        const char* name;
        LoopbackReply reply;
        // Expected thumbnail: -1 none, 0 the bytes as served, else the reduced width.
        int thumbnail;
        // Null means that the share goes through, with or without a thumbnail.
        const char* failure = nullptr;
    };
    // A picture that decodes but cannot be made small enough refuses the share with a message. A
    // body that is no picture, or an error answer, only costs the card its thumbnail.
    Case cases[] = {
        {"32768 bytes go as they are", LoopbackReply {200, {}, padded(jpeg, 32768), "image/jpeg"}, 0},
        {"32769 bytes are reduced", LoopbackReply {200, {}, padded(jpeg, 32769), "image/jpeg"}, 100},
        {"1 x 10,000 pixels cannot be reduced",
            LoopbackReply {200, {}, padded(makeTestPng(1, 10000), 40000), "image/png"}, -1,
            "图片太大，分享图片不能超过32K"},
        {"not a picture", LoopbackReply::text(std::string(40000, 'x')), -1},
        {"404", LoopbackReply::text("missing", 404), -1},
    };
    auto weixin = QKShareWeixinModel::make();
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case serves its own reply at the same address, so a model that reused the picture
        // of an earlier case would fail here.
        server.reply("/pic/t.jpg", c.reply);
        auto record = std::make_shared<KestoShareVo>();
        record->message = "正文";
        record->shareUrl = "http://s/t";
        record->imageNormal = server.url("/pic/t.jpg");
        std::vector<std::string> heard;
        const auto cards = chat.sentCards().size();
        weixin->sendContent(
            Value::dictionary({{"shareVo", Value(record)}, {"WXScene", Value(0)}}),
            [&](const Value& v) { heard.push_back("ok " + v["message"].stringValue()); },
            [&](const Value& v) { heard.push_back(v["hideLoading"] ? "hide" : "fail " + v["message"].stringValue()); });
        // The first notice is enough to go on: it is either the refusal or the "hideLoading" that
        // comes with the card.
        ASSERT_TRUE(waitUntil([&] { return !heard.empty(); }));
        if (c.failure) {
            EXPECT_EQ(heard, (std::vector<std::string> {std::string("fail ") + c.failure}));
            EXPECT_EQ(chat.sentCards().size(), cards);
            continue;
        }
        EXPECT_EQ(heard, (std::vector<std::string> {"hide"}));
        ASSERT_EQ(chat.sentCards().size(), cards + 1);
        const auto& sent = chat.sentCards().back().thumbnailData;
        if (c.thumbnail < 0) {
            EXPECT_TRUE(sent.empty());
        } else if (c.thumbnail == 0) {
            EXPECT_EQ(std::string(sent.begin(), sent.end()), c.reply.body);
        } else {
            auto reduced = decodeImage(sent);
            ASSERT_TRUE(reduced);
            EXPECT_EQ(reduced->size().width, c.thumbnail);
            // The sides keep their ratio: 300 × 200 reduced to a width of 100 gives a height of
            // 66.7, and rounding to either side is accepted.
            EXPECT_NEAR(reduced->size().height, 100.0 * 200 / 300, 1);
            EXPECT_LE(sent.size(), QKShareWeixinModel::thumbnailLimit);
        }
        // The answer ends this send. Without it the handlers of this case would still be waiting
        // when the next one starts.
        chat.respond(std::make_shared<ChatApp::SendMessageResponse>());
        EXPECT_EQ(heard.back(), "ok 发送成功");
    }
    // An answer with no send waiting finds no handler.
    chat.respond(std::make_shared<ChatApp::SendMessageResponse>());
    EXPECT_FALSE(weixin->hasHandler(QKShareBaseModel::sendCompletion));
}

TEST_F(KestoShareSheetTest, TheSheetRisesOverItsOpenerWithBothChannels)
{
    auto root = makeShared<ViewController>();
    show(root);
    root->view()->setBackgroundColor(Color::white());
    auto social = configuration(R"({"share_type": 2, "share_method": "1,2"})");
    auto sheet = makeShared<KestoShareSelectVCL>();
    sheet->setParameters(Value::dictionary({{"shareSocialBVO", Value(social)}}));
    root->addChildViewController(sheet);
    root->view()->addSubview(sheet->view());
    sheet->show();
    const double bottom = screenBounds().size.height;
    // The animation must be over after 0.35 seconds, a tighter bound than the half second other
    // tests allow.
    clock.advance(0.35);
    EXPECT_EQ(sheet->backgroundView()->frame().origin.y, bottom - 175);
    EXPECT_EQ(sheet->backgroundView()->frame().size.height, 175);
    auto picture = renderWindow(*window, 2);
    ASSERT_TRUE(picture);
    keepRender("share-sheet.png", picture);
    // White under black at 0.6 is 40 % white; the panel behind the rows is black.
    const auto backdrop = picture->pixel(160 * 2, 100 * 2);
    EXPECT_NEAR(backdrop.r, 102, 3);
    EXPECT_NEAR(backdrop.g, 102, 3);
    EXPECT_TRUE(sheet->backgroundView()->backgroundColor() == Color::black());
    auto cell = std::dynamic_pointer_cast<KestoShareSelectCell>(sheet->tableView()->cellForRowAtIndexPath(IndexPath {0, 1}));
    ASSERT_TRUE(cell);
    // Stops the test if a button is missing, because both are indexed below.
    ASSERT_EQ(cell->buttons().size(), 2u);
    EXPECT_TRUE(cell->buttons()[0]->imageForState(ControlStateNormal));
    EXPECT_TRUE(cell->buttons()[1]->imageForState(ControlStateNormal));
}

TEST_F(KestoShareSheetTest, ASheetWithoutConfigurationFinishesAsAFailure)
{
    auto root = makeShared<ViewController>();
    show(root);
    auto sheet = makeShared<KestoShareSelectVCL>();
    sheet->setParameters(Value::dictionary({}));
    root->addChildViewController(sheet);
    root->view()->addSubview(sheet->view());
    sheet->show();
    clock.advance(0.5);
    // The block does offer a record, so the failure below can only come from the missing
    // configuration.
    sheet->setPreSendBlock([](int, KestoShareSelectVCL&) { return std::make_shared<KestoShareVo>(); });
    std::vector<std::string> heard;
    sheet->setFinishBlock([&](int tag, KestoShareSelectVCL&, bool ok) {
        heard.push_back("finish " + std::to_string(tag) + (ok ? " ok" : " fail"));
    });
    // Without a configuration no channel is drawn: no finger reaches this, the handler is called.
    EXPECT_FALSE(touch::tapShareChannel(*sheet, KestoShareToChat));
    sheet->handleShare(KestoShareToChat);
    clock.advance(2.1);
    // The caller hears of the failure through the same finish block as after a send, so it needs
    // no separate path for a sheet that could not share.
    EXPECT_EQ(heard, (std::vector<std::string> {"finish " + std::to_string(KestoShareToChat) + " fail"}));
    EXPECT_TRUE(ChatApp::shared().sentCards().empty());
}
