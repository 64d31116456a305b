#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailTaoBaoWebVCL.h"

#include "framework/Network/QKDealPageHosts.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoCookieManager.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailTest.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/UrlParts.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

class KestoDealDetailTaoBaoWebVCLTest : public KestoDealDetailTest {
protected:
    void SetUp() override
    {
        KestoDealDetailTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        auto& hosts = QKHostSettings::sharedInstance();
        hosts.setHostForKey(QKDealPageHostKey::DealOutLinkPrefix, server.url("/out"));
        hosts.setHostForKey(QKDealPageHostKey::MarketplaceLoginPrefix, server.url("/login"));
        server.reply("/item/1", html(page("宝贝")));
        server.reply("/item/2", html(page("宝贝二")));
        server.reply("/login/autoLogin.htm", html(page("登录")));
        server.reply("/login/page", html(page("登录页")));
        server.reply("/AddressEchoUrl/get_remote_addr", LoopbackReply::text("10.0.0.7"));
    }
    std::shared_ptr<KestoDealDetailTaoBaoWebVCL> openItem(const std::string& path, std::shared_ptr<KestoDealVo> shown = nullptr)
    {
        if (!shown) shown = deal();
        shown->wapUrl = server.url(path);
        auto screen = push<KestoDealDetailTaoBaoWebVCL>(Value::dictionary({{"deal", Value(shown)}}));
        EXPECT_TRUE(waitForLoaded(*screen));
        clock.advance(0.1);
        return screen;
    }
    std::size_t addressRequests() const { return server.requestCount("/AddressEchoUrl/get_remote_addr"); }
    static std::optional<Date> lastDate()
    {
        return UserDefaults::standard().objectForKey(KestoDealDetailTaoBaoWebVCL::lastDateKey).date();
    }
};

TEST_F(KestoDealDetailTaoBaoWebVCLTest, TheBlacklistRefusesAddressesThatBeginWithAnEntry)
{
    struct Case {
        const char* name;
        Value list;
        const char* address;
        bool refused;
    };
    const Case cases[] = {
        {"an entry begins it", Value(makeArray({Value("http://bad."), Value("http://worse/")})), "http://worse/x", true},
        {"no entry begins it", Value(makeArray({Value("http://bad.")})), "http://good/bad.", false},
        {"empty list", Value(makeArray({})), "http://bad.x", false},
        {"not an array", Value("http://bad."), "http://bad.x", false},
        {"entries that are not texts", Value(makeArray({Value(5), Value::dictionary({}), Value("http://b/")})),
            "http://b/1", true},
    };
    for (const auto& c : cases) {
        config().taoBaoSwitchBVO->urlBlacklist = c.list;
        EXPECT_EQ(KestoDealDetailTaoBaoWebVCL::isBlacklisted(c.address), c.refused) << c.name;
    }
    data().configBVO()->taoBaoSwitchBVO.reset();
    EXPECT_FALSE(KestoDealDetailTaoBaoWebVCL::isBlacklisted("http://b/1"));

    // In a page: the link is refused and the page stays.
    config().taoBaoSwitchBVO = std::make_shared<KestoCheckConfigTaoBaoSwitchBVO>();
    config().taoBaoSwitchBVO->urlBlacklist = Value(makeArray({Value(server.url("/item/2"))}));
    auto screen = openItem("/item/1");
    evaluate(*screen, "location.href = '" + server.url("/item/2") + "'");
    clock.advance(0.5);
    EXPECT_EQ(server.requestCount("/item/2"), 0u);
    EXPECT_EQ(evaluate(*screen, "document.title"), "宝贝");
}

TEST_F(KestoDealDetailTaoBaoWebVCLTest, TheMarketplaceCookiesGoWhenTheConfigurationAsks)
{
    listen(KestoCookieManagerDidRemoveCookieNotifyCation);
    KestoDealDetailTaoBaoWebVCL::make();
    EXPECT_TRUE(notified.empty());
    config().taoBaoSwitchBVO->cookieCet = true;
    KestoDealDetailTaoBaoWebVCL::make();
    EXPECT_EQ(notified.size(), 1u);
}

TEST_F(KestoDealDetailTaoBaoWebVCLTest, TheAutomaticLoginRunsOncePerCalendarDayWithItsAddressEscaped)
{
    config().configTipBVO->kestoSwitchTaobaoLogin = true;
    auto screen = openItem("/item/1");
    ASSERT_TRUE(waitFor([&] { return server.requestCount("/login/autoLogin.htm") == 1; }, 10));
    std::shared_ptr<const LoopbackRequest> login;
    for (const auto& request : server.requests())
        if (request.path == "/login/autoLogin.htm") login = std::make_shared<LoopbackRequest>(request);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->queryValue("accessIp"), "10.0.0.7");
    EXPECT_EQ(login->queryValue("TPL_redirect_url"), server.url("/item/1"));
    EXPECT_EQ(addressRequests(), 1u);
    EXPECT_EQ(KestoDealDetailTaoBaoWebVCL::autoLoginAddress("1.2.3.4&x=1", "http://p/?a=1&b=2"),
        server.url("/login/autoLogin.htm") + "?TPL_redirect_url=http%3A%2F%2Fp%2F%3Fa%3D1%26b%3D2&accessIp=1.2.3.4%26x%3D1");

    // Another page the same day: no second address request.
    navigation->popToRootViewControllerAnimated(false);
    openItem("/item/2");
    clock.advance(1);
    EXPECT_EQ(addressRequests(), 1u);

    // The same day number a month later is another day.
    navigation->popToRootViewControllerAnimated(false);
    UserDefaults::standard().setObject(Value(Date::now().addingTimeInterval(-31 * 24 * 3600.0)),
        KestoDealDetailTaoBaoWebVCL::lastDateKey);
    openItem("/item/2");
    ASSERT_TRUE(waitFor([&] { return addressRequests() == 2; }, 10));
}

TEST_F(KestoDealDetailTaoBaoWebVCLTest, TheSwitchOffStillStoresTheDayAndAnEmptyAddressClearsIt)
{
    config().configTipBVO->kestoSwitchTaobaoLogin = false;
    openItem("/item/1");
    clock.advance(1);
    EXPECT_EQ(addressRequests(), 0u);
    ASSERT_TRUE(lastDate());

    config().configTipBVO->kestoSwitchTaobaoLogin = true;
    UserDefaults::standard().removeObjectForKey(KestoDealDetailTaoBaoWebVCL::lastDateKey);
    server.reply("/AddressEchoUrl/get_remote_addr", LoopbackReply::text(""));
    auto before = addressRequests();
    navigation->popToRootViewControllerAnimated(false);
    openItem("/item/2");
    ASSERT_TRUE(waitFor([&] { return addressRequests() == before + 1 && !lastDate(); }, 60));
    EXPECT_EQ(server.requestCount("/login/autoLogin.htm"), 0u);

    // Any other text is the address: it goes to the login page escaped, as it stands.
    UserDefaults::standard().removeObjectForKey(KestoDealDetailTaoBaoWebVCL::lastDateKey);
    server.reply("/AddressEchoUrl/get_remote_addr", LoopbackReply::text("host-7.example&x=1"));
    navigation->popToRootViewControllerAnimated(false);
    openItem("/item/2");
    ASSERT_TRUE(waitFor([&] { return server.requestCount("/login/autoLogin.htm") == 1; }, 60));
    for (const auto& request : server.requests())
        if (request.path == "/login/autoLogin.htm")
            EXPECT_EQ(request.queryValue("accessIp"), "host-7.example&x=1");

    // Pages of the out-link host never log in.
    UserDefaults::standard().removeObjectForKey(KestoDealDetailTaoBaoWebVCL::lastDateKey);
    server.reply("/out/item", html(page("外链")));
    before = addressRequests();
    navigation->popToRootViewControllerAnimated(false);
    openItem("/out/item");
    clock.advance(1);
    EXPECT_EQ(addressRequests(), before);
    EXPECT_FALSE(lastDate());
}

TEST_F(KestoDealDetailTaoBaoWebVCLTest, ThePriceTipSlidesInForAPromotionDealAndOutWhenClosed)
{
    auto promotion = deal();
    promotion->promotion = true;
    auto screen = openItem("/item/1", promotion);
    auto tip = screen->cheapenView();
    ASSERT_FALSE(tip->isHidden());
    EXPECT_EQ(screen->cheapLabel()->text(), "拍下自动变成39.9元哦~");
    clock.advance(KestoDealDetailTaoBaoWebVCL::tipShowDuration + 0.05);
    EXPECT_EQ(tip->frame(), screen->cheapenViewFrame());
    EXPECT_EQ(tip->backgroundColor(), Color::clear());
    EXPECT_EQ(screen->cheapenIcon()->backgroundColor(), Color::clear());
    EXPECT_TRUE(touch::tap(screen->cheapenButton()));
    EXPECT_FALSE(tip->isHidden()) << "hidden once it has slid out";
    clock.advance(KestoDealDetailTaoBaoWebVCL::tipHideDuration + 0.05);
    EXPECT_TRUE(tip->isHidden());
    EXPECT_EQ(tip->frame().origin.y, screen->cheapenViewFrame().origin.y + tip->frame().size.height);

    struct Case {
        const char* name;
        std::function<void(KestoDealVo&)> change;
        const char* path;
    };
    const Case cases[] = {
        {"no promotion", [](KestoDealVo& d) { d.promotion = false; }, "/item/2"},
        {"sold out", [](KestoDealVo& d) { d.oos = 1; }, "/item/2"},
        {"expired", [](KestoDealVo& d) { d.expireTime = "2020-01-01 00:00:00"; }, "/item/2"},
        {"not begun", [](KestoDealVo& d) { d.beginTime = "2099-01-01 00:00:00"; }, "/item/2"},
        {"the login host", [](KestoDealVo&) {}, "/login/page"},
    };
    for (const auto& c : cases) {
        navigation->popToRootViewControllerAnimated(false);
        auto d = deal();
        d->promotion = true;
        c.change(*d);
        auto other = openItem(c.path, d);
        EXPECT_TRUE(other->cheapenView()->isHidden()) << c.name;
    }
}

TEST_F(KestoDealDetailTaoBaoWebVCLTest, TheBarSitsAtTheBottomWithTheWayBack)
{
    auto screen = openItem("/item/1");
    auto bar = screen->qkNavigatorView();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->frame().maxY(), screen->view()->bounds().size.height);
    EXPECT_EQ(bar->frame().size.height, 44);
    EXPECT_EQ(screen->toolbar()->superview().get(), bar.get());
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    goBackFromNavigator(*screen);
    // The page is asked first.
    EXPECT_TRUE(waitFor([&] {
        clock.advance(0.1);
        return navigation->viewControllers().size() == 1;
    }, 10));
}

} // namespace
