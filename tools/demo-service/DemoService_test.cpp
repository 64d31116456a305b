/*
 * Drives demo servers on loopback by two roads: the client's own services and models, which the
 * host settings point at the server, and a plain HTTP client that asks for addresses directly. The
 * fixture starts a new server on a free port for each test, so points, orders, favourites and
 * other kept state begin from the data folder's seeds and build up only inside one test. A test
 * that goes through a client service sends, waits for the callback, then reads the decoded result
 * and often the server's own record of requests. Direct requests block until their reply, so the
 * order of the lines is the order of the state changes, and moving one shifts the numbers after
 * it. Tests that need other options or a broken routes table build a DemoService of their own.
 */
#include "tools/demo-service/DemoService.h"

#include <httplib.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include "Source/AppHandle/KestoPushManage.h"
#include "framework/MorvelAPI/HistoricalLegacy/Gps/QKLbsV2Api.h"
#include "framework/MorvelAPI/HistoricalLegacy/Passport/QKPassportApi.h"
#include "framework/MorvelAPI/HistoricalLegacy/Standard/QKApnsApi.h"
#include "framework/MorvelAPI/Log/QKUserLogApi.h"
#include "framework/MorvelAPI/Service/Passport/QKPassportService.h"
#include "framework/MorvelAPI/Service/QKUserManualService.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/QKSDK/QKIM/Common/QKIMFileManage.h"
#include "framework/QKSDK/QKIM/Common/QKIMManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCheckInManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAddressListVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoScoreVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoHeartWishBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoShareSocialBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoAddressManageService.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBusinessDataService.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoCampusService.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoExposureService.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoMyGradeService.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoPersonalCenterService.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoCore/KestoCore/H5Command/KestoUploadFileManage.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentPayFinishBVO.h"
#include "models/KestoHome/Home/KestoHomeTopModel.h"
#include "models/KestoHome/Home/KestoHomeZao9Wan8Model.h"
#include "models/KestoSmashEgg/KestoSmashEggMgr.h"
#include "models/KestoSmashEgg/KestoSmashEggService.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/ui/Application.h"
#include "platform/ui/LocalNotification.h"
#include "tests/support/Await.h"
#include "tests/support/KestoTest.h"
#include "tests/support/TestImages.h"
#include "tests/support/VirtualClock.h"

namespace {

// A client of the demo service. Its answers may take long on a loaded machine (the
// sanitizers, many tests at once): the bounds only guard against a hang.
httplib::Client demoClient(int port)
{
    // httplib bounds connecting, reading and writing apart, so the same limit is set three times;
    // leaving one out would let that phase end on the library's default, which may be shorter than
    // a loaded machine needs.
    httplib::Client client("127.0.0.1", port);
    const auto seconds = static_cast<time_t>(hangGuard());
    client.set_connection_timeout(seconds, 0);
    client.set_read_timeout(seconds, 0);
    client.set_write_timeout(seconds, 0);
    return client;
}

using platform::Value;

// The folder comes from the environment so that the tests can run from any working directory. With
// KESTO_SOURCE_DIR unset the path is relative and holds only when the tests are started at the top
// of the source tree.
std::string dataFolder()
{
    // getenv gives null only for an unset variable. One set to an empty text is used as it stands,
    // and the folder then starts at the file system's root: "/tools/demo-service/data".
    const char* source = std::getenv("KESTO_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tools/demo-service/data";
}

// Puts a recorded request back into one line for failure messages. The record holds the host
// without slashes, the path with its leading one and the query without "?", so "GET", "UrlBase",
// "/v9/nothing" and "x=1" give "GET /UrlBase/v9/nothing?x=1"; an empty query adds no "?".
std::string requestLine(const DemoRequest& r)
{
    return r.method + " /" + r.host + r.path + (r.query.empty() ? "" : "?" + r.query);
}

// The server is a member here, so it goes down before the members of KestoTest do. googletest
// makes a new fixture object for each test, which is why no test sees the favourites, orders or
// points another one left.
class DemoServiceTest : public KestoTest {
protected:
    // The order matters: the base fixture first, then the server, then the host settings. A failed
    // ASSERT in SetUp keeps the test's body from running, so no test goes on with a server that is
    // not there.
    void SetUp() override
    {
        KestoTest::SetUp();
        ASSERT_TRUE(service.start()) << service.error();
        // Only possible once start() has succeeded: the port is asked for as 0, and the number
        // that baseUrl() carries is chosen while starting.
        QKHostSettings::sharedInstance().pointAllHostsAt(service.baseUrl());
    }

    // Asks with a new client each time, so no connection or header is carried from one call to the
    // next. The target starts at the "/" before the host's segment. The result is empty when no
    // reply came at all; a 404 is a reply like the others, so tests check both the result and its
    // status.
    httplib::Result get(const std::string& target)
    {
        httplib::Client client = demoClient(service.port());
        return client.Get(target.c_str());
    }

    // Port 0 lets several test processes run side by side, and the null log keeps expected 404s
    // out of the test output. The options not named here keep their defaults: no settings, no
    // refused favourite changes.
    DemoService service {{dataFolder(), 0, nullptr}};
};

// Every address the data files name (pages, pictures, links of banners and slots) gets an
// answer: nothing the client is sent to ends on "unknown request".
TEST_F(DemoServiceTest, AnswersEveryAddressItsDataNames)
{
    // Captures the part after "$BASE" up to a quote, "?", "#" or blank, so
    // "$BASE/H5Host/h5/help.html?x=1" gives "/H5Host/h5/help.html". The first segment must end in
    // "Host": "$BASE/pic/..." and "$BASE/UrlBase/..." are left out of this walk.
    const std::regex address(R"(\$BASE(/[A-Za-z0-9]+Host/[^"?#\s]*))");
    // A set, as the same page is named in many files and one request for it is enough.
    std::set<std::string> named;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder())) {
        // Only the reply files directly in the folder are read, since directory_iterator does not
        // go into subfolders. The routes table is passed over, so addresses that stand only in its
        // inline replies are not asked for here.
        if (entry.path().extension() != ".json" || entry.path().filename() == "routes.json") continue;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        // The regex iterators point into this string, so it has to be a named one that outlives
        // the loop; a temporary would leave them dangling. The captures are copied into the set
        // before it goes.
        const std::string body = text.str();
        for (std::sregex_iterator it(body.begin(), body.end(), address), end; it != end; ++it)
            named.insert((*it)[1]);
    }
    // Without this the test would pass with nothing checked if the folder were empty or the
    // expression stopped matching.
    ASSERT_FALSE(named.empty());
    for (const auto& target : named) {
        if (target.starts_with("/OutLinkHost/blocked/")) continue; // the black list's own prefix
        auto reply = get(target);
        ASSERT_TRUE(reply) << target;
        EXPECT_EQ(reply->status, 200) << target;
        // The status alone is not taken as proof: a 200 whose text still says "unknown request"
        // fails too.
        EXPECT_EQ(reply->body.find("unknown request"), std::string::npos) << target;
    }
}

// Every request the landed services send is answered from the data folder: none of them
// meets a 404, and each reply is one the caller reads as a success.
TEST_F(DemoServiceTest, AnswersEveryRequestTheClientSends)
{
    auto wireless = std::make_shared<KestoWirelessService>();
    auto deals = std::make_shared<KestoDealService>();
    auto business = std::make_shared<KestoBusinessDataService>();
    auto exposure = std::make_shared<KestoExposureService>();
    auto manual = std::make_shared<QKUserManualService>();
    auto personal = std::make_shared<KestoPersonalCenterService>();
    using Done = std::function<void(bool completed)>;
    using Send = std::function<void(Done)>;
    // Builds a new dictionary for each call, so nothing a service might put into its parameters
    // reaches the next row. The same two fields go with every request, whether its service needs
    // them or not.
    const auto params = [] { return platform::makeDictionary({{"user_id", "10001"}, {"page", "1"}}); };
    // Turns a service and one of its methods into a function that sends the request and reports
    // true for completion or false for failure. Both arguments are generic so that services of
    // different classes fit one table; the method must take parameters, completion and failure in
    // this order. The inner lambda copies the shared pointer, which keeps the service alive as
    // long as its row.
    const auto viaKesto = [&](auto service, auto method) -> Send {
        return [=](Done done) {
            ((*service).*method)(
                params(), [done](const Value&) { done(true); },
                [done](const QKErrorDescriptionPtr&) { done(false); });
        };
    };
    // The name appears in the failure message through SCOPED_TRACE, which is the only way to tell
    // the rows apart there.
    struct Case {
        const char* name;
        Send send;
    };
    const Case cases[] = {
        {"configs", viaKesto(wireless, &KestoWirelessService::getConfigs)},
        {"start banners", viaKesto(wireless, &KestoWirelessService::getBannersOfStart)},
        {"url filter", viaKesto(wireless, &KestoWirelessService::getTaoBaoURLFilterStrategy)},
        {"banners", viaKesto(wireless, &KestoWirelessService::getBanners)},
        {"promotion", viaKesto(wireless, &KestoWirelessService::getPromotionItem)},
        {"hot activities", viaKesto(wireless, &KestoWirelessService::getHotActivityList)},
        {"saunter", viaKesto(wireless, &KestoWirelessService::getSaunterCategory)},
        {"strip", viaKesto(wireless, &KestoWirelessService::getZaoJiuWanBa)},
        {"fitting room", viaKesto(wireless, &KestoWirelessService::getVirtualFittingEntrance)},
        {"check-in rules", viaKesto(wireless, &KestoWirelessService::getCheckInRules)},
        {"wish word", viaKesto(wireless, &KestoWirelessService::uploadWishWord)},
        {"sso", viaKesto(wireless, &KestoWirelessService::testSSOQuilla)},
        {"address", viaKesto(wireless, &KestoWirelessService::getIpAddress)},
        {"share", viaKesto(wireless, &KestoWirelessService::getSocialShareContent)},
        {"error report", viaKesto(wireless, &KestoWirelessService::uploadErrorInfo)},
        {"favourite ids", viaKesto(deals, &KestoDealService::getFavoriteDealIds)},
        {"shop ids", viaKesto(deals, &KestoDealService::getFavoriteShopIds)},
        {"tags", viaKesto(deals, &KestoDealService::getTagsOfRecommend)},
        {"cid", viaKesto(deals, &KestoDealService::getCid)},
        {"add favourite", viaKesto(deals, &KestoDealService::addFavoriteDeal)},
        {"add shop", viaKesto(deals, &KestoDealService::addFavoriteShop)},
        {"home settings", viaKesto(deals, &KestoDealService::getHomePageOperationInfo)},
        {"promotion home", viaKesto(deals, &KestoDealService::getPromotionHomePageOperationInfo)},
        {"check in", viaKesto(business, &KestoBusinessDataService::checkIn)},
        {"check-in history", viaKesto(business, &KestoBusinessDataService::getCheckInHistory)},
        {"push history", viaKesto(business, &KestoBusinessDataService::getPushToExistsHistory)},
        {"subscribe", viaKesto(business, &KestoBusinessDataService::addDealSubscibe)},
        {"remind", viaKesto(business, &KestoBusinessDataService::addOpenGroupRemind)},
        {"unremind", viaKesto(business, &KestoBusinessDataService::deleteOpenGroupRemind)},
        {"weixin follow", viaKesto(business, &KestoBusinessDataService::checkWeiXinFollowStatus)},
        {"qq follow", viaKesto(business, &KestoBusinessDataService::checkQQZoneFollowStatus)},
        {"exposure", viaKesto(exposure, &KestoExposureService::sendSaveDealLogs)},
        {"init log", viaKesto(exposure, &KestoExposureService::sendInitLogs)},
        {"three-minute log", viaKesto(exposure, &KestoExposureService::sendInitThreeMinuteLogs)},
        {"out log", viaKesto(exposure, &KestoExposureService::sendCpaOutLogs)},
        {"register log", viaKesto(exposure, &KestoExposureService::sendRegisterLogs)},
        {"latest version", viaKesto(manual, &QKUserManualService::getLatestVersion)},
        {"coupons", viaKesto(personal, &KestoPersonalCenterService::getUserCouponsInformation)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is emptied before each row, so the counts below belong to this request alone.
        // That holds because the rows run one after the other and each is waited for.
        service.clearRequests();
        int calls = 0;
        bool completed = false;
        // The callback writes to locals of this pass, so the wait below must come before the pass
        // ends.
        c.send([&](bool ok) {
            ++calls;
            completed = ok;
        });
        ASSERT_TRUE(waitUntil([&] { return calls > 0; }));
        // Exactly one: a service that answers from something it kept, or that sends a second
        // request before its callback, is caught here even if its reply reads well.
        EXPECT_EQ(service.requestCount(), 1u);
        for (const DemoRequest& r : service.unknownRequests())
            ADD_FAILURE() << "unknown: " << requestLine(r);
        // The error report and the address are sent without caring for a failure; the rest
        // must read as a success.
        EXPECT_TRUE(completed);
    }

    // The usage log: its base information and an upload of its lines.
    service.clearRequests();
    // The log is not sent by a call with a completion, so it stands outside the table and is
    // followed from both ends: what the server recorded and what the log object still has under
    // way.
    auto log = std::make_shared<QKUserLogApi>();
    log->addUserAction(Value::dictionary({{"eventId", "start"}}));
    log->setSendImmediately(true);
    log->commitBaseInfoLog();
    log->startSend("H");
    // Both conditions are needed. The server can have recorded the second request while the client
    // has not finished with the reply, and the client's list can be empty before anything was
    // sent.
    ASSERT_TRUE(waitUntil([&] { return service.requestCount() >= 2 && log->requestArray().empty(); }));
    for (const DemoRequest& r : service.requests()) {
        EXPECT_EQ(r.host, "LogApiHost");
        EXPECT_EQ(r.status, 200) << requestLine(r);
    }
}

// The account's passport requests, in both styles, and the campus code check.
class PassportListener : public QKPassportApiDelegate {
public:
    // All the success callbacks lead to done(), and the network error is the one that raises the
    // other counter. Each delegate call therefore moves answers + errors by one, which is the sum
    // the tests wait on without knowing beforehand how a request will end.
    void loginSuccessFinish(const Value& r) override { done(r); }
    void logoutFinish(const Value& r) override { done(r); }
    void signUpFinish(const Value& r) override { done(r); }
    void sendShortMessageFinish(const Value& r) override { done(r); }
    void verifyShortMessageFinish(const Value& r) override { done(r); }
    void verifyIfPhoneVerificationCodeIsRightFinish(const Value& r) override { done(r); }
    void modifyPasswdFinish(const Value& r) override { done(r); }
    void bindPhoneFinish(const Value& r) override { done(r); }
    void didNetworkError(const platform::DictionaryPtr&) override { ++errors; }
    void done(const Value& r)
    {
        // Only the newest reply is kept. A test that wants to read the reply of a certain request
        // has to make it the last one and wait for the ones before it.
        ++answers;
        last = r;
    }
    int answers = 0;
    int errors = 0;
    Value last;
};

// Two styles of calling are covered: first the delegate one, an operation at a time, then the one
// with callbacks, five requests under way together. After them come the partner-login pages, asked
// for directly.
TEST_F(DemoServiceTest, AnswersThePassport)
{
    auto api = QKPassportApi::make();
    // Held by the test until its end, so the delegate is there for late answers whatever way the
    // api refers to it.
    auto listener = std::make_shared<PassportListener>();
    api->setDelegate(listener);
    using Op = void (QKPassportApi::*)(const platform::DictionaryPtr&);
    const std::pair<const char*, Op> ops[] = {
        {"login", &QKPassportApi::login},
        {"logout", &QKPassportApi::logout},
        {"sign up", &QKPassportApi::signUp},
        {"sms", &QKPassportApi::sendShortMessage},
        {"verify sms", &QKPassportApi::verifyShortMessage},
        {"check code", &QKPassportApi::verifyIfPhoneVerificationCodeIsRight},
        {"password", &QKPassportApi::modifyPassword},
        {"bind", &QKPassportApi::bindPhone},
        {"ticket", &QKPassportApi::thirdPartLogin},
    };
    for (const auto& [name, op] : ops) {
        SCOPED_TRACE(name);
        service.clearRequests();
        // Counted before sending, because the listener serves all the rows and its counters never
        // go back to zero.
        const int before = listener->answers + listener->errors;
        // The first round uses the ordinary base path for every operation, the second the session
        // path for login and logout alone. So "login" sends two requests and "sms" one.
        for (const char* base : {"", "session"}) {
            // Set before the skip below, so each row ends with the session path in place. That
            // does no harm only because the next row's first round sets the ordinary path again.
            api->setBaseURLPath(*base ? KestoPassportSessionURLPath() : QKPassportBaseURLPath());
            if (*base && op != &QKPassportApi::login && op != &QKPassportApi::logout) continue;
            ((*api).*op)(platform::makeDictionary(
                {{"phone", "13800000000"}, {"code", "123456"}, {"phone_confirmation", "123456"}}));
        }
        // For login and logout two requests run at once. The first answer already makes the sum
        // greater than before; the empty request list is what holds the wait until the second has
        // ended too.
        ASSERT_TRUE(waitUntil(
            [&] { return listener->answers + listener->errors > before && api->requestArray().empty(); }));
        // The counter runs over the whole table, so an error in one row makes this check fail for
        // the rows after it as well; the first trace is the one to look at.
        EXPECT_EQ(listener->errors, 0);
        for (const DemoRequest& r : service.unknownRequests())
            ADD_FAILURE() << "unknown: " << requestLine(r);
    }
    // The rows are waited for one by one, so the reply kept here is that of the last row,
    // "ticket".
    EXPECT_EQ(listener->last["status"].intValue(), 200);

    service.clearRequests();
    auto blocks = QKPassportService::make();
    // Success and failure both raise this counter, so reaching five says only that every call has
    // ended. The captcha's key, the campus code and the list of unknown requests below show how
    // they ended.
    int answers = 0;
    Value captcha;
    blocks->captchaImg(
        nullptr,
        [&](const Value& r) {
            ++answers;
            captcha = r;
        },
        [&](const QKErrorDescriptionPtr&) { ++answers; });
    blocks->getSecurityCode(
        platform::makeDictionary(), [&](const Value&) { ++answers; },
        [&](const QKErrorDescriptionPtr&) { ++answers; });
    blocks->updatePassword(
        platform::makeDictionary(), [&](const Value&) { ++answers; },
        [&](const QKErrorDescriptionPtr&) { ++answers; });
    blocks->verifySecurityCode(
        platform::makeDictionary(), [&](const Value&) { ++answers; },
        [&](const QKErrorDescriptionPtr&) { ++answers; });
    auto campus = KestoCampusService::make();
    std::optional<std::string> code;
    campus->checkCampusPromotionCode(
        platform::makeDictionary({{"campusSpreadCode", "abc"}}),
        [&](const platform::DictionaryPtr& r) {
            ++answers;
            code = r->objectForKey("CampusPromotionCode").stringValue();
        },
        [&](const Value&) { ++answers; });
    // Five callbacks for five calls: four of the passport service and one of the campus service.
    // The lambdas refer to locals of the test, so all must be back before it goes on.
    ASSERT_TRUE(waitUntil([&] { return answers == 5; }));
    for (const DemoRequest& r : service.unknownRequests())
        ADD_FAILURE() << "unknown: " << requestLine(r);
    EXPECT_EQ(captcha["captcha_key"].stringValue(), "demo-captcha");
    // The address in the reply is a full one, while get() wants it from the slash after the port.
    // Cutting off as many characters as the base address has leaves just that; the same step is
    // used all over these tests.
    EXPECT_TRUE(get(captcha["url"].stringValue().substr(service.baseUrl().size()))->status == 200);
    // The code is optional and stays empty when the failure callback ran. An empty optional is
    // unequal to any text, so that case fails here without a check of its own.
    EXPECT_EQ(code, "true");

    // The partner-login page leads to the passport's own ticket address.
    for (const char* partner : {"taobao", "qq_connect", "weibo"}) {
        // Each partner has the same kind of page, and the link in it must be the full address with
        // the port of this run, which shows that the base mark was filled in for HTML as well as
        // for JSON.
        auto page = get(std::string("/PassportHost/sso/partner_login/") + partner + "?view=wap");
        ASSERT_TRUE(page);
        EXPECT_EQ(page->status, 200);
        EXPECT_NE(page->body.find(service.baseUrl() + "/PassportHost/m/sessions/ticket/"), std::string::npos);
    }
    EXPECT_EQ(get("/PassportHost/m/sessions/ticket/demo-ticket")->status, 200);
}

// The service's own pages that the web screens show: the command page calls every
// handler of the bridge by name.

// The demo's SMS code is 123456: sign-up, new password and phone binding take it and
// refuse any other.
TEST_F(DemoServiceTest, TakesOnlyItsOwnSmsCode)
{
    // Runs the same three operations with the demo's code and with another. A refusal takes two
    // forms here: for two of the operations it comes as an error, for the binding as an answer
    // whose status is 1.
    auto api = QKPassportApi::make();
    auto listener = std::make_shared<PassportListener>();
    api->setDelegate(listener);
    for (const char* code : {"123456", "654321"}) {
        SCOPED_TRACE(code);
        const bool right = std::string(code) == "123456";
        // One form serves all three operations, so the code stands under both names a request may
        // read it from.
        const auto params = platform::makeDictionary(
            {{"phone", "13900000000"}, {"code", code}, {"phone_confirmation", code}, {"user_id", "1"}});
        // Remembered per code, since the listener's counter keeps running over both rounds.
        const int errors = listener->errors;
        // One at a time, so the last answer is the binding's.
        for (auto op : {&QKPassportApi::signUp, &QKPassportApi::modifyPassword, &QKPassportApi::bindPhone}) {
            // Taken again for each operation, so the wait cannot be satisfied by the answer of the
            // one before.
            const int before = listener->answers + listener->errors;
            ((*api).*op)(params);
            ASSERT_TRUE(waitUntil([&] {
                return listener->answers + listener->errors > before && api->requestArray().empty();
            }));
        }
        // With the wrong code sign-up and the new password raise the error counter by 2, while the
        // binding's refusal arrives as an answer. With the right code nothing is added.
        EXPECT_EQ(listener->errors - errors, right ? 0 : 2);
        EXPECT_EQ(listener->last["status"].intValue(), right ? 0 : 1);
    }
    // Here only the request list is waited on. If the answer had not been delivered, the listener
    // would still hold the status 1 of the refused binding, and the check for 201 would show it.
    api->sendShortMessage(platform::makeDictionary({{"phone", "13900000000"}}));
    ASSERT_TRUE(waitUntil([&] { return api->requestArray().empty(); }));
    EXPECT_EQ(listener->last["status"].intValue(), 201);
    EXPECT_NE(listener->last["message"].stringValue().find("123456"), std::string::npos);
}
// The pages are HTML, so there is no structure to decode: the content type and the names in the
// text are what can be held on to.
TEST_F(DemoServiceTest, ServesTheServicesWebPages)
{
    // The settings' help row opens the static host's help page.
    for (const std::string page : {"/H5Host/h5/commands.html", "/H5Host/h5/help.html", "/H5Host/h5/rules.html",
             "/H5Host/h5/goback.html", "/StaticH5Host/ms/quillahd/app/jfintro/helper.html"}) {
        auto reply = get(page);
        ASSERT_TRUE(reply) << page;
        EXPECT_EQ(reply->status, 200) << page;
        // Searched for and not compared as a whole, because the header may go on after the type,
        // for example with a charset.
        EXPECT_NE(reply->get_header_value("Content-Type").find("text/html"), std::string::npos) << page;
    }
    const std::string commands = get("/H5Host/h5/commands.html")->body;
    // The names are looked for together with their single quotes. That keeps a longer name from
    // standing in for a shorter one: 'dialogv2' does not satisfy the search for 'dialog'.
    for (const char* name : {"get_allmethod", "get_nativeinfo", "network_status", "toast", "dialog",
             "dialogv2", "loadingbar", "refresh", "loadpage", "open_browser", "login", "back_reload",
             "goto_home", "goto_speciallist", "destroy_history", "openWX"})
        EXPECT_NE(commands.find(std::string("'") + name + "'"), std::string::npos) << name;
    EXPECT_NE(get("/H5Host/h5/goback.html")->body.find("$.calljs"), std::string::npos);
}

// The command page's camera and upload buttons: the picture the client posts is kept and
// served at the address the answer names.
TEST_F(DemoServiceTest, KeepsAnUploadedPictureWhereItsAnswerSays)
{
    // The page has to offer the two commands before the upload itself is worth testing; the rest
    // of the test does by code what these buttons start.
    const std::string commands = get("/H5Host/h5/commands.html")->body;
    for (const char* name : {"open_cameraWidget", "start_upload"})
        EXPECT_NE(commands.find(std::string("'") + name + "'"), std::string::npos) << name;

    auto manager = KestoUploadFileManage::make();
    // One Awaited takes both callbacks, so the wait ends whichever comes. completed() then tells a
    // finished upload from a refused one.
    Awaited<Value> answer;
    manager->setSuccessfullCallback(answer.completion());
    manager->setFailureCallback(answer.failure());
    const platform::Data png = makeTestPng(30, 20);
    // The target is built from the host settings and not from the service directly, so it goes the
    // way an address built by the client does.
    manager->uploadFile(png, "thumbpic20261215203000",
        QKHostSettings::sharedInstance().hostForKey(QKHostKey::H5Host) + "/h5/upload");
    ASSERT_TRUE(answer.wait());
    ASSERT_TRUE(answer.completed());
    // A missing code becomes an empty text, which then fails at the prefix check with a readable
    // message.
    const std::string code = answer.result()["dic"]["code"].optionalString().value_or("");
    const std::string folder = service.baseUrl() + "/H5Host/h5/uploads/";
    // rfind with position 0 matches only at the very start, so this is a "begins with" test. It
    // has to hold before the base address is cut off below, as substr throws when the text is
    // shorter than that.
    ASSERT_EQ(code.rfind(folder, 0), 0u) << code;
    auto served = get(code.substr(service.baseUrl().size()));
    ASSERT_TRUE(served);
    EXPECT_EQ(served->status, 200);
    // The bytes are compared, not the decoded picture: the file must come back exactly as posted,
    // without being encoded anew.
    EXPECT_EQ(served->body, std::string(png.begin(), png.end()));
    // An address in the uploads folder that was not handed out has to be unknown; the folder does
    // not answer for any name with some picture.
    EXPECT_EQ(get("/H5Host/h5/uploads/0.png")->status, 404);
}

// The chat's picture upload: kept like the page pictures, answered in the chat's own shape.
TEST_F(DemoServiceTest, KeepsAChatPictureAndAnswersItsAddressInTheChatsReply)
{
    QKIMManage::sharedInstance().setToken(std::string("demo-token"));
    std::optional<std::string> address;
    bool done = false;
    // The int is never read; it only stands for the observer in the registration and lives until
    // the test ends.
    auto observer = std::make_shared<int>(0);
    platform::NotificationCenter::defaultCenter().addObserver(observer, QKIMFileUploadDidFinishNotification,
        nullptr, [&](const platform::Notification& n) {
            // The end and the address are kept apart. A failed upload sets only the flag, so the
            // run loop stops at once and the missing address is reported, where waiting for the
            // address alone would use up the whole limit.
            done = true;
            if (n.userInfo["successful"].boolValue()) address = n.userInfo["imageURLString"].optionalString();
        });
    const platform::Data png = makeTestPng(40, 30);
    QKIMFileManage::sharedInstance().uploadFile(png, "chat-picture-1");
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return done; }, 60));
    ASSERT_TRUE(address);
    // The chat uploads go to their own host and path, and the folder for the kept files lies
    // beside that path, as it does for the web pages. The rest of the check is the same: prefix,
    // then fetch, then bytes.
    const std::string folder = service.baseUrl() + "/ImServiceHost/com.morvel.im.fileManager/im/upload/uploads/";
    ASSERT_EQ(address->rfind(folder, 0), 0u) << *address;
    auto served = get(address->substr(service.baseUrl().size()));
    ASSERT_TRUE(served);
    EXPECT_EQ(served->status, 200);
    EXPECT_EQ(served->body, std::string(png.begin(), png.end()));
}

// The configuration names the push-to-share page, which asks for the favourite state.
TEST_F(DemoServiceTest, NamesThePushToSharePage)
{
    // The reply is searched as raw text, so this also demands that the address stands in it with
    // plain slashes and not with escaped ones.
    const std::string config = get("/UrlBase/api/checkconfig/v3")->body;
    EXPECT_NE(config.find(service.baseUrl() + "/H5Host/h5/pushtoshare.html"), std::string::npos);
    EXPECT_NE(get("/H5Host/h5/pushtoshare.html")->body.find("getfav_status"), std::string::npos);
}

// The pay page's three channels each get parameters a pay road can use.
TEST_F(DemoServiceTest, AnswersPayParametersOfTheDemoOrderForEachChannel)
{
    // Three links of one chain: the command page leads to the pay page, the pay page names the
    // bridge commands, and the parameters it would fetch can be read by the client's own
    // converter.
    const std::string page = get("/H5Host/h5/pay.html")->body;
    for (const char* name : {"ali_pay", "weixin_pay", "union_pay", "get_pay_message", "get_pay_isok"})
        EXPECT_NE(page.find(std::string("'") + name + "'"), std::string::npos) << name;
    EXPECT_NE(get("/H5Host/h5/commands.html")->body.find("/h5/pay.html"), std::string::npos);
    // Pairs the channel's name in the address with the client's number for the same payment
    // method. The converter is told the method, as it is not taken from the reply.
    struct Case {
        const char* channel;
        int method;
    } cases[] = {{"alipay", KestoPaymentPayMethodAlixPay}, {"weixin", KestoPaymentPayMethodWeixin},
        {"union", KestoPaymentPayMethodUnionPay}};
    for (const auto& c : cases) {
        auto reply = get(std::string("/H5Host/h5/pay/params?channel=") + c.channel);
        ASSERT_TRUE(reply) << c.channel;
        ASSERT_EQ(reply->status, 200) << c.channel;
        auto record = KestoPaymentPayFinishBVO::convertPaymentPayFinishBVOWith(
            platform::jsonDecode(reply->body), c.method);
        // The flag alone is not enough: which of the three detail records is filled depends on the
        // method, so each branch below looks at its own and first makes sure that it exists.
        EXPECT_TRUE(record->successful) << c.channel;
        if (c.method == KestoPaymentPayMethodAlixPay) {
            ASSERT_TRUE(record->alixPayBVO);
            // Searched with the name and quotes around the number, because the text is a list of
            // such pairs and the number by itself could also stand in another field.
            EXPECT_NE(
                record->alixPayBVO->alixStr().find("out_trade_no=\"DEMO20261215001\""), std::string::npos);
        } else if (c.method == KestoPaymentPayMethodWeixin) {
            ASSERT_TRUE(record->weixinBVO);
            EXPECT_TRUE(record->weixinBVO->prepayid);
        } else {
            ASSERT_TRUE(record->unipayBVO);
            EXPECT_TRUE(record->unipayBVO->tn);
        }
    }
}

// The fitting room's upload token goes only to a request signed with the demo's key:
// "sign" is the URL-safe base64 of the HMAC-SHA1 of "timestamp".
TEST_F(DemoServiceTest, GivesTheUploadTokenOnlyForTheRightSignature)
{
    // Each refused row differs from the accepted one in a single point: the timestamp one higher,
    // another signature, an empty signature, no timestamp. A failure therefore names the part of
    // the check that no longer works.
    const struct {
        const char* query;
        int status;
    } cases[] = {
        {"timestamp=1767225600&sign=1tGHTQq1dxJCMDuDOzH_wqqsCZg=", 200},
        {"timestamp=1767225601&sign=1tGHTQq1dxJCMDuDOzH_wqqsCZg=", 403},
        {"timestamp=1767225600&sign=mQ9h3wZJVnieMM4ox9KVGDyziDQ=", 403}, // another key
        {"timestamp=1767225600&sign=", 403},
        {"sign=1tGHTQq1dxJCMDuDOzH_wqqsCZg=", 403},
    };
    for (const auto& c : cases) {
        auto reply = get(std::string("/UrlBase/qiniu/uptoken?") + c.query);
        ASSERT_TRUE(reply) << c.query;
        EXPECT_EQ(reply->status, c.status) << c.query;
        // Compares two truths, so it works in both directions: the accepted request must bring a
        // token, and a refused one must not carry any beside its 403.
        EXPECT_EQ(platform::jsonDecode(reply->body)["token"].isString(), c.status == 200) << c.query;
    }
}

// The share configurations of the own goods (type 1) and of other goods (type 2) offer
// both chat channels.
TEST_F(DemoServiceTest, AnswersShareConfigurationsOfTypesOneAndTwo)
{
    // The reply goes through the client's converter, so what counts is what the share sheet would
    // see. The type must come back as asked, which shows that the query picked the reply.
    for (int type : {1, 2}) {
        auto reply = get("/UrlBase/socialshare/content?share_type=" + std::to_string(type));
        ASSERT_TRUE(reply) << type;
        auto social = KestoShareSocialBVO::wrapperShareSocialBVO(platform::jsonDecode(reply->body));
        EXPECT_EQ(social->socialType, type);
        const auto methods = social->shareMethodArray();
        // Optional in the converted record, so it is checked before its size is read.
        ASSERT_TRUE(methods) << type;
        EXPECT_EQ(methods->size(), 2u) << type;
        EXPECT_TRUE(social->infos.isArray() && social->infos.count() > 0) << type;
    }
}

// Every share type the screens use is configured with channels the sheet reads.
TEST_F(DemoServiceTest, AnswersTheShareConfigurationOfEveryShareType)
{
    for (int type : {7, 8, 9, 20, 30, 40, 100}) {
        auto reply = get("/UrlBase/socialshare/content?share_type=" + std::to_string(type));
        ASSERT_TRUE(reply) << type;
        auto social = KestoShareSocialBVO::wrapperShareSocialBVO(platform::jsonDecode(reply->body));
        EXPECT_EQ(social->socialType, type);
        const auto methods = social->shareMethodArray();
        ASSERT_TRUE(methods) << type;
        // Type 20 is the exception with channel "2" alone; all the other types in the list offer
        // both.
        const std::vector<std::string> expected
            = type == 20 ? std::vector<std::string> {"2"} : std::vector<std::string> {"1", "2"};
        // A copy is sorted, as the order of the channels in the reply is free and only the set of
        // them is promised here.
        std::vector<std::string> sorted = *methods;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, expected) << type;
        EXPECT_TRUE(social->infos.isArray() && social->infos.count() > 0) << type;
    }
}

// The share-back points go to a user once, and the bill then lists them.
TEST_F(DemoServiceTest, GrantsTheShareBackRewardOnceAndBooksIt)
{
    // Asks anew at each call, so the same lambda shows the bill before and after the points are
    // given.
    const auto bill = [&] {
        return platform::jsonDecode(
            get("/UrlBase/integral/bill?user_id=10001&query_type=all&rule_type=quit_share")->body);
    };
    // The seeds hold no record of this rule, which is what makes the count of 1 further down
    // meaningful.
    EXPECT_EQ(bill()["score_histories"].count(), 0u);
    ::setenv(KestoMyGradeService::apiKeyVariable, DemoService::pointsApiKey, 1);
    auto grade = std::make_shared<KestoMyGradeService>();
    std::vector<int> statuses;
    // The same request twice. Both reach the completion callback, and only "status" tells them
    // apart: 0 for points granted, 1 for points the user already has.
    for (int i = 0; i < 2; ++i) {
        Awaited<Value> answer;
        grade->addPoint(platform::makeDictionary({{"user_id", "10001"}, {"point_key", "qox-backpush"}}),
            answer.completion(), answer.failure());
        ASSERT_TRUE(answer.wait());
        ASSERT_TRUE(answer.completed());
        statuses.push_back(answer.result()["status"].intValue());
    }
    EXPECT_EQ(statuses, (std::vector<int> {0, 1}));
    // Still one record after two requests: the repeated one was answered but not booked.
    EXPECT_EQ(bill()["score_histories"].count(), 1u);
    // Another key is refused.
    ::setenv(KestoMyGradeService::apiKeyVariable, "00000000000000000000000000000000", 1);
    // Sent for another user on purpose. With the first user the request would also run into the
    // once-only rule, and it would not be clear which of the two refused it.
    Awaited<Value> refused;
    grade->addPoint(platform::makeDictionary({{"user_id", "10002"}, {"point_key", "qox-backpush"}}),
        refused.completion(), refused.failure());
    ASSERT_TRUE(refused.wait());
    // Refused means the failure callback here, unlike the repeated grant, which completes with a
    // status. It is an EXPECT, so the variable below is unset even when the check fails.
    EXPECT_FALSE(refused.completed());
    ::unsetenv(KestoMyGradeService::apiKeyVariable);
}

// My points' history comes 20 a page, and each tab's type keeps its own records.
TEST_F(DemoServiceTest, ScoreHistoriesArePagedAndFilteredByType)
{
    // Type "0" is the tab of all records, "1" the points gained, "2" the points spent. Only the
    // list is returned, so a reply without one counts 0.
    const auto page = [&](const char* type, int number) {
        return platform::jsonDecode(get(std::string("/CheckInApiHost/cn/score_histories?per_page=20&type=")
            + type + "&page=" + std::to_string(number))
                                        ->body)["score_histories"];
    };
    // The three pages together fix the seed's size: a full first page, a second with 1 to 19
    // records and an empty third mean 21 to 39 records. A page past the end is an empty list and
    // not an error.
    EXPECT_EQ(page("0", 1).count(), 20u);
    const Value second = page("0", 2);
    EXPECT_GT(second.count(), 0u);
    EXPECT_LT(second.count(), 20u);
    EXPECT_EQ(page("0", 3).count(), 0u);
    for (const char* type : {"1", "2"}) {
        const Value records = page(type, 1);
        ASSERT_TRUE(records.array());
        // The comparison covers both tabs at once: for "1" each score must be above 0, for "2"
        // none may be.
        for (const Value& record : records.array()->items())
            EXPECT_EQ(record["score"].intValue() > 0, std::string(type) == "1") << type;
    }
    // The loop above says nothing about an empty list, so the spending tab is shown to have
    // records.
    EXPECT_GT(page("2", 1).count(), 0u);
}

// What the user did in the run comes first in my points' history, newest first and in its
// own tab, and the balances count it; another login's book stays apart.
TEST_F(DemoServiceTest, ScoreHistoriesAndBalancesHoldTheRunsOwnPoints)
{
    // Follows one check-in and one exchange through the list and the balance. The values before
    // are read from the service, so the test rests on differences and not on the seeded amounts.
    httplib::Client client = demoClient(service.port());
    // Without a cookie the request belongs to the demo's ordinary login. A cookie text sends it as
    // another one, which is how the last check reaches a second book.
    const auto history = [&](const char* type, const char* cookie = "") {
        httplib::Headers headers;
        if (*cookie) headers.emplace("Cookie", cookie);
        auto reply = client.Get(
            std::string("/CheckInApiHost/cn/score_histories?page=1&per_page=20&type=") + type, headers);
        // No reply becomes an empty Value and, below, a balance of -1, so a lost request shows as
        // a failed comparison instead of a crash.
        return reply ? platform::jsonDecode(reply->body) : Value();
    };
    const auto balance = [&] {
        auto reply = client.Get("/WirelessBaseUrl/mobile_api/v3/score_accounts");
        return reply ? platform::jsonDecode(reply->body)["score"].longLongValue() : -1;
    };
    // Both must be read before the first change; they are the base for the sums at the end.
    const Value before = history("0");
    const long long seededBalance = balance();
    ASSERT_GT(before["score_histories"].count(), 0u);

    auto checkIn = client.Post("/UrlBaseNeedLogin/checkins", httplib::Params {{"checkin", "1"}});
    ASSERT_TRUE(checkIn);
    // Taken from the reply, so the test keeps holding if the points of a check-in depend on the
    // days in a row.
    const long long earned = platform::jsonDecode(checkIn->body)["current_score"].longLongValue();
    ASSERT_GT(earned, 0);
    auto exchange = client.Post(
        "/UrlBaseNeedLogin/v2/welfare/exchange", httplib::Params {{"user_id", "10001"}, {"id", "1"}});
    ASSERT_TRUE(exchange);
    // The exchange must have gone through, as the -300 in the table below is the cost of this
    // gift.
    ASSERT_EQ(platform::jsonDecode(exchange->body)["status"].intValue(), 1);

    struct Tab {
        const char* type;
        std::vector<long long> first; // the run's records, newest first
    };
    // The exchange came after the check-in, so it leads the common tab: -300, then the points
    // earned. Each of the other tabs holds just the record with its sign.
    for (const Tab& tab : {Tab {"0", {-300, earned}}, Tab {"1", {earned}}, Tab {"2", {-300}}}) {
        const Value list = history(tab.type)["score_histories"];
        // Strictly more than the run's records: the seeded ones must still follow and not be
        // replaced.
        ASSERT_GT(list.count(), tab.first.size()) << tab.type;
        for (std::size_t i = 0; i < tab.first.size(); ++i)
            EXPECT_EQ(list[i]["score"].longLongValue(), tab.first[i]) << tab.type << " " << i;
    }
    const Value all = history("0");
    EXPECT_EQ(all["score_histories"][0]["description"].stringValue(), "0元兑换礼品");
    EXPECT_EQ(all["score_histories"][1]["description"].stringValue(), "每日签到");
    // Nineteen characters are the length of "yyyy-MM-dd HH:mm:ss", so a bare date or a mark that
    // was not filled in fails here.
    EXPECT_EQ(all["score_histories"][1]["create_time"].stringValue().size(), 19u);
    // The run put two records in front, so what was at index 0 is now at index 2.
    EXPECT_EQ(all["score_histories"][2]["id"], before["score_histories"][0]["id"]);
    // The total in the list and the separate balance must move alike. With 3 points earned both
    // change by 3 - 300 = -297.
    EXPECT_EQ(all["score"].longLongValue(), before["score"].longLongValue() + earned - 300);
    EXPECT_EQ(balance(), seededBalance + earned - 300);
    // Another login cookie has a book of its own.
    EXPECT_EQ(history("0", "session=other")["score_histories"][0]["id"], before["score_histories"][0]["id"]);
}

// A photo post is published, refused for its demo word, or answered 400 without photo.
TEST_F(DemoServiceTest, PublishesAPhotoPostUnlessItHoldsTheDemoWord)
{
    httplib::Client client = demoClient(service.port());
    // Posts the form as a browser would, with or without the photo part, and returns the HTTP
    // status together with the decoded body, since the two kinds of refusal use different ones. A
    // status of 0 means that no reply came.
    const auto send = [&](const std::string& content, bool photo) {
        httplib::MultipartFormDataItems items
            = {{"subject", "保温杯", "", ""}, {"content", content, "", ""}, {"order_id", "1024", "", ""}};
        // The content is only the two bytes a JPEG begins with. What matters here is that a part
        // with a file name and type is present, not that it can be decoded.
        if (photo) items.push_back({"attachment_1", "\xff\xd8", "topic.jpg", "image/jpeg"});
        auto reply = client.Post("/H5Host/h5/topics/create", items);
        return std::pair(reply ? reply->status : 0, reply ? platform::jsonDecode(reply->body) : Value());
    };
    auto [status, body] = send("杯子很好用", true);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(body["status"].intValue(), 200);
    // The demo word is refused in the body, with status 422 and one error text, while a missing
    // photo is already refused by the HTTP status 400. The variables of the first call are used
    // again through std::tie.
    std::tie(status, body) = send("这里有违禁的词", true);
    EXPECT_EQ(body["status"].intValue(), 422);
    EXPECT_EQ(body["errors"].count(), 1u);
    EXPECT_EQ(send("没有照片", false).first, 400);
}

// Four requests of two apis run at once and report to one listener; the pulled pushes come after
// them, because they have no callback and are seen only by the notifications they schedule.
TEST_F(DemoServiceTest, AnswersTheDeviceTokenGeocodingAndPulledPushes)
{
    // One object is the delegate of both apis, so a single counter can tell when all four requests
    // are back. The replies that are checked later are stored; for the user's device information
    // only the arrival counts.
    struct Listener : platform::Object, QKApnsApiDelegate, QKLbsV2ApiDelegate {
        int ended = 0;
        Value tokenReply;
        platform::DictionaryPtr address, coordinate;
        void sendDeviceTokenFinish(const Value& reply) override
        {
            tokenReply = reply;
            ++ended;
        }
        void sendUserDeviceInfoFinish(const Value&) override { ++ended; }
        void getAddressByCoordinateFromGoogleFinish(const platform::DictionaryPtr& info) override
        {
            address = info;
            ++ended;
        }
        void getCoordinateByAddressFinish(const platform::DictionaryPtr& info) override
        {
            coordinate = info;
            ++ended;
        }
    };
    auto listener = std::make_shared<Listener>();
    auto apns = std::make_shared<QKApnsApi>();
    // The two base addresses are set by hand from UrlBase(), which the fixture has already pointed
    // at the service, so this has to happen before the first send.
    apns->setBaseURLApnsProviderAddToken(UrlBase());
    apns->setBaseURLPushLoginLogout(UrlBase());
    // The cast gives the api the listener's delegate base while sharing ownership with the same
    // object; the second cast below does this for the other base.
    apns->setDelegate(std::static_pointer_cast<QKApnsApiDelegate>(listener));
    auto lbs = std::make_shared<QKLbsV2Api>();
    lbs->setDelegate(std::static_pointer_cast<QKLbsV2ApiDelegate>(listener));
    apns->sendDeviceToken(
        Value::dictionary({{"deviceToken", "0a1b"}, {"recievemsg", "1"}, {"product", "kesto"}}));
    apns->sendUserDeviceInfo(Value::dictionary({{"userid", "10001"}, {"logout", "1"}}));
    lbs->getAddressByCoordinateFromGoogle({39.90941, 116.40325});
    lbs->getCoordinateByAddressFromGoogle("北京市东城区东长安街");
    // One callback for each of the four requests, in whatever order they arrive. The stored
    // dictionaries may be used only after this, as they are null until their callback came.
    ASSERT_TRUE(waitUntil([&] { return listener->ended == 4; }));
    EXPECT_EQ(listener->tokenReply["status"], Value(0));
    const auto found = listener->address->objectForKey("addressVo").objectAs<QKGpsAddressVo>();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->cityName, "北京");
    // The coordinate of the address is the latitude sent in the other request, so the two
    // directions of the demo's geocoding agree with each other.
    EXPECT_EQ(listener->coordinate->objectForKey("latitude"), Value(39.90941));

    auto push = KestoPushManage::make();
    push->loadRemoteNotifications();
    auto& application = platform::Application::sharedApplication();
    // There is no completion to wait for, so the application's list of scheduled notifications is
    // watched until both have been added.
    ASSERT_TRUE(waitUntil([&] { return application.scheduledLocalNotifications().size() == 2; }));
    EXPECT_EQ(application.scheduledLocalNotifications()[0]->alertBody, "年中大促开始啦，关注的宝贝正在热卖");
    // The application object is shared by the whole process, so what is scheduled here would
    // otherwise still be there for a later test.
    application.cancelAllLocalNotifications();
    for (const DemoRequest& r : service.unknownRequests())
        ADD_FAILURE() << "unknown: " << requestLine(r);
}

// The search page's requests: the deals whose title holds the words, paged; a word no deal
// holds gives an empty page, and the recommendations answer instead.
TEST_F(DemoServiceTest, SearchesTitlesPageByPageAndRecommendsWhenNothingMatches)
{
    auto deals = std::make_shared<KestoDealService>();
    // Sends one request and returns its reply, for any method with the usual three parameters. A
    // failure is not recorded, so it shows as a wait that runs out. The check inside is an EXPECT
    // because an ASSERT cannot be used in a function that returns a value.
    const auto ask = [&](auto method, const platform::DictionaryPtr& params) {
        Value reply;
        ((*deals).*method)(
            params, [&](const Value& r) { reply = r; }, [](const QKErrorDescriptionPtr&) {});
        EXPECT_TRUE(waitUntil([&] { return !reply.isNil(); }));
        return reply;
    };
    std::size_t found = 0;
    // Goes on page by page until the reply says that none follows, as the list does when scrolled.
    // The loop has no end condition of its own; the limit of pages at its bottom stops it if
    // "has_next" never turned false.
    for (int page = 1;; ++page) {
        const Value reply = ask(&KestoDealService::getNewSearchDeals,
            platform::makeDictionary({{"q", "舒适"}, {"page", page}, {"per_page", 20}}));
        // Points into the reply, which is why the reply is kept in a named variable for the whole
        // pass.
        const platform::Array* items = reply["items"].array();
        ASSERT_TRUE(items);
        // The service hands out deal objects here, not dictionaries. A missing title counts as
        // empty and fails the search.
        for (const Value& deal : *items)
            EXPECT_NE(deal.objectAs<KestoDealVo>()->title.value_or("").find("舒适"), std::string::npos);
        found += items->count();
        if (!reply["meta"]["has_next"].boolValue()) break;
        // Reached only when a page follows, so a short page in the middle of the list is caught
        // while the last one may be short.
        ASSERT_EQ(items->count(), 20u) << "a full page before the last";
        ASSERT_LT(page, 10);
    }
    EXPECT_GT(found, 20u) << "more than one page";

    const Value none = ask(&KestoDealService::getNewSearchDeals,
        platform::makeDictionary({{"q", "没有这种东西"}, {"page", 1}, {"per_page", 20}}));
    // Nothing found is still an ordinary reply with an empty list. If it were a failure, the wait
    // in the helper would have run out instead.
    EXPECT_EQ(none["items"].count(), 0u);
    EXPECT_FALSE(none["meta"]["has_next"].boolValue());
    const Value recommended = ask(&KestoDealService::getRecommendDeals,
        platform::makeDictionary({{"image_type", "all"}, {"page", 1}, {"per_page", 20}}));
    EXPECT_EQ(recommended["items"].count(), 20u);
    EXPECT_TRUE(recommended["meta"]["has_next"].boolValue());
    for (const DemoRequest& r : service.unknownRequests())
        ADD_FAILURE() << "unknown: " << requestLine(r);
}

// Today's check-in state, the search suggestions and the smash egg, as the home tab asks.
TEST_F(DemoServiceTest, AnswersTheHomeTabsOwnRequests)
{
    // Goes through the home tab's parts one after another. Most of them leave their result in a
    // shared object or a model, so the checks read it from there and not from the reply.
    auto user = std::make_shared<QKUserVo>();
    user->userId = "10001";
    KestoDataModelSingleton::sharedInstance().setUser(user);
    // The first call can only say "not finished", as nothing is known of today yet; the request it
    // starts stores its record later, and the next line waits for that record.
    EXPECT_FALSE(KestoCheckInManager::sharedInstance().appAutoQueryCheckInInformationFinishToday());
    ASSERT_TRUE(waitUntil([] { return KestoCheckInManager::storedRecord() != nullptr; }));
    const auto record = KestoCheckInManager::storedRecord();
    EXPECT_FALSE(record->checkInFinishToday);
    EXPECT_GT(record->todayScore, 0);

    auto deals = std::make_shared<KestoDealService>();
    Value suggestions;
    deals->getSearchSuggestion(
        platform::makeDictionary({{"q", "连衣"}, {"per_page", 20}, {"page", "1"}}),
        [&](const Value& reply) { suggestions = reply; }, [](const QKErrorDescriptionPtr&) {});
    ASSERT_TRUE(waitUntil([&] { return !suggestions.isNil(); }));
    EXPECT_GT(suggestions["items"].count(), 0u);
    // The words follow the typed text; a text no word holds is suggested itself.
    struct Case {
        // What is typed, and the word expected at the top of the list.
        const char* typed;
        const char* first;
    };
    // The first two are beginnings of words the demo knows. No word holds the third, so the typed
    // text comes back as its own suggestion, and the list is never empty.
    for (const Case c : {Case {"连衣", "连衣裙"}, Case {"羽绒", "羽绒服"}, Case {"电饭煲", "电饭煲"}}) {
        SCOPED_TRACE(c.typed);
        // The typed text is not ASCII and has to be percent-encoded before it can stand in the
        // request line.
        auto reply = platform::jsonDecode(
            get(std::string("/UrlBase/v2/suggestion?q=") + httplib::detail::encode_query_param(c.typed))
                ->body);
        ASSERT_GT(reply.count(), 0u);
        EXPECT_EQ(reply[0]["word"].stringValue(), c.first);
        for (std::size_t i = 0; i < reply.count(); ++i)
            EXPECT_NE(reply[i]["word"].stringValue().find(c.typed), std::string::npos);
    }

    // The sale entrance comes with an animated picture the service draws.
    auto top = std::make_shared<KestoHomeTopModel>();
    Value gif;
    // A flag of its own, because the result alone cannot tell "not answered yet" from "answered
    // with nothing".
    bool entered = false;
    top->loadEntrance(platform::Dictionary {},
        [&](const Value& result) {
            gif = result;
            entered = true;
        },
        {});
    ASSERT_TRUE(waitUntil([&] { return entered; }));
    ASSERT_TRUE(gif["gifData"].data());
    const auto animated = platform::decodeImage(*gif["gifData"].data());
    ASSERT_TRUE(animated);
    // Two frames: the tile in its colour and in the lighter one.
    EXPECT_EQ(animated->images().size(), 2u);

    // The strip's window lies around the service's own now, so a first load is due.
    auto strip = std::make_shared<KestoHomeZao9Wan8Model>();
    bool stripDone = false;
    // The completion's object is ignored; the model keeps what it loaded, and the two questions
    // below are put to the model.
    strip->getZaoJiuWanBa(nullptr, [&](std::shared_ptr<platform::Object>) { stripDone = true; }, {});
    ASSERT_TRUE(waitUntil([&] { return stripDone; }));
    EXPECT_TRUE(strip->needShowZao9());
    EXPECT_TRUE(strip->zao9Text1());

    // The egg: the activity on with three thresholds, then prizes of each type in turn.
    auto egg = std::make_shared<KestoSmashEggService>();
    bool configured = false;
    // The configuration is waited for first, because it fills the shared manager that the next
    // lines and the activity's id in each smash are read from.
    egg->getUserSmashConfigInfo(nullptr, [&](const Value&) { configured = true; }, {});
    ASSERT_TRUE(waitUntil([&] { return configured; }));
    auto& state = KestoSmashEggMgr::sharedInstance();
    EXPECT_TRUE(state.showActivity());
    EXPECT_EQ(state.thresholdCount(), 3u);
    EXPECT_EQ(state.smashCount(), 0);
    std::vector<int> types;
    // Four smashes for three prizes. They must run one after the other, as the type of the prize
    // depends on how many came before.
    for (int i = 0; i < 4; ++i) {
        Value prize;
        egg->startSmash(platform::makeDictionary({{"aid", state.activityId()}}),
            [&](const Value& reply) { prize = reply; }, {});
        ASSERT_TRUE(waitUntil([&] { return !prize.isNil(); }));
        // A smash without a prize is written down as -1, so one comparison covers both the order
        // of the prizes, 0, 1, 2, and the refusal that follows.
        types.push_back(prize["status"].intValue() == 1 ? prize["prize"]["prize_type"].intValue() : -1);
    }
    EXPECT_EQ(types, (std::vector<int> {0, 1, 2, -1}));
    Value phone;
    egg->uploadPhoneNumber(platform::makeDictionary({{"pid", 9003}, {"mobile", "13800138000"}}),
        [&](const Value& reply) { phone = reply; }, {});
    ASSERT_TRUE(waitUntil([&] { return !phone.isNil(); }));
    EXPECT_EQ(phone["status"].intValue(), 1);
    for (const DemoRequest& r : service.unknownRequests())
        ADD_FAILURE() << "unknown: " << requestLine(r);
}

TEST_F(DemoServiceTest, AnswersTheMobileChannelAndTheGuaranteePage)
{
    const auto page = get("/StaticH5Host/ms/quillahd/app/xb/xb.html");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->get_header_value("Content-Type").find("text/html"), std::string::npos);
    EXPECT_NE(page->body.find("购物保障"), std::string::npos);
    // The first request carries the platform and model like a phone does, the second leaves them
    // out; both must find the same route.
    const auto first = get("/UrlBase/v3/mobile/deals?page=1&per_page=20&platform=iphone&model=x86_64");
    ASSERT_TRUE(first);
    const Value deals = platform::jsonDecode(first->body);
    // A full first page and a second that is the last but not empty mean that the channel holds
    // from 21 to 40 deals.
    EXPECT_EQ(deals["objects"].count(), 20u);
    EXPECT_TRUE(deals["meta"]["has_next"].boolValue());
    const auto last = get("/UrlBase/v3/mobile/deals?page=2&per_page=20");
    ASSERT_TRUE(last);
    const Value rest = platform::jsonDecode(last->body);
    EXPECT_GT(rest["objects"].count(), 0u);
    EXPECT_FALSE(rest["meta"]["has_next"].boolValue()) << "the last page says no page follows";
    EXPECT_TRUE(service.unknownRequests().empty());
}

TEST_F(DemoServiceTest, TheCategoryListFiltersAndOrdersItsDeals)
{
    // A page size of 100 brings a large part of the list in one reply, so order and limits are
    // checked over many deals and not over one screen.
    const auto page = [&](const std::string& query) {
        const auto reply = get("/UrlBase/v4/deals?page=1&per_page=100&" + query);
        EXPECT_EQ(reply->status, 200) << query;
        return platform::jsonDecode(reply->body);
    };
    // Prices are whole numbers of fen, so they can be compared exactly.
    const auto prices = [](const Value& reply) {
        std::vector<long long> result;
        for (const auto& deal : *reply["objects"].array())
            result.push_back(deal["price"].intValue());
        return result;
    };
    const auto women = page("url_name=kesfushi");
    ASSERT_GT(women["objects"].count(), 0u);
    for (const auto& deal : *women["objects"].array())
        EXPECT_EQ(deal["url_name"].stringValue(), "kesfushi");
    // "price" sorts upwards and "priced" downwards. The second is checked by walking backwards, as
    // a falling list read from its end must rise. Equal prices beside each other are accepted in
    // both.
    const auto cheapFirst = prices(page("url_name=all&order=price"));
    EXPECT_TRUE(std::is_sorted(cheapFirst.begin(), cheapFirst.end()));
    const auto dearFirst = prices(page("url_name=all&order=priced"));
    EXPECT_TRUE(std::is_sorted(dearFirst.rbegin(), dearFirst.rend()));
    // Both limits belong to the range: a deal of exactly 2000 or 5000 fen, 20 or 50 yuan, passes.
    for (long long price : prices(page("url_name=all&min_price=2000&max_price=5000"))) {
        EXPECT_GE(price, 2000);
        EXPECT_LE(price, 5000);
    }
    const auto sub = page("url_name=shangyi&parent_tag=kesfushi");
    EXPECT_GT(sub["objects"].count(), 0u);
    // A category below another must narrow it, so it has to give some deals but fewer than its
    // parent.
    EXPECT_LT(sub["objects"].count(), women["objects"].count());
    const auto firstPage = get("/UrlBase/v4/deals?page=1&per_page=20&url_name=all");
    // With 20 to a page more deals follow, and the flag is read as the number 1 here.
    EXPECT_EQ(platform::jsonDecode(firstPage->body)["meta"]["has_next"].intValue(), 1);
    EXPECT_EQ(get("/OutLinkHost/m/caipiao/")->status, 200);
}

TEST_F(DemoServiceTest, AnswersTheStartBannerAndItsPages)
{
    const auto list = get("/UrlBase/kesto/startinfo.json?startType=1");
    ASSERT_TRUE(list);
    const Value items = platform::jsonDecode(list->body);
    ASSERT_GT(items.count(), 0u);
    // The dates read in the banner's own format, and the banner is still valid.
    const auto expires = KestoUtil::dateFromString(
        items[std::size_t {0}]["expire_time"].stringValue(), "yyyy-MM-dd HH:mm:ss");
    ASSERT_TRUE(expires);
    // Compared with the platform's clock, the one the service fills its dates from, so the banner
    // does not run out as real time passes.
    EXPECT_GT(*expires, platform::Date::now());
    for (const char* path : {"/MobileSiteHost/hd/kaixueji", "/MobileSiteHost/qox/banner/"}) {
        const auto page = get(path);
        ASSERT_TRUE(page) << path;
        EXPECT_EQ(page->status, 200) << path;
        EXPECT_NE(page->get_header_value("Content-Type").find("text/html"), std::string::npos) << path;
    }
    EXPECT_TRUE(service.unknownRequests().empty());
}

// The ids in the address select from the kept deals. They do not set the order of the answer, and
// an id that no deal has is passed over without an error.
TEST_F(DemoServiceTest, DealsByIdAnswerOnlyTheDealsAskedFor)
{
    // Asked as 100003, 100001, 999; answered as 100001, 100003. The checks below therefore name
    // the objects in the list's own order.
    const auto reply = get("/UrlBase/v4/deals/ids?ids=100003,100001,999");
    ASSERT_TRUE(reply);
    const Value objects = platform::jsonDecode(reply->body)["objects"];
    ASSERT_EQ(objects.count(), 2u);
    EXPECT_EQ(objects[std::size_t {0}]["id"].intValue(), 100001);
    EXPECT_EQ(objects[std::size_t {1}]["id"].intValue(), 100003);
    // Without ids: every kept deal, the two the demo's deal codes name among them.
    EXPECT_EQ(platform::jsonDecode(get("/UrlBase/v4/deals/ids")->body)["objects"].count(), 22u);
    const Value scanned = platform::jsonDecode(get("/UrlBase/v4/deals/ids?ids=100901")->body)["objects"];
    ASSERT_EQ(scanned.count(), 1u);
    // The deal code's deal begins six minutes after the request.
    EXPECT_NE(scanned[std::size_t {0}]["begin_time"].stringValue(), "$SOON6");
}

TEST_F(DemoServiceTest, UnknownRequestsAreAnswered404AndRecorded)
{
    const auto reply = get("/UrlBase/v9/nothing?x=1");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 404);
    const auto unknown = service.unknownRequests();
    // Exactly one: the requests of the fixture's setup, if there were any, must not have added an
    // unknown one.
    ASSERT_EQ(unknown.size(), 1u);
    // The record splits the address at its first segment and at the "?": "/UrlBase/v9/nothing?x=1"
    // is kept as host, path and query, the last without its mark.
    EXPECT_EQ(unknown[0].host, "UrlBase");
    EXPECT_EQ(unknown[0].path, "/v9/nothing");
    EXPECT_EQ(unknown[0].query, "x=1");
    // A known path asked with another method is not known either.
    httplib::Client client = demoClient(service.port());
    // The route is bound to POST. The same path asked with GET finds no route and is answered like
    // an address that does not exist.
    EXPECT_EQ(client.Post("/UrlBaseNeedLogin/checkins")->status, 200);
    EXPECT_EQ(client.Get("/UrlBaseNeedLogin/checkins")->status, 404);
}

TEST_F(DemoServiceTest, RepliesPointPicturesBackAtTheService)
{
    const auto reply = get("/UrlBase/kesto/bannerv2.json");
    ASSERT_TRUE(reply);
    const Value banners = platform::jsonDecode(reply->body);
    ASSERT_TRUE(banners.isArray());
    ASSERT_GT(banners.count(), 0u);
    const std::string url = banners[0]["image_big_ios_url"].stringValue();
    const std::string base = service.baseUrl();
    // Must hold before the base address is cut off below: the rest is only a usable target when
    // the text in front of it really was the service's own address.
    ASSERT_EQ(url.substr(0, base.size()), base);

    const auto picture = get(url.substr(base.size()));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    const auto image = platform::decodeImage(platform::Data(picture->body.begin(), picture->body.end()));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 750);
    EXPECT_EQ(image->height(), 300);
    // The corner shows the tile's colour, the middle the caption's ink.
    const auto corner = image->pixel(2, 2);
    EXPECT_EQ(corner.r, 0xe8);
    EXPECT_EQ(corner.g, 0x55);
    EXPECT_EQ(corner.b, 0x4e);

    // One wrong thing in each: a width of 0, a width above 2048 and a colour that is not
    // hexadecimal. They are answered like an unknown address and not with an empty picture.
    for (const char* bad :
        {"/pic/0x10/ffffff/a.png", "/pic/9000x10/ffffff/a.png", "/pic/10x10/zzzzzz/a.png"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(get(bad)->status, 404);
    }
}

TEST_F(DemoServiceTest, TheFittingRoomsPicturesAreAFigureItsFaceHoleAndAGuide)
{
    // Gives null for no reply, another status or bytes that do not decode, so a single check
    // covers all three pictures before their pixels are read.
    const auto fetch = [&](const std::string& path) {
        const auto reply = get(path);
        return reply && reply->status == 200
            ? platform::decodeImage(platform::Data(reply->body.begin(), reply->body.end()))
            : nullptr;
    };
    // The ending of the name picks the drawing: "~outfit" the whole figure, "~face" the figure
    // with the face cut out, "~guide" the outline to line a face up with. The size is the same for
    // all, so their points can be compared directly.
    const auto outfit = fetch("/pic/200x300/e8a0b4/%E8%A3%99~outfit.png");
    const auto faceless = fetch("/pic/200x300/e8a0b4/%E8%A3%99~face.png");
    const auto guide = fetch("/pic/200x300/ffffff/~guide.png");
    ASSERT_TRUE(outfit && faceless && guide);
    // The face: skin on the figure, clear in the face-less picture and in the guide.
    const int faceX = 100, faceY = 66;
    // An alpha of 255 is solid and 0 fully clear, so the same point tells the figure from the
    // picture with the hole.
    EXPECT_EQ(outfit->pixel(faceX, faceY).a, 255);
    EXPECT_GT(outfit->pixel(faceX, faceY).r, 200);
    EXPECT_EQ(faceless->pixel(faceX, faceY).a, 0);
    EXPECT_EQ(guide->pixel(faceX, faceY + 20).a, 0);
    // The dress in the tile's colour, the same in both.
    EXPECT_EQ(outfit->pixel(100, 200), (platform::Image::Pixel {0xe8, 0xa0, 0xb4, 255}));
    EXPECT_EQ(faceless->pixel(100, 200), outfit->pixel(100, 200));
    // The guide marks the face hole as the fitting room shows it: over the outfit zoomed
    // 1.8 times from its top edge about its middle, where a point (x, y) of the guide shows
    // the outfit's ((x + 0.4 w) / 1.8, y / 1.8). Along the face's middle row the outline's
    // two ends fall on the hole's edge: clear just inside, the outfit just outside.
    const int row = static_cast<int>(std::lround(1.8 * faceY));
    int left = -1, right = -1;
    // Finds the outline's outermost pixels on that row. The limit of 128 leaves out the faint
    // pixels that smooth the line's edges.
    for (int x = 0; x < 200; ++x)
        if (guide->pixel(x, row).a > 128) {
            if (left < 0) left = x;
            right = x;
        }
    ASSERT_GE(left, 0) << "no outline on row " << row;
    // The sign gives the direction that leads out of the face: -1 for the left end, 1 for the
    // right, so the same two checks serve both.
    for (const auto& [x, side] : {std::pair {left, -1}, std::pair {right, 1}}) {
        SCOPED_TRACE(x);
        // Takes the guide's point back to the outfit. A point at x = 50 gives (50 + 80) / 1.8 =
        // 72.2, the middle x = 100 stays at 100, and row 119 comes back to 66.1.
        const double ox = (x + 0.4 * 200) / 1.8, oy = row / 1.8;
        // Three pixels inwards must be clear and three outwards solid. That distance leaves room
        // for the thickness of the line and for rounding, but not for an outline of another size
        // or place.
        EXPECT_EQ(faceless->pixel(static_cast<int>(ox - side * 3), static_cast<int>(oy)).a, 0);
        EXPECT_EQ(faceless->pixel(static_cast<int>(ox + side * 3), static_cast<int>(oy)).a, 255);
    }
}

// The fitting room's tiles write their names under their pictures: the pictures the lists
// hand them carry no caption of their own, so a name never shows twice on a tile.
TEST_F(DemoServiceTest, TheFittingRoomsTilePicturesCarryNoCaption)
{
    const std::string base = service.baseUrl();
    // Collects the picture addresses of both lists: one for each topic and two sizes for each
    // deal.
    std::vector<std::string> tiles;
    const Value topics = platform::jsonDecode(get("/UrlBase/dressroom/collection?page=1&per_page=20")->body);
    for (const Value& topic : *topics["objects"].array()) tiles.push_back(topic["pic"].stringValue());
    const Value deals
        = platform::jsonDecode(get("/UrlBase/dressroom/collection/deals?page=1&per_page=20")->body);
    for (const Value& deal : *deals["objects"].array()) {
        tiles.push_back(deal["list_pic_normal"].stringValue());
        tiles.push_back(deal["list_pic_small"].stringValue());
    }
    // Enough pictures to mean something; with empty lists the loop below would check nothing.
    ASSERT_GE(tiles.size(), 10u);
    for (const std::string& address : tiles) {
        SCOPED_TRACE(address);
        ASSERT_TRUE(address.starts_with(base));
        const auto reply = get(address.substr(base.size()));
        ASSERT_TRUE(reply && reply->status == 200);
        const auto picture = platform::decodeImage(platform::Data(reply->body.begin(), reply->body.end()));
        ASSERT_TRUE(picture);
        // Along the bottom edge, where a caption's strip and text would lie: the ground alone.
        const int y = picture->height() - 1 - picture->height() / 40;
        // The leftmost pixel serves as the ground's colour, so the test need not know what colour
        // a tile has. Any letter or strip on the line would differ from it somewhere.
        const auto ground = picture->pixel(0, y);
        int other = 0;
        for (int x = 0; x < picture->width(); ++x)
            if (picture->pixel(x, y) != ground) ++other;
        EXPECT_EQ(other, 0);
    }
}

TEST_F(DemoServiceTest, ListsComeInPages)
{
    // The bill's days stand before today: the clock is held so the day does not turn.
    VirtualClockScope time;
    // The seeded records are dated by days before now with a fixed time of day, so the expected
    // text is built in the same way: the date of now less so many days of 86400 seconds, a blank
    // and the time.
    const auto daysBack = [](int days, const char* at) {
        return platform::DateFormatter("yyyy-MM-dd")
                   .stringFromDate(platform::Date::now().addingTimeInterval(-days * 86400.0))
            + " " + at;
    };
    const std::string newer = daysBack(3, "09:12:00"), older = daysBack(4, "08:40:00");
    struct Case {
        const char* query;
        std::vector<std::string> times;
    };
    const Case cases[] = {
        {"", {newer, older}},
        {"?page=1&per_page=1", {newer}},
        {"?page=2&per_page=1", {older}},
        {"?page=3&per_page=1", {}},
        // Numbers that are no page or size read as the defaults.
        {"?page=x&per_page=-4", {newer, older}},
    };
    // Two records in all. With one to a page they come newest first on pages 1 and 2, and page 3
    // is an empty list with the status still 1. "x" and "-4" are read as no page and no size
    // given, so both records come back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        const auto reply = get(std::string("/UrlBase/integral/bill") + c.query);
        ASSERT_TRUE(reply);
        const Value json = platform::jsonDecode(reply->body);
        EXPECT_EQ(json["status"].intValue(), 1);
        const Value list = json["data"]["list"];
        ASSERT_TRUE(list.isArray()) << reply->body;
        // Only the times are collected: they differ between the two records and so show both which
        // ones came and in what order.
        std::vector<std::string> times;
        for (std::size_t i = 0; i < list.count(); ++i)
            times.push_back(list[i]["time"].stringValue());
        EXPECT_EQ(times, c.times);
    }
}

// The ids of a favourites reply's list, as texts.
std::vector<std::string> idsOf(const Value& list)
{
    std::vector<std::string> ids;
    // The same list comes in two forms, bare ids with "resultMode=ids" and whole records on a
    // page. Both are brought to texts, so one expected list can be written for either.
    for (std::size_t i = 0; i < list.count(); ++i)
        ids.push_back(list[i].isDictionary() ? list[i]["id"].description() : list[i].description());
    return ids;
}

// Each change builds on the one before, so the expected ids follow the order of the requests and
// have to be worked out again when a line is added.
TEST_F(DemoServiceTest, FavouritesFollowTheChangesWhileTheDemoRuns)
{
    httplib::Client client = demoClient(service.port());
    // Returns the HTTP status and the body's "status" as a pair, because the changes answer 200 as
    // HTTP in all these cases and tell the outcome in the body. (0, 0) stands for no reply.
    const auto post = [&](const std::string& path, const httplib::Params& form = {}) {
        auto reply = client.Post(path.c_str(), form);
        EXPECT_TRUE(reply);
        return reply ? std::pair(reply->status, platform::jsonDecode(reply->body)["status"].intValue())
                     : std::pair(0, 0);
    };
    const auto ids = [&](const char* path, const char* list) {
        return idsOf(platform::jsonDecode(get(std::string(path) + "?resultMode=ids")->body)[list]);
    };
    const auto firstIds = [](std::vector<std::string> all, std::size_t n) {
        // Cut to what is there: resize on its own would fill a shorter list up with empty texts.
        all.resize(std::min(n, all.size()));
        return all;
    };

    ASSERT_EQ(firstIds(ids("/CheckInApiHost/cn/favorites", "deals"), 2),
        (std::vector<std::string> {"100006", "100007"}));
    // The change paths as the client sends them: table of request, answer and the ids after.
    const struct {
        std::string path;
        httplib::Params form;
        int status;
        std::vector<std::string> first;
    } changes[] = {
        {"/CheckInApiHost/cn/favorites", {{"dealId", "100002,100001"}}, 201, {"100001", "100002", "100006"}},
        {"/CheckInApiHost/cn/favorites", {{"dealId", "100003,100006"}}, 409, {"100003", "100001", "100002"}},
        {"/CheckInApiHost/cn/favorites/100001,100003", {}, 201, {"100002", "100006", "100007"}},
        {"/CheckInApiHost/cn/favorites/999999", {}, 201, {"100002", "100006", "100007"}},
    };
    // Adding puts each id in front in turn, so "100002,100001" leaves 100001 first. In the second
    // row 100006 is already kept, which gives 409, yet the new 100003 is still added. The third
    // removes two ids named in the path, and removing an id that is not kept answers 201 and
    // changes nothing.
    for (const auto& c : changes) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(post(c.path, c.form), std::pair(200, c.status));
        EXPECT_EQ(firstIds(ids("/CheckInApiHost/cn/favorites", "deals"), 3), c.first);
    }
    // A text with no id in it is refused with 400 in the body.
    EXPECT_EQ(post("/CheckInApiHost/cn/favorites", {{"dealId", "a,;"}}).second, 400);

    // Pages of records follow the ids, with "has_next"; an added deal comes from the catalogue.
    const Value page1 = platform::jsonDecode(get("/CheckInApiHost/cn/favorites?page=1&pageset=2")->body);
    EXPECT_EQ(idsOf(page1["deals"]), (std::vector<std::string> {"100002", "100006"}));
    EXPECT_TRUE(page1["has_next"].boolValue());
    EXPECT_NE(page1["deals"][0]["title"].stringValue(), "");
    // Page 7 of size 2 holds a single deal, the last: six full pages and one more make 13
    // favourites.
    const Value last = platform::jsonDecode(get("/CheckInApiHost/cn/favorites?page=7&pageset=2")->body);
    EXPECT_EQ(idsOf(last["deals"]), (std::vector<std::string> {"100017"}));
    EXPECT_FALSE(last["has_next"].boolValue());

    // Shops the same way; a shop of a catalogue deal has its record.
    EXPECT_EQ(post("/CheckInApiHost/cn/shop_concerns", {{"shopId", "5012"}}), std::pair(200, 201));
    const Value shops = platform::jsonDecode(get("/CheckInApiHost/cn/shop_concerns?page=1&pageset=20")->body);
    ASSERT_EQ(firstIds(idsOf(shops["shops"]), 2), (std::vector<std::string> {"5012", "5000"}));
    EXPECT_NE(shops["shops"][0]["name"].stringValue(), "");
    // Both the shop added above and the first seeded one are removed by one path, so the next
    // seed, 5001, moves to the front.
    EXPECT_EQ(post("/CheckInApiHost/cn/shop_concerns/5012,5000"), std::pair(200, 201));
    EXPECT_EQ(
        firstIds(ids("/CheckInApiHost/cn/shop_concerns", "shops"), 1), (std::vector<std::string> {"5001"}));
}

TEST_F(DemoServiceTest, MarketplacePagesAskForTheMarketplaceLoginFirst)
{
    // The client keeps no cookies between requests, so a page asked for without the header is a
    // first visit every time, and the login cookie is written into the request by hand.
    httplib::Client client = demoClient(service.port());
    for (const char* path : {"/OutLinkHost/my/orders", "/OutLinkHost/my/cart"}) {
        SCOPED_TRACE(path);
        auto first = client.Get(path);
        ASSERT_TRUE(first);
        EXPECT_NE(first->body.find("id=\"J_Login\""), std::string::npos);
        auto login = client.Post(path, httplib::Params {{"u", "演示用户"}});
        ASSERT_TRUE(login);
        // 303 sends the browser back with a GET, so loading the page again does not post the login
        // a second time. The client here does not follow it, which lets the test read the cookie.
        EXPECT_EQ(login->status, 303);
        EXPECT_NE(login->get_header_value("Set-Cookie").find("mk_login=1"), std::string::npos);
        auto again = client.Get(path, httplib::Headers {{"Cookie", "mk_login=1"}});
        ASSERT_TRUE(again);
        // With the cookie the same address shows its own page: the login form's mark is gone and
        // there is a title.
        EXPECT_EQ(again->body.find("J_Login"), std::string::npos);
        EXPECT_NE(again->body.find("<title>"), std::string::npos);
    }
}

// Stands outside the fixture because the number of refused changes has to be set before the
// service is made.
TEST(DemoServiceRefusing, TheFirstFavouriteChangesAreAnswered503AndChangeNothing)
{
    DemoService::Options options {dataFolder(), 0, nullptr};
    options.refusedFavoriteChanges = 2;
    DemoService service(options);
    ASSERT_TRUE(service.start()) << service.error();
    httplib::Client client = demoClient(service.port());
    // The same change is sent three times. The first two use up the refusals, and the third is
    // taken.
    const int expected[] = {503, 503, 200};
    for (int status : expected) {
        auto reply = client.Post("/CheckInApiHost/cn/shop_concerns", httplib::Params {{"shopId", "5019"}});
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, status);
    }
    auto ids = client.Get("/CheckInApiHost/cn/shop_concerns?resultMode=ids");
    ASSERT_TRUE(ids);
    const auto list = idsOf(platform::jsonDecode(ids->body)["shops"]);
    // Exactly once: a refused request that had been kept after all would also show in the list, or
    // turn the third into a repeated change.
    EXPECT_EQ(std::count(list.begin(), list.end(), "5019"), 1);
    // Reading is never refused.
    EXPECT_EQ(client.Get("/CheckInApiHost/cn/favorites?page=1")->status, 200);
}

// Uses the fixture for its temporary folder; the service under test is a second one made in the
// loop, while the fixture's own runs beside it unused.
TEST_F(DemoServiceTest, ABrokenTableStopsTheStartWithAReason)
{
    const std::string folder = sandbox.path() + "/demo";
    std::filesystem::create_directories(folder);
    struct Case {
        const char* routes;
        const char* reason;
    };
    // From a missing file to a wrong route: no table, a table that is not JSON, a reply file that
    // is not there, one that lies outside the data folder and a route without a host. The reason
    // is only a part of the message, so its wording may change around it.
    const Case cases[] = {
        {nullptr, "no routes.json"},
        {"not json", "routes.json"},
        {R"({"routes":[{"host":"UrlBase","path":"/a","file":"missing.json"}]})", "cannot read"},
        {R"({"routes":[{"host":"UrlBase","path":"/a","file":"../../etc/passwd"}]})",
            "inside the data folder"},
        {R"({"routes":[{"path":"/a","json":{}}]})", "needs a host"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // Clears what the row before wrote, so a row without a table really finds none. Removing a
        // file that is not there is no error.
        std::filesystem::remove(folder + "/routes.json");
        // The stream is a temporary and closes at the end of the statement, so the text is on disk
        // before start() reads it.
        if (c.routes) std::ofstream(folder + "/routes.json") << c.routes;
        DemoService broken({folder, 0, nullptr});
        EXPECT_FALSE(broken.start());
        EXPECT_NE(broken.error().find(c.reason), std::string::npos) << broken.error();
    }
}

TEST_F(DemoServiceTest, TheDailyTenBannerAndComingSoonDealsOfTomorrow)
{
    // The same path as the home banners; the value of "url_name" picks another reply.
    const auto banner = get("/UrlBase/kesto/bannerv2.json?url_name=dailyten");
    ASSERT_TRUE(banner);
    const Value dailyten = platform::jsonDecode(banner->body);
    ASSERT_EQ(dailyten.count(), 1u);
    EXPECT_EQ(dailyten[0]["title"], Value("每日十件"));
    EXPECT_FALSE(dailyten[0]["detail"].stringValue().empty());

    // Two pages of deals over several start minutes tomorrow; the second page brings an
    // earlier minute.
    std::set<std::string> minutes;
    for (int page = 1; page <= 2; ++page) {
        const auto reply = get("/UrlBase/v2/forecast/deals?page=" + std::to_string(page) + "&per_page=20");
        ASSERT_TRUE(reply);
        const Value json = platform::jsonDecode(reply->body);
        ASSERT_GT(json["objects"].count(), 0u);
        // The flag is compared as a number, 1 on the first page and 0 on the second, as the reply
        // gives it.
        EXPECT_EQ(json["meta"]["has_next"], Value(page == 1 ? 1 : 0));
        for (const Value& deal : *json["objects"].array()) {
            const std::string begin = deal["begin_time"].stringValue();
            // A filled date has 19 characters. Checked with ASSERT because the minute is cut out
            // of the text next.
            ASSERT_EQ(begin.size(), 19u) << begin;
            EXPECT_EQ(begin.find('$'), std::string::npos);
            // The first 16 characters run up to the minute, "yyyy-MM-dd HH:mm", so deals that
            // begin in the same minute count once in the set.
            minutes.insert(begin.substr(0, 16));
        }
    }
    EXPECT_GE(minutes.size(), 5u);
}

} // namespace

// Every deal of the lists opens a page the demo serves, the deal's own (its title, price
// and picture): own goods on the service's site (with favourite, share and pay buttons),
// configured pages, marketplace items and shops on the out-link host; the marketplace's
// automatic login sends the user back.
TEST_F(DemoServiceTest, ServesTheDealPagesTheListsOpen)
{
    const std::string base = service.baseUrl();
    // Writes fen as the pages show yuan: 4990 becomes "¥49.90" and 1205 "¥12.05". The two digits
    // after the point need the leading zero.
    const auto yuan = [](const Value& fen) {
        char text[32];
        std::snprintf(text, sizeof text, "¥%lld.%02lld", fen.intValue() / 100, fen.intValue() % 100);
        return std::string(text);
    };
    bool pointsBack = false;
    // Four lists from different routes, as each has its own reply and could name deals that no
    // page knows.
    for (const char* list : {"/UrlBase/v4/deals", "/UrlBase/v3/deals/today?page=1&per_page=100",
             "/UrlBase/v5/brand/getdealsbyid?brand_id=5001", "/UrlBase/v1/muying/wbrand/deal/default"}) {
        const Value deals = platform::jsonDecode(get(list)->body)["objects"];
        ASSERT_GT(deals.count(), 1u) << list;
        for (std::size_t i = 0; i < deals.count(); ++i) {
            const Value deal = deals[i];
            for (const char* key : {"deal_url", "wap_url", "detail_url"}) {
                const std::string address = deal[key].optionalString().value_or("");
                if (address.empty()) continue; // not every list gives every address
                ASSERT_EQ(address.rfind(base + "/", 0), 0u) << key << " " << address;
                // The parameters the client adds are sent along, so the page must be found with
                // them and not only at the bare address. The id is written through description(),
                // which serves numbers and texts alike.
                auto page = get(address.substr(base.size()) + "?type=web&dealId=" + deal["id"].description());
                ASSERT_TRUE(page) << address;
                EXPECT_EQ(page->status, 200) << address;
                EXPECT_NE(page->get_header_value("Content-Type").find("text/html"), std::string::npos)
                    << address;
                // Title, price and large picture come from the list's record, so a page made for
                // another deal, or one with the marks left in, does not pass.
                for (const std::string& own : {deal["title"].stringValue(), yuan(deal["price"]),
                         deal["image_url"]["big"].stringValue()})
                    EXPECT_NE(page->body.find(own), std::string::npos) << address << " shows " << own;
            }
            // Collected over all the lists and checked once at the end: no list in particular has
            // to hold such a deal, but one of them must.
            if (deal["fanjifen"].boolValue() && deal["scores"]["z0"].intValue() > 0) pointsBack = true;
        }
    }
    // A deal the demo does not hold has no page.
    for (const char* address :
        {"/MobileSiteHost/deal/detail/999999", "/OutLinkHost/m/deal/42", "/MobileSiteHost/deal/x"})
        EXPECT_EQ(get(address)->status, 404) << address;

    const Value deals = platform::jsonDecode(get("/UrlBase/v4/deals")->body)["objects"];
    for (std::size_t i = 0; i < deals.count(); ++i) {
        const Value deal = deals[i];
        const std::string shop = deal["shop"]["click_url"].stringValue();
        // A shop's link must lead to a page too. It is cut to a target without a prefix check,
        // which relies on the lists giving the service's own addresses.
        EXPECT_EQ(get(shop.substr(base.size()))->status, 200) << shop;
    }
    EXPECT_TRUE(pointsBack) << "a points-back deal with its points";

    // A deal of the own goods, whose page has to name the bridge commands of its buttons, quotes
    // included, as on the command page.
    const std::string own = get("/MobileSiteHost/deal/100001")->body;
    for (const char* name :
        {"'favorite'", "'getfav_status'", "'openShareDialog'", "'ali_pay'", "'weixin_pay'", "'union_pay'"})
        EXPECT_NE(own.find(name), std::string::npos) << name;
    EXPECT_EQ(get("/MainSiteHost/download")->status, 200);

    const std::string item = base + "/OutLinkHost/m/deal/100002";
    // The address to return to is itself a query value, so its ":", "/", "?", "&" and "=" are
    // encoded; otherwise it would be split up with the outer query.
    auto back = get("/MarketplaceLoginPrefix/autoLogin.htm?TPL_redirect_url="
        + platform::percentEncode(item, ":/?&=") + "&accessIp=127.0.0.1");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->status, 302);
    EXPECT_EQ(back->get_header_value("Location"), item);
    // An address on another host gets a page with 200 and no redirect, so the login step leads
    // back only to pages of this service.
    auto elsewhere = get("/MarketplaceLoginPrefix/autoLogin.htm?TPL_redirect_url=http%3A%2F%2Fevil.test%2F");
    ASSERT_TRUE(elsewhere);
    EXPECT_EQ(elsewhere->status, 200) << "only the demo's own pages are gone back to";

    // The configuration these pages read.
    auto config
        = KestoConfigBVO::wrapperConfigBVO(platform::jsonDecode(get("/UrlBase/api/checkconfig/v3")->body));
    ASSERT_TRUE(config && config->configTipBVO && config->taoBaoSwitchBVO);
    EXPECT_TRUE(config->configTipBVO->isUserDefineUrl);
    EXPECT_TRUE(config->configTipBVO->kestoSwitchTaobaoLogin);
    EXPECT_FALSE(config->taoBaoSwitchBVO->cookieCet);
    // The one entry of the black list is the prefix that the walk over the data files' addresses
    // leaves out.
    ASSERT_EQ(config->taoBaoSwitchBVO->urlBlacklist.count(), 1u);
    EXPECT_EQ(
        config->taoBaoSwitchBVO->urlBlacklist[std::size_t {0}].stringValue(), base + "/OutLinkHost/blocked/");
}

namespace {

// Outside a sale the promotion info says none; with the sale setting on it dresses the
// promotion home, and the sale entrance's waves start around the service's own now.
TEST(DemoServiceSale, ThePromotionInfoRunsASaleOnlyWhenTurnedOnAndTheWavesStartAroundNow)
{
    // The options differ in one setting and nothing else, so every difference between the two
    // replies comes from it.
    DemoService::Options plain {dataFolder(), 0, nullptr};
    DemoService::Options sale = plain;
    sale.settings.push_back("sale");
    struct Case {
        DemoService::Options options;
        bool promotion;
    };
    for (const auto& c : {Case {plain, false}, Case {sale, true}}) {
        // A new service for each case, as the settings are given when it is made. Both may run in
        // the same process because each takes a free port.
        DemoService service(c.options);
        ASSERT_TRUE(service.start()) << service.error();
        httplib::Client client = demoClient(service.port());
        const auto reply = client.Get("/UrlBase/homepromotion/v1?user_type=0");
        ASSERT_TRUE(reply);
        const Value info = platform::jsonDecode(reply->body);
        EXPECT_EQ(info["meta"]["is_promotion"].boolValue(), c.promotion);
        // Only the sale's reply has a layout to look at.
        if (!c.promotion) continue;
        const Value layout = info["layout"];
        // One background for each size the screens ask for, every one a picture the service draws
        // itself.
        for (const char* size : {"1242x192", "750x128", "640x128", "640x88"})
            EXPECT_TRUE(layout["background"][size].stringValue().starts_with(service.baseUrl() + "/pic/"))
                << size;
        EXPECT_EQ(layout["homesetting"].count(), 8u);
        EXPECT_EQ(layout["promotion"].count(), 8u); // the last, type 9, the fitting room
        EXPECT_EQ(layout["icons"].count(), 5u);
        EXPECT_FALSE(layout["tip"]["tip"].stringValue().empty());
    }

    // Back to the options without the sale: the entrance and its waves are there whether the
    // setting is on or not.
    DemoService service(plain);
    ASSERT_TRUE(service.start()) << service.error();
    httplib::Client client = demoClient(service.port());
    const auto entrances = client.Get("/UrlBase/kesto/salebanner.json");
    ASSERT_TRUE(entrances);
    const Value first = platform::jsonDecode(entrances->body)[0];
    EXPECT_EQ(first["banner_type"].intValue(), 15);
    // The three start times come as one text with commas between them.
    const auto waves = platform::split(first["value"].stringValue(), ",");
    ASSERT_EQ(waves.size(), 3u);

    // The waves are in the device's zone, as the client reads them.
    const platform::DateFormatter format("yyyy-MM-dd HH:mm:ss");
    const double offsets[] = {-2, 1, 4};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto start = format.dateFromString(waves[i]);
        ASSERT_TRUE(start) << waves[i];
        // The waves should start 2 hours ago, in 1 hour and in 4 hours, each with an hour to spare
        // on either side. The second may thus lie anywhere from now to 2 hours ahead. A wrong time
        // zone would in most places miss this by more.
        EXPECT_NEAR(start->timeIntervalSinceNow(), offsets[i] * 3600, 3600) << waves[i];
    }
    const auto coupons = client.Get("/H5Host/h5/coupons/my");
    ASSERT_TRUE(coupons);
    EXPECT_EQ(coupons->status, 200);
    EXPECT_NE(coupons->body.find("优惠券"), std::string::npos);
}

} // namespace

namespace {

using WishReply = Value;

// Sends one request of the wish list and waits until it ends either way. After a failure the reply
// is still empty, so the fields the caller compares do not match and the test fails there. Waiting
// in here is also what allows the callbacks to refer to the function's locals.
Value askWishes(KestoDealService& deals,
    void (KestoDealService::*method)(
        const platform::DictionaryPtr&, KestoServiceCompletion, KestoServiceFailure),
    const platform::DictionaryPtr& params)
{
    Value reply;
    bool failed = false;
    (deals.*method)(
        params, [&](const Value& r) { reply = r; }, [&](const QKErrorDescriptionPtr&) { failed = true; });
    EXPECT_TRUE(waitUntil([&] { return !reply.isNil() || failed; }));
    return reply;
}

// Brings the list to pairs of word and number of deals, in the order of the reply. Entries that
// are not wish objects are passed over, so a list of the wrong kind shows as too short; a reply
// without a list gives no pairs.
std::vector<std::pair<std::string, int>> wishWords(const Value& listReply)
{
    std::vector<std::pair<std::string, int>> words;
    if (const platform::Array* items = listReply["item"].array())
        for (const Value& item : *items)
            if (auto wish = item.objectAs<KestoHeartWishBVO>())
                words.emplace_back(wish->keyword.value_or(""), wish->count.intValue());
    return words;
}

} // namespace

// The wish list is kept while the demo runs: words go in and out, each counted in the
// deals' titles, and the answer to a new word follows what is already there.
TEST_F(DemoServiceTest, KeepsTheWishWordsAndCountsTheirDeals)
{
    auto deals = std::make_shared<KestoDealService>();
    const auto list = [&] {
        return wishWords(askWishes(*deals, &KestoDealService::getHeartWishList, platform::makeDictionary()));
    };
    const auto seeded = list();
    // Exactly four, because the sizes further down, 5, 6 and 4, are counted from here.
    ASSERT_EQ(seeded.size(), 4u);
    EXPECT_EQ(seeded[0].first, "羽绒服");
    EXPECT_GT(seeded[0].second, 0);
    EXPECT_EQ(seeded[3], (std::pair<std::string, int> {"登山杖", 0}));

    struct Case {
        const char* word;
        int code;
    };
    // 0 means added and 1 already there, which holds for a word of this run as well as for a
    // seeded one. The last word is answered 2 and is not taken in.
    const Case cases[] = {{"围巾", 0}, {"围巾", 1}, {"羽绒服", 1}, {"包邮", 2}};
    for (const auto& c : cases) {
        const Value reply = askWishes(*deals, &KestoDealService::getHeartWishCreate,
            platform::makeDictionary({{"key_word", c.word}, {"device", "ios"}}));
        EXPECT_EQ(reply["code"], Value(c.code)) << c.word;
    }
    auto now = list();
    // Only one of the four requests added a word, and it went to the front.
    ASSERT_EQ(now.size(), 5u);
    EXPECT_EQ(now[0].first, "围巾");
    EXPECT_GT(now[0].second, 0);

    // The first word is made of the characters that separate a form's fields, so it survives only
    // if it is encoded on the way. The list grows from 5 to 6, so one of the two words adds
    // nothing, and the code is 0 all the same.
    EXPECT_EQ(askWishes(*deals, &KestoDealService::getHeartWishCreateAllWish,
                  platform::makeDictionary({{"key_word1", "a&b=c#d"}, {"key_word2", "面膜"}}))["code"],
        Value(0));
    now = list();
    ASSERT_EQ(now.size(), 6u);
    EXPECT_EQ(now[0], (std::pair<std::string, int> {"a&b=c#d", 0}));

    EXPECT_EQ(askWishes(*deals, &KestoDealService::getHeartWishDeleteAllWish,
                  platform::makeDictionary({{"key_word1", "a&b=c#d"}, {"key_word2", "羽绒服"}}))["code"],
        Value(0));
    now = list();
    // Two words go out, one of this run and one seeded: 6 - 2 = 4.
    ASSERT_EQ(now.size(), 4u);
    EXPECT_EQ(now[0].first, "围巾");
    EXPECT_EQ(now[1].first, "蓝牙耳机");

    const Value reached
        = askWishes(*deals, &KestoDealService::getHeartWishReached, platform::makeDictionary());
    const auto summary = reached["wishReachedBvo"].objectAs<KestoHeartWishReachedBVO>();
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->heartWishStatus(), 3); // all but the walking stick
    // The service's sum covers all the words in the list, those without a deal included.
    EXPECT_EQ(summary->count, Value(4));
    for (const DemoRequest& r : service.unknownRequests())
        ADD_FAILURE() << "unknown: " << requestLine(r);
}

// The address book keeps each user's addresses while the demo runs: added, made the
// default, refused for the demo's undeliverable post code, deleted.
TEST_F(DemoServiceTest, KeepsEachUsersAddressBook)
{
    // A user of the test's own, so the book starts from the seeds and the count before the first
    // change can serve as the base.
    auto user = std::make_shared<QKUserVo>();
    user->userId = "demo-42";
    user->token = "t";
    KestoDataModelSingleton::sharedInstance().setUser(user);
    auto address = KestoAddressManageService::make();
    // Calls one method of the service and returns its reply with an error code: 0 when it
    // succeeded, the error's own code when it did not, -1 for a failure without an error object.
    // Two optionals show which callback came, so a reply with an empty value still ends the wait.
    const auto run = [&](auto call, const platform::DictionaryPtr& params) {
        std::optional<Value> reply;
        std::optional<int> code;
        (address.get()->*call)(
            params, [&](const Value& v) { reply = v; },
            [&](const QKErrorDescriptionPtr& e) { code = e ? e->errorCode() : -1; });
        EXPECT_TRUE(waitUntil([&] { return reply || code; }));
        return std::make_pair(reply.value_or(Value()), code.value_or(0));
    };
    // Reads the book again at each call, so the same lambda gives the state after each change.
    const auto list = [&] {
        return run(&KestoAddressManageService::getAddressList,
            platform::makeDictionary({{"user_id", "demo-42"}, {"access_token", "t"}}))
            .first["items"];
    };
    const std::size_t seeded = list().count();
    ASSERT_GT(seeded, 0u);
    // All the fields of a valid address; only the post code varies, so a refusal can come from
    // nothing else.
    const auto form = [](const char* postCode) {
        return platform::makeDictionary({{"receiver_name", "赵敏"}, {"province_id", "110000"},
            {"province_name", "北京"}, {"city_id", "110100"}, {"city_name", "北京市"},
            {"county_id", "110105"}, {"county_name", "朝阳区"}, {"address", "建国路88号"},
            {"mobile", "13900002222"}, {"post_code", postCode}, {"Id", ""}, {"isDefault", "0"}});
    };
    EXPECT_EQ(run(&KestoAddressManageService::addAddress, form("000000")).second, 10002);
    EXPECT_EQ(run(&KestoAddressManageService::addAddress, form("100020")).second, 0);
    auto items = list();
    // One more than the seeds after two attempts, so the refused address was not kept. The new one
    // stands at the end, which is where its id is taken from.
    ASSERT_EQ(items.count(), seeded + 1);
    const std::string added = *items[items.count() - 1].objectAs<KestoAddressListVo>()->idStr;
    EXPECT_EQ(
        run(&KestoAddressManageService::getDefaultAddress, platform::makeDictionary({{"id", Value(added)}}))
            .second,
        0);
    // With "default" set the list is asked for the default address, and its first entry must be
    // the one just chosen and not a seeded one.
    auto first = run(&KestoAddressManageService::getAddressList,
        platform::makeDictionary({{"user_id", "demo-42"}, {"access_token", "t"}, {"default", "1"}}))
                     .first["items"][0]
                     .objectAs<KestoAddressListVo>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->idStr, added);
    EXPECT_EQ(first->isDefault, 1);
    auto detail
        = run(&KestoAddressManageService::getAddressDetail, platform::makeDictionary({{"id", Value(added)}}));
    EXPECT_EQ(detail.first["items"].objectAs<KestoAddressListVo>()->receiverName, "赵敏");
    EXPECT_EQ(
        run(&KestoAddressManageService::getDeleteAddress, platform::makeDictionary({{"id", Value(added)}}))
            .second,
        0);
    EXPECT_EQ(list().count(), seeded);
    detail
        = run(&KestoAddressManageService::getAddressDetail, platform::makeDictionary({{"id", Value(added)}}));
    // Asking for a deleted address is not a failure: the reply holds a record with the id "0", and
    // a caller has to look at that.
    EXPECT_EQ(detail.first["items"].objectAs<KestoAddressListVo>()->idStr, "0");
    EXPECT_TRUE(service.unknownRequests().empty());
}

// The brand channel: a tag's brands, a brand's deals over two pages, times filled around
// the service's clock, and the campus banners.
TEST_F(DemoServiceTest, TheBrandChannelsRepliesFollowTheirRequest)
{
    const auto tagged = get("/UrlBase/v5/brand/branddeals?url_name=kesjujia&page=1&per_page=20");
    ASSERT_TRUE(tagged);
    const Value brands = platform::jsonDecode(tagged->body)["objects"];
    ASSERT_GT(brands.count(), 0u);
    // Every brand must carry the tag asked for, so a reply that ignored the query and listed all
    // brands would fail.
    for (std::size_t i = 0; i < brands.count(); ++i)
        EXPECT_EQ(brands[i]["url_name"].stringValue(), "kesjujia");

    const auto today = get("/UrlBase/v5/brand/branddeals/today?page=1&per_page=20");
    ASSERT_TRUE(today);
    const Value sales = platform::jsonDecode(today->body);
    EXPECT_EQ(sales["objects"].count(), 20u);
    EXPECT_TRUE(sales["meta"]["has_next"].boolValue());
    // Covers all the marks at once, as each of them begins with "$"; the data itself therefore
    // must not use that sign.
    EXPECT_EQ(today->body.find('$'), std::string::npos) << "every time filled in";

    // The brand with many deals: two pages of its own deals.
    std::string id;
    for (std::size_t i = 0; i < sales["objects"].count() && id.empty(); ++i)
        if (sales["objects"][i]["id"].intValue() % 4 == 0) id = sales["objects"][i]["id"].stringValue();
    ASSERT_FALSE(id.empty());
    const auto first = get("/UrlBase/v5/brand/getdealsbyid?brand_id=" + id + "&page=1&per_page=20");
    const auto second = get("/UrlBase/v5/brand/getdealsbyid?brand_id=" + id + "&page=2&per_page=20");
    ASSERT_TRUE(first && second);
    const Value one = platform::jsonDecode(first->body);
    const Value two = platform::jsonDecode(second->body);
    // 20 and then 2: the brand has 22 deals, which is the smallest sort of list that shows a full
    // page, a short one and the change of "has_next" between them.
    EXPECT_EQ(one["objects"].count(), 20u);
    EXPECT_TRUE(one["meta"]["has_next"].boolValue());
    EXPECT_EQ(two["objects"].count(), 2u);
    EXPECT_FALSE(two["meta"]["has_next"].boolValue());
    // The deals belong to the brand in the request, so the id is filled in from it.
    EXPECT_EQ(one["objects"][std::size_t {0}]["brand_id"].stringValue(), id);

    const auto campus = get("/UrlBase/kesto/bannerv2.json?url_name=kescampus");
    ASSERT_TRUE(campus);
    const Value banners = platform::jsonDecode(campus->body);
    ASSERT_EQ(banners.count(), 3u);
    EXPECT_EQ(banners[std::size_t {0}]["title"].stringValue(), "开学季 好物五折起");
}

// The lotteries keep the user's entries while the demo runs: not entered, a code, one more
// after a share, then refusals; the entries lead the user's lucky draws.
TEST_F(DemoServiceTest, KeepsTheLotteryEntries)
{
    const auto json = [&](const std::string& target) { return platform::jsonDecode(get(target)->body); };
    // Lottery 1001 and deal 7101 are two names for the same draw: the draws below go by the deal,
    // and the status asked for by the lottery's id changes from -2, not entered, to -1.
    EXPECT_EQ(json("/UrlBase/lottery/v2?id=1001")["lottery_status"].intValue(), -2);
    // The name and address are percent-encoded, and the address holds an "&" that must not end the
    // value; it is read back further down as "A&B".
    const Value first
        = json("/UrlBase/lottery/draw/v2?deal_id=7101&linkman=%E5%BC%A0%E4%B8%89&address=A%26B");
    EXPECT_EQ(first["lottery_status"].intValue(), 0);
    EXPECT_FALSE(first["lottery_code"].stringValue().empty());
    // The second draw still gives a code, the one a share brings, and the third is refused with 1.
    EXPECT_EQ(json("/UrlBase/lottery/draw/v2?deal_id=7101")["lottery_status"].intValue(), 0);
    EXPECT_EQ(json("/UrlBase/lottery/draw/v2?deal_id=7101")["lottery_status"].intValue(), 1);
    const Value entered = json("/UrlBase/lottery/v2?id=1001");
    EXPECT_EQ(entered["lottery_status"].intValue(), -1);
    // One entry for each draw that was granted; the refused one left nothing.
    EXPECT_EQ(entered["orders"].count(), 2u);
    EXPECT_EQ(entered["lottery_address"]["address"].stringValue(), "A&B");
    // An ended lottery gives no code.
    EXPECT_EQ(json("/UrlBase/lottery/draw/v2?deal_id=7104")["lottery_status"].intValue(), 1);
    const Value mine = json("/UrlBase/lottery/my/v2?page=1&per_page=20");
    // The run's entries come before the seeded ones, so the first deal is the one entered here.
    ASSERT_GE(mine["objects"].count(), 5u);
    EXPECT_EQ(mine["objects"][std::size_t {0}]["deal_id"].stringValue(), "7101");
    EXPECT_EQ(json("/UrlBase/lottery/my/detail/v2?id=7203")["express"].stringValue(), "顺丰速运");
    EXPECT_EQ(json("/UrlBase/lottery/zero")["value"].stringValue(), "1001");
    // The other lotteries' draws take the login; the one marked for it answers as to an
    // expired one, with its code.
    EXPECT_EQ(first["user_status"]["meta"].intValue(), 0);
    // Two answers in one reply: the login counts as expired, -1, while the draw itself went
    // through and has its code. The client must be able to read both.
    const Value expired = json("/UrlBase/lottery/draw/v2?deal_id=7105");
    EXPECT_EQ(expired["user_status"]["meta"].intValue(), -1);
    EXPECT_EQ(expired["lottery_status"].intValue(), 0);
    EXPECT_FALSE(expired["lottery_code"].stringValue().empty());
}

// The points mall's exchange and checkout keep their state while the demo runs: points
// charged, a second exchange of a gift refused, an order created, paid by its notice and
// listed on the H5 pages.
TEST_F(DemoServiceTest, ExchangesAndOrdersOfThePointsMall)
{
    httplib::Client client = demoClient(service.port());
    const auto post = [&](const char* path, httplib::Params form) {
        auto reply = client.Post(path, form);
        return reply ? platform::jsonDecode(reply->body) : platform::Value();
    };
    // The answers are 1 for done, 3 for a gift the user already has, 4 for an unknown gift and 5
    // for too few points. A refused exchange costs nothing, so the sums run 1280, 1180, 980, 680,
    // and the order of the calls below matters.
    const auto exchange = [&](const char* gift) {
        return post("/UrlBaseNeedLogin/v2/welfare/exchange",
            {{"user_id", "u1"}, {"id", gift}, {"memo", "memo"}})["status"]
            .intValue();
    };
    // Each gift costs its own points: 保温杯 300, 帆布袋 2000, 数据线 100, 收纳盒 200, 雨伞 800.
    EXPECT_EQ(exchange("2"), 5); // 2000 of the 1280: short
    EXPECT_EQ(exchange("3"), 1); // 100
    EXPECT_EQ(exchange("3"), 3); // one per user
    EXPECT_EQ(exchange("9"), 1); // 200 of the 1180 left
    EXPECT_EQ(exchange("1"), 1); // 300 of the 980 left
    EXPECT_EQ(exchange("5"), 5); // 800 of the 680 left: short
    EXPECT_EQ(exchange("99"), 4); // no such gift
    // Another user, so the points spent above do not count here. The amount is in fen: 3480 is
    // 34.80 yuan.
    const auto created = post("/OrderServiceHost/orders/credits/create",
        {{"user_id", "u2"}, {"score", "200"}, {"amount", "3480"}, {"product_name", "蓝牙音箱"}});
    EXPECT_EQ(created["ret"].stringValue(), "0");
    const std::string order = created["data"].stringValue();
    ASSERT_FALSE(order.empty());
    // More points than a user has: "ret" is no longer "0", and there is a text to show for it.
    const auto refused
        = post("/OrderServiceHost/orders/credits/create", {{"user_id", "u2"}, {"score", "999999"}});
    EXPECT_NE(refused["ret"].stringValue(), "0");
    EXPECT_FALSE(refused["msg"].stringValue().empty());
    const auto pay = post("/OrderServiceHost/orders/credits/pay", {{"user_id", "u2"}, {"order_id", order}});
    EXPECT_TRUE(pay["successful"].boolValue());
    // The address the wallet would call once the payment is done. The test calls it itself, as
    // there is no wallet here.
    const std::string notify = pay["payment_info"]["notify_url"].stringValue();
    ASSERT_NE(notify.find("/orders/credits/notify"), std::string::npos);
    // Cuts this order's part out of the page, from its number to the end of its list item, so the
    // state of a neighbouring order is not read by mistake. An order that is not listed gives an
    // empty text.
    const auto listed = [&] {
        const std::string page = get("/H5Host/orders/h5/get_order_list?user_id=u2")->body;
        const std::size_t at = page.find(order);
        return at == std::string::npos ? std::string() : page.substr(at, page.find("</li>", at) - at);
    };
    EXPECT_NE(listed().find("等待买家付款"), std::string::npos) << listed();
    // Creating the order and asking for its payment leave it unpaid; it is this notice alone that
    // turns the state shown before into the one checked after.
    EXPECT_EQ(get(notify.substr(service.baseUrl().size()))->status, 200);
    EXPECT_NE(listed().find("买家已付款"), std::string::npos) << listed();
    const std::string detail = get("/H5Host/orders/h5/get_order_detail?user_id=u2&order_id=" + order)->body;
    EXPECT_NE(detail.find(order), std::string::npos);
    // The amount is fen, shown as yuan.
    EXPECT_NE(detail.find("200积分+34.80元"), std::string::npos) << detail;
    EXPECT_NE(
        get("/H5Host/orders/h5/get_order_detail?order_id=none")->body.find("订单不存在"), std::string::npos);
}

// 我的订单 opens the H5 order list with no user in its address (only "version"): it lists
// the demo account's orders, the seeded ones as the order list shows them, each with its
// name, number and state; an order's detail page shows it.
TEST_F(DemoServiceTest, TheH5OrderListShowsTheDemoAccountsOrders)
{
    // The same orders through the other interface, with the demo account's id. They are what the
    // page without a user is compared with, so the two must draw on one book.
    const Value book = platform::jsonDecode(
        get("/OrderServiceHost/orders/credits/query?user_id=10001&page=1&per_page=100")->body)["data"];
    ASSERT_GE(book.count(), 6u);
    const std::string page = get("/H5Host/orders/h5/get_order_list?version=3.6.4")->body;
    EXPECT_EQ(page.find("还没有订单"), std::string::npos);
    // Each order must show its name, number and state. The texts are taken from the reply, so the
    // test does not depend on the seeds' wording.
    for (std::size_t i = 0; i < book.count(); ++i)
        for (const char* key : {"productName", "orderId", "stateDesc"})
            EXPECT_NE(page.find(book[i][key].stringValue()), std::string::npos)
                << key << " " << book[i][key].stringValue();
    const std::string first = book[0]["orderId"].stringValue();
    const std::string detail = get("/H5Host/orders/h5/get_order_detail?order_id=" + first)->body;
    EXPECT_NE(detail.find(book[0]["productName"].stringValue()), std::string::npos) << detail;
}

// An order made at checkout goes to the receiver chosen there: the detail shows that
// address of the user's book, not the seeded orders' receiver.
TEST_F(DemoServiceTest, ACheckoutOrderGoesToTheChosenReceiver)
{
    httplib::Client client = demoClient(service.port());
    const Value book = platform::jsonDecode(client.Get("/AddressApiHost/address?user_id=r1")->body)["data"];
    ASSERT_GE(book.count(), 2u);
    // The second address, not the first, so an order that simply took the first of the book would
    // not pass.
    const Value chosen = book[1];
    // Creates an order and reads its detail back. The fields common to both cases are added to a
    // copy of the form, so a caller writes only what concerns the receiver.
    const auto detailOf = [&](httplib::Params form) {
        form.emplace("user_id", "r1");
        form.emplace("score", "300");
        form.emplace("amount", "2790");
        const std::string id = platform::jsonDecode(client.Post("/OrderServiceHost/orders/credits/create", form)->body)["data"].stringValue();
        return platform::jsonDecode(
            client.Get("/OrderServiceHost/orders/credits/detail?user_id=r1&order_id=" + id)->body)["data"];
    };
    // Gives an address of the book and a name beside it. The address wins: the "x" must not appear
    // in the order.
    const Value detail = detailOf({{"address_id", chosen["id"].stringValue()}, {"receiver_name", "x"}});
    EXPECT_EQ(detail["receiverName"], chosen["receiverName"]);
    EXPECT_EQ(detail["receiverMobile"], chosen["mobile"]);
    // The order holds a single text, the four parts of the book's address joined without anything
    // between them.
    EXPECT_EQ(detail["receiverAddress"].stringValue(), chosen["provinceName"].stringValue()
            + chosen["cityName"].stringValue() + chosen["countyName"].stringValue() + chosen["address"].stringValue());
    // Without an address of the book, the names the request gives.
    const Value named = detailOf({{"receiver_name", "赵六"}, {"receiver_address", "长江路 1 号"}});
    EXPECT_EQ(named["receiverName"].stringValue(), "赵六");
    EXPECT_EQ(named["receiverAddress"].stringValue(), "长江路 1 号");
}

TEST_F(DemoServiceTest, KeepsTheExchangeOrdersOfTheRun)
{
    // Moves seeded orders through their states and then one made here. The numbers seen are 1
    // unpaid, 2 paid, 3 shipped, 5 confirmed and 7 cancelled.
    httplib::Client client = demoClient(service.port());
    const auto post = [&](const char* path, httplib::Params form) {
        auto reply = client.Post(path, form);
        return reply ? platform::jsonDecode(reply->body) : platform::Value();
    };
    const auto query = [&](const std::string& user) {
        auto reply = client.Get("/OrderServiceHost/orders/credits/query?user_id=" + user + "&page=1&per_page=20");
        return reply ? platform::jsonDecode(reply->body) : platform::Value();
    };
    // Looks the order up in the user's list again each time and gives -1 when it is no longer
    // there, which is how a deleted order shows. Only the first page of 20 is searched.
    const auto stateOf = [&](const std::string& id) {
        const Value list = query("o1")["data"];
        for (std::size_t i = 0; i < list.count(); ++i)
            if (list[i]["orderId"].stringValue() == id) return list[i]["orderState"].intValue();
        return -1;
    };
    const Value seeded = query("o1");
    EXPECT_EQ(seeded["ret"].intValue(), 0);
    EXPECT_EQ(seeded["pageCount"].intValue(), 1);
    // One order for each state: emplace does not replace, so the first one listed stays.
    std::map<int, std::string> byState;
    for (std::size_t i = 0; i < seeded["data"].count(); ++i)
        byState.emplace(seeded["data"][i]["orderState"].intValue(), seeded["data"][i]["orderId"].stringValue());
    // All five must be there, as reading a missing state from the map later would quietly add an
    // empty order number.
    for (int state : {1, 2, 3, 5, 7})
        EXPECT_TRUE(byState.count(state)) << state;
    const auto detail = client.Get("/OrderServiceHost/orders/credits/detail?user_id=o1&order_id=" + byState[3]);
    ASSERT_TRUE(detail);
    const Value shipped = platform::jsonDecode(detail->body)["data"];
    EXPECT_FALSE(shipped["expressName"].stringValue().empty());
    EXPECT_FALSE(shipped["expressNo"].stringValue().empty());
    // What the state does not allow is refused; what it allows moves the order on.
    const auto act = [&](const char* what, const std::string& id) {
        return post((std::string("/OrderServiceHost/orders/credits/") + what).c_str(),
            {{"user_id", "o1"}, {"order_id", id}})["ret"]
            .intValue();
    };
    // A shipped order can be neither deleted nor cancelled, only confirmed, 3 to 5. An unpaid one
    // cannot be confirmed but can be cancelled, 1 to 7, and only then deleted. The refused steps
    // come first, so the later states also show that they changed nothing.
    EXPECT_EQ(act("delete", byState[3]), 1);
    EXPECT_EQ(act("cancel", byState[3]), 1);
    EXPECT_EQ(act("confirm", byState[3]), 0);
    EXPECT_EQ(stateOf(byState[3]), 5);
    EXPECT_EQ(act("confirm", byState[1]), 1);
    EXPECT_EQ(act("cancel", byState[1]), 0);
    EXPECT_EQ(stateOf(byState[1]), 7);
    EXPECT_EQ(act("delete", byState[1]), 0);
    EXPECT_EQ(stateOf(byState[1]), -1);
    // An order of the run, paid through the wallet's notice.
    const auto created = post("/OrderServiceHost/orders/credits/create",
        {{"user_id", "o1"}, {"score", "300"}, {"amount", "4990"}, {"cur_price", "4990"}, {"count", "1"},
            {"product_name", "蓝牙耳机 家用款"}});
    const std::string id = created["data"].stringValue();
    // The newest order leads the list.
    EXPECT_EQ(query("o1")["data"][0]["orderId"].stringValue(), id);
    EXPECT_EQ(stateOf(id), 1);
    // The reply is not looked at; that the notice worked is seen by the state going from 1 to 2.
    client.Get("/OrderServiceHost/orders/credits/notify?order_id=" + id);
    EXPECT_EQ(stateOf(id), 2);
    // Without a user there is no list to give: "ret" is 401, not an empty list with 0.
    EXPECT_EQ(query("")["ret"].intValue(), 401);
}

namespace {

// The daily check-in of the demo user: not yet, checked in, then already done; the bill of
// the month holds today once it is done; the follow checks hand out a code.
TEST_F(DemoServiceTest, TheCheckInKeepsItsDayWhileTheDemoRuns)
{
    httplib::Client client = demoClient(service.port());
    // "0" only asks for the state, "1" checks in. The answers are 4 for not yet today, 1 for done
    // by this request and 3 for done before.
    const auto checkIn = [&](const char* value) {
        auto reply = client.Post("/UrlBaseNeedLogin/checkins", httplib::Params {{"checkin", value}});
        EXPECT_TRUE(reply);
        return reply ? platform::jsonDecode(reply->body) : Value();
    };
    const Value before = checkIn("0");
    EXPECT_EQ(before["status"].intValue(), 4);
    EXPECT_EQ(before["current_score"].intValue(), 3); // two days in a row before today
    EXPECT_EQ(before["signin"].intValue(), 1);
    const Value done = checkIn("1");
    EXPECT_EQ(done["status"].intValue(), 1);
    // The 3 points announced by the question are the ones added. The day is the third in a row:
    // two seeded and today.
    EXPECT_EQ(done["score"].intValue(), before["score"].intValue() + 3);
    EXPECT_EQ(done["day"].intValue(), 3);
    // Asking and trying again both answer 3, so the points cannot be had twice in a day.
    EXPECT_EQ(checkIn("0")["status"].intValue(), 3);
    EXPECT_EQ(checkIn("1")["status"].intValue(), 3);

    const Value bill = platform::jsonDecode(get("/UrlBase/integral/bill?user_id=1&rule_type=sign")->body);
    const Value list = bill["score_histories"];
    ASSERT_TRUE(list.isArray());
    ASSERT_GE(list.count(), 3u);
    // Today as the device's zone sees it, taken from the platform's clock and not from the
    // system's, since the service dates its records by that clock.
    const auto now = static_cast<std::time_t>(platform::Date::now().timeIntervalSince1970);
    std::tm local {};
    localtime_r(&now, &local);
    char day[16];
    std::strftime(day, sizeof day, "%Y-%m-%d", &local);
    EXPECT_EQ(list[0]["create_at"].stringValue().substr(0, 10), day);
    EXPECT_EQ(list[0]["create_at"].stringValue().size(), 19u);

    // Each follow is done from its fourth check (the follow page's second opening), the
    // other one's count apart.
    for (int check = 1; check <= 5; ++check) {
        SCOPED_TRACE(check);
        const Value weixin = platform::jsonDecode(get("/MobileSiteHost/hd/wx_follow_check")->body);
        EXPECT_EQ(weixin["ret"].intValue(), 1);
        EXPECT_FALSE(weixin["code"].stringValue().empty());
        // The first three checks say no, the fourth and fifth yes.
        EXPECT_EQ(weixin["followed"].boolValue(), check >= 4);
        // The other follow is asked only in the first two rounds. By its third check below the
        // first one has had five, so its answer of 0 there shows that the two are counted apart.
        if (check > 2) continue;
        const Value zone = platform::jsonDecode(client.Post("/UrlBaseNeedLogin/user/qq_follow_check")->body);
        EXPECT_EQ(zone["followed"].intValue(), 0);
        EXPECT_FALSE(zone["code"].stringValue().empty());
    }
    for (int check = 3; check <= 4; ++check) {
        const Value zone = platform::jsonDecode(client.Post("/UrlBaseNeedLogin/user/qq_follow_check")->body);
        // Its third check is still 0 and its fourth 1, the same rule as above; the value is read
        // as a number here.
        EXPECT_EQ(zone["followed"].intValue(), check >= 4 ? 1 : 0);
    }
    const Value calendar
        = platform::jsonDecode(get("/UrlBase/kesto/salebanner.json?url_name=calendar")->body);
    ASSERT_TRUE(calendar.isArray());
    EXPECT_EQ(calendar.count(), 2u);
}

} // namespace

namespace {

// A user has one points balance: the check-in page, the personal centre, my points and
// the framework's points agree, before and after the run's check-in and exchange, and an
// exchange is refused when that balance is short.
TEST_F(DemoServiceTest, OnePointsBalanceEverywhere)
{
    httplib::Client client = demoClient(service.port());
    // Reads the balance at six places, the check-in page with the asking value that changes
    // nothing, and five addresses. A place that does not answer gives -1 and so cannot agree with
    // the others.
    const auto balances = [&] {
        std::vector<long long> seen;
        auto checkIn = client.Post("/UrlBaseNeedLogin/checkins", httplib::Params {{"checkin", "0"}});
        seen.push_back(checkIn ? platform::jsonDecode(checkIn->body)["score"].longLongValue() : -1);
        for (const char* path : {"/WirelessBaseUrl/mobile_api/v3/score_accounts",
                 "/MobileApiHost/mobile_api/v3/score_accounts", "/CheckInApiHost/cn/score_histories?type=0",
                 "/WirelessBaseUrl/integral/user", "/WirelessBaseUrl/mobile_api/v3/score_histories"}) {
            auto reply = client.Get(path);
            seen.push_back(reply ? platform::jsonDecode(reply->body)["score"].longLongValue() : -1);
        }
        return seen;
    };
    const auto first = balances();
    // Compared with a list of the same length filled with the first value, so one check shows
    // every place that differs.
    EXPECT_EQ(first, std::vector<long long>(first.size(), first.front()));
    auto checkIn = client.Post("/UrlBaseNeedLogin/checkins", httplib::Params {{"checkin", "1"}});
    ASSERT_TRUE(checkIn);
    const long long earned = platform::jsonDecode(checkIn->body)["current_score"].longLongValue();
    const auto exchange = [&](const char* gift) {
        auto reply = client.Post(
            "/UrlBaseNeedLogin/v2/welfare/exchange", httplib::Params {{"user_id", "10001"}, {"id", gift}});
        return reply ? platform::jsonDecode(reply->body)["status"].intValue() : -1;
    };
    // Gift 1 costs 300 points, the amount taken off in the next comparison.
    EXPECT_EQ(exchange("1"), 1);
    const auto after = balances();
    // All the places are compared with one number worked out from the state before, so this shows
    // both that they agree and that each change was counted once.
    EXPECT_EQ(after, std::vector<long long>(after.size(), first.front() + earned - 300));
    // 2000 points are more than the balance holds.
    EXPECT_LT(after.front(), 2000);
    // Gift 2 costs 2000. The line above makes sure that the balance is short, so the answer 5 has
    // its reason in the test itself.
    EXPECT_EQ(exchange("2"), 5);
}

// The order list's seeded unpaid orders are paid as those made at checkout are: the
// wallet's parameters, then the notice moves the order on to awaiting shipment.
TEST_F(DemoServiceTest, PaysASeededUnpaidOrder)
{
    httplib::Client client = demoClient(service.port());
    const auto query = [&] {
        auto reply = client.Get("/OrderServiceHost/orders/credits/query?user_id=p1&page=1&per_page=20");
        return reply ? platform::jsonDecode(reply->body)["data"] : Value();
    };
    std::string unpaid;
    long long amount = 0;
    const Value list = query();
    // The first order in state 1, unpaid; the loop ends as soon as one is found. Its amount is
    // kept to be compared with what the wallet is asked for.
    for (std::size_t i = 0; i < list.count() && unpaid.empty(); ++i)
        if (list[i]["orderState"].intValue() == 1) {
            unpaid = list[i]["orderId"].stringValue();
            amount = std::atoll(list[i]["amount"].stringValue().c_str());
        }
    ASSERT_FALSE(unpaid.empty());
    auto pay = client.Post("/OrderServiceHost/orders/credits/pay", httplib::Params {{"user_id", "p1"}, {"order_id", unpaid}});
    ASSERT_TRUE(pay);
    const Value reply = platform::jsonDecode(pay->body);
    ASSERT_TRUE(reply["successful"].boolValue()) << pay->body;
    // The wallet must be given this order's own number and its amount in fen as text, with no
    // conversion to yuan.
    EXPECT_EQ(reply["payment_info"]["out_trade_no"].stringValue(), unpaid);
    EXPECT_EQ(reply["payment_info"]["total_fee"].stringValue(), std::to_string(amount));
    const std::string notify = reply["payment_info"]["notify_url"].stringValue();
    // Plays the wallet's part: its notice is what moves the order from 1 to 2.
    EXPECT_EQ(get(notify.substr(service.baseUrl().size()))->status, 200);
    const Value paid = query();
    for (std::size_t i = 0; i < paid.count(); ++i)
        if (paid[i]["orderId"].stringValue() == unpaid) EXPECT_EQ(paid[i]["orderState"].intValue(), 2);
    // Paid once, it is not offered to the wallet again; another user's order is not there.
    for (const char* user : {"p1", "p2-without-it"}) {
        auto again = client.Post("/OrderServiceHost/orders/credits/pay",
            httplib::Params {{"user_id", user}, {"order_id", std::string(user) == "p1" ? unpaid : "20269999999"}});
        ASSERT_TRUE(again);
        EXPECT_FALSE(platform::jsonDecode(again->body)["successful"].boolValue()) << user;
    }
}

// The points mall's gifts read as a person reads them: a zero-yuan gift's stock (its count
// less those exchanged) is never below nothing, and every choice of a gift's kind has a
// name to show on its chip.
TEST_F(DemoServiceTest, ThePointsMallsGiftsShowTheirStockAndNamedChoices)
{
    // The lists and single details of all the mall's offers, so the same two rules are checked
    // wherever a gift can be shown.
    for (const char* path : {"/UrlBaseNeedLogin/welfare/all", "/UrlBaseNeedLogin/welfare/all?score_cash=2",
             "/UrlBaseNeedLogin/welfare/zero-1", "/UrlBaseNeedLogin/welfare/zero-2", "/UrlBaseNeedLogin/welfare/zero-3",
             "/UrlBase/v3/jifendeal?id=3001", "/UrlBaseNeedLogin/raffle/all", "/UrlBaseNeedLogin/raffle/raffle-1",
             "/UrlBaseNeedLogin/auction"}) {
        auto reply = get(path);
        ASSERT_TRUE(reply) << path;
        Value json = platform::jsonDecode(reply->body);
        // The replies come in three shapes: an object with the offers under "deals", a bare list
        // and a single offer. They are brought to one list here.
        if (json["deals"].isArray()) json = json["deals"];
        std::vector<Value> gifts;
        if (json.isArray())
            for (std::size_t i = 0; i < json.count(); ++i)
                gifts.push_back(json[i]);
        else
            gifts.push_back(json);
        ASSERT_FALSE(gifts.empty()) << path;
        for (const Value& gift : gifts) {
            const std::string where = std::string(path) + " " + gift["title"].stringValue();
            // The stock rule concerns only the zero-yuan gifts: addresses with "/welfare/" but
            // without "score_cash". With more exchanged than there are, the stock shown would be
            // below zero.
            if (std::string(path).find("/welfare/") != std::string::npos && std::string(path).find("score_cash") == std::string::npos)
                EXPECT_LE(gift["join_count"].longLongValue(), gift["total_count"].longLongValue()) << where;
            const Value items = gift["sku"]["items"];
            // An offer without choices has a count of 0 here and passes; only a choice that exists
            // needs a name.
            for (std::size_t i = 0; i < items.count(); ++i)
                EXPECT_FALSE(items[i]["name"].stringValue().empty()) << where;
        }
    }
}

// Each offer of the points mall opens its own detail: the zero-yuan gifts and the draws by
// their url name, the points-plus-cash deals by id and by product id; a detail holds what
// its list row said, and a name the mall does not hold has no detail.
TEST_F(DemoServiceTest, EachPointsOfferOpensItsOwnDetail)
{
    // A list's address and a function that gives, for one of its rows, every address its detail
    // can be reached at.
    struct Mall {
        const char* list;
        std::function<std::vector<std::string>(const Value&)> details;
    };
    const Mall malls[] = {
        {"/UrlBaseNeedLogin/welfare/all",
            [](const Value& offer) {
                return std::vector<std::string> {"/UrlBaseNeedLogin/welfare/" + offer["url_name"].stringValue()};
            }},
        {"/UrlBaseNeedLogin/raffle/all",
            [](const Value& offer) {
                return std::vector<std::string> {"/UrlBaseNeedLogin/raffle/" + offer["url_name"].stringValue()};
            }},
        {"/UrlBaseNeedLogin/welfare/all?score_cash=2", [this](const Value& offer) {
             // Asks by id first, because the product id stands in the detail and not in the row.
             // The same deal is then asked for by that id as well, and both replies are compared
             // with the row. The lambda needs the fixture for get().
             const std::string byId = "/UrlBase/v3/jifendeal?id=" + offer["id"].description();
             const std::string zid = platform::jsonDecode(get(byId)->body)["zid"].stringValue();
             EXPECT_FALSE(zid.empty()) << byId;
             return std::vector<std::string> {byId, "/UrlBase/v3/jifendeal?zid=" + zid};
         }},
    };
    for (const Mall& mall : malls) {
        const Value offers = platform::jsonDecode(get(mall.list)->body);
        // More than two offers, so the details cannot all be the same one without the comparison
        // below noticing.
        ASSERT_GT(offers.count(), 2u) << mall.list;
        for (std::size_t i = 0; i < offers.count(); ++i) {
            const Value offer = offers[i];
            for (const std::string& address : mall.details(offer)) {
                const auto reply = get(address);
                ASSERT_TRUE(reply) << address;
                EXPECT_EQ(reply->status, 200) << address;
                const Value detail = platform::jsonDecode(reply->body);
                // Compared as texts, so a value that is a number in the list and a text in the
                // detail still counts as equal.
                for (const char* key : {"id", "title", "required_jifen", "cur_price", "ended_at"})
                    EXPECT_EQ(detail[key].description(), offer[key].description()) << address << " " << key;
                EXPECT_EQ(detail["image_url"]["big"], offer["image_url"]["big"]) << address;
            }
        }
    }
    // The cash deals' details carry their choices and postage.
    const Value second = platform::jsonDecode(get("/UrlBase/v3/jifendeal?id=3002")->body);
    EXPECT_TRUE(second["stock_sku"].isDictionary());
    EXPECT_TRUE(second["post"].isDictionary());
    // One unknown name or id for each of the three kinds; none of them may fall back to another
    // offer's detail.
    for (const char* address :
        {"/UrlBaseNeedLogin/welfare/zero-99", "/UrlBaseNeedLogin/raffle/raffle-99", "/UrlBase/v3/jifendeal?id=1"})
        EXPECT_EQ(get(address)->status, 404) << address;
}

// The first-order reward page tells how the first order's points are had and shows the
// points-back deals with their points; the home's trend corner (潮品汇) shows the strolling
// deals; each card links to its deal's page.
TEST_F(DemoServiceTest, TheFirstOrderRewardAndTheTrendCornerShowTheirDeals)
{
    // Gathers the points-back deals from the first four pages of 100 of the general list, the same
    // deals the reward page is expected to show.
    std::vector<Value> pointsBack;
    for (int page = 1; page <= 4; ++page) {
        const Value deals
            = platform::jsonDecode(get("/UrlBase/v4/deals?per_page=100&page=" + std::to_string(page))->body)["objects"];
        for (std::size_t i = 0; i < deals.count(); ++i)
            if (deals[i]["fanjifen"].boolValue()) pointsBack.push_back(deals[i]);
    }
    // Without any such deal the loop over them would pass with nothing checked.
    ASSERT_FALSE(pointsBack.empty());
    const std::string reward = get("/H5Host/h5/firstorder/reward")->body;
    EXPECT_NE(reward.find("怎么领"), std::string::npos);
    // For each deal its title, the link to its page and its points, written as "+5积分" for 5
    // points, must stand in the page.
    for (const Value& deal : pointsBack)
        for (const std::string& shown : {deal["title"].stringValue(), deal["deal_url"].stringValue(),
                 "+" + deal["scores"]["z0"].description() + "积分"})
            EXPECT_NE(reward.find(shown), std::string::npos) << shown;

    // The first twelve deals of the strolling list; the page must hold each one's title and link,
    // so it is made from the same data and not written by hand.
    const Value trend = platform::jsonDecode(get("/UrlBase/v2/guang/deals?page=1&per_page=12")->body)["objects"];
    ASSERT_EQ(trend.count(), 12u);
    const std::string corner = get("/MobileSiteHost/hd/chaopin")->body;
    for (std::size_t i = 0; i < trend.count(); ++i)
        for (const char* key : {"title", "deal_url"})
            EXPECT_NE(corner.find(trend[i][key].stringValue()), std::string::npos) << trend[i][key].stringValue();
}

TEST_F(DemoServiceTest, TopsUpANumberFromOfferToRecord)
{
    // Follows one top-up through all its steps: the faces, the offer for a number, the order, the
    // payment, the wallet's notice and the record. Each step uses what the one before returned.
    httplib::Client client = demoClient(service.port());
    const Value faces = platform::jsonDecode(get("/UrlBase/recharge")->body);
    ASSERT_EQ(faces.count(), 8u);
    EXPECT_EQ(faces[3]["price"], Value("50"));
    EXPECT_EQ(faces[3]["title"], Value("50元"));
    // The operator follows from the number's first digits, as the second number shows. The price
    // to pay is below the face value, 49.80 for 50.
    const Value offer = platform::jsonDecode(get("/UrlBase/recharge/50?mobile=13800000000")->body);
    EXPECT_EQ(offer["operator"], Value("中国移动"));
    EXPECT_EQ(offer["cur_price"], Value("49.80"));
    EXPECT_EQ(offer["price"], Value("50"));
    EXPECT_EQ(platform::jsonDecode(get("/UrlBase/recharge/50?mobile=13300000000")->body)["operator"],
        Value("中国电信"));
    // Digits that belong to no operator give an empty object, not an error.
    EXPECT_EQ(get("/UrlBase/recharge/50?mobile=11100000000")->body, "{}");

    // The total is in fen, 4980 for the 49.80 of the offer. The product is named by the id the
    // offer gave.
    const httplib::Params order {{"user_id", "7"}, {"access_token", "t"}, {"product_id", offer["id"].stringValue()},
        {"count", "1"}, {"total_price", "4980"}, {"mobile", "13800000000"}};
    const Value created = platform::jsonDecode(client.Post("/OrderServiceHost/orders/create", order)->body);
    ASSERT_EQ(created["successful"], Value("1"));
    const std::string number = created["order_info"]["order_no"].stringValue();
    // An order without its fields is refused in the body; the flag is the text "0" or "1" here and
    // not a truth value.
    EXPECT_EQ(platform::jsonDecode(client.Post("/OrderServiceHost/orders/create", httplib::Params {})->body)["successful"],
        Value("0"));
    const Value pay = platform::jsonDecode(
        client.Post("/OrderServiceHost/orders/pay", httplib::Params {{"order_no", number}, {"pay_method", "1"}})->body);
    ASSERT_EQ(pay["successful"], Value("1"));
    const std::string notify = pay["payment_info"]["notify_url"].stringValue();
    ASSERT_NE(notify.find("/OrderServiceHost/orders/recharge/notify"), std::string::npos);

    // Recorded once the wallet's notice came, first of the list.
    EXPECT_NE(platform::jsonDecode(get("/OrderServiceHost/orders/get_order_list?page=1&pageSize=50")->body)["data"][0]
                  ["mobile"],
        Value("13800000000"));
    // The notice answers with the bare word "success" and no JSON. The address is cut at its host
    // segment this time, which gives the same target as cutting off the base address.
    EXPECT_EQ(get(notify.substr(notify.find("/OrderServiceHost")))->body, "success");
    const Value records = platform::jsonDecode(get("/OrderServiceHost/orders/get_order_list?page=1&pageSize=50")->body);
    EXPECT_EQ(records["data"][0]["mobile"], Value("13800000000"));
    EXPECT_EQ(records["data"][0]["money"], Value("49.80"));
    // Two seeded records and the new one. With two to a page that makes a second page of one, and
    // the first then says that more follow.
    EXPECT_EQ(records["data"].count(), 3u);
    EXPECT_FALSE(records["hasNext"].boolValue());
    const Value paged = platform::jsonDecode(get("/OrderServiceHost/orders/get_order_list?page=2&pageSize=2")->body);
    EXPECT_EQ(paged["data"].count(), 1u);
    EXPECT_TRUE(platform::jsonDecode(get("/OrderServiceHost/orders/get_order_list?page=1&pageSize=2")->body)["hasNext"]
                    .boolValue());

    // The gateway answers in a form of its own: the body is percent-encoded, and the token in it
    // ends in the request's own id, so the reply can be matched to its request.
    const auto gateway = client.Post("/WalletWebGatewayHost/service/rest.htm",
        httplib::Params {{"partner", "P"}, {"req_id", "20261217"}});
    EXPECT_NE(gateway->body.find("%3Crequest_token%3Edemo-token-20261217%3C%2Frequest_token%3E"), std::string::npos);
    EXPECT_TRUE(service.unknownRequests().empty());
}

} // namespace
