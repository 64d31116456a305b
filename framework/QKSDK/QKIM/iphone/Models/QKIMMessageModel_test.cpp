// The chat's model against the loopback IM service: the allocation, history pages and live rows.
#include "framework/QKSDK/QKIM/iphone/Models/QKIMMessageModel.h"

#include <gtest/gtest.h>

#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "framework/QKSDK/QKIM/Common/QKIMManage.h"
#include "framework/QKSDK/QKIM/Common/QKIMUserUnreadStorage.h"
#include "framework/QKSDK/QKIM/Common/QKIMUtils.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMSendMessageResultVO.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMUserVO.h"
#include "framework/QKSDK/QKIM/iphone/Models/QKIMLeftMessageItem.h"
#include "framework/QKSDK/QKIM/iphone/Models/QKIMRightMessageItem.h"
#include "platform/net/XmppStream.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackServiceTest.h"
#include "tests/support/QKIMRecordingStream.h"
#include "tests/support/VirtualClock.h"

namespace {

using platform::Value;
using Answer = Awaited<Value, QKErrorDescriptionPtr>;

constexpr const char* prefix = "/ImServiceHost/com.morvel.im.userCenter/im";

// Runs the real model and services against a local server, with a recording stream in place of the
// XMPP connection. The manager is a shared instance, so SetUp sets its stream, host, JID and token
// again before each test.
class QKIMMessageModelTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        stream = std::make_shared<QKIMRecordingStream>();
        manager().setXmppStream(stream);
        manager().setHostName("localhost", 5222);
        // The capital letter and the resource are deliberate: requests must carry the bare JID
        // with its case kept, while the history must match the shopper's name in either case.
        manager().setFromJidString(std::string("Shopper@localhost/tok_iphone"));
        manager().setToken(std::string("tok"));
    }
    static QKIMManage& manager() { return QKIMManage::sharedInstance(); }
    // Waits until one of the two callbacks has run, so the tests can check the model's state
    // straight after the call.
    Answer allocate()
    {
        Answer answer;
        model->getServerJidAndQueueStateContacts(nullptr, answer.completion(), answer.failure());
        EXPECT_TRUE(answer.wait());
        return answer;
    }
    Answer loadPage()
    {
        Answer answer;
        model->loadItems(nullptr, answer.completion(), answer.failure());
        EXPECT_TRUE(answer.wait());
        return answer;
    }
    // The service's "isLastPage" is the reverse of the model's hasNext: last = true must end in
    // hasNext() == false.
    static std::string history(const std::string& records, bool last)
    {
        return R"({"responsecode": "_200", "data": {"isLastPage": )" + std::string(last ? "true" : "false")
            + R"(, "results": [)" + records + "]}}";
    }
    // The uid doubles as the last digit of the seconds, so it has to be a single digit: "3" gives
    // 10:15:03.
    static std::string record(const char* uid, const char* sender, const char* message)
    {
        return std::string(R"({"uid": ")") + uid + R"(", "createtime": "2026-11-02 10:15:0)" + uid
            + R"(", "message": ")" + message + R"(", "sender": {"userjid": ")" + sender
            + R"("}, "accepter": {"userjid": "kefu01@localhost"}})";
    }
    // (side, text, picture address) of every row.
    std::vector<std::tuple<char, std::string, std::string>> rows() const
    {
        // A missing text shows as "-" and a missing picture address as an empty string, which
        // keeps the expected tables short.
        std::vector<std::tuple<char, std::string, std::string>> out;
        for (const auto& row : model->items()) {
            auto item = std::dynamic_pointer_cast<QKIMMessageItem>(row);
            out.emplace_back(std::dynamic_pointer_cast<QKIMRightMessageItem>(row) ? 'R' : 'L',
                item->textMessage.value_or("-"), item->imageURLString.value_or(""));
        }
        return out;
    }

    std::shared_ptr<QKIMRecordingStream> stream;
    std::shared_ptr<QKIMMessageModel> model = QKIMMessageModel::make();
};

TEST_F(QKIMMessageModelTest, TheAllocationAsksForTheLastAgentWithinFiveMinutesAndRemembersTheNewOne)
{
    // Freezes the time, so that the ages of 299 and 300 seconds are exact and do not drift while
    // the request runs.
    VirtualClockScope clock;
    auto& unread = QKIMUserUnreadStorage::shareInstance();
    const std::string path = std::string(prefix) + "/allocation/servedallocation";
    // The reply names the agent "server"; the service layer passes it on as "kefuJid", which is
    // what the model reads and the checks below expect.
    server.reply(path, LoopbackReply::json(R"({"responsecode": "_200", "data": {"status": "success",
        "server": "kefu01@localhost"}})"));
    struct Case {
        double sinceLastChat;
        bool namesTheAgent;
    };
    // The two cases sit on either side of the five-minute limit: 299 seconds still names the
    // agent, 300 no longer does.
    for (const Case c : {Case {299, true}, Case {300, false}}) {
        SCOPED_TRACE(c.sinceLastChat);
        // Set again in each pass, because a successful allocation overwrites the stored agent with
        // kefu01.
        unread.setServerJid(std::string("kefu09@localhost"));
        unread.setLastChatDate(clock.now() - c.sinceLastChat);
        // The recorded calls are compared as a whole list, so those of the pass before must go
        // first.
        stream->calls.clear();
        const Answer answer = allocate();
        const auto request = server.lastRequest();
        EXPECT_EQ(request->formValue("servedJid"), "Shopper@localhost");
        EXPECT_EQ(request->formValue("serverJid"),
            c.namesTheAgent ? std::optional<std::string>("kefu09@localhost") : std::nullopt);
        EXPECT_EQ(request->formValue("busUid"), "1");
        EXPECT_EQ(request->formValue("idType"), "3");
        EXPECT_EQ(answer.result()["kefuJid"].stringValue(), "kefu01@localhost");
        ASSERT_TRUE(model->streamUserVO());
        EXPECT_EQ(model->streamUserVO()->userjid, "kefu01@localhost");
        EXPECT_EQ(unread.serverJid(), "kefu01@localhost");
        EXPECT_EQ(stream->calls, std::vector<std::string> {"add:kefu01@localhost:"}) << "added to the roster";
    }

    // Still queued, then a failure: the served agent is forgotten both times.
    server.reply(path, LoopbackReply::json(R"({"responsecode": "_200", "data": {"status": "wait", "station": 2}})"));
    EXPECT_EQ(allocate().result()["status"].stringValue(), "wait");
    EXPECT_EQ(unread.serverJid(), std::nullopt);
    // The "wait" reply has just emptied the store, so an agent is put back; otherwise the failure
    // would have nothing to forget and the last check would prove nothing.
    unread.setServerJid(std::string("kefu01@localhost"));
    server.reply(path, LoopbackReply::json("{}", 500));
    EXPECT_TRUE(allocate().error());
    EXPECT_EQ(unread.serverJid(), std::nullopt);
}

TEST_F(QKIMMessageModelTest, HistoryPagesGoInFrontOldestFirstWithTheirSidesAndPictures)
{
    const std::string path = std::string(prefix) + "/chatMessage/queryGroupMessage";
    struct Page {
        std::string reply;
        std::vector<std::tuple<char, std::string, std::string>> rows;
        bool hasNext;
    };
    // One model lives through all the pages, so the expected rows add up. The first page arrives
    // as 3, 2, 1 and must show as 1, 2, 3. The second holds one record without a sender, which
    // goes to the left and in front. The third is empty and last, so only hasNext changes among
    // the values listed.
    const std::vector<Page> pages = {
        {history(record("3", "kefu01@localhost", "[img:http://p/a.png]") + ","
                     + record("2", "SHOPPER@localhost", "几天到货") + "," + record("1", "kefu01@localhost", "您好"),
             false),
            {{'L', "您好", ""}, {'R', "几天到货", ""}, {'L', "[img:http://p/a.png]", "http://p/a.png"}}, true},
        {history(R"({"uid": "0", "message": "无人"})", false),
            {{'L', "无人", ""}, {'L', "您好", ""}, {'R', "几天到货", ""}, {'L', "[img:http://p/a.png]", "http://p/a.png"}},
            true},
        {history("", true),
            {{'L', "无人", ""}, {'L', "您好", ""}, {'R', "几天到货", ""}, {'L', "[img:http://p/a.png]", "http://p/a.png"}},
            false},
    };
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        server.reply(path, LoopbackReply::json(pages[i].reply));
        ASSERT_FALSE(loadPage().error());
        const auto request = server.lastRequest();
        // Pages count from 0 and advance by one for each reply, so the loop index is also the page
        // expected in the request.
        EXPECT_EQ(request->formValue("nowPage"), std::to_string(i));
        // The model sets no page size of its own; 20 comes from its base.
        EXPECT_EQ(request->formValue("maxRow"), "20");
        EXPECT_EQ(request->formValue("userjid"), "Shopper@localhost");
        EXPECT_EQ(request->formValue("token"), "tok");
        EXPECT_EQ(request->formValue("groupId"), "1");
        EXPECT_EQ(request->formValue("idtype"), "3");
        EXPECT_EQ(rows(), pages[i].rows);
        EXPECT_EQ(model->loadCount(), std::int64_t(i + 1)) << "an empty page counts too";
        EXPECT_EQ(model->hasNext(), pages[i].hasNext);
    }

    // A page that fails changes nothing, so the same page is asked for again.
    server.reply(path, LoopbackReply::json("{}", 500));
    EXPECT_TRUE(loadPage().error());
    // Three replies were merged, so the number stands at 3, and the failed request leaves both it
    // and the four rows alone.
    EXPECT_EQ(model->pageNumber(), 3);
    EXPECT_EQ(model->items().size(), 4u);
}

TEST_F(QKIMMessageModelTest, WithoutATokenItAsksForOneAndFailsWhenNoneComes)
{
    // Takes back the token given in SetUp, so that loadItems has to go through the login first.
    manager().setToken(std::nullopt);
    // A login that succeeds but brings no token must count as a failure.
    server.reply(std::string(prefix) + "/thrift/loginUser",
        LoopbackReply::json(R"({"responsecode": "_200", "data": {"tigasehost": "localhost"}})"));
    const Answer answer = loadPage();
    ASSERT_TRUE(answer.error());
    EXPECT_EQ(answer.error()->errorMessage(), "没有访问权限");
    // The single request is the login.
    EXPECT_EQ(server.requestCount(), 1u) << "no history request";

    // Both replies are set up before the load, since one loadItems call now sends the login and
    // then the history request. The model is the same as before, which shows that the failed
    // attempt does not block a later one.
    server.reply(std::string(prefix) + "/thrift/loginUser", LoopbackReply::json(R"({"responsecode": "_200",
        "data": {"token": "new", "tigasehost": "localhost", "userjid": "shopper@localhost", "userpass": "p"}})"));
    server.reply(std::string(prefix) + "/chatMessage/queryGroupMessage", LoopbackReply::json(history("", true)));
    ASSERT_FALSE(loadPage().error());
    EXPECT_EQ(server.lastRequest()->formValue("token"), "new");
}

TEST_F(QKIMMessageModelTest, LiveMessagesAddRowsAndASecondReportOfOneElementUpdatesItsRow)
{
    VirtualClockScope clock;
    // Without an element the result keeps its default one, whose empty name getMessageItem takes
    // to mean that there is none.
    auto result = [](bool ok, const std::string& text, std::optional<platform::XmlElement> element) {
        QKIMSendMessageResultVO r;
        r.successful = ok;
        r.message = text;
        if (element) r.xmppMessage = *element;
        return r;
    };
    // The same element is used for both reports, since its id is what ties the second to the first
    // row.
    const platform::XmlElement sent = platform::xmpp::chatMessage("kefu01@localhost", "在吗");
    auto first = model->getMessageItem(result(false, "在吗", sent), true);
    ASSERT_TRUE(std::dynamic_pointer_cast<QKIMRightMessageItem>(first));
    EXPECT_TRUE(first->sendError);
    EXPECT_EQ(first->dateString, QKIMUtils::formatDate(platform::Date {clock.now()}));
    // getMessageItem only returns the row. The caller has to put it in the list, or the second
    // report would not find it and would make another.
    model->items().push_back(first);

    // Moves the time on so that the renewed date differs from the first; without this the date
    // check below would pass even if nothing were updated.
    clock.advance(5);
    EXPECT_EQ(model->getMessageItem(result(true, "在吗", sent), true), nullptr) << "the re-send's row";
    EXPECT_FALSE(first->sendError);
    EXPECT_EQ(first->dateString, QKIMUtils::formatDate(platform::Date {clock.now()}));

    // A picture placeholder has no element: always a row of its own.
    for (int i = 0; i < 2; ++i) {
        // With no element there is no id to look for, so two equal placeholders must both give a
        // row.
        auto placeholder = model->getMessageItem(result(true, "[img:]", std::nullopt), true);
        ASSERT_TRUE(placeholder);
        EXPECT_FALSE(placeholder->xmppMessage);
    }

    // A message kept while the shopper was away: the stamp 02:15:03Z has to show as 10:15:03,
    // which holds in a device zone eight hours ahead of UTC.
    auto offline = platform::XmlElement::parse("<message type='chat' from='kefu01@localhost/desk'><body>"
                                               "[img:http://p/b.png]</body><delay xmlns='urn:xmpp:delay' "
                                               "stamp='2026-11-02T02:15:03Z'/></message>");
    ASSERT_TRUE(offline);
    auto received = model->getMessageItem(result(true, "[img:http://p/b.png]", *offline), false);
    ASSERT_TRUE(std::dynamic_pointer_cast<QKIMLeftMessageItem>(received));
    // The result did carry an element, but only rows of sent messages keep theirs.
    EXPECT_FALSE(received->xmppMessage);
    EXPECT_EQ(received->imageURLString, "http://p/b.png");
    EXPECT_EQ(received->dateString, "2026-11-02 10:15:03") << "the delay stamp, in the device's zone";

    std::vector<std::shared_ptr<platform::Object>> list;
    model->addServiceTipTo(list);
    ASSERT_EQ(list.size(), 1u);
    auto notice = std::dynamic_pointer_cast<QKIMLeftMessageItem>(list[0]);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->textMessage, QKIMMessageModel::serviceEndedText);
}

} // namespace
