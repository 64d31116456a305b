// The IM requests on the wire against the loopback server.
#include <gtest/gtest.h>

#include "framework/MorvelAPI/Base/QKBaseNetworkApi.h"
#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/QKSDK/QKIM/Common/QKIMManage.h"
#include "framework/QKSDK/QKIM/Common/QKIMSettings.h"
#include "framework/QKSDK/QKIM/Common/Service/QKIMChatMessageService.h"
#include "framework/QKSDK/QKIM/Common/Service/QKIMModel.h"
#include "framework/QKSDK/QKIM/Common/Service/QKIMUserService.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMMessageVO.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMRecentContactsVO.h"
#include "platform/foundation/Json.h"
#include "platform/net/CookieStorage.h"
#include "tests/support/Await.h"
#include "tests/support/BadReplies.h"
#include "tests/support/LoopbackServiceTest.h"
#include "tests/support/QKIMRecordingStream.h"

namespace {

using platform::Value;
using Answer = Awaited<Value, QKErrorDescriptionPtr>;

// The services append "/com.morvel.im.userCenter/im/..." to the host table's entry, so in these
// tests that entry has to end in "/ImServiceHost".
constexpr const char* prefix = "/ImServiceHost/com.morvel.im.userCenter/im";

// Gives each test its own services and recording stream. The manager behind them is a singleton,
// so what a login writes there is visible to the whole test.
class QKIMServicesTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        // The base goes first, then the stream is put into the manager, so that a login's host and
        // port land in plain fields a test can read.
        LoopbackServiceTest::SetUp();
        stream = std::make_shared<QKIMRecordingStream>();
        QKIMManage::sharedInstance().setXmppStream(stream);
    }
    static platform::DictionaryPtr params(std::initializer_list<std::pair<std::string, Value>> entries)
    {
        return Value::dictionary(entries).dictionaryPtr();
    }
    // Sends one request of the five and waits for its end.
    Answer send(const std::string& which, const platform::DictionaryPtr& p = nullptr)
    {
        Answer answer;
        // Any name not matched here goes to the last branch, which is how "contacts" is sent; a
        // mistyped name would send that request too.
        if (which == "login")
            user->login(p, answer.completion(), answer.failure());
        else if (which == "allocation")
            user->getServerJidAndQueueStateContacts(p, answer.completion(), answer.failure());
        else if (which == "rating")
            user->insertUserComments(p, answer.completion(), answer.failure());
        else if (which == "history")
            chat->getGroupMessages(p, answer.completion(), answer.failure());
        else
            chat->getRecentContacts(p, answer.completion(), answer.failure());
        // EXPECT rather than ASSERT, because the ASSERT macros need a function returning void and
        // this one returns the answer.
        EXPECT_TRUE(answer.wait()) << which;
        // Holds the services to their promise that a request ends in exactly one of its blocks,
        // once.
        EXPECT_EQ(answer.calls(), 1) << which;
        return answer;
    }

    // Shared with the manager, so changes made through the manager show up here.
    std::shared_ptr<QKIMRecordingStream> stream;
    std::shared_ptr<QKIMUserService> user = QKIMUserService::make();
    std::shared_ptr<QKIMChatMessageService> chat = QKIMChatMessageService::make();
};

// Runs all five requests through one table, so a change to the shared sending code shows up for
// each path. A new request needs a row here and a branch in send().
TEST_F(QKIMServicesTest, EachRequestPostsItsFormToItsPathWithTheSessionCookieAndUserAgent)
{
    QKBaseNetworkApi::setLLogAnalysisBaseHeader(std::make_shared<QKLogAnalysisBaseHeader>());
    // Tied to the loopback address, so that it goes along with requests to the test server.
    platform::CookieStorage::shared().setCookie({"passport", "s1", "127.0.0.1"});
    struct Case {
        const char* which;
        const char* path;
        platform::DictionaryPtr form;
        std::vector<std::pair<const char*, const char*>> fields;
    };
    // Numbers go into the form as text: "maxRow" is given as the number 20 and has to arrive as
    // "20".
    const std::vector<Case> cases = {
        {"login", "/thrift/loginUser", params({{"type", "1"}}), {{"type", "1"}}},
        {"allocation", "/allocation/servedallocation",
            params({{"servedJid", "u@h"}, {"busUid", "1"}, {"idType", "3"}}),
            {{"servedJid", "u@h"}, {"busUid", "1"}, {"idType", "3"}}},
        {"history", "/chatMessage/queryGroupMessage",
            params({{"userjid", "u@h"}, {"idtype", "3"}, {"maxRow", 20}, {"nowPage", 2}}),
            {{"userjid", "u@h"}, {"idtype", "3"}, {"maxRow", "20"}, {"nowPage", "2"}}},
        {"contacts", "/recentContacts/findRecentContacts", params({{"userjid", "u@h"}, {"token", "t"}}),
            {{"userjid", "u@h"}, {"token", "t"}}},
        {"rating", "/statistics/insertUserComments", params({{"userjid1", "u@h/r"}, {"comments", 5}}),
            {{"userjid1", "u@h/r"}, {"comments", "5"}}},
    };
    for (const Case& c : cases) {
        // An empty object is enough for every converter here: the history finds no "results", and
        // the contacts find an object instead of a list, and both give empty items.
        server.reply(std::string(prefix) + c.path, LoopbackReply::json(R"({"responsecode": "_200", "data": {}})"));
        EXPECT_TRUE(send(c.which, c.form).completed()) << c.which;
        const auto request = server.lastRequest();
        // ASSERT, because the checks below dereference the request.
        ASSERT_TRUE(request) << c.which;
        EXPECT_EQ(request->method, "POST") << c.which;
        EXPECT_EQ(request->path, std::string(prefix) + c.path) << c.which;
        // Compares the listed fields only; an extra field in the form would not fail the test.
        for (const auto& [key, value] : c.fields)
            EXPECT_EQ(request->formValue(key), value) << c.which << " " << key;
        // Searched for as a part of the header, since other cookies may stand beside it.
        EXPECT_NE(request->header("Cookie").value_or("").find("passport=s1"), std::string::npos) << c.which;
        EXPECT_TRUE(request->header("User-Agent")) << c.which;
    }
}

TEST_F(QKIMServicesTest, TheLoginFillsTheConnectionManager)
{
    auto& manager = QKIMManage::sharedInstance();
    // Starting values that differ from both the reply's host and the settings' port, so it shows
    // whether a login touched them.
    stream->host = "old.host";
    stream->port = 5333;
    // The port comes from the settings, not from the reply, and is applied only together with a
    // host.
    QKIMSettings::shared().xmppPort = 5299;
    const std::string path = std::string(prefix) + "/thrift/loginUser";
    // No "tigasehost" here, so the stream has to keep old.host and 5333 while token, JID and
    // password are stored.
    server.reply(path, LoopbackReply::json(R"({"responsecode": "_200", "data": {"token": "t1", "userjid": "u@im",
        "userpass": "p1"}})"));
    // The login hands on the whole reply, so the token is still found under "data".
    EXPECT_EQ(send("login").result()["data"]["token"].stringValue(), "t1");
    EXPECT_EQ(stream->host, "old.host");
    EXPECT_EQ(stream->port, 5333);
    EXPECT_EQ(manager.token(), "t1");
    EXPECT_EQ(manager.fromJidString(), "u@im");
    EXPECT_EQ(manager.password(), "p1");

    // The reverse case: a host without credentials. The stream moves to im.host and 5299, and the
    // token and password of the first login are cleared, not kept.
    server.reply(path, LoopbackReply::json(R"({"responsecode": "_200", "data": {"tigasehost": "im.host"}})"));
    send("login");
    EXPECT_EQ(stream->host, "im.host");
    EXPECT_EQ(stream->port, 5299);
    EXPECT_EQ(manager.token(), std::nullopt);
    EXPECT_EQ(manager.password(), std::nullopt);

    // The model's token request is the same login.
    QKIMModel model;
    // The second reply is still registered for the path and answers this request as well. The
    // model is given null parameters and yet has to send "type" as "1".
    Answer answer;
    model.getAPIToken(nullptr, answer.completion(), answer.failure());
    ASSERT_TRUE(answer.wait());
    EXPECT_TRUE(answer.completed());
    EXPECT_EQ(server.lastRequest()->formValue("type"), "1");
}

// Pairs a canned reply with a check of the converted result or of the error, covering missing and
// mistyped fields beside the normal ones.
TEST_F(QKIMServicesTest, RepliesConvertAndFailuresCarryTheReason)
{
    struct Case {
        const char* name;
        const char* which;
        const char* path;
        LoopbackReply reply;
        std::function<void(const Answer&)> check;
    };
    // A null message means that none may be set. Code 0 stands for a reply that arrived well but
    // was refused by its "responsecode"; an HTTP failure carries its status, such as 404.
    auto failsWith = [](const char* message, int code) {
        return [message, code](const Answer& a) {
            ASSERT_TRUE(a.failed());
            ASSERT_TRUE(a.error());
            EXPECT_EQ(a.error()->errorMessage(), message ? std::optional<std::string>(message) : std::nullopt);
            EXPECT_EQ(a.error()->errorCode(), code);
        };
    };
    const std::vector<Case> cases = {
        {"allocated", "allocation", "/allocation/servedallocation",
            LoopbackReply::json(R"({"responsecode": "_200", "data": {"status": "success", "server": "kf@h"}})"),
            [](const Answer& a) {
                EXPECT_EQ(a.result()["status"].stringValue(), "success");
                EXPECT_EQ(a.result()["kefuJid"].stringValue(), "kf@h");
                // A successful allocation has no place in the queue, so the index is the fixed
                // -100 and "station" is not read.
                EXPECT_EQ(a.result()["index"].intValue(), -100);
            }},
        {"queued", "allocation", "/allocation/servedallocation",
            LoopbackReply::json(R"({"responsecode": "_200", "data": {"status": "wait", "station": 3}})"),
            [](const Answer& a) {
                // While waiting there is no agent address yet, so it is an empty string, and the
                // index is the "station" of the reply.
                EXPECT_EQ(a.result()["kefuJid"].stringValue(), "");
                EXPECT_EQ(a.result()["index"].intValue(), 3);
            }},
        {"queued without a place", "allocation", "/allocation/servedallocation",
            LoopbackReply::json(R"({"responsecode": "_200", "data": {"station": "x"}})"),
            [](const Answer& a) {
                // "x" is a string but no number and reads as 0. The missing status becomes empty
                // text, which must not pass for success.
                EXPECT_EQ(a.result()["index"].intValue(), 0);
                EXPECT_NE(a.result()["status"].stringValue(), "success");
            }},
        {"last page", "history", "/chatMessage/queryGroupMessage",
            LoopbackReply::json(
                R"({"responsecode": "_200", "data": {"isLastPage": true, "results": [{"message": "a"}, {"message": "b"}]}})"),
            [](const Answer& a) {
                EXPECT_FALSE(a.result()["hasNext"].boolValue());
                ASSERT_EQ(a.result()["items"].count(), 2u);
                // The second item is checked, which also shows that the order of the reply is
                // kept.
                EXPECT_EQ(a.result()["items"][1].objectAs<QKIMMessageVO>()->message, "b");
            }},
        {"more pages", "history", "/chatMessage/queryGroupMessage",
            LoopbackReply::json(R"({"responsecode": "_200", "data": {"isLastPage": false}})"),
            [](const Answer& a) {
                EXPECT_TRUE(a.result()["hasNext"].boolValue());
                EXPECT_EQ(a.result()["items"].count(), 0u);
            }},
        {"no page flag, results no array", "history", "/chatMessage/queryGroupMessage",
            LoopbackReply::json(R"({"responsecode": "_200", "data": {"results": "x"}})"),
            [](const Answer& a) {
                // Without the flag the history claims more pages, even though nothing could be
                // read from this one.
                EXPECT_TRUE(a.result()["hasNext"].boolValue());
                EXPECT_EQ(a.result()["items"].count(), 0u);
            }},
        {"contacts", "contacts", "/recentContacts/findRecentContacts",
            LoopbackReply::json(R"({"responsecode": "_200", "data": [{"userjid": "kf@h"}]})"),
            [](const Answer& a) {
                ASSERT_EQ(a.result()["items"].count(), 1u);
                EXPECT_EQ(a.result()["items"][0].objectAs<QKIMRecentContactsVO>()->userJID, "kf@h");
            }},
        {"contacts of the wrong type", "contacts", "/recentContacts/findRecentContacts",
            LoopbackReply::json(R"({"responsecode": "_200", "data": {"a": 1}})"),
            [](const Answer& a) { EXPECT_EQ(a.result()["items"].count(), 0u); }},
        {"other code", "rating", "/statistics/insertUserComments",
            LoopbackReply::json(R"({"responsecode": "_500", "errorinfo": "会话已失效"})"), failsWith("会话已失效", 0)},
        {"no code", "login", "/thrift/loginUser", LoopbackReply::json(R"({"data": {"token": "t"}})"),
            failsWith(nullptr, 0)},
        {"null code", "allocation", "/allocation/servedallocation",
            LoopbackReply::json(R"({"responsecode": null, "errorinfo": "x"})"), failsWith("x", 0)},
        {"404", "history", "/chatMessage/queryGroupMessage", LoopbackReply::json("{}", 404), failsWith(nullptr, 404)},
        {"500", "contacts", "/recentContacts/findRecentContacts", LoopbackReply::json("{}", 500),
            failsWith(nullptr, 500)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.reply(std::string(prefix) + c.path, c.reply);
        // An ASSERT that fails inside a check leaves only that lambda, so the remaining cases
        // still run.
        c.check(send(c.which));
    }
    // The login without a code changed nothing on the manager.
    EXPECT_EQ(QKIMManage::sharedInstance().token(), std::nullopt);
}

// Draws the line between the two kinds of bad reply: a body that is unusable as a whole must fail,
// while a good code with odd fields must complete.
TEST_F(QKIMServicesTest, NoBadReplyCompletesAnyRequest)
{
    const std::vector<std::pair<const char*, const char*>> requests = {{"login", "/thrift/loginUser"},
        {"allocation", "/allocation/servedallocation"}, {"history", "/chatMessage/queryGroupMessage"},
        {"contacts", "/recentContacts/findRecentContacts"}, {"rating", "/statistics/insertUserComments"}};
    for (const auto& [which, path] : requests)
        for (const auto& body : badreplies::bodies()) {
            server.reply(std::string(prefix) + path, LoopbackReply::json(body.text));
            EXPECT_TRUE(send(which).failed()) << which << " " << body.name;
        }
    // Well-coded replies with fields of every wrong kind still complete.
    for (const auto& value : badreplies::fieldValues()) {
        // Lists the keys the converters read from "data", each given the same odd value. A
        // converter that starts to read another key needs it added here to be covered.
        const std::string data = badreplies::objectWithEveryKey(
            {"status", "server", "station", "isLastPage", "results", "token", "tigasehost", "userjid", "userpass"},
            value.text);
        for (const auto& [which, path] : requests) {
            server.reply(std::string(prefix) + path,
                LoopbackReply::json(R"({"responsecode": "_200", "data": )" + data + "}"));
            EXPECT_TRUE(send(which).completed()) << which << " " << value.name;
        }
        // The contacts take "data" itself as their list, so the odd value is also put in its place
        // directly. This replaces the reply registered for the same path in the loop above.
        server.reply(std::string(prefix) + "/recentContacts/findRecentContacts",
            LoopbackReply::json(R"({"responsecode": "_200", "data": )" + value.text + "}"));
        EXPECT_TRUE(send("contacts").completed()) << value.name;
    }
}

// Covers both grounds for refusal: plain http to another host, and a scheme that is neither http
// nor https, which is refused even for 127.0.0.1.
TEST_F(QKIMServicesTest, APlainEndpointAwayFromThisMachineIsRefusedBeforeAnythingIsSent)
{
    for (const char* endpoint : {"http://im.example.com", "ftp://127.0.0.1"}) {
        // Set after the fixture has pointed the host table at the test server; the services read
        // the table for each request, so the change takes effect at once.
        QKHostSettings::sharedInstance().setHostForKey(QKHostKey::ImServiceHost, endpoint);
        const Answer answer = send("login", params({{"type", "1"}}));
        EXPECT_TRUE(answer.failed()) << endpoint;
        // A failed answer alone could also come from a failed connection; the count shows that the
        // test server was not reached.
        EXPECT_EQ(server.requestCount(), 0u) << endpoint;
    }
    // With https any host will do; plain http is accepted for localhost, whatever the port and
    // path.
    EXPECT_EQ(QKIMBaseService::insecureEndpointReason("https://im.example.com"), std::nullopt);
    EXPECT_EQ(QKIMBaseService::insecureEndpointReason("http://localhost:8760/x"), std::nullopt);
}

} // namespace
