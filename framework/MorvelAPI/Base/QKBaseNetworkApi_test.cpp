#include "framework/MorvelAPI/Base/QKBaseNetworkApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "framework/MorvelAPI/Base/QKBaseService.h"
#include "framework/MorvelAPI/Base/QKWirelessBaseService.h"
#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "framework/Network/QKNetworkApiAdapter.h"
#include "platform/device/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "tests/support/Await.h"
#include "tests/support/KestoTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/LoopbackServiceTest.h"

namespace {

std::shared_ptr<QKLogAnalysisBaseHeader> header()
{
    auto h = std::make_shared<QKLogAnalysisBaseHeader>();
    h->appName = "kesto";
    h->macAddress = "AA:BB";
    h->platform = "iPhone";
    h->appVersion = "3.6.4";
    h->partner = "appstore";
    return h;
}

// What a block-style send brought back.
struct Sent {
    QKASIFormDataRequestPtr request;
    QKErrorDescriptionPtr error;
    platform::Value result;
    int completions = 0;
    int failures = 0;
    bool ended() const { return completions + failures > 0; }
};

class ServiceBaseTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        server.handle("/*", [](const LoopbackRequest&) { return LoopbackReply::json("{}"); });
    }

    // The services' usual call, through the base's own block send.
    void send(const std::shared_ptr<QKBaseNetworkApi>& service, const std::string& url, Sent& sent,
        QKBaseNetworkApi::JsonDecode<QKBaseNetworkApi> decode = {})
    {
        auto request = QKASIFormDataRequest::requestWithURL(url);
        sent.request = request;
        service->sendForJson<QKBaseNetworkApi>(
            request,
            [&sent](const platform::Value& result) {
                sent.result = result;
                ++sent.completions;
            },
            [&sent](const QKErrorDescriptionPtr& error) {
                sent.error = error;
                ++sent.failures;
            },
            std::move(decode));
    }
    void wait(const Sent& sent)
    {
        ASSERT_TRUE(waitUntil([&] { return sent.ended(); }));
    }
};

TEST_F(ServiceBaseTest, UserAgentOnlyOnceTheHeaderIsHandedOver)
{
    auto service = std::make_shared<QKBaseNetworkApi>();
    Sent before;
    send(service, UrlBase() + "/a", before);
    wait(before);

    auto h = header();
    QKBaseNetworkApi::setLLogAnalysisBaseHeader(h);
    h->appName = "changed"; // the layer holds its own copy
    Sent after;
    send(service, UrlBase() + "/a", after);
    wait(after);

    h->partner = std::nullopt;
    QKBaseNetworkApi::setLLogAnalysisBaseHeader(h);
    platform::device().userInterfaceIdiom = 1;
    Sent pad;
    send(service, UrlBase() + "/a", pad);
    wait(pad);

    const auto received = server.requests();
    ASSERT_EQ(received.size(), 3u);
    const auto agent0 = received[0].header("User-Agent");
    EXPECT_FALSE(agent0 && agent0->rfind("qkvm", 0) == 0);
    EXPECT_EQ(received[1].header("User-Agent"), "qkvm|kesto|AA:BB|iPhone|3.6.4|appstore");
    EXPECT_EQ(received[2].header("User-Agent"), "qkvm|kesto|AA:BB|iPad|3.6.4|(null)");
}

TEST_F(ServiceBaseTest, ErrorRecordsTellWhatWentWrong)
{
    server.reply("/UrlBase/404", LoopbackReply::json("{\"message\":\"gone\"}", 404));
    server.reply("/UrlBase/404html", LoopbackReply::text("<h1>gone</h1>", 404));
    server.reply("/UrlBase/500", LoopbackReply::json("{\"message\":\"boom\"}", 500));
    LoopbackReply slow = LoopbackReply::json("{}");
    slow.delaySeconds = 3;
    server.reply("/UrlBase/slow", slow);
    auto service = std::make_shared<QKBaseNetworkApi>();

    Sent notFound, notFoundHtml, serverError;
    send(service, UrlBase() + "/404", notFound);
    send(service, UrlBase() + "/404html", notFoundHtml);
    send(service, UrlBase() + "/500", serverError);
    wait(notFound);
    wait(notFoundHtml);
    wait(serverError);
    ASSERT_TRUE(notFound.error);
    EXPECT_EQ(notFound.error->errorCode(), 404);
    EXPECT_FALSE(notFound.error->errorMessage());
    ASSERT_TRUE(notFound.error->userInfo().isDictionary());
    EXPECT_EQ(notFound.error->userInfo()["message"].stringValue(), "gone");
    EXPECT_FALSE(notFound.error->isCancelled());
    EXPECT_EQ(notFoundHtml.error->errorCode(), 404);
    EXPECT_TRUE(notFoundHtml.error->userInfo().isNil());
    EXPECT_EQ(serverError.error->errorCode(), 500);
    EXPECT_TRUE(serverError.error->userInfo().isNil());

    QKNetworkApiAdapter::sharedInstance().setRequestTimeOut(1);
    Sent timedOut;
    send(service, UrlBase() + "/slow", timedOut);
    wait(timedOut);
    EXPECT_EQ(timedOut.failures, 1);
    EXPECT_EQ(timedOut.error->errorCode(), 0);
    EXPECT_TRUE(timedOut.error->errorMessage());
    EXPECT_FALSE(timedOut.error->isCancelled());

    Sent cancelled;
    send(service, UrlBase() + "/slow", cancelled);
    service->removeAllRequestFromArray();
    wait(cancelled);
    EXPECT_EQ(cancelled.failures, 1);
    EXPECT_EQ(cancelled.error->errorCode(), 0);
    EXPECT_TRUE(cancelled.error->isCancelled());

    for (const Sent* s : {&notFound, &notFoundHtml, &serverError, &timedOut, &cancelled}) {
        EXPECT_EQ(s->completions + s->failures, 1);
    }
}

TEST_F(ServiceBaseTest, AServiceGoneBeforeTheReplyFailsWithoutAnErrorRecord)
{
    LoopbackReply slow = LoopbackReply::json("{}");
    slow.delaySeconds = 1;
    server.reply("/UrlBase/slow", slow);
    auto service = std::make_shared<QKBaseNetworkApi>();
    Sent sent;
    send(service, UrlBase() + "/slow", sent);
    auto request = sent.request;
    service.reset();
    ASSERT_TRUE(waitUntil([&] { return request->isFinished(); }));
    EXPECT_TRUE(request->isCancelled());
    EXPECT_EQ(sent.completions, 0);
    EXPECT_EQ(sent.failures, 1);
    EXPECT_FALSE(sent.error);
}

TEST_F(ServiceBaseTest, EndedRequestsLeaveTheListAndAnswersGoThroughTheDecoder)
{
    server.reply("/UrlBase/deal", LoopbackReply::json("{\"id\":7}"));
    server.reply("/UrlBase/missing", LoopbackReply::json("{}", 404));
    auto service = std::make_shared<QKBaseNetworkApi>();
    Sent answered, missing;
    send(service, UrlBase() + "/deal", answered,
        [](QKBaseNetworkApi& self, const platform::Value& json, const QKASIFormDataRequestPtr& request) {
            const auto& out = self.requestArray(); // out before the caller hears of it
            EXPECT_EQ(std::find(out.begin(), out.end(), request), out.end());
            return platform::Value(json["id"].intValue() * 10 + request->responseStatusCode() / 100);
        });
    send(service, UrlBase() + "/missing", missing);
    EXPECT_EQ(service->requestArray().size(), 2u);
    wait(answered);
    wait(missing);
    EXPECT_EQ(answered.completions, 1);
    EXPECT_EQ(answered.result.intValue(), 72);
    EXPECT_EQ(missing.failures, 1);
    EXPECT_EQ(missing.error->errorCode(), 404);
    EXPECT_TRUE(service->requestArray().empty());
}

TEST(NullFilterTest, OnlyTheJsonNullBecomesNil)
{
    EXPECT_TRUE(QKConvertNSNullClass(platform::Value::null()).isNil());
    EXPECT_EQ(QKConvertNSNullClass(platform::Value("")).stringValue(), "");
    EXPECT_TRUE(QKConvertNSNullClass(platform::Value("")).isString());
    EXPECT_EQ(QKConvertNSNullClass(platform::Value(3)).intValue(), 3);
}

// HTTPS through QKBaseService: a test authority, a server for 127.0.0.1, and pass.cer and
// sso.cer of a bundle of the test's own.
class ServiceCertificateTest : public ServiceBaseTest {
protected:
    void SetUp() override
    {
        KestoTest::SetUp();
        auto made = TestCertificates::make(sandbox.file("certs"));
        ASSERT_TRUE(made);
        certs = *made;
        const std::string bundle = sandbox.file("bundle");
        ASSERT_TRUE(certs.writeClientCertificateBundle(bundle));
        platform::Bundle::setMainBundlePath(bundle);
        tlsServer = std::make_unique<LoopbackServer>(
            LoopbackServer::Tls {certs.serverCertificate, certs.serverKey, ""});
        ASSERT_TRUE(tlsServer->start());
        tlsServer->handle("/*", [](const LoopbackRequest&) { return LoopbackReply::json("{\"ok\":1}"); });
        ASSERT_TRUE(server.start());
        server.handle("/*", [](const LoopbackRequest&) { return LoopbackReply::json("{\"ok\":1}"); });
    }

    std::string httpsUrl(const std::string& path) const
    {
        std::string url = tlsServer->url(path);
        if (url.rfind("http://", 0) == 0) url.replace(0, 4, "https");
        return url;
    }

    TestCertificates certs;
    std::unique_ptr<LoopbackServer> tlsServer;
};

TEST_F(ServiceCertificateTest, CertificatesOnlyOnHttpsAndNoUserAgent)
{
    platform::HttpClient::shared().setCaBundlePath(certs.caCertificate);
    QKBaseNetworkApi::setLLogAnalysisBaseHeader(header());
    auto service = std::make_shared<QKBaseService>();
    Sent secure, plain;
    send(service, httpsUrl("/UrlSSO/login"), secure);
    send(service, server.url("/UrlSSO/login"), plain);
    wait(secure);
    wait(plain);
    EXPECT_EQ(secure.completions, 1);
    EXPECT_EQ(plain.completions, 1);
    ASSERT_EQ(secure.request->clientCertificates().size(), 2u);
    EXPECT_EQ(secure.request->clientCertificates(), QKBaseService::clientCertificates());
    EXPECT_TRUE(secure.request->validatesSecureCertificate());
    EXPECT_TRUE(plain.request->clientCertificates().empty());
    const auto tlsReceived = tlsServer->requests();
    ASSERT_EQ(tlsReceived.size(), 1u);
    EXPECT_FALSE(tlsReceived[0].header("User-Agent").value_or("").starts_with("qkvm"));
    EXPECT_FALSE(tlsReceived[0].hasClientCertificate); // no key: carried, not presented
    EXPECT_FALSE(server.requests().at(0).header("User-Agent").value_or("").starts_with("qkvm"));
}

TEST_F(ServiceCertificateTest, UntrustedServersAreRefused)
{
    // Without the test authority the server's certificate is not trusted.
    auto service = std::make_shared<QKBaseService>();
    Sent untrusted;
    send(service, httpsUrl("/UrlSSO/login"), untrusted);
    wait(untrusted);
    EXPECT_EQ(untrusted.failures, 1);
    EXPECT_EQ(untrusted.request->response().error, platform::HttpError::badServerCertificate);
    EXPECT_EQ(untrusted.error->errorCode(), 0);
    EXPECT_TRUE(untrusted.error->errorMessage());
    EXPECT_EQ(tlsServer->requestCount(), 0u);

    // Trusted authority, certificate of another name.
    platform::HttpClient::shared().setCaBundlePath(certs.caCertificate);
    LoopbackServer wrongHost(LoopbackServer::Tls {certs.wrongHostCertificate, certs.wrongHostKey, ""});
    ASSERT_TRUE(wrongHost.start());
    std::string url = wrongHost.url("/UrlSSO/login");
    if (url.rfind("http://", 0) == 0) url.replace(0, 4, "https");
    Sent misnamed;
    send(service, url, misnamed);
    wait(misnamed);
    EXPECT_EQ(misnamed.failures, 1);
    EXPECT_EQ(misnamed.request->response().error, platform::HttpError::badServerCertificate);
}

TEST_F(ServiceBaseTest, WirelessServiceStartsFromTheFrameworkHost)
{
    QKWirelessBaseService service;
    EXPECT_EQ(service.baseUrlString(), server.url("/WirelessBaseUrl"));
}

} // namespace
