/*
 * Runs the screen helpers on a live screen inside a navigation controller and test window, then
 * reads the outcome back from the view tree. The fixture builds a new screen for each test. The
 * tests call the free functions on it and find the resulting tips, loaders and bars by tag, in the
 * screen's view or in the window. Taps go through the touch helper and time moves through the test
 * clock, so callbacks and transitions happen at known points. Network status, host, device address
 * and city are set on shared singletons by the tests that depend on them. The last test covers the
 * segue that pushes or presents screens.
 */
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"

#include <gtest/gtest.h>

#include "framework/Core/QKURLCache.h"
#include "framework/MorvelAPI/Store/vo/QKCityVo.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/Network/QKNetworkApiAdapter.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/Button/KestoRectangleBorderButton.h"
#include "models/KestoCore/KestoCore/Common/Components/LoadingView/KestoLoadingActivityLabel.h"
#include "models/KestoCore/KestoCore/Common/Components/LoadingView/KestoLoadingView.h"
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoBubblePopupView.h"
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoNetworkNotReachableTipView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoVCL.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoSimpleSegue.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/Touch.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

// A screen with a fixed loading rectangle, so that tips and loaders can be checked against literal
// frames. The rectangle starts at 64, the foot of a 44-point bar placed at 20, and ends at 64 +
// 603 = 667.
class PlainScreen : public KestoVCL {
public:
    using KestoVCL::KestoVCL;
    int goneBack = 0;
    Rect getLoadingRect() override { return Rect::make(0, 64, 375, 603); }
    std::shared_ptr<ViewController> goBack(bool animated) override
    {
        // Counted before the base class acts, so the request is recorded whatever the base then
        // does with it.
        ++goneBack;
        return KestoVCL::goBack(animated);
    }
};

ImagePtr bundlePicture(const char* address)
{
    // Expected pictures come from the shared cache by address, so the equality checks compare the
    // view's image with what the cache returns rather than with pixels.
    return QKURLCache::sharedCache()->imageForURL(address);
}

class KestoCategoryTest : public WindowTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the navigation controller is shown in the window it
        // prepares. TearDown goes the other way and drops the screen and controller before the
        // base cleans up.
        WindowTest::SetUp();
        screen = makeShared<PlainScreen>();
        nav = showNavigation<QKUINavigationController>(screen);
    }
    void TearDown() override
    {
        screen.reset();
        nav.reset();
        WindowTest::TearDown();
    }
    // Looks in the screen's view only. Null means either that the tag is absent or that the view
    // is of another type, so one ASSERT_TRUE covers both. A full-screen loader hangs in the window
    // and has to be looked up there.
    template <typename T> std::shared_ptr<T> tagged(int tag)
    {
        return std::dynamic_pointer_cast<T>(screen->view()->viewWithTag(tag));
    }
    std::shared_ptr<PlainScreen> screen;
    std::shared_ptr<QKUINavigationController> nav;
};

TEST_F(KestoCategoryTest, TheBarGetsTheBackButtonAndTheAppLook)
{
    addBackButton(*screen);
    auto bar = screen->qkNavigatorView();
    EXPECT_DOUBLE_EQ(bar->frame().size.height, 44);
    EXPECT_DOUBLE_EQ(bar->frame().origin.y, 20) << "under the red status strip";
    EXPECT_EQ(bar->layer()->contents(), bundlePicture("bundle://common_navbar_bg@2x.png"));
    EXPECT_EQ(bar->titleFont(), Font::systemFont(17));
    std::shared_ptr<Button> back;
    // The back button is recognised by its exact frame, 36 points square with 4 points above and
    // below it in the 44-point bar. If the layout changes, this literal must change with it.
    for (const auto& sub : bar->subviews())
        if (auto b = std::dynamic_pointer_cast<Button>(sub); b && b->frame() == Rect::make(5, 4, 36, 36))
            back = b;
    ASSERT_TRUE(back);
    EXPECT_TRUE(touch::tap(back));
    // Shows that the tap travels from the button to the screen's own goBack override, exactly
    // once.
    EXPECT_EQ(screen->goneBack, 1);
    EXPECT_TRUE(screen->navigationItem().leftBarButtonItem());
    EXPECT_TRUE(screen->view()->viewWithTag(kKestoStatusStripTag));
    EXPECT_EQ(screen->view()->backgroundColor(), Color::fromRGB(0xE63955));
    EXPECT_TRUE(nav->isNavigationBarHidden());
}

TEST_F(KestoCategoryTest, PageTipsByTypeAndTheirEdgeCases)
{
    showPageTip(*screen, std::nullopt, std::string("没有找到商品"), 5);
    auto tip = tagged<KestoScreenTipView>(kKestoPageTipTag);
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->titleLabel()->text(), "没有找到商品") << "the detail stands in for a missing title";
    EXPECT_EQ(tip->centerImageView()->image(), bundlePicture("bundle://message_nodata@2x.png"));
    EXPECT_TRUE(tip->centerButton()->isHidden());
    EXPECT_EQ(tip->frame(), Rect::make(0, 64, 375, 603));
    EXPECT_EQ(tip->backgroundColor(), Color::white());

    showPageTip(*screen, std::string("出错了"), std::nullopt, 9); // an unknown type: network error
    // Subviews are counted because a lookup by tag returns a single view and would not reveal a
    // second tip left behind by the previous call.
    EXPECT_EQ(std::count_if(screen->view()->subviews().begin(), screen->view()->subviews().end(),
                  [](const auto& v) { return v->tag() == kKestoPageTipTag; }),
        1)
        << "one tip at a time";
    tip = tagged<KestoScreenTipView>(kKestoPageTipTag);
    EXPECT_EQ(tip->centerImageView()->image(), bundlePicture("bundle://message_network_error@2x.png"));
    EXPECT_FALSE(tip->centerButton()->isHidden());

    // The fifth argument selects the newer tip, which has its own tag. An empty string is still a
    // present value here, and it must give a tip without any button, whereas a non-empty one
    // becomes the button's title.
    showPageTip(*screen, std::string("暂无提醒"), std::string("去看看"), 5, std::string());
    auto newer = tagged<KestoNewScreenTipView>(kKestoNewPageTipTag);
    ASSERT_TRUE(newer);
    EXPECT_FALSE(newer->centerButton()) << "an empty button title: style 0";
    EXPECT_EQ(newer->centerImageView()->image(), bundlePicture("bundle://personal_remind_nodata_bg@2x.png"));
    showPageTip(*screen, std::string("暂无提醒"), std::nullopt, 5, std::string("逛逛"));
    newer = tagged<KestoNewScreenTipView>(kKestoNewPageTipTag);
    EXPECT_EQ(newer->centerButton()->titleForState(ControlStateNormal), "逛逛");
    EXPECT_EQ(newer->centerButton()->backgroundColor(), Color::fromRGB(0xE63B53));

    // One call has to clear both kinds of tip, hence the check of both tags.
    hidePageTip(*screen);
    EXPECT_FALSE(screen->view()->viewWithTag(kKestoPageTipTag));
    EXPECT_FALSE(screen->view()->viewWithTag(kKestoNewPageTipTag));

    // With a title present the detail goes to the subtitle, unlike the first case above, where it
    // took the place of the missing title. The picture also differs from that of type 5.
    showNoDataPageTip(*screen, std::string("还没有"), std::string("明细"), true);
    tip = tagged<KestoScreenTipView>(kKestoPageTipTag);
    EXPECT_EQ(tip->subtitleLabel()->text(), "明细");
    EXPECT_EQ(tip->centerImageView()->image(), bundlePicture("bundle://message_0001@2x.png"));
    EXPECT_TRUE(tip->centerButton()->isHidden());
}

TEST_F(KestoCategoryTest, AnEmptyListsTipSaysSoInItsPicture)
{
    // The lists show the no-data tip with no title and no detail: the words are the picture's.
    showPageTip(*screen, std::nullopt, std::nullopt, 5);
    auto tip = tagged<KestoScreenTipView>(kKestoPageTipTag);
    ASSERT_TRUE(tip);
    // Layout has to be settled before drawing, since the picture's frame is used below to pick the
    // pixels.
    window->layoutIfNeeded();
    auto picture = renderWindow(*window, 2);
    ASSERT_TRUE(picture);
    keepRender("empty-list-tip.png", picture);
    // The lowest fifth of the picture, where its words stand, holds grey text on white.
    const Rect frame = tip->centerImageView()->convertRectToView(tip->centerImageView()->bounds(), window.get());
    ASSERT_GT(frame.size.height, 0);
    int text = 0;
    // The band scanned lies between 30% and 10% of the height above the picture's bottom edge: for
    // a picture 100 points high, from 70 to 90. At scale 2 a half-point step moves by one pixel.
    for (double y = frame.maxY() - frame.size.height * 0.3; y < frame.maxY() - frame.size.height * 0.1; y += 0.5)
        for (double x = frame.origin.x; x < frame.maxX(); x += 0.5) {
            const auto pixel = picture->pixel(int(x * 2), int(y * 2));
            // Equal channels mean grey, and the limit of 200 leaves out the white background and
            // faint edges. Tinted pixels are not counted.
            if (pixel.r < 200 && pixel.r == pixel.g && pixel.g == pixel.b) ++text;
        }
    EXPECT_GT(text, 50) << "words under the picture's mark";
}

TEST_F(KestoCategoryTest, LoadersAreMadeOnceAndFoundAgainWhereverTheyAre)
{
    showPopupLoadingView(*screen, std::string("请稍候"), false);
    showPopupLoadingView(*screen, std::string("请稍候"), false);
    int count = 0;
    for (const auto& v : screen->view()->subviews())
        count += v->tag() == kKestoPopupLoadingViewTag;
    EXPECT_EQ(count, 1);
    EXPECT_EQ(screen->view()->subviews().back(), std::static_pointer_cast<View>(screen->qkNavigatorView()))
        << "the back button stays usable";
    auto popup = tagged<KestoLoadingView>(kKestoPopupLoadingViewTag);
    EXPECT_TRUE(popup->closeButton()->isHidden());
    EXPECT_EQ(popup->activityLabel()->label()->textColor(), Color::white());
    hideLoadingView(*screen);
    EXPECT_FALSE(screen->view()->viewWithTag(kKestoPopupLoadingViewTag));
    hideLoadingView(*screen); // nothing there: nothing happens

    int closed = 0;
    // The callback holds a reference to the local counter, so the loader must not call it after
    // this test ends; it is removed a few lines below.
    showPopupLoadingView(*screen, std::string("支付中"), std::nullopt, true, [&closed] { ++closed; });
    auto full = std::dynamic_pointer_cast<KestoLoadingView>(window->viewWithTag(kKestoPopupLoadingViewTag));
    ASSERT_TRUE(full) << "full screen: in the window";
    EXPECT_EQ(full->superview(), std::static_pointer_cast<View>(window));
    EXPECT_FALSE(full->closeButton()->isHidden());
    window->layoutIfNeeded(); // as drawn before a finger meets it
    EXPECT_TRUE(touch::tap(full->closeButton()));
    EXPECT_EQ(closed, 1);
    hidePopupLoadingView(*screen);
    EXPECT_FALSE(window->viewWithTag(kKestoPopupLoadingViewTag));

    auto& model = KestoDataModelSingleton::sharedInstance();
    const auto& tips = model.loadingTipArray();
    showPageLoading(*screen, true);
    auto page = tagged<KestoLoadingActivityLabel>(kKestoPageLoadingViewTag);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->label()->text(), "努力加载中...");
    EXPECT_TRUE(std::find(tips.begin(), tips.end(), *page->subLabel()->text()) != tips.end());
    EXPECT_EQ(page->backgroundColor(), Color::fromRGB(0xF0F0F0));
    EXPECT_EQ(page->frame(), Rect::make(0, 64, 375, 603));
    // A copy of the text, because the label goes away with its loader on the next line.
    const auto first = *page->subLabel()->text();
    showPageLoading2(*screen, Value(0));
    EXPECT_FALSE(screen->view()->viewWithTag(kKestoPageLoadingViewTag));
    showPageLoading2(*screen, Value(1));
    // Needs neighbouring entries of the tip list to differ, since the comparison is by text.
    EXPECT_NE(*tagged<KestoLoadingActivityLabel>(kKestoPageLoadingViewTag)->subLabel()->text(), first)
        << "the next loader shows the next tip";
}

TEST_F(KestoCategoryTest, TheMainTouchBubbleEndsOnTop)
{
    auto a = KestoBubblePopupView::make();
    auto b = KestoBubblePopupView::make();
    // The main-touch bubble is added first and so starts beneath the other one. Showing the tip
    // must reorder them: the tip lowest, then b, then a.
    a->setIsMainTouchView(true);
    screen->view()->addSubview(a);
    screen->view()->addSubview(b);
    showPageTip(*screen, std::nullopt, std::nullopt, 4);
    const auto& subviews = screen->view()->subviews();
    EXPECT_EQ(subviews.back(), std::static_pointer_cast<View>(a));
    EXPECT_EQ(subviews[subviews.size() - 2], std::static_pointer_cast<View>(b));
}

TEST_F(KestoCategoryTest, PlainScreensAnswerErrorsWithTipTextOrBanner)
{
    QKNetworkApiAdapter::sharedInstance().setNetworkStatus(2);
    auto error = std::make_shared<QKErrorDescription>();
    // The same 404 record serves both halves. With network status 2 it gives the server-error
    // picture and a toast; with status 0 and page tips switched off it gives only the banner.
    error->setErrorCode(404);
    showPageLoading(*screen, true);
    dealError(*screen, error);
    EXPECT_FALSE(screen->view()->viewWithTag(kKestoPageLoadingViewTag));
    auto tip = tagged<KestoScreenTipView>(kKestoPageTipTag);
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->centerImageView()->image(), bundlePicture("bundle://message_server_error@2x.png"));
    auto toast = window->viewWithTag(kQKTipTag);
    ASSERT_TRUE(toast);
    // Lets the toast run out, otherwise the later check that no toast is in the window would find
    // this one.
    clock.advance(3);

    QKNetworkApiAdapter::sharedInstance().setNetworkStatus(0);
    screen->setEnableShowPageTip(false);
    hidePageTip(*screen);
    dealError(*screen, error);
    EXPECT_FALSE(screen->view()->viewWithTag(kKestoPageTipTag));
    EXPECT_TRUE(window->viewWithTag(KestoNetworkNotReachableTipViewTag));
    EXPECT_FALSE(window->viewWithTag(kQKTipTag));

    // A tap on a tip reloads the first page of the screen's model.
    screen->setModel(std::make_shared<QKModel>());
    // Any page other than 1 would do: the tap must bring the number back to 1, which would prove
    // nothing if it started there.
    screen->model()->setPageNumber(4);
    showPageTip(*screen, std::nullopt, std::nullopt, 4);
    auto shown = tagged<KestoScreenTipView>(kKestoPageTipTag);
    EXPECT_TRUE(touch::tap(shown));
    EXPECT_EQ(screen->model()->pageNumber(), 1);
}

TEST_F(KestoCategoryTest, WebAddressesGetTheClientsParametersOnce)
{
    auto& hosts = QKHostSettings::sharedInstance();
    hosts.setHostForKey(QKHostKey::OutLinkHost, "out.example.test");
    // An address on the out-link host comes back untouched, even though it carries a ttid and the
    // other arguments are filled in.
    EXPECT_EQ(serverFeedBackUrlString("http://out.example.test/a?ttid=1", "9", 1, "2"),
        "http://out.example.test/a?ttid=1");
    auto& model = KestoDataModelSingleton::sharedInstance();
    // This value appears twice in the result: as deviceId, and with a leading t as sid.
    model.setMacAddress(std::string("AA:BB"));
    // The chosen city, kept as its record.
    auto city = std::make_shared<QKCityVo>();
    city->cityId = "5";
    city->name = "杭州";
    model.setCity(Value(city));
    // The upper-case TTID is matched too, and its name becomes __temp__ while the value 7 stays.
    // The address already has a query, so the client's parameters follow with an ampersand. The
    // empty last argument must leave cId out altogether.
    const std::string url = serverFeedBackUrlString("http://m.example.test/p?TTID=7", "42", 3, std::string());
    EXPECT_EQ(
        url.rfind("http://m.example.test/p?__temp__=7&type=web&sjs=1&platform=iPhone&source=kesto_app", 0),
        0u)
        << url;
    EXPECT_NE(url.find("&deviceId=AA:BB&dealId=42&sid=tAA:BB"), std::string::npos) << url;
    EXPECT_NE(url.find("&sche=quilla&cityId=5&cType=3&resolution=750X1334"), std::string::npos) << url;
    EXPECT_EQ(url.find("&cId="), std::string::npos);
    EXPECT_EQ(url.find("&mId="), std::string::npos) << "no user, no invite code";
    // Without a query in the address the first parameter is joined with a question mark instead.
    EXPECT_NE(serverFeedBackUrlString("http://m.example.test/p", std::nullopt, 0, "8").find("/p?type=web"),
        std::string::npos);

    const std::string html = getNoNetworkHtml();
    EXPECT_EQ(html.rfind("<body><br><br>", 0), 0u);
    EXPECT_NE(html.find("亲，页面加载失败！"), std::string::npos);
    EXPECT_NE(html.find("此页面无法展示，请检查您的网络连接，或稍后重试。</font></body>"), std::string::npos);
}

TEST_F(KestoCategoryTest, TheSegueHandsOverItsParametersAndPresentsModalScreens)
{
    auto pushed = makeShared<PlainScreen>();
    KestoSimpleSegue push("push", screen, pushed);
    auto params = makeDictionary();
    params->setObject("keyword", Value("鞋"));
    push.setForwardParams(Value(params));
    push.perform();
    // Gives the transition time to finish before the navigation stack is read.
    clock.advance(1);
    EXPECT_EQ(nav->topViewController(), std::static_pointer_cast<ViewController>(pushed));
    EXPECT_EQ(pushed->paramDict().dictionaryPtr()->objectForKey("keyword").optionalString(), "鞋");

    auto modal = makeShared<PlainScreen>();
    KestoSimpleSegue present("modal", pushed, modal);
    auto modalParams = makeDictionary();
    // This key in the forward parameters is what turns the same perform call from a push into a
    // modal presentation.
    modalParams->setObject(QKNavigationCTLIsModelKey, Value(1));
    present.setForwardParams(Value(modalParams));
    present.perform();
    clock.advance(1);
    EXPECT_TRUE(modal->isModelViewCTL());
    EXPECT_TRUE(modal->navigationController());
    // What is presented is the navigation controller around the modal screen, not the screen
    // itself.
    EXPECT_EQ(pushed->presentedViewController(),
        std::static_pointer_cast<ViewController>(modal->navigationController()));

    KestoSimpleSegue cancelled("x", pushed, makeShared<PlainScreen>());
    cancelled.setCancel(true);
    cancelled.perform();
}

} // namespace
