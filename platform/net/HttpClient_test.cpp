#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/foundation/RunLoopSleeps.h"
#include "tests/support/Await.h"
#include "tests/support/NetTest.h"
#include "tests/support/RefusedAddress.h"

using namespace platform;

namespace {

// A reply the server holds back until the test is done with it (or ten seconds pass),
// so a test can tell that the client gave up before the server answered.
class HeldReply {
public:
    HeldReply(LoopbackServer& server, const std::string& path)
        : state_(std::make_shared<State>())
    {
        server.handle(path, [state = state_](const LoopbackRequest&) {
            std::unique_lock lock(state->mutex);
            state->held = true;
            state->changed.notify_all();
            state->changed.wait_for(lock, std::chrono::seconds(10), [&] { return state->release; });
            state->answered = true;
            return LoopbackReply::text("late");
        });
    }
    ~HeldReply()
    {
        std::lock_guard lock(state_->mutex);
        state_->release = true;
        state_->changed.notify_all();
    }
    // Whether the request reached the server within the time (the server records a request
    // only once it has answered).
    bool waitUntilHeld(double seconds)
    {
        std::unique_lock lock(state_->mutex);
        return state_->changed.wait_for(
            lock, std::chrono::duration<double>(seconds), [&] { return state_->held; });
    }
    bool answered() const
    {
        std::lock_guard lock(state_->mutex);
        return state_->answered;
    }
    void release()
    {
        std::lock_guard lock(state_->mutex);
        state_->release = true;
        state_->changed.notify_all();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool held = false;
        bool release = false;
        bool answered = false;
    };
    std::shared_ptr<State> state_;
};

class HttpClientTest : public NetTest { };

TEST_F(HttpClientTest, SendsEachMethod)
{
    server.reply("/m", LoopbackReply::text("body"));
    struct Case {
        std::string method;
        std::string expectedBody;
    };
    for (const Case& c : std::vector<Case> {
             {"GET", "body"}, {"POST", "body"}, {"PUT", "body"}, {"DELETE", "body"}, {"HEAD", ""}}) {
        SCOPED_TRACE(c.method);
        server.clearRequests();
        HttpResponse response = fetch(request("/m", c.method));
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.error, HttpError::none);
        EXPECT_EQ(response.bodyString(), c.expectedBody);
        ASSERT_EQ(server.requestCount(), 1u);
        EXPECT_EQ(server.requests()[0].method, c.method);
    }
}

TEST_F(HttpClientTest, RequestHeadersAndUserAgent)
{
    server.reply("/h", LoopbackReply::text("ok"));
    fetch(request("/h"));
    HttpRequest custom = request("/h");
    custom.headers.set("X-Trace", "abc");
    custom.headers.set("User-Agent", "first");
    custom.headers.set("user-agent", "qkvm|kesto|02:00:00:00:00:00|iPhone|3.6.4|AppStore");
    fetch(custom);
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_FALSE(requests[0].header("User-Agent")) << "no User-Agent unless one is set";
    EXPECT_EQ(requests[1].header("x-trace"), "abc");
    EXPECT_EQ(requests[1].header("User-Agent"), "qkvm|kesto|02:00:00:00:00:00|iPhone|3.6.4|AppStore");
}

TEST_F(HttpClientTest, ResponseHeadersKeepEveryValueAndIgnoreCase)
{
    LoopbackReply reply = LoopbackReply::text("ok");
    reply.headers = {{"X-Multi", "one"}, {"X-Multi", "two"}, {"X-Single", "s"}};
    server.reply("/rh", reply);
    HttpResponse response = fetch(request("/rh"));
    EXPECT_EQ(response.headers.value("x-single"), "s");
    EXPECT_EQ(response.headers.value("CONTENT-TYPE"), "text/plain; charset=utf-8");
    EXPECT_EQ(response.headers.values("x-multi"), (std::vector<std::string> {"one", "two"}));
    EXPECT_FALSE(response.headers.value("X-Absent"));
}

TEST_F(HttpClientTest, FormValuesEscapedInInsertionOrder)
{
    server.reply("/form", LoopbackReply::text("ok"));
    HttpRequest r = request("/form", "POST");
    const LoopbackRequest::Pairs values = {{"shop", "H&M"}, {"discount", "50%"}, {"city", "上海 店"},
        {"expr", "a=b+c"}, {"empty", ""}, {"a", "1"}};
    for (const auto& [key, value] : values)
        r.addFormValue(key, value);
    fetch(r);
    ASSERT_EQ(server.requestCount(), 1u);
    LoopbackRequest seen = server.requests()[0];
    EXPECT_EQ(seen.form, values);
    EXPECT_EQ(
        seen.body, "shop=H%26M&discount=50%25&city=%E4%B8%8A%E6%B5%B7%20%E5%BA%97&expr=a%3Db%2Bc&empty=&a=1");
    EXPECT_EQ(seen.header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
}

TEST_F(HttpClientTest, FormOnGetIsSentAsPost)
{
    server.reply("/form", LoopbackReply::text("ok"));
    HttpRequest r = request("/form", "GET");
    r.addFormValue("k", "v");
    fetch(r);
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].method, "POST");
    EXPECT_EQ(server.requests()[0].formValue("k"), "v");
}

TEST_F(HttpClientTest, MultipartPartsOnTheWire)
{
    server.reply("/upload", LoopbackReply::text("ok"));
    HttpRequest r = request("/upload", "POST");
    r.addFormValue("title", "标题 & more");
    Data picture = {0x89, 'P', 'N', 'G', 0, 1, 2, 255};
    r.multipartParts.push_back({"pic", "photo.png", "image/png", picture});
    r.multipartParts.push_back({"note", "", "", dataFromString("plain")});
    EXPECT_EQ(fetch(r).status, 200);
    ASSERT_EQ(server.requestCount(), 1u);
    LoopbackRequest seen = server.requests()[0];
    EXPECT_TRUE(seen.header("Content-Type").value_or("").starts_with("multipart/form-data; boundary="));
    ASSERT_TRUE(seen.part("title"));
    EXPECT_EQ(seen.part("title")->data, "标题 & more");
    ASSERT_TRUE(seen.part("pic"));
    EXPECT_EQ(seen.part("pic")->fileName, "photo.png");
    EXPECT_EQ(seen.part("pic")->contentType, "image/png");
    EXPECT_EQ(seen.part("pic")->data, stringFromData(picture));
    ASSERT_TRUE(seen.part("note"));
    EXPECT_EQ(seen.part("note")->data, "plain");
    EXPECT_EQ(seen.part("note")->fileName, "");
}

TEST_F(HttpClientTest, RawBodyWithContentType)
{
    server.reply("/raw", LoopbackReply::json("{}"));
    HttpRequest r = request("/raw", "PUT");
    std::string json = "{\"a\":[1,2],\"b\":\"\xE4\xB8\xAD\"}";
    r.body = dataFromString(json);
    r.bodyContentType = "application/json";
    fetch(r);
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].method, "PUT");
    EXPECT_EQ(server.requests()[0].body, json);
    EXPECT_EQ(server.requests()[0].header("Content-Type"), "application/json");
}

TEST_F(HttpClientTest, CompressedRepliesAreDecoded)
{
    std::string text(20000, 'z');
    LoopbackReply gz;
    gz.body = text;
    gz.gzip = true;
    server.reply("/gz", gz);
    HttpResponse response = fetch(request("/gz"));
    EXPECT_EQ(response.headers.value("Content-Encoding"), "gzip");
    EXPECT_LT(std::stoul(response.headers.value("Content-Length").value_or("0")), text.size());
    EXPECT_EQ(response.bodyString(), text);
    EXPECT_TRUE(
        server.requests()[0].header("Accept-Encoding").value_or("").find("gzip") != std::string::npos);

    HttpRequest plain = request("/gz");
    plain.allowCompressedResponse = false;
    fetch(plain);
    EXPECT_FALSE(server.requests()[1].header("Accept-Encoding"));
}

// Requests one after another run on the same kept handle: the second, a bare GET, must
// reach the server with nothing of the first's method, body, headers, cookies, encoding
// or credentials.
TEST_F(HttpClientTest, AKeptHandleCarriesNothingOfTheRequestBefore)
{
    server.reply("/first", LoopbackReply::text("first"));
    server.reply("/second", LoopbackReply::text("second"));
    ASSERT_TRUE(cookies->setCookieFromHeader("session=s1; Path=/", server.url("/")));
    const auto withHeader = [&](std::string method) {
        HttpRequest r = request("/first", std::move(method));
        r.headers.set("X-First", "1");
        return r;
    };
    struct Case {
        const char* name;
        HttpRequest first;
    };
    std::vector<Case> cases;
    cases.push_back({"GET with a header, compressed, with cookies", withHeader("GET")});
    cases.push_back({"HEAD", withHeader("HEAD")});
    cases.push_back({"DELETE", withHeader("DELETE")});
    HttpRequest form = withHeader("POST");
    form.addFormValue("k", "v");
    cases.push_back({"form POST", form});
    HttpRequest put = withHeader("PUT");
    put.body = dataFromString("{\"a\":1}");
    put.bodyContentType = "application/json";
    cases.push_back({"PUT with a body", put});
    HttpRequest multipart = withHeader("POST");
    multipart.multipartParts.push_back({"file", "a.txt", "text/plain", dataFromString("abc")});
    cases.push_back({"multipart POST", multipart});
    HttpRequest credentials = withHeader("GET");
    credentials.url = "http://user:secret@127.0.0.1:" + std::to_string(server.port()) + "/first";
    cases.push_back({"GET with credentials in the address", credentials});

    HttpRequest bare = request("/second");
    bare.allowCompressedResponse = false;
    bare.useCookies = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        EXPECT_EQ(fetch(c.first).error, HttpError::none);
        HttpResponse second = fetch(bare);
        EXPECT_EQ(second.status, 200);
        EXPECT_EQ(second.bodyString(), "second");
        ASSERT_EQ(server.requestCount(), 2u);
        const LoopbackRequest& seen = server.requests()[1];
        EXPECT_EQ(seen.method, "GET");
        EXPECT_EQ(seen.path, "/second");
        EXPECT_EQ(seen.body, "");
        for (const char* name : {"X-First", "Content-Type", "Content-Length", "Accept-Encoding", "Cookie",
                 "Authorization", "Transfer-Encoding"})
            EXPECT_FALSE(seen.header(name)) << name << ": " << seen.header(name).value_or("");
    }
}

TEST_F(HttpClientTest, FollowsRedirectsAndReportsFinalUrl)
{
    server.reply("/r1", LoopbackReply::redirect("/r2", 301));
    server.reply("/r2", LoopbackReply::redirect(server.url("/final?x=1"), 307));
    server.reply("/final", LoopbackReply::text("landed"));
    HttpResponse response = fetch(request("/r1"));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.bodyString(), "landed");
    EXPECT_EQ(response.finalUrl, server.url("/final?x=1"));
    EXPECT_EQ(server.requestCount(), 3u);
}

TEST_F(HttpClientTest, RedirectMethodRules)
{
    struct Case {
        int status;
        std::string expectedMethod;
        bool bodyKept;
    };
    server.reply("/to", LoopbackReply::text("ok"));
    for (const Case& c : std::vector<Case> {
             {302, "GET", false}, {303, "GET", false}, {307, "POST", true}, {308, "POST", true}}) {
        SCOPED_TRACE(c.status);
        server.reply("/from", LoopbackReply::redirect("/to", c.status));
        server.clearRequests();
        HttpRequest r = request("/from", "POST");
        r.addFormValue("k", "v");
        EXPECT_EQ(fetch(r).status, 200);
        auto requests = server.requests();
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[1].method, c.expectedMethod);
        EXPECT_EQ(requests[1].body.empty(), !c.bodyKept);
    }
}

TEST_F(HttpClientTest, RedirectLoopEndsAsError)
{
    server.reply("/loop", LoopbackReply::redirect("/loop"));
    HttpResponse response = fetch(request("/loop"));
    EXPECT_EQ(response.error, HttpError::tooManyRedirects);
    EXPECT_EQ(response.status, 0);
    EXPECT_EQ(server.requestCount(), static_cast<size_t>(HttpClient::maxRedirects + 1));
}

TEST_F(HttpClientTest, HttpErrorStatusesAreAnswers)
{
    server.reply("/missing", LoopbackReply::json("{\"code\":404,\"msg\":\"no such deal\"}", 404));
    server.reply("/broken", LoopbackReply::text("oops", 500));
    HttpResponse missing = fetch(request("/missing"));
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.error, HttpError::none);
    EXPECT_EQ(missing.bodyString(), "{\"code\":404,\"msg\":\"no such deal\"}");
    HttpResponse broken = fetch(request("/broken"));
    EXPECT_EQ(broken.status, 500);
    EXPECT_FALSE(broken.isStatusOk());
    EXPECT_EQ(fetch(request("/nothing-here")).status, 404) << "the server's default";
}

TEST_F(HttpClientTest, TimesOutWhenTheServerIsSlow)
{
    HeldReply held(server, "/slow");
    HttpRequest r = request("/slow");
    r.timeoutSeconds = 0.5;
    HttpResponse response = fetch(r);
    EXPECT_FALSE(held.answered()) << "the time-out waited for the answer";
    EXPECT_EQ(response.error, HttpError::timedOut);
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.errorText.empty());
}

// However steadily a reply's bytes come, the request ends within its time-out from its
// start, or sooner by the low-speed limit once the reply has begun; a server slow to begin
// its reply is held by the time-out alone. Each case waits for the answer under the hang
// guard, so only a request that never ends fails for want of time.
TEST_F(HttpClientTest, ATricklingReplyEndsAsTimedOut)
{
    LoopbackReply trickle;
    trickle.body = std::string(100000, 'x');
    trickle.trickleSeconds = 0.05; // 20 bytes a second: well over an hour for the body
    server.reply("/trickle", trickle);
    LoopbackReply late = LoopbackReply::text("late");
    late.delaySeconds = 2;
    server.reply("/late", late);
    const double unbounded = 10 * hangGuard();
    struct Case {
        const char* what;
        const char* path;
        double timeout;
        double lowSpeedBytesPerSecond;
        double lowSpeedSeconds;
        HttpError expected;
    };
    for (const Case& c : {
             Case {"the whole bound", "/trickle", 1, 0, 0, HttpError::timedOut},
             Case {"the low-speed limit", "/trickle", unbounded, 64, 1, HttpError::timedOut},
             Case {"a reply begun late", "/late", unbounded, 1, 1, HttpError::none},
         }) {
        SCOPED_TRACE(c.what);
        HttpRequest r = request(c.path);
        r.timeoutSeconds = c.timeout;
        r.lowSpeedBytesPerSecond = c.lowSpeedBytesPerSecond;
        r.lowSpeedSeconds = c.lowSpeedSeconds;
        HttpResponse response = fetch(r);
        EXPECT_EQ(response.error, c.expected) << response.errorText;
        if (c.expected == HttpError::timedOut) {
            EXPECT_EQ(response.status, 0);
            EXPECT_TRUE(response.body.empty());
        } else {
            EXPECT_EQ(response.bodyString(), "late");
        }
    }
}

// Behind a request that holds the only slot, a later one's time-out runs all the same.
TEST_F(HttpClientTest, ATimeOutCountsWhileTheRequestWaitsForItsTurn)
{
    HeldReply held(server, "/slow");
    server.reply("/quick", LoopbackReply::text("quick"));
    client.setMaxConcurrentRequests(1);
    client.start(request("/slow"), [](const HttpResponse&) { });
    ASSERT_TRUE(held.waitUntilHeld(hangGuard()));
    HttpRequest queued = request("/quick");
    queued.timeoutSeconds = 1;
    HttpResponse response = fetch(queued);
    EXPECT_EQ(response.error, HttpError::timedOut) << response.errorText;
}

TEST_F(HttpClientTest, TransportFailures)
{
    LoopbackReply drop;
    drop.dropConnection = true;
    server.reply("/drop", drop);
    HttpResponse dropped = fetch(request("/drop"));
    EXPECT_EQ(dropped.error, HttpError::connectionLost) << dropped.errorText;
    EXPECT_EQ(dropped.status, 0);

    std::string url = refusedAddress("/x");
    HttpRequest refused;
    refused.url = url;
    EXPECT_EQ(fetch(refused).error, HttpError::cannotConnect);

    for (std::string bad : {"ftp://127.0.0.1/file", "not a url", ""}) {
        HttpRequest r;
        r.url = bad;
        EXPECT_EQ(fetch(r).error, HttpError::badURL) << bad;
    }
}

TEST_F(HttpClientTest, RetriesOnlyTransportFailures)
{
    LoopbackReply drop;
    drop.dropConnection = true;
    server.reply("/drop", drop);
    server.reply("/fail", LoopbackReply::text("no", 500));
    HttpRequest r = request("/drop");
    r.retryCount = 2;
    HttpResponse response = fetch(r);
    EXPECT_EQ(response.error, HttpError::connectionLost);
    EXPECT_EQ(response.attempts, 3);
    EXPECT_EQ(server.requestCount("/drop"), 3u);

    HttpRequest status = request("/fail");
    status.retryCount = 2;
    EXPECT_EQ(fetch(status).status, 500);
    EXPECT_EQ(server.requestCount("/fail"), 1u);

    // A retry that succeeds delivers the success.
    int calls = 0;
    server.handle("/flaky", [&calls](const LoopbackRequest&) {
        LoopbackReply reply = LoopbackReply::text("second time");
        reply.dropConnection = ++calls == 1;
        return reply;
    });
    HttpRequest flaky = request("/flaky");
    flaky.retryCount = 1;
    HttpResponse recovered = fetch(flaky);
    EXPECT_EQ(recovered.status, 200);
    EXPECT_EQ(recovered.bodyString(), "second time");
}

TEST_F(HttpClientTest, CancelBeforeTheTransferStarts)
{
    server.reply("/c", LoopbackReply::text("ok"));
    int calls = 0;
    HttpResponse seen;
    HttpRequestId id = client.start(request("/c"), [&](const HttpResponse& response) {
        ++calls;
        seen = response;
    });
    client.cancel(id);
    EXPECT_EQ(calls, 0) << "never called from inside cancel";
    ASSERT_TRUE(waitUntil([&] { return calls > 0; }));
    client.cancel(id); // spent: no effect
    // A later request proves nothing else of the first is still queued.
    fetch(request("/c"));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(seen.cancelled);
    EXPECT_EQ(seen.error, HttpError::cancelled);
    EXPECT_EQ(seen.status, 0);
}

TEST_F(HttpClientTest, CancelDuringTheTransfer)
{
    HeldReply held(server, "/slow");
    int calls = 0;
    HttpResponse seen;
    HttpRequestId id = client.start(request("/slow"), [&](const HttpResponse& response) {
        ++calls;
        seen = response;
    });
    ASSERT_TRUE(held.waitUntilHeld(10));
    client.cancel(id);
    ASSERT_TRUE(waitUntil([&] { return calls > 0; }));
    EXPECT_FALSE(held.answered()) << "the cancel waited for the answer";
    EXPECT_TRUE(seen.cancelled);
    EXPECT_EQ(client.pendingCount(), 0u);
    RunLoop::main().runPending();
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, CancelAfterTheAnswerArrivedStillReportsCancelled)
{
    server.reply("/c", LoopbackReply::text("ok"));
    int calls = 0;
    HttpResponse seen;
    HttpRequestId id = client.start(request("/c"), [&](const HttpResponse& response) {
        ++calls;
        seen = response;
    });
    ASSERT_TRUE(server.waitForRequests(1, 10));
    // Give the I/O thread time to post the answer without running the main loop.
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    client.cancel(id);
    ASSERT_TRUE(waitUntil([&] { return calls > 0; }));
    RunLoop::main().runPending();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(seen.cancelled);
}

TEST_F(HttpClientTest, NoCallbackOnceTheOwnerIsGone)
{
    server.reply("/o", LoopbackReply::text("ok"));
    auto owner = std::make_shared<int>(1);
    int calls = 0;
    HttpRequest r = request("/o");
    r.setOwner(owner);
    client.start(r, [&](const HttpResponse&) { ++calls; });
    owner.reset();
    ASSERT_TRUE(waitUntil([&] { return client.pendingCount() == 0; }));
    RunLoop::main().runPending();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(server.requestCount(), 1u);

    // A live owner gets its answer.
    auto alive = std::make_shared<int>(2);
    HttpRequest kept = request("/o");
    kept.setOwner(alive);
    EXPECT_EQ(fetch(kept).status, 200);
}

// What a request's arrival step saw, from whichever thread ran it.
struct Arrivals {
    std::mutex mutex;
    std::condition_variable changed;
    int runs = 0;
    std::thread::id thread;
    std::string body;
    std::function<void(const HttpResponse&)> step()
    {
        return [this](const HttpResponse& response) {
            std::lock_guard lock(mutex);
            ++runs;
            thread = std::this_thread::get_id();
            body.assign(response.body.begin(), response.body.end());
            changed.notify_all();
        };
    }
    bool waitForRun()
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::duration<double>(hangGuard()), [&] { return runs > 0; });
    }
    int count()
    {
        std::lock_guard lock(mutex);
        return runs;
    }
};

TEST_F(HttpClientTest, TheArrivalStepRunsWhereTheReplyIsTakenBeforeTheCallback)
{
    server.reply("/a", LoopbackReply::text("picture bytes"));
    Arrivals arrivals;
    HttpRequest r = request("/a");
    r.onArrival = arrivals.step();
    int calls = 0;
    int runsBeforeCallback = -1;
    client.start(r, [&](const HttpResponse&) {
        ++calls;
        runsBeforeCallback = arrivals.count();
    });
    // The main loop does not turn meanwhile: the reply is taken, and the step run, elsewhere.
    ASSERT_TRUE(arrivals.waitForRun());
    EXPECT_EQ(calls, 0);
    {
        std::lock_guard lock(arrivals.mutex);
        EXPECT_NE(arrivals.thread, std::this_thread::get_id());
        EXPECT_EQ(arrivals.body, "picture bytes");
    }
    ASSERT_TRUE(waitUntil([&] { return calls > 0; }));
    EXPECT_EQ(runsBeforeCallback, 1);
    EXPECT_EQ(arrivals.count(), 1);
}

TEST_F(HttpClientTest, NoArrivalStepForACancelledRequestOrAGoneOwner)
{
    for (const bool cancel : {true, false}) {
        HeldReply held(server, "/held");
        Arrivals arrivals;
        auto owner = std::make_shared<int>(1);
        HttpRequest r = request("/held");
        r.onArrival = arrivals.step();
        r.setOwner(owner);
        const HttpRequestId id = client.start(r, [](const HttpResponse&) {});
        ASSERT_TRUE(held.waitUntilHeld(hangGuard()));
        if (cancel)
            client.cancel(id);
        else
            owner.reset();
        held.release();
        ASSERT_TRUE(waitUntil([&] { return client.pendingCount() == 0; }));
        // A later request proves the held one is done with.
        fetch(request("/held"));
        EXPECT_EQ(arrivals.count(), 0) << (cancel ? "cancelled" : "owner gone");
    }
}

TEST_F(HttpClientTest, LargeBodiesAndTheSizeCap)
{
    std::string big(10 * 1024 * 1024, 'b');
    for (size_t i = 0; i < big.size(); i += 4096)
        big[i] = static_cast<char>('a' + (i / 4096) % 26);
    LoopbackReply reply;
    reply.body = big;
    server.reply("/big", reply);
    HttpResponse response = fetch(request("/big"), 60);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body.size(), big.size());
    EXPECT_TRUE(response.bodyString() == big);

    client.setMaxResponseSize(1024 * 1024);
    HttpResponse over = fetch(request("/big"), 60);
    EXPECT_EQ(over.error, HttpError::responseTooLarge);
    EXPECT_TRUE(over.body.empty());

    // Small on the wire, over the cap once decoded.
    LoopbackReply bomb;
    bomb.body = std::string(2 * 1024 * 1024, '\0');
    bomb.gzip = true;
    server.reply("/bomb", bomb);
    EXPECT_EQ(fetch(request("/bomb")).error, HttpError::responseTooLarge);
}

TEST_F(HttpClientTest, ManyRequestsAtOnceEachAnswerOnce)
{
    server.handle("/echo*", [](const LoopbackRequest& r) { return LoopbackReply::text(r.path); });
    const int count = 40;
    std::vector<int> calls(count, 0);
    std::vector<std::string> bodies(count);
    int done = 0;
    for (int i = 0; i < count; ++i) {
        client.start(request("/echo/" + std::to_string(i)), [&, i](const HttpResponse& response) {
            EXPECT_TRUE(RunLoop::main().isMainThread());
            ++calls[i];
            ++done;
            bodies[i] = response.bodyString() + response.errorText;
        });
    }
    ASSERT_TRUE(waitUntil([&] { return done == count; }));
    RunLoop::main().runPending();
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(calls[i], 1);
        EXPECT_EQ(bodies[i], "/echo/" + std::to_string(i));
    }
}

// Started from other threads while the I/O thread spins, sleeps or is busy, and chained
// from callbacks: each is answered once, in order. How long a hand-over waits is measured
// in bench/http_client_bench.cpp.
TEST_F(HttpClientTest, RequestsStartedFromOtherThreadsAndFromCallbacksAreNotHeldUp)
{
    server.handle("/echo*", [](const LoopbackRequest& r) { return LoopbackReply::text(r.path); });
    const int threads = 4;
    const int perThread = 15;
    std::vector<int> calls(threads * perThread, 0);
    int done = 0;
    std::vector<std::thread> starters;
    for (int t = 0; t < threads; ++t) {
        starters.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i) {
                int index = t * perThread + i;
                auto id = client.start(
                    request("/echo/" + std::to_string(index)), [&, index](const HttpResponse&) {
                        EXPECT_TRUE(RunLoop::main().isMainThread());
                        ++calls[index];
                        ++done;
                    });
                if (i % 5 == 4) client.cancel(id);
            }
        });
    }
    for (auto& starter : starters)
        starter.join();
    ASSERT_TRUE(waitUntil([&] { return done == threads * perThread; }));
    RunLoop::main().runPending();
    for (int count : calls)
        EXPECT_EQ(count, 1);
    EXPECT_EQ(client.pendingCount(), 0u);

    // Each next request from the last one's callback, as a service chains them.
    const int chained = 30;
    std::vector<std::string> answers;
    std::function<void()> next = [&] {
        const std::string path = "/echo/chained/" + std::to_string(answers.size());
        client.start(request(path), [&](const HttpResponse& response) {
            answers.push_back(response.bodyString());
            if (static_cast<int>(answers.size()) < chained) next();
        });
    };
    next();
    ASSERT_TRUE(waitUntil([&] { return static_cast<int>(answers.size()) == chained; }));
    RunLoop::main().runPending();
    ASSERT_EQ(answers.size(), static_cast<std::size_t>(chained));
    for (int i = 0; i < chained; ++i)
        EXPECT_EQ(answers[i], "/echo/chained/" + std::to_string(i));
}

// While the main loop sleeps, an answer wakes that loop itself, which reads it: no
// hand-over from the I/O thread wakes it. For requests sent from the main loop and from
// another thread alike. A turn of the I/O thread that meets the loop's falling asleep may
// still take a trip over, so of three trips one must do without.
TEST_F(HttpClientTest, AnAnswerWakesTheSleepingMainLoopItself)
{
    LoopbackReply late = LoopbackReply::text("late");
    late.delaySeconds = 0.05; // the loop is asleep when it comes
    server.reply("/late", late);
    struct Case {
        const char* title;
        bool fromAnotherThread;
    };
    for (const Case& c : {Case {"sent from the main loop", false}, Case {"sent from another thread", true}}) {
        SCOPED_TRACE(c.title);
        int withoutWakeUp = 0;
        for (int trip = 0; trip < 3; ++trip) {
            std::optional<std::string> body;
            const auto before = sleepCounts(RunLoop::main()).wakeUps;
            auto send = [&] {
                client.start(request("/late"), [&](const HttpResponse& response) { body = response.bodyString(); });
            };
            if (c.fromAnotherThread)
                std::thread(send).join();
            else
                send();
            ASSERT_TRUE(waitUntil([&] { return body.has_value(); }));
            EXPECT_EQ(*body, "late");
            if (sleepCounts(RunLoop::main()).wakeUps == before) ++withoutWakeUp;
        }
        EXPECT_GE(withoutWakeUp, 1);
    }
}

// Connections the server closes after its answer and kept ones, in turn, sent from the
// main loop and from another thread: each request is answered once and rightly, whichever
// socket numbers come back for the new connections.
TEST_F(HttpClientTest, ClosedAndKeptConnectionsInTurn)
{
    LoopbackReply closing = LoopbackReply::text("closed");
    closing.headers.push_back({"Connection", "close"});
    server.reply("/closing", closing);
    server.reply("/kept", LoopbackReply::text("kept"));
    for (int i = 0; i < 16; ++i) {
        const bool closes = i % 2 == 1;
        std::optional<std::string> body;
        auto send = [&] {
            client.start(request(closes ? "/closing" : "/kept"),
                [&](const HttpResponse& response) { body = response.bodyString() + response.errorText; });
        };
        if (i % 4 < 2)
            send();
        else
            std::thread(send).join();
        ASSERT_TRUE(waitUntil([&] { return body.has_value(); })) << i;
        EXPECT_EQ(*body, closes ? "closed" : "kept") << i;
    }
    EXPECT_EQ(server.requestCount(), 16u);
}

TEST_F(HttpClientTest, ClientDestroyedWithRequestsInFlight)
{
    LoopbackReply slow = LoopbackReply::text("late");
    slow.delaySeconds = 1;
    server.reply("/slow", slow);
    int calls = 0;
    {
        HttpClient temporary;
        temporary.start(request("/slow"), [&](const HttpResponse&) { ++calls; });
        ASSERT_TRUE(server.waitForRequests(1, 10));
    }
    RunLoop::main().runPending();
    EXPECT_EQ(calls, 0);
}

class HttpsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto made = TestCertificates::make(sandbox.file("pki"));
        if (!made) GTEST_SKIP() << "the openssl command could not make test certificates";
        pki = *made;
    }

    HttpResponse fetch(HttpClient& client, HttpRequest r)
    {
        std::optional<HttpResponse> answer;
        client.start(std::move(r), [&](const HttpResponse& response) { answer = response; });
        EXPECT_TRUE(waitUntil([&] { return answer.has_value(); }));
        return answer.value_or(HttpResponse {});
    }

    TempSandbox sandbox;
    TestCertificates pki;
};

TEST_F(HttpsTest, ServerCertificateIsAlwaysVerified)
{
    LoopbackServer good({pki.serverCertificate, pki.serverKey, ""});
    LoopbackServer wrongHost({pki.wrongHostCertificate, pki.wrongHostKey, ""});
    ASSERT_TRUE(good.start());
    ASSERT_TRUE(wrongHost.start());
    good.reply("/s", LoopbackReply::text("secure"));
    wrongHost.reply("/s", LoopbackReply::text("secure"));

    HttpClient trusting;
    trusting.setCaBundlePath(pki.caCertificate);
    HttpClient systemOnly;
    HttpRequest r;
    r.url = good.url("/s");
    EXPECT_EQ(good.url("/s").substr(0, 8), "https://");

    HttpResponse ok = fetch(trusting, r);
    EXPECT_EQ(ok.status, 200) << ok.errorText;
    EXPECT_EQ(ok.bodyString(), "secure");
    EXPECT_EQ(fetch(systemOnly, r).error, HttpError::badServerCertificate);

    HttpRequest other;
    other.url = wrongHost.url("/s");
    HttpResponse mismatch = fetch(trusting, other);
    EXPECT_EQ(mismatch.error, HttpError::badServerCertificate) << mismatch.errorText;
    EXPECT_EQ(good.requestCount(), 1u);
    EXPECT_EQ(wrongHost.requestCount(), 0u);
}

TEST_F(HttpsTest, ClientCertificateWhenTheServerAsksForOne)
{
    LoopbackServer server({pki.serverCertificate, pki.serverKey, pki.caCertificate});
    ASSERT_TRUE(server.start());
    server.reply("/me", LoopbackReply::text("hello"));
    HttpClient client;
    client.setCaBundlePath(pki.caCertificate);

    HttpRequest anonymous;
    anonymous.url = server.url("/me");
    HttpResponse refused = fetch(client, anonymous);
    EXPECT_TRUE(refused.isTransportError());
    EXPECT_EQ(server.requestCount(), 0u);

    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Data(std::istreambuf_iterator<char>(in), {});
    };
    HttpRequest signedIn = anonymous;
    signedIn.clientCertificate = ClientCertificate {read(pki.clientCertificate), read(pki.clientKey)};
    HttpResponse ok = fetch(client, signedIn);
    EXPECT_EQ(ok.status, 200) << ok.errorText;
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_TRUE(server.requests()[0].hasClientCertificate);
}

} // namespace
