/*
 * Drives the addresses by which other apps and web pages reach this one, in two ways: straight
 * through KestoUtil::tempMethodForAppDelegateOpenURL for the own scheme, and through
 * KestoAppHandler for the returns of other apps. What an address caused is read from three places:
 * the banners the fake router recorded, the screens the storyboard factories built, and the
 * navigation stack. Many checks are negative, so a malformed or foreign address must leave all of
 * these unchanged.
 */
#include "Source/AppHandle/KestoAppHandler.h"

#include "framework/Core/QKCoreString.h"
#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentCreateOrderModel.h"
#include "platform/sdk/WalletPay.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/Network/QKHostSettings.h"
#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardDelegate.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "tests/support/WindowTest.h"

using platform::Value;

namespace {

// Records the banners handed to the router.
class Router : public KestoForwardDelegate {
public:
    // Each banner with the index it was forwarded with, in order of arrival. The router opens
    // nothing itself, so a banner never adds to the fixture's opened list.
    std::vector<std::pair<std::shared_ptr<KestoBannerVo>, int>> banners;
    void bannerForward(const std::shared_ptr<KestoBannerVo>& banner, bool, int index) override
    {
        banners.emplace_back(banner, index);
    }
};

// Sets up a navigation stack with one plain root and replaces both web screens with bare ones, so
// a test can tell which of them was asked for without loading a page.
class OwnSchemeTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The web page test rests on this setting: an address on this host gets KestoWebVCL, and
        // one on another host gets KestoSimpleWebVCL.
        QKHostSettings::sharedInstance().setHostForKey(QKHostKey::MobileSiteHost, "https://m.kesto.invalid");
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
        for (const char* identifier : {"KestoWebVCL", "KestoSimpleWebVCL"}) {
            // The identifier is captured by value and stored with the screen, as both factories
            // build the same class and the screens could not be told apart otherwise.
            platform::Storyboard::registerFactory("QKVWebViewCTL", identifier, [this, identifier] {
                auto screen = platform::makeShared<QKBaseViewCTL>();
                opened.emplace_back(identifier, screen);
                return screen;
            });
        }
        navigation = showNavigation(platform::ViewController::make());
        KestoForwardSingleton::sharedInstance().setAppRootViewController(navigation);
    }
    void TearDown() override
    {
        navigation.reset();
        opened.clear();
        // The factories capture this fixture, so they have to go before it does.
        platform::Storyboard::unregisterAll();
        WindowTest::TearDown();
    }

    std::shared_ptr<Router> router = std::make_shared<Router>();
    std::shared_ptr<platform::NavigationController> navigation;
    std::vector<std::pair<std::string, std::shared_ptr<QKBaseViewCTL>>> opened;
};

} // namespace

TEST_F(OwnSchemeTest, SpecialDealOpensTheDealThroughTheBannerRouter)
{
    KestoUtil::tempMethodForAppDelegateOpenURL("quilla://special_deal?dealid=123");
    ASSERT_EQ(router->banners.size(), 1u);
    const auto& [banner, index] = router->banners[0];
    EXPECT_EQ(banner->bannerType, Value(22));
    EXPECT_EQ(banner->value, "123");
    EXPECT_EQ(banner->dealDetailFrom, 0);
    EXPECT_EQ(index, -1);
    // Near misses: no parameter, a parameter of another name, an unknown host, a foreign scheme
    // and addresses cut short. The banner count staying at 1 shows that none of them reached the
    // router.
    for (const char* nothing :
        {"quilla://special_deal", "quilla://special_deal?id=1", "quilla://nowhere?dealid=1",
            "http://special_deal?dealid=1", "quilla:", "", "quilla://", "://special_deal?dealid=1"})
        KestoUtil::tempMethodForAppDelegateOpenURL(nothing);
    EXPECT_EQ(router->banners.size(), 1u);
    EXPECT_TRUE(opened.empty());
}

TEST_F(OwnSchemeTest, GoHomeClosesWhatIsOpen)
{
    // Two things to close: a second screen on the stack, and another presented on top of that one.
    navigation->pushViewController(platform::ViewController::make(), false);
    navigation->topViewController()->presentViewController(platform::ViewController::make(), false);
    clock.advance(1);
    int home = 0;
    platform::NotificationCenter::defaultCenter().addObserver(nullptr,
        KestoAppHandlerSelfWillGoHomeNotification, nullptr, [&](const platform::Notification&) { ++home; });
    // The scheme is written in capitals here, so this also checks that its case does not matter.
    KestoUtil::tempMethodForAppDelegateOpenURL("QUILLA://goto_home");
    clock.advance(1);
    EXPECT_EQ(home, 1);
    // From two screens and a presented one, only the root is left, with nothing presented on it.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_FALSE(navigation->viewControllers()[0]->presentedViewController());
}

TEST_F(OwnSchemeTest, WebPagesGetTheBridgeOnlyOnTheServicesHosts)
{
    // The second case has its address percent-encoded, so it must be decoded before its host is
    // judged. The last one's host begins with the service's full host name but goes on after it;
    // comparing only the beginning would wrongly choose KestoWebVCL.
    const struct {
        const char* url;
        const char* screen;
    } cases[] = {
        {"quilla://webpage?url=https://m.kesto.invalid/hd/618.html", "KestoWebVCL"},
        {"quilla://webpage?url=https%3A%2F%2Fm.kesto.invalid%2Fhd", "KestoWebVCL"},
        {"quilla://webpage?url=https://evil.example/steal.html", "KestoSimpleWebVCL"},
        {"quilla://webpage?url=https://m.kesto.invalid.evil.example/", "KestoSimpleWebVCL"},
    };
    for (const auto& c : cases) {
        opened.clear();
        KestoUtil::tempMethodForAppDelegateOpenURL(c.url);
        clock.advance(1);
        ASSERT_EQ(opened.size(), 1u) << c.url;
        EXPECT_EQ(opened[0].first, c.screen) << c.url;
        EXPECT_EQ(opened[0].second->paramDict()["QKNavigationCTLIsModelKey"], Value("YES"));
        // The page was opened modally, so it is dismissed to give the next case the same bare
        // stack.
        navigation->dismissViewController(false);
        clock.advance(1);
    }
    opened.clear();
    // Neither call gives a page address: the first has no parameter, the second has one under a
    // name other than "url".
    KestoUtil::tempMethodForAppDelegateOpenURL("quilla://webpage");
    KestoUtil::tempMethodForAppDelegateOpenURL("quilla://webpage?link=https://m.kesto.invalid/");
    // An address from outside opens only an http or https page: never a local file or a script.
    for (const char* elsewhere : {"quilla://webpage?url=file:///etc/passwd",
             "quilla://webpage?url=file%3A%2F%2F%2Fetc%2Fpasswd", "quilla://webpage?url=javascript:alert(1)",
             "quilla://webpage?url=data:text/html,hi", "quilla://webpage?url=ftp://m.kesto.invalid/",
             "quilla://webpage?url=https://"})
        KestoUtil::tempMethodForAppDelegateOpenURL(elsewhere);
    clock.advance(1);
    EXPECT_TRUE(opened.empty());
}

TEST_F(OwnSchemeTest, SchemesAndHostsOfOpenedAddresses)
{
    // The scheme comes back in lowercase while the host keeps its case. KestoAppHandler relies on
    // both: it compares schemes in lowercase but the host with "FromAlixpay" exactly as spelled.
    EXPECT_EQ(KestoUtil::urlScheme("WxKesto://pay?x=1"), "wxkesto");
    EXPECT_EQ(KestoUtil::urlHost("alipaykesto://FromAlixpay?x=1"), "FromAlixpay");
    EXPECT_EQ(KestoUtil::urlHost("alipaykesto://safepay/"), "safepay");
    // User name and port are cut off, leaving the bare host.
    EXPECT_EQ(KestoUtil::urlHost("http://user@m.kesto.invalid:8080/x"), "m.kesto.invalid");
    EXPECT_EQ(KestoUtil::urlScheme("no scheme here"), std::nullopt);
    // Without "//" there is no host at all, which is told by nullopt and not by an empty string.
    EXPECT_EQ(KestoUtil::urlHost("quilla:nohost"), std::nullopt);
    // Every return reaches its handler, or none for the payment app's own notices; none
    // of them opens a screen.
    KestoAppHandler handler;
    for (const char* url : {"wxkesto0000000000://pay", "alipaykesto://FromAlixpay", "alipaykesto://safepay",
             "quilla://goto_home", "other://x", ""})
        handler.handleOpenURL(url);
    clock.advance(1);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(router->banners.empty());
}

TEST_F(OwnSchemeTest, WalletReturnReachesThePayModelThroughTheDispatcher)
{
    KestoDataModelSingleton::sharedInstance().loadCurrentVer();
    auto model = KestoPaymentCreateOrderModel::make();
    // The pay model needs order data before it can call the wallet, so a successful order with its
    // payment info is parsed from JSON.
    model->setPayFinishBVO(KestoPaymentPayFinishBVO::convertPaymentPayFinishBVOWith(
        JSONValue(R"({"successful": true, "payment_info": {"out_trade_no": "T1", "sign": "s"}})"), 1));
    // Both callbacks write to one list, so a failure would show up as its message beside or
    // instead of "paid".
    std::vector<std::string> heard;
    model->simpleAlixPay([&] { heard.push_back("paid"); },
        [&](const std::shared_ptr<QKErrorDescription>& e) {
            heard.push_back(e->errorMessage().value_or(""));
        });
    ASSERT_FALSE(platform::WalletPay::defaultService().requests().empty());
    // Taken from the request the model sent, so the return address carries the very scheme the
    // wallet was told to answer to.
    const std::string scheme = platform::WalletPay::defaultService().requests().back().scheme;
    const Value paid = platform::WalletPay::resultFor(platform::PaymentAppSettings::Outcome::Success);
    KestoAppHandler handler;
    // Another host of the wallet's scheme carries nothing to the model.
    std::string other = platform::WalletPay::returnURL(scheme, paid);
    // Replaces the 7 letters of "safepay" and leaves the scheme and result alone. The dispatcher
    // therefore still picks the wallet handler, and only the host can be why nothing is heard.
    other.replace(other.find("safepay"), 7, "elsewhere");
    handler.handleOpenURL(other);
    EXPECT_TRUE(heard.empty());
    handler.handleOpenURL(platform::WalletPay::returnURL(scheme, paid));
    EXPECT_EQ(heard, (std::vector<std::string> {"paid"}));
    // A second return finds no road waiting.
    handler.handleOpenURL(platform::WalletPay::returnURL(scheme, paid));
    EXPECT_EQ(heard.size(), 1u);
}
