/*
 * Checks the address service and its record conversion against a loopback server and a region file
 * written by the tests. The fixture prepares the surroundings (region file, position city, user)
 * and turns callbacks into plain results by running the main run loop until an answer is in. Most
 * tests walk a table of cases and name the case in the failure text. Requests are compared as the
 * server received them, replies as the caller's blocks got them.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "framework/Core/QKFileUtil.h"
#include "framework/MorvelAPI/HistoricalLegacy/Gps/QKGpsManagerV2.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAddressListVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoAddressBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoAddressManageService.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/Await.h"
#include "tests/support/BadReplies.h"
#include "tests/support/LoopbackServiceTest.h"

using namespace platform;

namespace {

class KestoAddressManageServiceTest : public LoopbackServiceTest {
protected:
    // Replaces the file's whole content. The directory has to exist first, since an output stream
    // does not create one. The stream is a temporary, closed at the end of the statement, so the
    // text is on disk when the method returns.
    void writeRegions(const std::string& json)
    {
        QKFileUtil::createDir(QKFileUtil::getBaseDir());
        std::ofstream(QKFileUtil::getBaseDir() + "/" + AddressCityFileName) << json;
    }
    // With nullopt there is still an address, but one without a city name, which sends the lookup
    // down its immediate path.
    void setGpsCity(std::optional<std::string> city)
    {
        auto address = std::make_shared<QKGpsAddressVo>();
        address->cityName = std::move(city);
        QKGpsManagerV2::sharedInstance().setGpsAddress(address);
    }
    // {province id, province name, city id, city name} of a lookup run to its end.
    std::vector<std::string> lookUp()
    {
        // The callback writes into this local by reference, so the method must not return before
        // the answer is in. Nil means "not answered yet", because the service answers with a
        // dictionary.
        Value heard;
        KestoAddressManageService::make()->getLocationProvince([&](const Value& v) { heard = v; });
        waitUntil([&] { return !heard.isNil(); });
        auto province = heard["locationProvince"].objectAs<KestoAddressCityVo>();
        auto city = heard["locationCity"].objectAs<KestoAddressCityVo>();
        // An empty list matches none of the expected rows, so a result without both records shows
        // up as a failed comparison.
        if (!province || !city) return {};
        return {province->cityId.value_or(""), province->name.value_or(""), city->cityId.value_or(""),
            city->name.value_or("")};
    }
    void logIn()
    {
        auto user = std::make_shared<QKUserVo>();
        user->userId = "8801";
        // Contains "&" and "=", which separate fields in a query or form; it arrives whole only if
        // it is escaped on the way.
        user->token = "tok&en=1";
        KestoDataModelSingleton::sharedInstance().setUser(user);
    }
    // The completion's result, or the failure's code and message.
    struct Outcome {
        Value result;
        // Empty after a success, so a test can tell the two outcomes apart by this field alone.
        std::optional<int> errorCode;
        std::optional<std::string> errorMessage;
        bool onMain = false;
    };
    // Starts a request through the given call, which receives a completion and a failure block,
    // and runs the main loop until one of them has fired. Both blocks write to locals by
    // reference, so done may be set only after the outcome is filled in.
    template <typename Call> Outcome run(Call call)
    {
        Outcome outcome;
        bool done = false;
        call(
            [&](const Value& result) {
                outcome.result = result;
                outcome.onMain = isMainThread();
                done = true;
            },
            [&](const QKErrorDescriptionPtr& error) {
                // The value -1 marks a failure that came without a description.
                outcome.errorCode = error ? error->errorCode() : -1;
                if (error) outcome.errorMessage = error->errorMessage();
                outcome.onMain = isMainThread();
                done = true;
            });
        // The limit turns a lost answer into a failed test instead of a hang. EXPECT is needed
        // here because the ASSERT macros return without a value and do not compile in a function
        // that returns one.
        EXPECT_TRUE(RunLoop::main().runUntil([&] { return done; }, 60));
        return outcome;
    }
    std::shared_ptr<KestoAddressManageService> service = KestoAddressManageService::make();
};

// The province 330000 stands behind its city 330100, so a lookup that relied on file order would
// miss it. Two entries lie directly under 110000, the later being 110102, while 110101 lies one
// level deeper.
const char* regions = R"([
 {"id":"110000","name":"北京","parentid":"1","pinyin":"beijing"},
 {"id":"110100","name":"北京市","parentid":"110000","pinyin":"beijingshi"},
 {"id":"110101","name":"东城区","parentid":"110100","pinyin":"dongcheng"},
 {"id":"110102","name":"西城区","parentid":"110000","pinyin":"xicheng"},
 {"id":"330100","name":"杭州市","parentid":"330000","pinyin":"hangzhou"},
 {"id":"330000","name":"浙江","parentid":"1","pinyin":"zhejiang"},
 {"id":"330106","name":"西湖区","parentid":"330100","pinyin":"xihu"}])";

} // namespace

TEST_F(KestoAddressManageServiceTest, WithoutAPositionCityBothAreBeijingAtOnce)
{
    setGpsCity(std::nullopt);
    Value heard;
    KestoAddressManageService::make()->getLocationProvince([&](const Value& v) { heard = v; });
    // No run loop has been turned so far, so a value here can only have come from inside the call.
    // ASSERT stops the test, as the lines below read the value.
    ASSERT_FALSE(heard.isNil()); // before the call returned
    auto province = heard["locationProvince"].objectAs<KestoAddressCityVo>();
    auto city = heard["locationCity"].objectAs<KestoAddressCityVo>();
    ASSERT_TRUE(province && city);
    EXPECT_EQ(province->cityId, "110000");
    EXPECT_EQ(province->name, "北京");
    EXPECT_EQ(city->cityId, "110000");
    EXPECT_EQ(city->name, "北京");
}

// Covers a city, a province that is its own city, a county and a name the file does not have. For
// "杭州" the name matches "杭州市" with the parent 330000, which gives 浙江 as the province.
TEST_F(KestoAddressManageServiceTest, PositionCityMatchedAgainstTheRegionFile)
{
    writeRegions(regions);
    struct Case {
        const char* gps;
        std::vector<std::string> expected;
    } cases[] = {
        {"杭州", {"330000", "浙江", "330100", "杭州市"}}, {"浙江", {"330000", "浙江", "330000", "浙江"}},
        {"西湖", {"110000", "北京", "330106", "西湖区"}}, // a county: no province has its parent
        {"拉萨", {"110000", "北京", "110102", "西城区"}}, // the last entry under the default
    };
    for (const auto& c : cases) {
        setGpsCity(std::string(c.gps));
        EXPECT_EQ(lookUp(), c.expected) << c.gps;
    }
    // A file that does not parse gives no regions. The province falls back to the default, while
    // the city has nothing to fall back on and keeps "-1" with the position's name.
    writeRegions("not json");
    setGpsCity(std::string("杭州"));
    EXPECT_EQ(lookUp(), (std::vector<std::string> {"110000", "北京", "-1", "杭州"}));
}

// Shows which JSON types the record accepts: ids as text or number, flags as number, boolean or
// text. Missing and null fields both leave a text unset and a flag off.
TEST_F(KestoAddressManageServiceTest, AddressObjectsBecomeRecords)
{
    struct Case {
        const char* json;
        const char* idStr;
        int isDefault;
        bool isRemote;
    } cases[] = {
        {R"({"id": "12", "isDefault": 1, "isFar": "0"})", "12", 1, false},
        {R"({"id": 12, "isDefault": true, "isFar": 1})", "12", 1, true},
        {R"({"id": null, "isDefault": "1"})", "", 1, false},
        {R"({"isDefault": "true", "isFar": "true"})", "", 1, true},
        {R"({"isDefault": "0"})", "", 0, false},
        {R"({"isDefault": null, "isFar": null})", "", 0, false},
        {"[1]", "", 0, false}, // an array where an object belongs
    };
    for (const auto& c : cases) {
        // An input that is no object still gives a record, with its fields at their defaults, so
        // the checks below can read it without a null test.
        auto vo = KestoAddressBVO::wrapperAddressVo(jsonDecode(c.json));
        EXPECT_EQ(vo->idStr.value_or(""), c.idStr) << c.json;
        EXPECT_EQ(vo->isDefault, c.isDefault) << c.json;
        EXPECT_EQ(vo->isRemote, c.isRemote) << c.json;
        EXPECT_FALSE(vo->isSelected);
        EXPECT_FALSE(vo->status);
        EXPECT_FALSE(vo->receiverName);
    }
    // Every field null: every text empty.
    auto nulls = KestoAddressBVO::wrapperAddressVo(jsonDecode(R"({"id": null, "userId": null, "receiverName": null,
        "mobile": null, "telCode": null, "tel": null, "telExtNumber": null, "postCode": null, "provinceName": null,
        "provinceId": null, "cityName": null, "cityId": null, "countyName": null, "countyId": null, "address": null,
        "isDefault": null, "isFar": null})"));
    // Goes through the texts by pointer so that a failing one is looked at in place, without
    // copying the fifteen optionals.
    for (const auto* field : {&nulls->idStr, &nulls->userId, &nulls->receiverName, &nulls->mobile, &nulls->telCode,
             &nulls->tel, &nulls->telExtNumber, &nulls->postCode, &nulls->provinceName, &nulls->provinceId,
             &nulls->cityName, &nulls->cityId, &nulls->countyName, &nulls->countyId, &nulls->address})
        EXPECT_FALSE(*field);

    auto full = KestoAddressBVO::wrapperAddressVo(jsonDecode(R"({"id": "7", "userId": "8801", "receiverName": "王小明",
        "mobile": "13800001111", "telCode": "010", "tel": "6666", "telExtNumber": "8", "postCode": "100010",
        "provinceName": "北京", "provinceId": "110000", "cityName": "北京市", "cityId": "110100",
        "countyName": "东城区", "countyId": "110101", "address": "景山前街4号"})"));
    // Compared as one list, so two fields swapped in the conversion are noticed. Both lists must
    // keep the same order; a new field has to be added at the same place in each.
    EXPECT_EQ(std::vector<std::optional<std::string>>({full->userId, full->receiverName, full->mobile, full->telCode,
                  full->tel, full->telExtNumber, full->postCode, full->provinceName, full->provinceId, full->cityName,
                  full->cityId, full->countyName, full->countyId, full->address}),
        std::vector<std::optional<std::string>>({"8801", "王小明", "13800001111", "010", "6666", "8", "100010", "北京",
            "110000", "北京市", "110100", "东城区", "110101", "景山前街4号"}));

    EXPECT_TRUE(KestoAddressBVO::wrapperAddressList(jsonDecode("[]")).empty());
    // An object where the list belongs gives no entries; it is not taken as a list of one.
    EXPECT_TRUE(KestoAddressBVO::wrapperAddressList(jsonDecode("{}")).empty());
    auto two = KestoAddressBVO::wrapperAddressList(jsonDecode(R"([{"id": "1"}, {"id": "2"}])"));
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1]->idStr, "2");
}

TEST_F(KestoAddressManageServiceTest, CredentialsReplaceTheirKeysAndAreEmptyWithoutAUser)
{
    // Starts with a foreign user_id, so the first call shows that the key is overwritten even when
    // there is no user. This half relies on nobody being logged in yet.
    Dictionary params({{"user_id", Value("other")}, {"id", Value("3")}});
    KestoAddressBVO::addUserInfo(params);
    EXPECT_EQ(params.objectForKey("user_id").stringValue(), "");
    // The key is present with an empty text, although the dictionary had no access_token before.
    EXPECT_EQ(params.objectForKey("access_token").stringValue(), "");
    logIn();
    // The second call on the same dictionary replaces the empty texts, so adding the credentials
    // again after a login is enough.
    KestoAddressBVO::addUserInfo(params);
    EXPECT_EQ(params.objectForKey("user_id").stringValue(), "8801");
    EXPECT_EQ(params.objectForKey("access_token").stringValue(), "tok&en=1");
    EXPECT_EQ(params.objectForKey("id").stringValue(), "3");
}

// Sends the same parameters through all six methods and compares verb, path and fields as the
// server saw them. The pointers to members let one loop drive all of them.
TEST_F(KestoAddressManageServiceTest, EachRequestOnTheWire)
{
    logIn();
    using Call = void (KestoAddressManageService::*)(const DictionaryPtr&, KestoAddressManageService::Completion,
        KestoAddressManageService::Failure);
    struct Case {
        Call call;
        const char* method;
        const char* path;
        // False for the list request, which sends the caller's parameters as they are.
        bool credentials;
    } cases[] = {
        {&KestoAddressManageService::getAddressList, "GET", "/AddressApiHost/address", false},
        {&KestoAddressManageService::getAddressDetail, "GET", "/AddressApiHost/address/queryAddressById", true},
        {&KestoAddressManageService::addAddress, "POST", "/AddressApiHost/address/add", true},
        {&KestoAddressManageService::editAddress, "POST", "/AddressApiHost/address/edit", true},
        {&KestoAddressManageService::getDefaultAddress, "GET", "/AddressApiHost/address/default", true},
        {&KestoAddressManageService::getDeleteAddress, "GET", "/AddressApiHost/address/delete", true},
    };
    for (const auto& c : cases) server.reply(c.path, LoopbackReply::json(R"({"ret": 0})"));
    for (const auto& c : cases) {
        // Forgets the previous case's request, so the count of one below belongs to this call.
        server.clearRequests();
        auto params = makeDictionary({{"id", Value("5")}, {"receiver_name", Value("李 雷&")}});
        // Where the service adds no credentials the test supplies them, in the order in which the
        // service would append them. One expected list then fits all six cases.
        if (!c.credentials) {
            params->setObject("user_id", Value("8801"));
            params->setObject("access_token", Value("tok&en=1"));
        }
        // Taken before the call, to be compared afterwards with the dictionary that was handed in.
        const auto before = params->entries();
        auto outcome = run([&](auto done, auto failed) { (service.get()->*c.call)(params, done, failed); });
        EXPECT_FALSE(outcome.errorCode) << c.path;
        EXPECT_TRUE(outcome.onMain);
        EXPECT_EQ(params->entries(), before) << c.path; // the caller's dictionary unchanged
        ASSERT_EQ(server.requests().size(), 1u) << c.path;
        const auto& sent = server.requests().back();
        EXPECT_EQ(sent.method, c.method);
        EXPECT_EQ(sent.path, c.path);
        // The same pairs must turn up in the form of a POST and in the query of a GET. The name "李
        // 雷&" holds a space and an ampersand, so it shows that values are escaped on both ways.
        const auto& pairs = std::string(c.method) == "POST" ? sent.form : sent.query;
        EXPECT_EQ(pairs, (LoopbackRequest::Pairs {{"id", "5"}, {"receiver_name", "李 雷&"}, {"user_id", "8801"},
                             {"access_token", "tok&en=1"}}))
            << c.path;
    }
}

// Follows replies from the server to the block that receives them: a "ret" other than 0 and an
// HTTP 500 go to the failure, anything else to the completion, even text that is no JSON.
TEST_F(KestoAddressManageServiceTest, RepliesReachTheRightBlock)
{
    struct Case {
        const char* name;
        LoopbackReply reply;
        std::optional<int> errorCode; // a failure
        const char* message;
        std::size_t items; // of a success
        std::optional<int> ret; // "ret" in the completion
    } cases[] = {
        {"two", LoopbackReply::json(R"({"ret":0,"data":[{"id":"1"},{"id":"2"}]})"), {}, "", 2, 0},
        {"data null", LoopbackReply::json(R"({"ret":0,"data":null})"), {}, "", 0, 0},
        {"an object as data", LoopbackReply::json(R"({"ret":0,"data":{"id":"1"}})"), {}, "", 0, 0},
        {"no ret, array data", LoopbackReply::json(R"({"data":[{"id":"1"}]})"), {}, "", 1, {}},
        {"a bare array", LoopbackReply::json(R"([{"id":"1"}])"), {}, "", 0, {}},
        {"not json", LoopbackReply::text("<html>"), {}, "", 0, {}},
        {"ret 1", LoopbackReply::json(R"({"ret":1,"msg":"请先登录"})"), 1, "请先登录", 0, {}},
        {"ret as text", LoopbackReply::json(R"({"ret":"10002","msg":"邮编有误"})"), 10002, "邮编有误", 0, {}},
        {"500", LoopbackReply::text("oops", 500), 500, "", 0, {}},
    };
    for (auto& c : cases) {
        server.reply("/AddressApiHost/address", c.reply);
        auto outcome = run([&](auto done, auto failed) { service->getAddressList(makeDictionary(), done, failed); });
        EXPECT_TRUE(outcome.onMain) << c.name;
        EXPECT_EQ(outcome.errorCode, c.errorCode) << c.name;
        if (c.errorCode) {
            // An empty message in the table means "not compared": the 500 case fixes the code and
            // leaves the text open.
            if (*c.message) {
                EXPECT_EQ(outcome.errorMessage, c.message) << c.name;
            }
            continue;
        }
        EXPECT_EQ(outcome.result["items"].count(), c.items) << c.name;
        EXPECT_TRUE(outcome.result["items"].isArray()) << c.name;
        if (c.items) {
            EXPECT_TRUE(outcome.result["items"][0].objectAs<KestoAddressListVo>()) << c.name;
        }
        // Keeps a missing "ret" apart from 0, since intValue() alone would not show whether the
        // key was there.
        EXPECT_EQ(outcome.result["ret"].isNil() ? std::nullopt : std::optional<int>(outcome.result["ret"].intValue()),
            c.ret)
            << c.name;
    }
    for (const auto& body : badreplies::bodies()) {
        server.reply("/AddressApiHost/address", LoopbackReply::json(body.text));
        auto outcome = run([&](auto done, auto failed) { service->getAddressList(makeDictionary(), done, failed); });
        // Either block may answer a malformed body. What is fixed is that a success carries an
        // array, so a caller can loop over "items" without testing it.
        if (!outcome.errorCode) {
            EXPECT_TRUE(outcome.result["items"].isArray()) << body.name;
        }
    }

    // The detail: a record for an object, nothing else.
    struct Detail {
        const char* body;
        bool record;
    } details[] = {{R"({"ret":0,"data":{"id":"0"}})", true}, {R"({"ret":0,"data":[]})", false},
        {R"({"ret":0,"data":null})", false}};
    for (const auto& d : details) {
        server.reply("/AddressApiHost/address/queryAddressById", LoopbackReply::json(d.body));
        auto outcome = run([&](auto done, auto failed) { service->getAddressDetail(makeDictionary(), done, failed); });
        ASSERT_TRUE(outcome.result.isDictionary()) << d.body;
        // Counts the keys: one for a record, none at all when "data" is an array or null.
        EXPECT_EQ(outcome.result.count(), d.record ? 1u : 0u) << d.body;
        if (d.record) {
            // The id "0" is an ordinary id and still gives a record.
            EXPECT_EQ(outcome.result["items"].objectAs<KestoAddressListVo>()->idStr, "0");
        }
    }
    // The other requests hand over the whole reply.
    server.reply("/AddressApiHost/address/default", LoopbackReply::json(R"({"ret":0,"msg":"ok","extra":[1]})"));
    auto whole = run([&](auto done, auto failed) { service->getDefaultAddress(makeDictionary(), done, failed); });
    EXPECT_EQ(whole.result["msg"].stringValue(), "ok");
    // A key the service knows nothing about reaches the caller untouched.
    EXPECT_EQ(whole.result["extra"].count(), 1u);
}

TEST_F(KestoAddressManageServiceTest, TheRegionListInFileOrderOffTheMainThread)
{
    writeRegions(regions);
    Value heard;
    bool onMain = false;
    service->getCitiesList([&](const Value& v) {
        heard = v;
        onMain = isMainThread();
    });
    // The answer is posted to the main loop, which has not run since the call, so nothing can have
    // arrived yet however fast the file was read.
    EXPECT_TRUE(heard.isNil()); // read on a queue, answered later
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !heard.isNil(); }, 60));
    EXPECT_TRUE(onMain);
    std::vector<std::string> ids;
    for (const Value& each : *heard["items"].array())
        ids.push_back(each.objectAs<KestoAddressCityVo>()->cityId.value_or(""));
    EXPECT_EQ(ids, (std::vector<std::string> {"110000", "110100", "110101", "110102", "330100", "330000", "330106"}));
    // Index 5 is the province that stands behind its city, so the list has been neither sorted nor
    // grouped.
    EXPECT_EQ(heard["items"][5].objectAs<KestoAddressCityVo>()->pinyin, "zhejiang");

    // Damaged files give no regions at all.
    const char* damaged[] = {"", "[", "{}", R"({"id":"1"})", R"([{"id":"110000","name":"北京","parentid":"1"}])",
        R"([{"id":110000,"name":"北京","parentid":"1","pinyin":"beijing"}])", "[1, 2]",
        R"([{"id":"110000","name":"北京","parentid":"1","pinyin":"beijing"},{"id":"1101)",
        R"([{"id":"110000","name":"北京","parentid":"1","pinyin":"beijing","id":110000}])"};
    // Covers a missing field, an id as a number, entries that are no objects and a file cut off
    // inside its second entry. In the last text a good id is followed by a numeric one; the later
    // value counts, so the entry is refused.
    for (const char* text : damaged) {
        writeRegions(text);
        EXPECT_TRUE(KestoAddressManageService::readRegions().empty()) << text;
    }
    // A repeated key counts with its last value; other keys are no harm.
    writeRegions(R"([{"id":"1","name":"旧","parentid":"0","pinyin":"jiu","name":"新","level":2}])");
    const auto repeated = KestoAddressManageService::readRegions();
    ASSERT_EQ(repeated.size(), 1u);
    EXPECT_EQ(repeated[0]->name, "新");
    EXPECT_EQ(repeated[0]->pinyin, "jiu");
    // Removes the file to cover the case in which it cannot be opened, which gives the same empty
    // list as a damaged one.
    std::remove((QKFileUtil::getBaseDir() + "/" + AddressCityFileName).c_str());
    EXPECT_TRUE(KestoAddressManageService::readRegions().empty());
}

// Needs neither server nor files, so it runs without the fixture.
TEST(KestoAddressListVoTest, TheEmptyRecordStandsForNoAddress)
{
    auto none = KestoAddressListVo::emptyRecord();
    EXPECT_EQ(none->idStr, "-1");
    EXPECT_FALSE(none->receiverName);
    EXPECT_EQ(none->isDefault, 0);
    EXPECT_FALSE(none->isRemote);
}
