#include "framework/Network/QKHostSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Singleton.h"
#include "tests/support/TempSandbox.h"

namespace {

class HostSettingsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        unsetenv(QKHostSettings::overrideVariable);
        platform::resetSingletons();
    }
    TempSandbox sandbox;
};

TEST_F(HostSettingsTest, TheBundleNamesEveryHost)
{
    platform::resetSingletons();
    for (const auto& key : QKHostSettings::allKeys()) {
        EXPECT_FALSE(QKHostSettings::sharedInstance().hostForKey(key).empty()) << key;
    }
    EXPECT_EQ(UrlBaseTodo(), UrlBase());
    EXPECT_TRUE(QKHostSettings::sharedInstance().hostForKey("NoSuchHost").empty());
}

TEST_F(HostSettingsTest, TheEnvironmentFileOverridesEntryByEntry)
{
    const std::string path = sandbox.file("hosts.plist");
    auto hosts
        = platform::makeDictionary({{"UrlBase", "http://10.0.0.1/app"}, {"AnalysisHost", "http://10.0.0.2"}});
    ASSERT_TRUE(
        platform::writePropertyListToFile(platform::Value::dictionary({{"hosts", hosts}}), path, false));
    setenv(QKHostSettings::overrideVariable, path.c_str(), 1);
    platform::resetSingletons();
    const std::string before = QKHost(QKHostKey::UrlBaseNeedLogin);
    EXPECT_EQ(UrlBase(), "http://10.0.0.1/app");
    EXPECT_EQ(UrlBaseTodo(), "http://10.0.0.1/app");
    EXPECT_EQ(QKHost(QKHostKey::AnalysisHost), "http://10.0.0.2");
    EXPECT_FALSE(before.empty());
    // A file that is no property list changes nothing.
    setenv(QKHostSettings::overrideVariable, sandbox.file("missing.plist").c_str(), 1);
    QKHostSettings::sharedInstance().reload();
    EXPECT_NE(UrlBase(), "http://10.0.0.1/app");
}

TEST_F(HostSettingsTest, OneServerCanStandForEveryHost)
{
    QKHostSettings::sharedInstance().pointAllHostsAt("http://127.0.0.1:9/");
    EXPECT_EQ(UrlBase(), "http://127.0.0.1:9/UrlBase");
    EXPECT_EQ(UrlBaseTodo(), "http://127.0.0.1:9/UrlBase");
    EXPECT_EQ(UrlSSO(), "http://127.0.0.1:9/UrlSSO");
    EXPECT_EQ(QKHost(QKHostKey::WirelessBaseUrl), "http://127.0.0.1:9/WirelessBaseUrl");
}

} // namespace
