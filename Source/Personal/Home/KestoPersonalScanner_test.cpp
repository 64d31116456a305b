// The personal centre's QR reader with QR pictures handed to the camera stand-in: the
// camera permission, campaign links (only the service's own), deal codes and their rules,
// and the repeat guard.
#include <gtest/gtest.h>

#include "Source/Personal/Home/KestoPersonalViewCTL.h"
#include "Source/Personal/Home/KestoPersonalHeaderView.h"
#include "Source/Personal/Home/KestoSettingButton.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoNavigationVCL.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardDelegate.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoStartSellSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "platform/device/Camera.h"
#include "tests/support/AlertCardTouch.h"
#include "tests/support/TipText.h"
#include "tests/support/Touch.h"
#include "tests/support/RenderArtifacts.h"
#include "platform/ui/Window.h"
#include "platform/ui/Render.h"
#include "Source/Personal/Home/KestoZBarCmeraOverlayView.h"
#include "platform/graphics/BarcodeScanner.h"
#include "platform/ui/ReaderViewController.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/Label.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/TestImages.h"
#include "tests/support/UsageEvents.h"

using namespace platform;

namespace {

class ScanForward : public KestoForwardDelegate {
public:
    std::vector<std::string> opened;
    std::vector<Value> params;
    bool openWebPage(const Value& p, CloseCallback) override
    {
        opened.push_back("web");
        params.push_back(p);
        return true;
    }
    bool openDealDetailPage(const Value& p) override
    {
        opened.push_back("deal");
        params.push_back(p);
        return true;
    }
    void openMyRemindPage(const Value&) override { opened.push_back("reminders"); }
};

std::string inMinutes(double minutes)
{
    return DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(Date::now().addingTimeInterval(minutes * 60));
}

class ScannerTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        Camera::reset();
        Camera::setAuthorizationStatusForVideo(CameraAuthorizationStatus::Authorized);
        KestoDataModelSingleton::sharedInstance().setNetworkStatus(2);
        forward = std::make_shared<ScanForward>();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(forward);
        server.handle("/UrlBase/v4/deals/ids", [this](const LoopbackRequest&) { return deals; });
        server.reply("/MainSiteHost/cn/deal_subscibe", LoopbackReply::json(R"({"status": 1})"));
        screen = KestoPersonalViewCTL::make();
        show(KestoNavigationVCL::makeWithRoot(screen));
        clock.advance(1);
    }
    void TearDown() override
    {
        Camera::reset();
        LoopbackScreenTest::TearDown();
    }
    // 扫一扫 on the tab's header, touched where it is drawn, and the reader up.
    void openReader(KestoPersonalViewCTL& tab)
    {
        EXPECT_TRUE(touch::tap(*tab.personalHeaderView()->scanButton));
        clock.advance(1);
    }
    // The back arrow at the foot of the reader's overlay, touched there.
    void closeReader(KestoPersonalViewCTL& tab)
    {
        auto reader = tab.reader();
        ASSERT_TRUE(reader && reader->cameraOverlayView());
        const auto& overlay = *reader->cameraOverlayView();
        EXPECT_TRUE(touch::tap(overlay, platform::Point {30, overlay.bounds().size.height - 22}));
        clock.advance(1);
    }
    // Presents the reader, shows it one QR picture and lets the answer come back.
    void scan(const std::string& text)
    {
        if (!screen->reader() || screen->presentedViewController() != screen->reader()) {
            clock.advance(2.5); // a tip of the last code takes touches until it goes
            openReader(*screen);
        }
        Camera::handFrame(makeQrFrame(text));
        clock.advance(1.05);
        waitFor([&] { return screen->dealService()->requestArray().empty(); });
        clock.advance(0.5);
    }
    std::string status() const { return screen->networkStatusLabel()->text().value_or(""); }
    static std::string dealReply(int id, const std::string& begin, int oos = 0)
    {
        return R"({"objects": [{"id": )" + std::to_string(id) + R"(, "title": "羊羔绒外套", "begin_time": ")" + begin
            + R"(", "expire_time": ")" + inMinutes(60 * 48) + R"(", "oos": )" + std::to_string(oos)
            + R"(, "price": 3990, "list_price": 19900}]})";
    }

    std::shared_ptr<KestoPersonalViewCTL> screen;
    std::shared_ptr<ScanForward> forward;
    LoopbackReply deals = LoopbackReply::json(R"({"objects": []})");
};

TEST_F(ScannerTest, CampaignLinksAreOnlyTheServicesOwnAndGetEscapedParameters)
{
    const std::string site = QKHost(QKHostKey::MobileSiteHost);
    struct Case {
        std::string text;
        std::optional<std::string> link; // nullopt: not a campaign link
    };
    const std::string tail = "userid=&school_special_code=&deviceid=";
    const Case cases[] = {
        {site + "/act?_lu_m_k=rjt431Om", site + "/act?_lu_m_k=rjt431Om&" + tail},
        {site + "/act?a=1&_lu_m_k=rjt431Om#top", site + "/act?a=1&_lu_m_k=rjt431Om&" + tail},
        // The pair outside the query, or on another site, makes no campaign link.
        {site + "/act#_lu_m_k=rjt431Om", std::nullopt},
        {site + "/act/_lu_m_k=rjt431Om", std::nullopt},
        {"http://elsewhere.example/act?_lu_m_k=rjt431Om", std::nullopt},
        {"扫一扫_lu_m_k=rjt431Om", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto link = KestoPersonalViewCTL::campaignLink(c.text);
        ASSERT_EQ(link.has_value(), c.link.has_value());
        if (link) EXPECT_TRUE(link->starts_with(*c.link)) << *link;
        if (link) EXPECT_NE(link->find("&platform="), std::string::npos);
    }
    // A link without a query gets one; the user's values are escaped.
    auto user = std::make_shared<QKUserVo>();
    user->userId = "u&1=2";
    user->campusCode = "校 A";
    KestoDataModelSingleton::sharedInstance().setUser(user);
    QKHostSettings::sharedInstance().setHostForKey(QKHostKey::MobileSiteHost, site + "/campaign?_lu_m_k=rjt431Om");
    const auto escaped = KestoPersonalViewCTL::campaignLink(site + "/campaign?_lu_m_k=rjt431Om");
    ASSERT_TRUE(escaped);
    EXPECT_NE(escaped->find("userid=u%261%3D2&school_special_code=%E6%A0%A1%20A&"), std::string::npos) << *escaped;

    struct Code {
        std::string text;
        std::string dealId;
    };
    for (const Code& c : {Code {site + "/deal?dealId=42&from=qr", "42"}, Code {site + "/deal?from=qr&dealId=42", ""},
             Code {site + "/deal?dealId=", ""}, Code {site + "/deal?dealId=4x2", ""},
             Code {site + "/deal?dealId=" + std::string(200, '9'), ""}, Code {"dealId=42", ""},
             Code {site + "/deal#dealId=42", ""}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(KestoPersonalViewCTL::dealIdOfCode(c.text), c.dealId);
    }

    // The window's crop in the camera's turned picture.
    const Rect crop = KestoPersonalViewCTL::scanCropFor({40, 110, 295, 295}, {0, 0, 375, 667});
    EXPECT_NEAR(crop.origin.x, 110.0 / 667, 1e-9);
    EXPECT_NEAR(crop.origin.y, 1 - 335.0 / 375, 1e-9);
    EXPECT_NEAR(crop.size.width, 405.0 / 667, 1e-9);
    EXPECT_NEAR(crop.size.height, 1 - 40.0 / 375, 1e-9);
}

TEST_F(ScannerTest, TheCropFollowsTheScanWindowOnEachScreenSize)
{
    // The window is the screen's width less 80, centred, its top by the screen's size; the
    // crop is that window in the camera's picture, which is turned a quarter.
    const struct {
        double width, height, top;
    } sizes[] = {{320, 480, 40}, {320, 568, 90}, {375, 667, 110}, {414, 736, 120}};
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.height);
        platform::screen().width = c.width;
        platform::screen().height = c.height;
        auto sized = KestoPersonalViewCTL::make();
        show(KestoNavigationVCL::makeWithRoot(sized));
        clock.advance(1);
        openReader(*sized);
        ASSERT_TRUE(sized->reader());
        const double side = c.width - 80;
        const Rect crop = sized->reader()->scanCrop;
        EXPECT_NEAR(crop.origin.x, c.top / c.height, 1e-9);
        EXPECT_NEAR(crop.origin.y, 1 - (40 + side) / c.width, 1e-9);
        EXPECT_NEAR(crop.size.width, (c.top + side) / c.height, 1e-9);
        EXPECT_NEAR(crop.size.height, 1 - 40 / c.width, 1e-9);
        closeReader(*sized);
    }
}

TEST_F(ScannerTest, TheReaderDoesNotReadInterleaved2Of5)
{
    openReader(*screen);
    ASSERT_TRUE(screen->reader());
    int width = 0;
    const auto bars = makeInterleaved2of5Grey("1234567890", width, 80);
    EXPECT_TRUE(screen->reader()->scanner().scanGrey(bars.data(), width, 80).empty());
    platform::BarcodeScanner plain;
    EXPECT_EQ(plain.scanGrey(bars.data(), width, 80).size(), 1u) << "a code other readers read";
}

TEST_F(ScannerTest, TheOverlayDimsAllButItsScanWindow)
{
    openReader(*screen);
    ASSERT_TRUE(screen->reader());
    auto overlay = screen->reader()->cameraOverlayView();
    ASSERT_TRUE(overlay);
    // Drawn alone over white: black at 0.5 outside the window; inside, the overlay clears
    // what lies under it, so the camera's picture shows there undimmed.
    auto host = platform::Window::make(overlay->frame());
    host->setBackgroundColor(platform::Color::white());
    auto copy = KestoZBarCmeraOverlayView::make(overlay->bounds());
    copy->setBackgroundColor(overlay->backgroundColor().value_or(platform::Color::clear()));
    host->addSubview(copy);
    auto image = platform::renderView(*host, 2);
    ASSERT_TRUE(image);
    keepRender("scanner-overlay.png", image);
    const double side = overlay->bounds().size.width - 80;
    const double top = KestoZBarCmeraOverlayView::scanWindowTop();
    const struct {
        double x, y;
        int grey;
    } points[] = {
        {20, top / 2, 128}, // above the window
        {20, top + side / 2, 128}, // beside it
        {overlay->bounds().size.width / 2, top + side + 20, 128}, // below it
        {overlay->bounds().size.width / 2, top + side / 2, -1}, // inside
        {40 + 2, top + 2, -1}, // just inside its corner
    };
    for (const auto& p : points) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        const auto pixel = image->pixel(int(p.x * 2), int(p.y * 2));
        if (p.grey < 0) {
            EXPECT_EQ(pixel.a, 0) << "clear";
            continue;
        }
        EXPECT_EQ(pixel.a, 255);
        EXPECT_NEAR(pixel.r, p.grey, 3);
        EXPECT_NEAR(pixel.g, p.grey, 3);
        EXPECT_NEAR(pixel.b, p.grey, 3);
    }
    auto picture = platform::renderWindow(*window, 2);
    ASSERT_TRUE(picture);
    keepRender("scanner.png", picture);
}

TEST_F(ScannerTest, TheReaderHandlesWhatItReads)
{
    // No camera permission: the alert and no reader.
    Camera::setAuthorizationStatusForVideo(CameraAuthorizationStatus::Denied);
    EXPECT_TRUE(touch::tap(*screen->personalHeaderView()->scanButton));
    ASSERT_TRUE(screen->tipsAlert());
    EXPECT_FALSE(screen->reader());
    clock.advance(0.5); // the card has faded in
    EXPECT_TRUE(touch::tapCardButton(*screen->tipsAlert(), 0)); // 取消
    clock.advance(1);
    Camera::setAuthorizationStatusForVideo(CameraAuthorizationStatus::Authorized);

    // A campaign link of the service opens as a web page with the parameters.
    const std::string site = QKHost(QKHostKey::MobileSiteHost);
    scan(site + "/act?_lu_m_k=rjt431Om");
    ASSERT_EQ(forward->opened, std::vector<std::string> {"web"});
    EXPECT_TRUE(forward->params.back()["url"].stringValue().starts_with(site + "/act?_lu_m_k=rjt431Om&userid="));
    EXPECT_EQ(screen->presentedViewController(), nullptr);

    // A code of another site is rejected, once while it stays in view, and again after
    // the reader was closed and opened.
    forward->opened.clear();
    const std::string foreign = "http://elsewhere.example/act?_lu_m_k=rjt431Om";
    scan(foreign);
    EXPECT_EQ(status(), "二维码不正确，请重新扫描");
    // The same code again empties the status and is not rejected a second time.
    scan(foreign);
    EXPECT_EQ(status(), "");
    closeReader(*screen);
    openReader(*screen);
    scan(foreign);
    EXPECT_EQ(status(), "二维码不正确，请重新扫描");
    EXPECT_TRUE(forward->opened.empty());

    // No network: only the status.
    KestoDataModelSingleton::sharedInstance().setNetworkStatus(0);
    scan(site + "/deal?dealId=7");
    EXPECT_EQ(status(), "没有检测到网络");
    KestoDataModelSingleton::sharedInstance().setNetworkStatus(2);

    struct Case {
        const char* name;
        std::string reply;
        const char* opened;
        bool reminded;
        const char* tip; // the reader's tip, "" for none
    };
    const Case cases[] = {
        {"begins in 4 minutes", dealReply(7, inMinutes(4)), "deal", false, ""},
        {"begins in 6 minutes", dealReply(8, inMinutes(6)), "reminders", true, "设置成功，开抢前5分钟提醒你"},
        {"sold out", dealReply(9, inMinutes(-60), 1), "reminders", true, "添加成功！重新开卖会提醒你~"},
        {"already reminded", dealReply(9, inMinutes(-60), 1), nullptr, true, "该商品已在列表当中"},
        {"no deal", R"({"objects": []})", nullptr, false, nullptr},
    };
    int code = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        forward->opened.clear();
        forward->params.clear();
        deals = LoopbackReply::json(c.reply);
        const auto subscriptions = server.requestCount("/MainSiteHost/cn/deal_subscibe");
        scan(site + "/deal?dealId=" + std::to_string(++code));
        if (c.tip) EXPECT_EQ(takeTipText(*window), c.tip);
        if (c.opened) {
            ASSERT_EQ(forward->opened, std::vector<std::string> {c.opened});
        } else {
            EXPECT_TRUE(forward->opened.empty());
        }
        if (c.opened && std::string(c.opened) == "deal") EXPECT_EQ(forward->params.back()["pageFrom"].intValue(), 20);
        const bool newReminder = c.reminded && c.opened;
        EXPECT_EQ(server.requestCount("/MainSiteHost/cn/deal_subscibe"), subscriptions + (newReminder ? 1 : 0));
        // The person lets a tip go, answers a card that came up, and leaves the reader.
        clock.advance(2.5);
        if (auto card = touch::topCard()) {
            EXPECT_TRUE(touch::tapCardButton(*card, 0));
            clock.advance(1);
        }
        if (screen->presentedViewController()) closeReader(*screen);
    }
    EXPECT_FALSE(KestoStartSellSingleton::sharedInstance().getStartSellByDealId(8).isNil());
    EXPECT_TRUE(KestoStartSellSingleton::sharedInstance().getStartSellByDealId(7).isNil());
    EXPECT_EQ(loggedUsageEvents("clock").size(), 2u);
    EXPECT_TRUE(KestoDataModelSingleton::sharedInstance().fromScan());

    // A frame that is not a picture, a tiny one or a huge one reads nothing.
    forward->opened.clear();
    screen->networkStatusLabel()->setText(std::string("quiet"));
    openReader(*screen);
    Camera::handFrame(nullptr);
    Camera::handFrame(Image::make(1, 1));
    Camera::handFrame(Image::make(8000, 8000));
    clock.advance(3.5);
    EXPECT_TRUE(forward->opened.empty());
    EXPECT_EQ(status(), "");
}

} // namespace
