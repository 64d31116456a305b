#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"

#include <gtest/gtest.h>

#include "platform/foundation/Json.h"
#include "tests/support/BadReplies.h"

namespace {

using platform::Value;

std::string tipsReply(const std::string& tips)
{
    return R"({"soft": {}, "tips": )" + tips + "}";
}

std::shared_ptr<KestoConfigTipBVO> tipsOf(const std::string& tips)
{
    const auto config = KestoConfigBVO::wrapperConfigBVO(platform::jsonDecode(tipsReply(tips)));
    return config ? config->configTipBVO : nullptr;
}

std::string tip(std::string_view key, std::string_view content)
{
    return R"({"key": ")" + std::string(key) + R"(", "content": )" + std::string(content) + "}";
}

TEST(KestoConfigBVO, NewRecordHoldsNothing)
{
    KestoConfigBVO config;
    EXPECT_FALSE(config.softVo || config.configTipBVO || config.taoBaoSwitchBVO);
    KestoConfigTipBVO tips;
    EXPECT_FALSE(tips.kestoOutClose || tips.isShowPreviewDealButton || tips.showFirstOrderEntry
        || tips.weixinConcernSwitch || tips.baoguangSwitch || tips.isUserDefineUrl
        || tips.pushToShareSwitchIsOnOrOff || tips.isClearTaobaoCookie || tips.kestoSwitchTaobaoLogin
        || tips.isDisplayIMSwitch || tips.enableDisplayTaobaoSaleCount || tips.displayGiftEntry);
    EXPECT_FALSE(tips.kestoCloseLoginUrl || tips.weixinScore || tips.firstOrderUrl || tips.kestoOutProtocol);
    EXPECT_EQ(tips.cpaOutNumber, 0);
}

TEST(KestoConfigBVO, SoftwareRecord)
{
    const auto config = KestoConfigBVO::wrapperConfigBVO(platform::jsonDecode(R"({"soft": {"url": "http://d",
        "min_version": "3.0.0", "version": "3.7.0", "must-update": "true", "description": "新版本",
        "minimum_system_version": "7.0"}})"));
    ASSERT_TRUE(config && config->softVo && config->configTipBVO);
    EXPECT_EQ(config->softVo->url, "http://d");
    EXPECT_EQ(config->softVo->minVersion, "3.0.0");
    EXPECT_EQ(config->softVo->version, "3.7.0");
    EXPECT_TRUE(config->softVo->mustUpdate);
    EXPECT_EQ(config->softVo->softDescription, "新版本");
    EXPECT_EQ(config->softVo->minimumSystemVersion, "7.0");
    EXPECT_FALSE(config->taoBaoSwitchBVO);

    const std::vector<std::pair<const char*, bool>> mustUpdate
        = {{"1", true}, {R"("true")", true}, {R"("false")", false}, {"0", false}, {"null", false}};
    for (const auto& [json, expected] : mustUpdate) {
        const auto c = KestoConfigBVO::wrapperConfigBVO(
            platform::jsonDecode(std::string(R"({"soft": {"must-update": )") + json + "}}"));
        ASSERT_TRUE(c);
        EXPECT_EQ(c->softVo->mustUpdate, expected) << json;
    }
}

// One tip applied to a new record, and what it leaves.
struct TipCase {
    const char* key;
    const char* content; // JSON of the content; nullptr: the entry has no content
    std::function<void(const KestoConfigTipBVO&)> check;
};

TEST(KestoConfigBVO, EachTipKey)
{
    using T = const KestoConfigTipBVO&;
    const std::vector<TipCase> cases = {
        {"kesto.closelogin.url", R"("http://l")", [](T t) { EXPECT_EQ(t.kestoCloseLoginUrl, "http://l"); }},
        {"kesto.closelogin.url", R"("")", [](T t) { EXPECT_FALSE(t.kestoCloseLoginUrl); }},
        {"kesto.out.close", R"("0")", [](T t) { EXPECT_TRUE(t.kestoOutClose); }},
        {"kesto.out.close", R"("1")", [](T t) { EXPECT_FALSE(t.kestoOutClose); }},
        {"kesto.out.close", R"("")", [](T t) { EXPECT_FALSE(t.kestoOutClose); }},
        {"kesto.out.close", "null", [](T t) { EXPECT_FALSE(t.kestoOutClose); }},
        {"kesto.out.close", "0", [](T t) { EXPECT_TRUE(t.kestoOutClose); }},
        {"kesto.out.protocol", R"("a,b")",
            [](T t) {
                ASSERT_TRUE(t.kestoOutProtocol);
                EXPECT_EQ(t.kestoOutProtocol->allKeys(), (std::vector<std::string> {"a", "b"}));
                EXPECT_EQ(t.kestoOutProtocol->objectForKey("a"), Value(true));
            }},
        {"kesto.out.protocol", R"("")", [](T t) { EXPECT_FALSE(t.kestoOutProtocol); }},
        {"kesto.deals.comingsoon", R"("true")", [](T t) { EXPECT_TRUE(t.isShowPreviewDealButton); }},
        {"kesto.deals.comingsoon", R"("1")", [](T t) { EXPECT_FALSE(t.isShowPreviewDealButton); }},
        {"kesto.deals.begintime", R"("10:00")", [](T t) { EXPECT_EQ(t.showPreviewDealTime, "10:00"); }},
        {"kesto.weixin.score", R"("20")", [](T t) { EXPECT_EQ(t.weixinScore, "20"); }},
        {"kesto.weixin.score", "20", [](T t) { EXPECT_EQ(t.weixinScore, "20"); }},
        {"kesto.rechargelottery.switch", R"("1")", [](T t) { EXPECT_EQ(t.isShowPhoneRechargeButton, "1"); }},
        {"kesto.firstorder.rebate", R"("true")", [](T t) { EXPECT_TRUE(t.showFirstOrderEntry); }},
        {"kesto.firstorder.rebate.url", R"("http://f")", [](T t) { EXPECT_EQ(t.firstOrderUrl, "http://f"); }},
        {"kesto.qq.score", R"("5")", [](T t) { EXPECT_EQ(t.qqScore, "5"); }},
        {"kesto.weixin.concern", R"("true")", [](T t) { EXPECT_TRUE(t.weixinConcernSwitch); }},
        {"kesto.image.statistics", R"("true")", [](T t) { EXPECT_TRUE(t.baoguangSwitch); }},
        {"kesto.signin.tips", R"("规则")", [](T t) { EXPECT_EQ(t.checkInRules, "规则"); }},
        {"kesto.invite.jifen", R"("100")", [](T t) { EXPECT_EQ(t.inviteFriendsScoreReward, "100"); }},
        {"kesto.deals.user.define.url", R"("true")", [](T t) { EXPECT_TRUE(t.isUserDefineUrl); }},
        {"kesto.push.url", R"("http://p")", [](T t) { EXPECT_EQ(t.pushToShareUrl, "http://p"); }},
        {"kesto.push.switch", R"("true")", [](T t) { EXPECT_TRUE(t.pushToShareSwitchIsOnOrOff); }},
        {"kesto.im.switch.new", R"("1")", [](T t) { EXPECT_TRUE(t.isDisplayIMSwitch); }},
        {"kesto.im.switch.new", R"("true")", [](T t) { EXPECT_FALSE(t.isDisplayIMSwitch); }},
        {"kesto.clear.cookie", R"("true")", [](T t) { EXPECT_TRUE(t.isClearTaobaoCookie); }},
        {"kesto.switch.taobao.login", R"("Yes")", [](T t) { EXPECT_TRUE(t.kestoSwitchTaobaoLogin); }},
        {"kesto.switch.taobao.login", R"("0")", [](T t) { EXPECT_FALSE(t.kestoSwitchTaobaoLogin); }},
        {"kesto.ios.cpa.number", R"("3")", [](T t) { EXPECT_EQ(t.cpaOutNumber, 3); }},
        {"kesto.ios.cpa.number", nullptr, [](T t) { EXPECT_EQ(t.cpaOutNumber, 0); }},
        {"kesto.ios.cpa.number", R"("x")", [](T t) { EXPECT_EQ(t.cpaOutNumber, 0); }},
        {"kesto.switch.taobao.tianmao.sale", R"("1")",
            [](T t) { EXPECT_FALSE(t.enableDisplayTaobaoSaleCount); }},
        {"kesto.switch.taobao.tianmao.sale", R"("0")",
            [](T t) { EXPECT_TRUE(t.enableDisplayTaobaoSaleCount); }},
        {"kesto.switch.taobao.tianmao.sale", nullptr,
            [](T t) { EXPECT_TRUE(t.enableDisplayTaobaoSaleCount); }},
        {"kesto.gift.switch", R"("1")", [](T t) { EXPECT_TRUE(t.displayGiftEntry); }},
        {"KESTO.GIFT.SWITCH", R"("1")", [](T t) { EXPECT_FALSE(t.displayGiftEntry); }},
    };
    for (const auto& c : cases) {
        const std::string entry
            = c.content ? tip(c.key, c.content) : R"({"key": ")" + std::string(c.key) + "\"}";
        const auto tips = tipsOf("[" + entry + "]");
        ASSERT_TRUE(tips) << c.key;
        SCOPED_TRACE(std::string(c.key) + " = " + (c.content ? c.content : "(missing)"));
        c.check(*tips);
    }
}

TEST(KestoConfigBVO, LaterEntriesOverrideAndSomeKeepTheirValue)
{
    auto tips = tipsOf("[" + tip("kesto.qq.score", R"("5")") + "," + tip("kesto.qq.score", R"("8")") + "]");
    EXPECT_EQ(tips->qqScore, "8");
    // Texts and two switches are kept when a later entry is empty.
    tips = tipsOf("[" + tip("kesto.qq.score", R"("5")") + "," + tip("kesto.qq.score", R"("")") + ","
        + tip("kesto.image.statistics", R"("true")") + "," + tip("kesto.image.statistics", "null") + ","
        + tip("kesto.push.switch", R"("true")") + "," + tip("kesto.push.switch", R"("")") + "]");
    EXPECT_EQ(tips->qqScore, "5");
    EXPECT_TRUE(tips->baoguangSwitch);
    EXPECT_TRUE(tips->pushToShareSwitchIsOnOrOff);
    // The first-order address is cleared by an empty entry.
    tips = tipsOf("[" + tip("kesto.firstorder.rebate.url", R"("http://f")") + ","
        + tip("kesto.firstorder.rebate.url", R"("")") + "]");
    EXPECT_FALSE(tips->firstOrderUrl);
    // Entries without a text key are ignored.
    tips = tipsOf(R"([{"key": null, "content": "1"}, {"key": 5}, {"content": "x"}, {}])");
    ASSERT_TRUE(tips);
}

TEST(KestoConfigBVO, MarketplaceRulesFromTheirJsonText)
{
    const std::string rules = R"("{\"cookie_cet\": 1, \"quilla_h5_pj\": \"4\", \"url_blacklist\": [\"a\"], )"
                              R"(\"cookie_blacklist\": [{\"cookie_name\": \"*\", \"domain\": \"d\"}]}")";
    const auto config = KestoConfigBVO::wrapperConfigBVO(
        platform::jsonDecode(tipsReply("[" + tip("kesto.shangcheng.checkconfig", rules) + "]")));
    ASSERT_TRUE(config && config->taoBaoSwitchBVO);
    EXPECT_TRUE(config->taoBaoSwitchBVO->cookieCet);
    EXPECT_EQ(config->taoBaoSwitchBVO->quillaH5Pj, 4);
    ASSERT_EQ(config->taoBaoSwitchBVO->cookieBlacklist.size(), 1u);
    EXPECT_EQ(config->taoBaoSwitchBVO->cookieBlacklist[0]->cookieName, "*");
    // Without the entry there are no rules.
    EXPECT_FALSE(KestoConfigBVO::wrapperConfigBVO(platform::jsonDecode(tipsReply("[]")))->taoBaoSwitchBVO);
}

TEST(KestoConfigBVO, UnreadableRepliesGiveNothing)
{
    for (const char* reply : {R"({"tips": ["kesto.out.close"]})", R"({"tips": [{"key": "a"}, 1]})",
             R"({"soft": "3.7.0"})", R"({"soft": []})", R"({"tips": {"key": "kesto.out.close"}})",
             R"({"tips": "x"})", "[]", "null", R"("text")"}) {
        EXPECT_FALSE(KestoConfigBVO::wrapperConfigBVO(platform::jsonDecode(reply))) << reply;
    }
    // What an undecodable body becomes: an empty release record and every default.
    const auto empty = KestoConfigBVO::wrapperConfigBVO(Value(platform::makeDictionary()));
    ASSERT_TRUE(empty && empty->softVo && empty->configTipBVO);
    EXPECT_FALSE(empty->softVo->version);
    EXPECT_FALSE(empty->configTipBVO->kestoOutClose);
    const auto nulls
        = KestoConfigBVO::wrapperConfigBVO(platform::jsonDecode(R"({"soft": null, "tips": null})"));
    ASSERT_TRUE(nulls && nulls->softVo);
}

TEST(KestoConfigBVO, BadInputNeverCrashes)
{
    for (const auto& body : badreplies::bodies())
        KestoConfigBVO::wrapperConfigBVO(platform::jsonDecode(body.text));
    const std::vector<std::string_view> softKeys
        = {"url", "min_version", "version", "must-update", "description", "minimum_system_version"};
    for (const auto& field : badreplies::fieldValues()) {
        const auto config = KestoConfigBVO::wrapperConfigBVO(platform::jsonDecode(R"({"soft": )"
            + badreplies::objectWithEveryKey(softKeys, field.text) + R"(, "tips": [)"
            + tip("kesto.ios.cpa.number", field.text) + "," + tip("kesto.out.protocol", field.text) + ","
            + R"({"key": )" + field.text + R"(, "content": )" + field.text + "}]}"));
        ASSERT_TRUE(config) << field.name;
        EXPECT_TRUE(config->softVo && config->configTipBVO) << field.name;
    }
}

TEST(KestoConfigBVO, ArchiveAndCopy)
{
    auto config = KestoConfigBVO::wrapperConfigBVO(
        platform::jsonDecode(R"({"soft": {"version": "3.7.0", "minimum_system_version": "7.0"}, "tips": [)"
            + tip("kesto.out.close", R"("0")") + "]}"));
    ASSERT_TRUE(config);
    const auto data = platform::KeyedArchiver::archivedDataWithRootObject(Value(config));
    ASSERT_TRUE(data);
    const auto back = platform::KeyedUnarchiver::unarchiveObjectWithData(*data).objectAs<KestoConfigBVO>();
    ASSERT_TRUE(back && back->softVo && back->configTipBVO);
    EXPECT_EQ(back->softVo->version, "3.7.0");
    EXPECT_TRUE(back->configTipBVO->kestoOutClose);
    EXPECT_FALSE(back->taoBaoSwitchBVO);

    const auto copy = config->copy();
    EXPECT_NE(copy->softVo, config->softVo);
    EXPECT_EQ(copy->softVo->version, "3.7.0");
    EXPECT_FALSE(copy->softVo->minimumSystemVersion);
    EXPECT_EQ(copy->configTipBVO, config->configTipBVO);

    const auto none
        = platform::KeyedArchiver::archivedDataWithRootObject(Value(std::make_shared<KestoConfigBVO>()));
    ASSERT_TRUE(none);
    const auto emptyBack
        = platform::KeyedUnarchiver::unarchiveObjectWithData(*none).objectAs<KestoConfigBVO>();
    ASSERT_TRUE(emptyBack);
    EXPECT_FALSE(emptyBack->softVo || emptyBack->configTipBVO);
}

} // namespace
