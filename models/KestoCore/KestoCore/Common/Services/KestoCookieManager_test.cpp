#include "models/KestoCore/KestoCore/Common/Services/KestoCookieManager.h"

#include <gtest/gtest.h>

#include "framework/Network/QKHostSettings.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/CookieStorage.h"
#include "tests/support/KestoTest.h"
#include "tests/support/VirtualClock.h"

namespace {

platform::HttpCookie cookie(std::string name, std::string domain)
{
    platform::HttpCookie c;
    c.name = std::move(name);
    c.value = "v";
    c.domain = std::move(domain);
    return c;
}

std::vector<std::string> names()
{
    std::vector<std::string> out;
    for (const auto& c : platform::CookieStorage::shared().cookies())
        out.push_back(c.domain + ":" + c.name);
    return out;
}

// Two cookies, "sid" and "keep", on each of the three market sites and one other site.
const std::vector<std::string> allCookies {"shop.market.test:sid", "shop.market.test:keep",
    "mall.market.test:sid", "mall.market.test:keep", "stats.market.test:sid", "stats.market.test:keep",
    "other.test:sid", "other.test:keep"};

class CookieManagerTest : public KestoTest {
protected:
    void SetUp() override
    {
        KestoTest::SetUp();
        QKHostSettings::sharedInstance().setHostForKey(
            QKHostKey::MarketplaceShopUrl, "https://shop.market.test");
        QKHostSettings::sharedInstance().setHostForKey(
            QKHostKey::MarketplaceMallUrl, "https://mall.market.test");
        QKHostSettings::sharedInstance().setHostForKey(
            QKHostKey::MarketplaceStatsUrl, "https://stats.market.test");
        fillJar();
        observer = std::make_shared<int>(0);
        platform::NotificationCenter::defaultCenter().addObserver(observer,
            KestoCookieManagerDidRemoveCookieNotifyCation, nullptr,
            [this](const platform::Notification&) { ++posted; });
    }
    void fillJar()
    {
        auto& jar = platform::CookieStorage::shared();
        jar.removeAll();
        for (const auto& entry : allCookies) {
            auto colon = entry.find(':');
            jar.setCookie(cookie(entry.substr(colon + 1), entry.substr(0, colon)));
        }
        ASSERT_EQ(names(), allCookies);
    }
    void useSwitch(const char* json)
    {
        auto config = std::make_shared<KestoConfigBVO>();
        config->taoBaoSwitchBVO = KestoCheckConfigTaoBaoSwitchBVO::convertKestoCheckConfigTaoBaoSwitchBVO(
            platform::jsonDecode(json));
        KestoDataModelSingleton::sharedInstance().setConfigBVO(config);
    }

    VirtualClockScope clock;
    std::shared_ptr<int> observer;
    int posted = 0;
};

TEST_F(CookieManagerTest, SwitchRecordIsReadWithNullsAbsent)
{
    auto record = KestoCheckConfigTaoBaoSwitchBVO::convertKestoCheckConfigTaoBaoSwitchBVO(platform::jsonDecode(
        R"({"cookie_cet":"true","quilla_h5_pj":"3","url_blacklist":["a"],"cookie_blacklist":[{"cookie_name":"x","domain":null},{}]})"));
    EXPECT_TRUE(record->cookieCet);
    EXPECT_EQ(record->quillaH5Pj, 3);
    ASSERT_TRUE(record->urlBlacklist.isArray());
    ASSERT_EQ(record->cookieBlacklist.size(), 2u);
    EXPECT_EQ(record->cookieBlacklist[0]->cookieName, "x");
    EXPECT_FALSE(record->cookieBlacklist[0]->domainUrl);
    auto empty = KestoCheckConfigTaoBaoSwitchBVO::convertKestoCheckConfigTaoBaoSwitchBVO(
        platform::jsonDecode("{\"cookie_blacklist\":null}"));
    EXPECT_TRUE(empty->cookieBlacklist.empty());
    EXPECT_TRUE(empty->urlBlacklist.isNil());
}

TEST_F(CookieManagerTest, WithoutASwitchTheDefaultSitesAreCleared)
{
    KestoCookieManager::autoRemoveCookie();
    EXPECT_EQ(names(), allCookies);
    EXPECT_FALSE(KestoDataModelSingleton::sharedInstance().lastEnterAppDate());
    EXPECT_EQ(posted, 0);
    KestoCookieManager::manualRemoveCookie();
    EXPECT_EQ(names(), (std::vector<std::string> {"other.test:sid", "other.test:keep"}));
    EXPECT_EQ(posted, 1);
}

TEST_F(CookieManagerTest, TheSwitchNamesWhatGoes)
{
    useSwitch(
        R"({"cookie_blacklist":[{"cookie_name":" * ","domain":"https://shop.market.test"},{"cookie_name":"sid","domain":"http://other.test/"}]})");
    KestoCookieManager::removeTaobaoCookie();
    EXPECT_EQ(names(),
        (std::vector<std::string> {"mall.market.test:sid", "mall.market.test:keep", "stats.market.test:sid",
            "stats.market.test:keep", "other.test:keep"}));
}

TEST_F(CookieManagerTest, DailyCleanUpFollowsVersionDayAndSwitch)
{
    useSwitch(R"({"cookie_blacklist":[{"cookie_name":"*","domain":"https://shop.market.test"}]})");
    auto& model = KestoDataModelSingleton::sharedInstance();
    struct Case {
        const char* name;
        std::optional<std::string> oldVersion; // nullopt: this run's version
        bool sameDay;
        bool switchOn;
        bool removed;
    };
    const std::vector<Case> cases = {
        {"first run", std::string(""), true, false, true},
        {"new version", std::string("0.0.1"), true, false, true},
        {"same day", std::nullopt, true, true, false},
        {"new day, switch off", std::nullopt, false, false, false},
        {"new day, switch on", std::nullopt, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        posted = 0;
        fillJar();
        model.setOldCurrVersion(c.oldVersion ? c.oldVersion : model.currentVersion());
        model.setIsClearTaobaoCookie(c.switchOn);
        // The last start a day back, rather than a day on the clock: every repeating timer
        // of the app would tick 86400 times.
        model.setLastEnterAppDate(platform::Date::now().addingTimeInterval(c.sameDay ? 0 : -24 * 3600));
        KestoCookieManager::autoRemoveCookie();
        EXPECT_EQ(posted, c.removed ? 1 : 0);
        // The switch names every cookie of the shop site, and only those go.
        EXPECT_EQ(names(),
            c.removed ? std::vector<std::string>(allCookies.begin() + 2, allCookies.end()) : allCookies);
        EXPECT_EQ(
            model.lastEnterAppDate()->timeIntervalSince1970, platform::Date::now().timeIntervalSince1970);
    }
}

} // namespace
