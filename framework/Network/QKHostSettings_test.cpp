/*
 * Tests the host table through its public calls: the values the bundle gives, the override by a
 * file named in the environment, the pointing of the hosts at one server, and the question whether
 * an address is the service's own. The cases change the one shared instance or the process
 * environment, so a value set in one must not be taken for granted in another.
 */
#include "framework/Network/QKHostSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/foundation/PropertyList.h"
#include "tests/support/KestoTest.h"

namespace {

class HostSettingsTest : public KestoTest {
protected:
    void TearDown() override
    {
        // The variable belongs to the whole process and would still be set for later tests. It
        // goes before the base tear-down, so nothing run there can read it.
        unsetenv(QKHostSettings::overrideVariable);
        KestoTest::TearDown();
    }
};

TEST_F(HostSettingsTest, TheBundleNamesEveryHost)
{
    for (const auto& key : QKHostSettings::allKeys()) {
        EXPECT_FALSE(QKHostSettings::sharedInstance().hostForKey(key).empty()) << key;
    }
    EXPECT_EQ(UrlBaseTodo(), UrlBase());
    EXPECT_TRUE(QKHostSettings::sharedInstance().hostForKey("NoSuchHost").empty());
}

TEST_F(HostSettingsTest, TheEnvironmentFileOverridesEntryByEntry)
{
    const std::string path = sandbox.file("hosts.plist");
    // Two keys only, under "hosts", so that overridden entries and entries left to the bundle can
    // both be checked.
    auto hosts
        = platform::makeDictionary({{"UrlBase", "http://10.0.0.1/app"}, {"AnalysisHost", "http://10.0.0.2"}});
    ASSERT_TRUE(
        platform::writePropertyListToFile(platform::Value::dictionary({{"hosts", hosts}}), path, false));
    setenv(QKHostSettings::overrideVariable, path.c_str(), 1);
    restart();
    const std::string before = QKHost(QKHostKey::UrlBaseNeedLogin);
    EXPECT_EQ(UrlBase(), "http://10.0.0.1/app");
    // The file does not name UrlBaseTodo, yet the new address is expected: it follows the UrlBase
    // in force, not the bundle's.
    EXPECT_EQ(UrlBaseTodo(), "http://10.0.0.1/app");
    EXPECT_EQ(QKHost(QKHostKey::AnalysisHost), "http://10.0.0.2");
    // Read after the restart, this shows that a key the file leaves out still has a value.
    EXPECT_FALSE(before.empty());
    // A file that is no property list changes nothing.
    setenv(QKHostSettings::overrideVariable, sandbox.file("missing.plist").c_str(), 1);
    // The variable is read again here, without a restart, and the earlier override must not
    // survive it.
    QKHostSettings::sharedInstance().reload();
    EXPECT_NE(UrlBase(), "http://10.0.0.1/app");
}

TEST_F(HostSettingsTest, OneServerCanStandForEveryHost)
{
    // The base ends in a slash and the expected addresses have just one before the key, so the
    // join must not double it.
    QKHostSettings::sharedInstance().pointAllHostsAt("http://127.0.0.1:9/");
    EXPECT_EQ(UrlBase(), "http://127.0.0.1:9/UrlBase");
    EXPECT_EQ(UrlBaseTodo(), "http://127.0.0.1:9/UrlBase");
    EXPECT_EQ(UrlSSO(), "http://127.0.0.1:9/UrlSSO");
    EXPECT_EQ(QKHost(QKHostKey::WirelessBaseUrl), "http://127.0.0.1:9/WirelessBaseUrl");
}

} // namespace

TEST_F(HostSettingsTest, OnlyTheServicesOwnHostsCountAsItsAddresses)
{
    auto& hosts = QKHostSettings::sharedInstance();
    hosts.setHostForKey(QKHostKey::MobileSiteHost, "https://m.kesto.invalid");
    // A setting with a path of its own: "/UrlBase/page" lies under it, while "/UrlBaseX/page"
    // merely starts with the same characters and must not count.
    hosts.setHostForKey(QKHostKey::UrlBase, "http://127.0.0.1:8760/UrlBase");
    hosts.setHostForKey(QKHostKey::MarketplaceShopUrl, "https://shop.marketplace.invalid");
    const struct {
        const char* url;
        bool own;
    } cases[] = {
        {"https://m.kesto.invalid/hd/618.html?x=1", true},
        {"HTTPS://M.KESTO.INVALID/", true},
        {"http://m.kesto.invalid/hd", false}, // another scheme
        {"https://m.kesto.invalid.evil.example/hd", false},
        {"https://m.kesto.invalid@evil.example/hd", false}, // the host is evil.example
        {"https://evil.example/?u=https://m.kesto.invalid/", false},
        {"http://127.0.0.1:8760/UrlBase", true},
        {"http://127.0.0.1:8760/UrlBase/page", true},
        {"http://127.0.0.1:8760/UrlBaseX/page", false},
        {"http://127.0.0.1:9999/UrlBase/page", false}, // another server
        {"http://127.0.0.1:8760/elsewhere", false},
        {"https://shop.marketplace.invalid/item", false}, // an outside site of the table
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hosts.isServiceAddress(c.url), c.own) << c.url;
}
