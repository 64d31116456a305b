/*
 * Drives the banner screen from its storyboard or its factory against a loopback server, with a
 * test clock, real touch events and posted notifications. Most tests go through open(), which sets
 * the reply, shows the screen and waits until that reply was handled. The checks then compare the
 * list received with the list shown, and ask the run loop whether the turning timer is scheduled.
 * The remaining tests cover pictures and replies that arrive before or after the moment the pages
 * are made.
 */
#include "models/KestoCore/KestoCore/Banner/KestoBannerVCL.h"

#include <gtest/gtest.h>

#include "framework/Core/QKURLCache.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/QKUI/HScroll/QKPageControlExt.h"
#include "models/KestoCore/KestoCore/Banner/KestoBannerModel.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerDataSource.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerItemView.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBackgroundServiceManage.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Render.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Storyboard.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/Quiet.h"
#include "tests/support/TestImages.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

// Stands in for the app's router and records what it is asked to open.
struct Router : KestoForwardDelegate {
    std::vector<std::pair<int, int>> opened; // banner id, index
    void bannerForward(const std::shared_ptr<KestoBannerVo>& banner, bool openByModel, int index) override
    {
        EXPECT_TRUE(openByModel);
        opened.emplace_back(banner->bannerId.intValue(), index);
    }
};

constexpr const char* kPath = "/UrlBase/kesto/bannerv2.json";
constexpr const char* kTwo
    = R"([{"id": 5, "banner_type": 1, "image_big_ios_url": "bundle://common_banner_default@2x.png"},
    {"id": 6, "banner_type": 1, "image_big_ios_url": "bundle://common_banner_default@2x.png"}])";

class KestoBannerVCLTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        router = std::make_shared<Router>();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
        // The storyboard can make the screen only after its factory is registered.
        KestoBannerVCL::registerClass();
    }
    void TearDown() override
    {
        // The screen goes before the base class tears down, so its timer and observers are removed
        // first.
        screen.reset();
        LoopbackScreenTest::TearDown();
    }
    // The screen as a storyboard makes it, shown; true once its banner reply was handled.
    bool open(const char* reply, std::size_t banners)
    {
        // The reply is set before the screen exists, because loading its view sends the request at
        // once.
        server.reply(kPath, LoopbackReply::json(reply));
        screen = std::dynamic_pointer_cast<KestoBannerVCL>(
            Storyboard::storyboardWithName("KestoBanner")
                ->instantiateViewControllerWithIdentifier("KestoBannerVCL"));
        // A missing or different controller gives null here, and the caller's ASSERT then ends the
        // test.
        if (!screen) return false;
        show(screen);
        return answered(banners);
    }
    bool answered(std::size_t banners)
    {
        // Exactly one request is expected.
        if (!waitUntil([&] { return server.requestCount(kPath) == 1; })) return false;
        // An empty reply leaves the model looking as it did before any answer, so the size of its
        // list tells nothing; waiting for the client to go quiet does.
        if (banners == 0) return waitForClientQuiet();
        return waitUntil([&] { return screen->bannerModel()->bannerItems().size() == banners; });
    }
    // Asks the loop itself, as an id alone would not show whether its timer is still scheduled.
    bool timerRuns() { return RunLoop::main().isScheduled(screen->nsTimer()); }
    std::shared_ptr<Router> router;
    std::shared_ptr<KestoBannerVCL> screen;
};

TEST_F(KestoBannerVCLTest, AskForTheUsersBannersWithOrWithoutTheStudentKey)
{
    // Role and student state are stored before opening, since they are read when the request is
    // built.
    KestoConfigManage().saveUserIdentity("4");
    KestoConfigManage().saveUserStudentIdentity("YES");
    ASSERT_TRUE(open(kTwo, 2));
    auto query = server.requests().front();
    EXPECT_EQ(query.queryValue("cityid"), "1");
    EXPECT_EQ(query.queryValue("unlock"), "1");
    EXPECT_EQ(query.queryValue("userRole"), "4");
    // The user type is sent although this test never set one.
    EXPECT_EQ(query.queryValue("userType"), "0");
    EXPECT_EQ(query.queryValue("student"), "1");

    KestoConfigManage().saveUserStudentIdentity("NO");
    // The parameters are built afresh on each call, so the open screen sees the changed setting
    // without a second request.
    EXPECT_FALSE(screen->bannerParameters()->contains("student"));
    KestoConfigManage().saveUserStudentIdentity(std::nullopt);
    EXPECT_FALSE(screen->bannerParameters()->contains("student"));
}

TEST_F(KestoBannerVCLTest, TwoBannersTurnWhileShownAndOpenWhenTapped)
{
    ASSERT_TRUE(open(kTwo, 2));
    auto scroller = screen->cycleScrollView();
    ASSERT_EQ(scroller, screen->view());
    // Laying out gives the data source its banner size, which is compared with the scroller's
    // below.
    window->layoutIfNeeded();
    // viewDidLoad sets 4 and reloadBanners sets 5, so 5 shows that the list was taken over.
    EXPECT_EQ(screen->bannerTimeInterval(), 5);
    EXPECT_FALSE(scroller->pageControl()->isHidden());
    EXPECT_TRUE(scroller->scrollView()->isUserInteractionEnabled());
    EXPECT_EQ(screen->dataSource()->bannerSize(), scroller->bounds().size);
    EXPECT_TRUE(timerRuns());
    clock.advance(5);
    EXPECT_EQ(scroller->currentPage(), 1);
    // The clock now stands at 10.5 seconds: the second turn fired at 10, from the last page back
    // to the first.
    clock.advance(5.5);
    EXPECT_EQ(scroller->currentPage(), 0) << "wrapped";

    // A tap on the second banner once it has turned in.
    int tapped = -1;
    // One number carries both arguments: index 1 and id 6 give 106.
    screen->setUserDidClickOneItem([&](int index, int id) { tapped = index * 100 + id; });
    clock.advance(5);
    ASSERT_EQ(scroller->currentPage(), 1);
    // The third turn needs a moment to finish, so that the tap lands on the second banner at rest.
    clock.advance(0.5);
    EXPECT_TRUE(touch::tap(scroller->scrollView()));
    EXPECT_EQ(tapped, 106);
    // The screen's own click block and the router are both told about the same tap.
    EXPECT_EQ(router->opened, (std::vector<std::pair<int, int>> {{6, 1}}));

    // Going away stops the turning; the app resigning and coming back too.
    screen->viewWillDisappear(false);
    EXPECT_FALSE(timerRuns());
    screen->viewWillAppear(false);
    EXPECT_TRUE(timerRuns());
    NotificationCenter::defaultCenter().postNotificationName(ApplicationWillResignActiveNotification);
    EXPECT_FALSE(timerRuns());
    NotificationCenter::defaultCenter().postNotificationName(ApplicationDidBecomeActiveNotification);
    EXPECT_TRUE(timerRuns());
    // A finger dragging the banners holds the turning until it lets go.
    const auto& pages = *scroller->scrollView();
    Point start;
    ASSERT_TRUE(touch::locate(pages, {pages.bounds().midX(), pages.bounds().midY()}, start));
    window->sendTouch(TouchPhase::Began, start);
    // Five moves of 8 points take the finger 40 points to the left, which is enough to count as a
    // drag.
    for (int step = 1; step <= 5; ++step) {
        clock.advance(1.0 / 60);
        window->sendTouch(TouchPhase::Moved, {start.x - 8 * step, start.y});
    }
    EXPECT_FALSE(timerRuns());
    // The finger rests at its last point for a moment before it lifts there.
    clock.advance(0.15);
    window->sendTouch(TouchPhase::Ended, {start.x - 40, start.y});
    EXPECT_TRUE(timerRuns());
}

// The screen's pages do not download pictures themselves: a picture the background
// downloads store after the pages were filled reaches every page of its address.
TEST_F(KestoBannerVCLTest, APictureArrivingLaterReachesItsPages)
{
    const std::string first = "http://pictures.example/banner-a.png";
    const std::string second = "http://pictures.example/banner-b.png";
    const std::string reply = R"([{"id": 5, "banner_type": 1, "image_big_ios_url": ")" + first
        + R"("}, {"id": 6, "banner_type": 1, "image_big_ios_url": ")" + second + R"("}])";
    ASSERT_TRUE(open(reply.c_str(), 2));
    window->layoutIfNeeded();
    // Collects each cached page that shows the given address; a looping scroller may hold more
    // than one page for the same banner.
    const auto pagesOf = [&](const std::string& address) {
        std::vector<std::shared_ptr<KestoBannerItemView>> found;
        for (const auto& [identifier, views] : screen->cycleScrollView()->cacheDict())
            for (const auto& view : views)
                if (auto page = std::dynamic_pointer_cast<KestoBannerItemView>(view);
                    page && page->bannerVo() && page->bannerVo()->imageBigUrl == address)
                    found.push_back(page);
        return found;
    };
    // Without this check the loops over the found pages would pass even if there were none.
    ASSERT_FALSE(pagesOf(first).empty());
    for (const auto& page : pagesOf(first))
        EXPECT_FALSE(page->imageView()->image());

    auto picture = makeTestImage(20, 10);
    // The picture is in the cache before the notification is posted, as the notification carries
    // just the address.
    QKURLCache::sharedCache()->storeImage(picture, first);
    NotificationCenter::defaultCenter().postNotificationName(
        KestoBackgroundServiceDownImageFinish, nullptr, Value::dictionary({{"imageUrl", Value(first)}}));
    for (const auto& page : pagesOf(first))
        EXPECT_EQ(page->imageView()->image(), picture);
    // The other banner's pages stay without a picture, so the notice is matched by address and not
    // applied to all.
    for (const auto& page : pagesOf(second))
        EXPECT_FALSE(page->imageView()->image());
}

// The list may be answered before the screen is first laid out (a busy machine lays it out
// late): its pages are then made before the screen knows its size, and once it does, they
// take that size and show their pictures where the screen is.
TEST_F(KestoBannerVCLTest, AListAnsweredBeforeTheFirstLayoutFillsTheScreen)
{
    const std::string address = "http://pictures.example/banner-early.png";
    // The picture is cached before the screen is made, and its single colour lets any point of a
    // page be checked.
    QKURLCache::sharedCache()->storeImage(makeTestImage(20, 10, 1, Color::fromRGB(0x3366CC)), address);
    const std::string reply = R"([{"id": 5, "banner_type": 1, "image_big_ios_url": ")" + address
        + R"("}, {"id": 6, "banner_type": 1, "image_big_ios_url": ")" + address + R"("}])";
    server.reply(kPath, LoopbackReply::json(reply));
    screen = std::dynamic_pointer_cast<KestoBannerVCL>(
        Storyboard::storyboardWithName("KestoBanner")->instantiateViewControllerWithIdentifier("KestoBannerVCL"));
    ASSERT_TRUE(screen);
    // Loaded, not yet in a window: the list comes while the view is still the scene's size.
    ASSERT_TRUE(screen->view());
    // This works without a window because loading the view is what sends the request.
    ASSERT_TRUE(answered(2));
    // bannerItems says that the list was received; bannerArray fills only when reloadBanners has
    // taken it over.
    ASSERT_TRUE(waitUntil([&] { return screen->bannerModel()->bannerArray().size() == 2; }));

    show(screen);
    window->layoutIfNeeded();
    const auto drawn = renderWindow(*window);
    ASSERT_TRUE(drawn);
    const Rect shown = window->bounds();
    // The middle, a point near the top left corner, and one 40 points above the bottom, clear of
    // the 20-point strip that holds the dots.
    for (const Point point : {Point {shown.midX(), shown.midY()}, Point {10, 10},
             Point {shown.size.width - 10, shown.size.height - 40}})
        EXPECT_TRUE(pixelNear(*drawn, *window, point, 0x3366CC)) << point.x << ", " << point.y;
}

TEST_F(KestoBannerVCLTest, NoBannersLeaveNoPagesNoTimerAndNoTouches)
{
    ASSERT_TRUE(open("[]", 0));
    clock.advance(0.1);
    EXPECT_TRUE(screen->bannerModel()->bannerArray().empty());
    // With no list shown, the timer start made when the screen appears also ends without a timer.
    EXPECT_FALSE(timerRuns());
    EXPECT_FALSE(screen->cycleScrollView()->scrollView()->isUserInteractionEnabled());
    EXPECT_TRUE(screen->cycleScrollView()->pageControl()->isHidden());
}

TEST_F(KestoBannerVCLTest, AReplyArrivingWhileDraggedIsNotShown)
{
    server.reply(kPath, LoopbackReply::json(kTwo));
    // Made directly instead of through open(), because the drag has to begin before show() loads
    // the view and the request goes out.
    screen = KestoBannerVCL::make();
    // Nothing is drawn yet for a finger to drag: the drag's start is told by hand.
    screen->cycleScrollViewWillBeginDragging(*QKUICycleScrollView::make(Rect::make(0, 0, 320, 122)));
    show(screen);
    ASSERT_TRUE(answered(2));
    clock.advance(0.1);
    // The list was received and kept, yet bannerArray stays empty because reloadBanners returned
    // at the dragging flag.
    EXPECT_EQ(screen->bannerModel()->bannerItems().size(), 2u);
    EXPECT_TRUE(screen->bannerModel()->bannerArray().empty());
    EXPECT_FALSE(timerRuns());
}

} // namespace
