#include "framework/Network/QKNetworkWrapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Network/QKNetworkApiAdapter.h"
#include "framework/Network/QKNetworkWrapperAdapter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/DownloadCache.h"
#include "platform/net/HttpClient.h"
#include "tests/support/Await.h"
#include "tests/support/BadReplies.h"
#include "tests/support/KestoTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/LoopbackServiceTest.h"
#include "tests/support/RefusedAddress.h"

namespace {

using platform::Value;

// A delegate that answers didNetworkError and keeps what it was told.
class RecordingDelegate : public platform::Object, public QKBaseNetworkDelegate {
public:
    void didNetworkError(const platform::DictionaryPtr& info) override { infos.push_back(info); }
    std::vector<platform::DictionaryPtr> infos;
};

// Keeps the order of the callbacks of one request.
struct Outcome {
    std::vector<std::string> events;
    bool ended() const
    {
        return !events.empty() && (events.back() == "completion" || events.back() == "failure");
    }
};

// A wrapper whose request-delegate callbacks are recorded before the wrapper's own.
class TracingWrapper : public QKNetworkWrapper {
public:
    void requestFinished(const QKASIFormDataRequestPtr& request) override
    {
        trace.push_back("finished");
        QKNetworkWrapper::requestFinished(request);
    }
    void requestFailed(const QKASIFormDataRequestPtr& request) override
    {
        trace.push_back("failed");
        QKNetworkWrapper::requestFailed(request);
    }
    std::vector<std::string> trace;
};

class NetworkWrapperTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        wrapper = std::make_shared<TracingWrapper>();
        delegate = std::make_shared<RecordingDelegate>();
        wrapper->setDelegate(delegate);
    }
    void TearDown() override
    {
        wrapper.reset();
        LoopbackServiceTest::TearDown();
    }

    // Sends a GET of url through the wrapper and turns the main loop until it has ended.
    QKASIFormDataRequestPtr get(const std::string& url, Outcome& outcome, bool wait = true)
    {
        auto request = QKASIFormDataRequest::requestWithURL(url);
        request->setDelegate(std::static_pointer_cast<QKNetworkWrapper>(wrapper));
        std::weak_ptr<QKASIFormDataRequest> weak = request;
        // The wrapper may be gone by the time a cancelled request reports.
        std::weak_ptr<TracingWrapper> tracer = wrapper;
        const auto record = [&outcome, tracer](const char* event) {
            if (auto w = tracer.lock())
                outcome.events.insert(outcome.events.end(), w->trace.begin(), w->trace.end());
            outcome.events.push_back(event);
        };
        request->setCompletionBlock([record] { record("completion"); });
        request->setFailedBlock([record] { record("failure"); });
        wrapper->send(request);
        if (wait) {
            // A bound against a hang only: a busy machine can take many seconds on the 10 MB reply.
            EXPECT_TRUE(waitUntil([&] { return outcome.ended(); }, 120));
        }
        return request;
    }

    // Whatever is left to deliver is delivered; nothing may arrive twice.
    void settle()
    {
        waitUntil([] { return platform::HttpClient::shared().pendingCount() == 0; });
        platform::RunLoop::main().runPending();
    }

    std::shared_ptr<TracingWrapper> wrapper;
    std::shared_ptr<RecordingDelegate> delegate;
};

platform::DictionaryPtr params(std::initializer_list<platform::Dictionary::Entry> entries)
{
    return platform::makeDictionary(entries);
}

TEST_F(NetworkWrapperTest, QueryAddressesAreBuiltFromTheParameters)
{
    struct Case {
        const char* url;
        platform::DictionaryPtr params;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"http://h/list", params({{"page", 1}}), "http://h/list?page=1"},
        {"http://h/list?a=b", params({{"page", 1}}), "http://h/list?a=b&page=1"},
        {"http://h/list?", params({{"page", 1}}), "http://h/list?&page=1"},
        {"http://h/list", params({}), "http://h/list"},
        {"http://h/list", nullptr, "http://h/list"},
        {"http://h/s", params({{"q", "H&M"}, {"p", 2}}), "http://h/s?q=H%26M&p=2"},
        {"http://h/s", params({{"q", "H%26M"}}), "http://h/s?q=H%26M"},
        {"http://h/s", params({{"q", "50%"}}), "http://h/s?q=50%25"},
        {"http://h/s", params({{"a=b", "c d"}}), "http://h/s?a%3Db=c%20d"},
        {"http://h/s", params({{"q", "女"}}), "http://h/s?q=%E5%A5%B3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wrapper->wrapperUrlForRequestMethodGet(std::string(c.url), c.params), c.expected) << c.url;
    }
    EXPECT_EQ(wrapper->wrapperUrlForRequestMethodGet(std::nullopt, params({{"a", 1}})), "?a=1");
}

TEST_F(NetworkWrapperTest, EveryParameterReachesTheServerAsItsText)
{
    const std::vector<std::string> values
        = {"H&M", "50%", "a=b", "1+1", "#top", "why?", "女装 连衣裙", "H%26M", ""};
    auto query = platform::makeDictionary();
    for (std::size_t i = 0; i < values.size(); ++i)
        query->setObject("k" + std::to_string(i), values[i]);
    query->setObject("n", 12);
    server.reply("/UrlBase/search", LoopbackReply::json("{}"));
    Outcome outcome;
    get(wrapper->wrapperUrlForRequestMethodGet(UrlBase() + "/search", query), outcome);
    ASSERT_EQ(server.requestCount("/UrlBase/search"), 1u);
    const auto received = server.requests().front();
    ASSERT_EQ(received.query.size(), values.size() + 1);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string expected = values[i] == "H%26M" ? "H&M" : values[i];
        EXPECT_EQ(received.queryValue("k" + std::to_string(i)), expected) << values[i];
    }
    EXPECT_EQ(received.queryValue("n"), "12");
}

TEST_F(NetworkWrapperTest, RequestKeyIsAddedOnlyWhenHeldAndAbsent)
{
    EXPECT_EQ(wrapper->appendRequestKeyWithUrl(std::string("http://h/a")), "http://h/a");
    QKNetworkWrapperAdapter::sharedInstance().setRequestKey("k1");
    EXPECT_EQ(wrapper->appendRequestKeyWithUrl(std::string("http://h/a")), "http://h/a?requestKey=k1");
    EXPECT_EQ(
        wrapper->appendRequestKeyWithUrl(std::string("http://h/a?x=1")), "http://h/a?x=1&requestKey=k1");
    EXPECT_EQ(
        wrapper->appendRequestKeyWithUrl(std::string("http://h/a?requestKey=z")), "http://h/a?requestKey=z");
    EXPECT_EQ(wrapper->appendRequestKeyWithUrl(std::nullopt), std::nullopt);
    // Only the wrapper adapter's key counts; the api adapter keeps its own.
    QKNetworkWrapperAdapter::sharedInstance().setRequestKey(std::nullopt);
    QKNetworkApiAdapter::sharedInstance().setRequestKey("k2");
    EXPECT_EQ(wrapper->appendRequestKeyWithUrl(std::string("http://h/a")), "http://h/a");
}

TEST_F(NetworkWrapperTest, SentRequestsCarryTheKeyOnlyWhenAsked)
{
    server.reply("/UrlBase/a", LoopbackReply::json("{}"));
    Outcome plain;
    get(UrlBase() + "/a", plain);
    QKNetworkWrapperAdapter::sharedInstance().setRequestKey("key");
    Outcome keyed;
    get(UrlBase() + "/a", keyed);
    auto request = QKASIFormDataRequest::requestWithURL(UrlBase() + "/a");
    Outcome without;
    request->setCompletionBlock([&] { without.events.push_back("completion"); });
    wrapper->sendWithoutRequestKey(request);
    waitUntil([&] { return without.ended(); }, 120);
    const auto received = server.requests();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_FALSE(received[0].queryValue("requestKey"));
    EXPECT_EQ(received[1].queryValue("requestKey"), "key");
    EXPECT_FALSE(received[2].queryValue("requestKey"));
}

TEST_F(NetworkWrapperTest, TimeOutComesFromTheAdapterAtSendAndNothingIsRetried)
{
    server.reply("/UrlBase/a", LoopbackReply::json("{}"));
    QKNetworkApiAdapter::sharedInstance();
    Outcome first;
    auto request = get(UrlBase() + "/a", first);
    EXPECT_EQ(request->timeOutSeconds(), 15);
    EXPECT_EQ(request->numberOfTimesToRetryOnTimeout(), 0);
    QKNetworkApiAdapter::sharedInstance().setRequestTimeOut(90);
    EXPECT_EQ(QKNetworkWrapperAdapter::sharedInstance().requestTimeOut(), 90);
    Outcome second;
    EXPECT_EQ(get(UrlBase() + "/a", second)->timeOutSeconds(), 90);
}

TEST_F(NetworkWrapperTest, FailedConnectionsAreNotRetried)
{
    const std::string url = refusedAddress("/x");
    Outcome outcome;
    auto request = get(url, outcome);
    EXPECT_EQ(request->response().attempts, 1);
    EXPECT_EQ(outcome.events, (std::vector<std::string> {"failed", "failure"}));
    ASSERT_EQ(delegate->infos.size(), 1u);
    EXPECT_EQ(delegate->infos[0]->objectForKey("serviceMethod").intValue(), 0);
    EXPECT_TRUE(wrapper->requestArray().empty());
}

TEST_F(NetworkWrapperTest, EveryReplyDecodesByStatusAndBody)
{
    struct Case {
        const char* name;
        LoopbackReply reply;
        const char* result; // "nil", "empty", "array", "dictionary"
    };
    std::string huge = "[";
    while (huge.size() < 10 * 1024 * 1024)
        huge += "{\"id\":123456,\"title\":\"abcdefghij\"},";
    huge += "{}]";
    const std::vector<Case> cases = {
        {"object", LoopbackReply::json("{\"a\":[1,2]}"), "dictionary"},
        {"array", LoopbackReply::json("[1,{\"b\":2}]"), "array"},
        {"padded", LoopbackReply::json("\r\n  {\"a\":1}\n\t"), "dictionary"},
        // Wide spaces around the JSON are trimmed too, at either end.
        {"ideographic space", LoopbackReply::json("\xE3\x80\x80{\"a\":1}\xC2\xA0"), "dictionary"},
        {"trailing wide space", LoopbackReply::json("{\"a\":1}\xE3\x80\x80"), "dictionary"},
        {"blank", LoopbackReply::json(" \r\n "), "empty"},
        {"empty", LoopbackReply::json(""), "empty"},
        {"html", LoopbackReply::text("<html>oops</html>"), "empty"},
        {"truncated", LoopbackReply::json("{\"a\": [1, 2"), "empty"},
        {"json as octets",
            [] {
                auto r = LoopbackReply::json("[1]");
                r.contentType = "application/octet-stream";
                return r;
            }(),
            "array"},
        {"gzip",
            [] {
                auto r = LoopbackReply::json("{\"z\":1}");
                r.gzip = true;
                return r;
            }(),
            "dictionary"},
        {"huge", LoopbackReply::json(huge), "array"},
        {"201", LoopbackReply::json("{\"id\":1}", 201), "dictionary"},
        {"204", LoopbackReply::json("", 204), "empty"},
        {"404 json", LoopbackReply::json("{\"msg\":\"no\"}", 404), "nil"},
        {"404 html", LoopbackReply::text("<h1>404</h1>", 404), "nil"},
        {"400", LoopbackReply::json("[]", 400), "nil"},
        {"500", LoopbackReply::text("boom", 500), "nil"},
        {"503 json", LoopbackReply::json("{}", 503), "nil"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.reply("/UrlBase/r", c.reply);
        delegate->infos.clear();
        wrapper->trace.clear();
        Outcome outcome;
        auto request = get(UrlBase() + "/r", outcome);
        EXPECT_EQ(outcome.events, (std::vector<std::string> {"finished", "completion"}));
        const Value result = wrapper->getResponseJsonResult(request);
        const std::string kind = c.result;
        if (kind == "nil") {
            EXPECT_TRUE(result.isNil());
            ASSERT_EQ(delegate->infos.size(), 1u);
            EXPECT_EQ(delegate->infos[0]->objectForKey("request").object(), request);
        } else {
            EXPECT_TRUE(delegate->infos.empty());
            if (kind == "array") {
                EXPECT_TRUE(result.isArray());
            }
            if (kind == "dictionary") {
                EXPECT_TRUE(result.isDictionary() && !result.dictionaryPtr()->empty());
            }
            if (kind == "empty") {
                EXPECT_TRUE(result.isDictionary() && result.dictionaryPtr()->empty());
            }
        }
        settle();
        EXPECT_EQ(outcome.events.size(), 2u);
    }
}

TEST_F(NetworkWrapperTest, BadBodiesOfAServiceNeverFail)
{
    for (const auto& body : badreplies::bodies()) {
        SCOPED_TRACE(body.name);
        server.reply("/UrlBase/bad", LoopbackReply::json(body.text));
        Outcome outcome;
        auto request = get(UrlBase() + "/bad", outcome);
        EXPECT_FALSE(wrapper->getResponseJsonResult(request).isNil());
    }
}

TEST_F(NetworkWrapperTest, AnErrorStatusDropsTheCachedAnswer)
{
    server.reply("/UrlBase/gone", LoopbackReply::json("{\"error\":1}", 404));
    const std::string url = UrlBase() + "/gone";
    platform::CachedResponse stored;
    stored.url = url;
    stored.status = 200;
    stored.body = platform::dataFromString("{\"old\":1}");
    ASSERT_TRUE(platform::DownloadCache::shared().storeResponse(stored));
    EXPECT_EQ(wrapper->cachedResponseJSonStringForURL(url), "{\"old\":1}");
    Outcome outcome;
    auto request = get(url, outcome);
    EXPECT_TRUE(wrapper->getResponseJsonResult(request).isNil());
    EXPECT_FALSE(wrapper->cachedResponseJSonStringForURL(url));
}

TEST_F(NetworkWrapperTest, TransportFailuresGoToTheFailurePathOnce)
{
    struct Case {
        const char* name;
        std::function<void()> script;
    };
    server.handle("/UrlBase/loop",
        [this](const LoopbackRequest&) { return LoopbackReply::redirect(server.url("/UrlBase/loop")); });
    LoopbackReply dropped = LoopbackReply::json("{\"a\":1}");
    dropped.dropConnection = true;
    server.reply("/UrlBase/dropped", dropped);
    LoopbackReply slow = LoopbackReply::json("{}");
    slow.delaySeconds = 3;
    server.reply("/UrlBase/slow", slow);
    QKNetworkApiAdapter::sharedInstance().setRequestTimeOut(1);
    for (const char* path : {"/UrlBase/loop", "/UrlBase/dropped", "/UrlBase/slow"}) {
        SCOPED_TRACE(path);
        delegate->infos.clear();
        wrapper->trace.clear();
        Outcome outcome;
        auto request = get(server.url(path), outcome);
        EXPECT_EQ(outcome.events, (std::vector<std::string> {"failed", "failure"}));
        EXPECT_EQ(request->responseStatusCode(), 0);
        EXPECT_TRUE(request->error());
        EXPECT_FALSE(request->isCancelled());
        EXPECT_EQ(delegate->infos.size(), 1u);
        EXPECT_TRUE(wrapper->requestArray().empty());
        settle();
        EXPECT_EQ(outcome.events.size(), 2u);
    }
}

TEST_F(NetworkWrapperTest, CancelledRequestsReportOnlyToTheirFailureBlock)
{
    LoopbackReply slow = LoopbackReply::json("{}");
    slow.delaySeconds = 1;
    server.reply("/UrlBase/slow", slow);
    wrapper->removeAllRequestFromArray();
    EXPECT_TRUE(wrapper->requestArray().empty());

    Outcome a, b;
    auto first = get(UrlBase() + "/slow", a, false);
    auto second = get(UrlBase() + "/slow", b, false);
    EXPECT_EQ(wrapper->requestArray().size(), 2u);
    wrapper->removeAllRequestFromArray();
    EXPECT_TRUE(wrapper->requestArray().empty());
    EXPECT_FALSE(first->delegate());
    ASSERT_TRUE(waitUntil([&] { return a.ended() && b.ended(); }, 120));
    EXPECT_EQ(a.events, std::vector<std::string> {"failure"});
    EXPECT_EQ(b.events, std::vector<std::string> {"failure"});
    EXPECT_TRUE(first->isCancelled());
    EXPECT_EQ(first->responseStatusCode(), 0);
    EXPECT_TRUE(delegate->infos.empty());

    // Cancelling what has ended changes nothing.
    server.reply("/UrlBase/fast", LoopbackReply::json("{}"));
    Outcome c;
    auto done = get(UrlBase() + "/fast", c);
    done->cancel();
    wrapper->removeRequestFromArray(done);
    EXPECT_FALSE(done->isCancelled());
    EXPECT_EQ(c.events, (std::vector<std::string> {"finished", "completion"}));
}

TEST_F(NetworkWrapperTest, AWrapperGoneCancelsItsRequests)
{
    LoopbackReply slow = LoopbackReply::json("{}");
    slow.delaySeconds = 1;
    server.reply("/UrlBase/slow", slow);
    Outcome outcome;
    std::weak_ptr<QKASIFormDataRequest> weak = get(UrlBase() + "/slow", outcome, false);
    wrapper.reset();
    ASSERT_TRUE(waitUntil([&] { return outcome.ended(); }, 120));
    EXPECT_EQ(outcome.events, std::vector<std::string> {"failure"});
    settle();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(QKASIFormDataRequest::outstandingCount(), 0u);
}

TEST_F(NetworkWrapperTest, PostValuesAndTheOneCallForm)
{
    server.handle("/UrlBase/*", [](const LoopbackRequest&) { return LoopbackReply::json("{\"ok\":1}"); });
    auto values = params({{"name", "H&M 女"}, {"n", 3}});
    std::vector<std::string> seen;
    for (const char* method : {"GET", "POST"}) {
        bool ended = false;
        wrapper->sendRequest(
            UrlBase() + "/one", values, 7, true, method, [&](const QKASIFormDataRequestPtr& request) {
                EXPECT_EQ(request->serviceMethodFlag(), 7);
                EXPECT_TRUE(request->allowCompressedResponse());
                request->setCompletionBlock([&] { ended = true; });
            });
        ASSERT_TRUE(waitUntil([&] { return ended; }, 120));
    }
    const auto received = server.requests();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].method, "GET");
    EXPECT_EQ(received[0].queryValue("name"), "H&M 女");
    EXPECT_EQ(received[1].method, "POST");
    EXPECT_TRUE(received[1].query.empty());
    EXPECT_EQ(received[1].formValue("name"), "H&M 女");
    EXPECT_EQ(received[1].formValue("n"), "3");
    ASSERT_EQ(received[1].form.size(), 2u);
    EXPECT_EQ(received[1].form[0].first, "name");
}

class NetworkAdapterTest : public KestoTest { };

TEST_F(NetworkAdapterTest, SharedAdaptersHoldTheDefaults)
{
    EXPECT_EQ(&QKNetworkApiAdapter::sharedInstance(), &QKNetworkApiAdapter::sharedInstance());
    EXPECT_EQ(QKNetworkApiAdapter::sharedInstance().requestTimeOut(), 15);
    EXPECT_EQ(QKNetworkWrapperAdapter::sharedInstance().requestTimeOut(), 15);
    EXPECT_FALSE(QKNetworkApiAdapter::sharedInstance().requestKey());
    QKNetworkApiAdapter::sharedInstance().setNetworkStatus(2);
    EXPECT_EQ(QKNetworkWrapperAdapter::sharedInstance().networkStatus(), 2);
    restart();
    EXPECT_EQ(QKNetworkApiAdapter::sharedInstance().networkStatus(), 0);
}

} // namespace
