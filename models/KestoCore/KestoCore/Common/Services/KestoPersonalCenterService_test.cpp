// The personal-centre service against a real server: the points account through the
// jump page, its conversion, the history, the coupons as they came and a failure.
#include "models/KestoCore/KestoCore/Common/Services/KestoPersonalCenterService.h"

#include <gtest/gtest.h>

#include "framework/MorvelAPI/Base/QKBaseService.h"
#include "framework/MorvelAPI/HistoricalLegacy/Score/vo/QKScoreConsume.h"
#include "framework/Network/QKASIFormDataRequest.h"
#include "framework/Network/QKHostSettings.h"
#include "platform/foundation/Bundle.h"
#include "platform/net/HttpClient.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/LoopbackServiceTest.h"

using namespace platform;

namespace {

// Runs the personal-centre calls against the loopback server and turns their two blocks into one
// returned Outcome.
class PersonalCenterServiceTest : public LoopbackServiceTest {
protected:
    // The completion's result, or the failure's code.
    struct Outcome {
        Value result;
        // Empty means the completion ran; -1 means the failure block ran without an error record.
        std::optional<int> errorCode;
    };
    // The callable receives both blocks and starts the request itself, so one helper serves
    // getters with different names and parameters.
    template <typename Call> Outcome run(Call call)
    {
        Outcome outcome;
        bool done = false;
        call(
            [&](const Value& result) {
                outcome.result = result;
                done = true;
            },
            [&](const QKErrorDescriptionPtr& error) {
                outcome.errorCode = error ? error->errorCode() : -1;
                done = true;
            });
        // The blocks arrive on the main run loop, so it has to be turned here; sleeping would
        // never let them in. They write to locals of this frame, so the wait must precede the
        // return.
        EXPECT_TRUE(RunLoop::main().runUntil([&] { return done; }, 60));
        return outcome;
    }
    std::shared_ptr<KestoPersonalCenterService> service = std::make_shared<KestoPersonalCenterService>();
};

TEST_F(PersonalCenterServiceTest, PointsAccountRepliesBecomeRecordsAndTexts)
{
    // What one reply must turn into. A null firstExpireDate skips the check of the first record,
    // while "" demands a record with an empty date.
    struct Case {
        const char* name;
        const char* reply;
        const char* score;
        const char* expiringTime;
        const char* expiringWholeInfo;
        std::size_t items;
        const char* firstExpireDate;
    };
    // In the full reply "2026-12-31 23:59:59" is cut to the day for expiringTime and kept whole in
    // expiringWholeInfo. Of the odd list [1, "x", {...}] only the object becomes a record, hence 1
    // item. A body that is no JSON still completes, with empty texts and an empty list.
    const Case cases[] = {
        {"full", R"({"score": 1280, "expiring_time": "2026-12-31 23:59:59", "expiring_score": 120,
            "score_accounts": [{"description": "签到", "score": 10, "income": 1, "expire_time": "2027-01-31 23:59:59"},
            {"description": "兑换", "score": 300, "income": 0, "expire_time": "2027-02-01"}]})",
            "1280", "2026-12-31", "2026-12-31 23:59:59", 2, "2027-01-31"},
        {"null score, no list", R"({"score": null, "expiring_time": null})", "", "", "", 0, nullptr},
        {"not json", "<html>", "", "", "", 0, nullptr},
        {"list of odd elements", R"({"score_accounts": [1, "x", {"expire_time": null}]})", "", "", "", 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reply is scripted for the jump page because "ssoUrl" below sends the request there
        // and not to the points host.
        server.reply("/UrlSSO/m/jump_to", LoopbackReply::json(c.reply));
        const auto outcome = run([&](auto done, auto failed) {
            service->getUserScoreAccountsInformation(
                makeDictionary({{"type", "0"}, {"pageNum", "1"}, {"pageSize", "15"}, {"ssoUrl", server.url("/UrlSSO/m/jump_to")}}),
                done, failed);
        });
        ASSERT_FALSE(outcome.errorCode);
        EXPECT_EQ(outcome.result["score"].stringValue(), c.score);
        EXPECT_EQ(outcome.result["expiringTime"].stringValue(), c.expiringTime);
        EXPECT_EQ(outcome.result["expiringWholeInfo"].stringValue(), c.expiringWholeInfo);
        const auto* items = outcome.result["items"].array();
        ASSERT_TRUE(items);
        // Must stop the case on a mismatch, since the check below reads the first record.
        ASSERT_EQ(items->count(), c.items);
        if (c.firstExpireDate)
            EXPECT_EQ(items->firstObject().objectAs<QKScoreConsume>()->expireDate, c.firstExpireDate);
    }
    // The jump page carries the whole points address, every reserved character escaped.
    const auto request = server.lastRequest();
    ASSERT_TRUE(request);
    // The server hands back the decoded parameter, so this compares the points address in readable
    // form; the check further down pins the escaped form.
    EXPECT_EQ(request->queryValue("return_to"),
        server.url("/MobileApiHost/mobile_api/v3/score_accounts?page=1&per_page=15&type=0"));
    const std::string raw = request->path;
    // The points address has to be one single value: left bare, its "&per_page=15" would be read
    // as a parameter of the jump page. So "?" goes out as %3F, "=" as %3D and "&" as %26.
    EXPECT_EQ(KestoPersonalCenterService::scoreAccountsUrl(makeDictionary({{"pageNum", "1"}, {"pageSize", "15"},
                  {"type", "0"}, {"ssoUrl", "https://sso.example/m/jump_to"}})),
        "https://sso.example/m/jump_to?return_to=" + std::string("http%3A%2F%2F127.0.0.1%3A") + std::to_string(server.port())
            + "%2FMobileApiHost%2Fmobile_api%2Fv3%2Fscore_accounts%3Fpage%3D1%26per_page%3D15%26type%3D0");
    // Without a jump page it goes straight to the points host.
    EXPECT_EQ(KestoPersonalCenterService::scoreAccountsUrl(makeDictionary({{"pageNum", "2"}, {"pageSize", "20"}, {"type", "0"}})),
        server.url("/MobileApiHost/mobile_api/v3/score_accounts?page=2&per_page=20&type=0"));
}

TEST_F(PersonalCenterServiceTest, HistoryCouponsAndFailures)
{
    // One entry whose reply keys differ from the record's fields: "id" is read as spendId,
    // "create_time" as createAt with its time of day kept, "rule_id" as ruleId.
    server.reply("/CheckInApiHost/cn/score_histories",
        LoopbackReply::json(R"({"score": 90, "has_next": 1, "score_histories": [{"id": 7, "description": "签到",
            "create_time": "2026-12-01 08:00:00", "rule_id": "qd", "score": 10}]})"));
    auto history = run([&](auto done, auto failed) {
        service->getUserScoreHistoryInformation(makeDictionary({{"pageNum", "1"}, {"pageSize", "20"}, {"type", "2"}}), done, failed);
    });
    EXPECT_EQ(server.lastRequest()->queryValue("type"), "2");
    EXPECT_EQ(history.result["hasNext"].intValue(), 1);
    const auto record = history.result["items"].array()->firstObject().objectAs<QKScoreConsume>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->spendId.intValue(), 7);
    EXPECT_EQ(record->createAt, "2026-12-01 08:00:00");
    EXPECT_EQ(record->ruleId, "qd");

    server.reply("/H5Host/h5/api/coupons/usercoupons", LoopbackReply::json(R"({"CouponInfoListPaginate": {"Total": "4"}})"));
    auto coupons = run([&](auto done, auto failed) {
        service->getUserCouponsInformation(makeDictionary({{"page_number", "1"}, {"page_size", "10"}, {"status", "0"}}), done, failed);
    });
    // The reply's own keys are read here, since the coupons answer is not converted.
    EXPECT_EQ(coupons.result["CouponInfoListPaginate"]["Total"].intValue(), 4);

    server.reply("/CheckInApiHost/cn/score_histories", LoopbackReply::json("{}", 500));
    // Null parameters are allowed: the address is built with empty values and the request still
    // goes out, so the 500 comes from the server.
    auto failed = run([&](auto done, auto fail) { service->getUserScoreHistoryInformation(nullptr, done, fail); });
    EXPECT_EQ(failed.errorCode, 500);
}

// Records each request as it goes.
class RecordingPersonalCenterService : public KestoPersonalCenterService {
public:
    void send(const QKASIFormDataRequestPtr& request) override
    {
        // Keeping the pointer lets the test read the request's certificates after it has ended.
        // The call below passes it on, so it is really sent and answered.
        sent.push_back(request);
        KestoPersonalCenterService::send(request);
    }
    std::vector<QKASIFormDataRequestPtr> sent;
};

TEST_F(PersonalCenterServiceTest, TheCertificatesGoWithTheHistoryOnlyOverHttps)
{
    // The order matters: the certificate files are written into a bundle, that bundle becomes the
    // main one, and only then are the client certificates read. The count of 2 proves the setup
    // before anything is sent.
    auto certs = TestCertificates::make(sandbox.file("certs"));
    ASSERT_TRUE(certs);
    ASSERT_TRUE(certs->writeClientCertificateBundle(sandbox.file("bundle")));
    platform::Bundle::setMainBundlePath(sandbox.file("bundle"));
    ASSERT_EQ(QKBaseService::clientCertificates().size(), 2u);
    // The loopback TLS server uses a certificate made for this test, so the client is pointed at
    // the matching authority.
    platform::HttpClient::shared().setCaBundlePath(certs->caCertificate);
    LoopbackServer tls(LoopbackServer::Tls {certs->serverCertificate, certs->serverKey, ""});
    ASSERT_TRUE(tls.start());
    // Both servers give the same reply, so the two cases differ in the scheme alone.
    const auto history = LoopbackReply::json(R"({"score_histories": [], "meta": {"has_next": false}})");
    tls.reply("/CheckInApiHost/cn/score_histories", history);
    server.reply("/CheckInApiHost/cn/score_histories", history);
    std::string secure = tls.url("/CheckInApiHost");
    if (secure.starts_with("http://")) secure.replace(0, 4, "https");

    const struct {
        std::string host;
        std::size_t certificates;
    } cases[] = {{server.url("/CheckInApiHost"), 0}, {secure, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        // The host is looked up when the address is built, so setting it before the call is enough
        // to steer the request.
        QKHostSettings::sharedInstance().setHostForKey(QKHostKey::CheckInApiHost, c.host);
        auto recording = std::make_shared<RecordingPersonalCenterService>();
        const auto outcome = run([&](auto done, auto failed) {
            recording->getUserScoreHistoryInformation(
                makeDictionary({{"pageNum", Value("1")}, {"pageSize", Value("10")}, {"type", Value("0")}}), done, failed);
        });
        EXPECT_FALSE(outcome.errorCode) << "answered, not " << outcome.errorCode.value_or(0);
        ASSERT_EQ(recording->sent.size(), 1u);
        EXPECT_EQ(recording->sent[0]->clientCertificates().size(), c.certificates);
        if (c.certificates) EXPECT_EQ(recording->sent[0]->clientCertificates(), QKBaseService::clientCertificates());
    }
    // Shows that the secure case really went over TLS and the plain one did not.
    EXPECT_EQ(tls.requests().size(), 1u);
}

} // namespace
