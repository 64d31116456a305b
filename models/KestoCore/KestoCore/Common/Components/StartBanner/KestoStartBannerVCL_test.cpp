/*
 * Drives the start banner from both sides: through the forward controller's start queue, as an
 * ordinary start does, and through the presenter with a callback. The fixture saves one unexpired
 * banner record and caches its picture, and each test then changes one condition or sends one
 * gesture. Time moves only when a test advances the clock, so the checks sit just before and just
 * after the moments when the banner should close. A close is seen in two ways: the banner leaves
 * the controller and view trees, and a window-closing notification is counted.
 */
#include "models/KestoCore/KestoCore/Common/Components/StartBanner/KestoStartBannerCPT.h"
#include "models/KestoCore/KestoCore/Common/Components/StartBanner/KestoStartBannerVCL.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Core/QKURLCache.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "models/KestoCore/KestoCore/Common/Components/Upgrade/KestoCommentManager.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoNavigationVCL.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoStartInfoVo.h"
#include "platform/device/Screen.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Render.h"
#include "platform/ui/Storyboard.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/TestImages.h"
#include "tests/support/Touch.h"
#include "tests/support/WindowTest.h"

using platform::Value;

namespace {

// Both the address in the banner record and the cache key, so removing this one entry makes the
// saved banner's picture unavailable.
constexpr const char* picture = "http://m.kesto.test/pic/start.png";

class StartBannerTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        QKHostSettings::sharedInstance().setHostForKey(QKHostKey::MobileSiteHost, "http://m.kesto.test");
        KestoStartBannerVCL::registerClass();
        // The factory captures the fixture, so TearDown has to unregister it before the fixture is
        // destroyed.
        platform::Storyboard::registerFactory("QKVWebViewCTL", "KestoWebVCL", [this] {
            auto page = platform::makeShared<QKBaseViewCTL>();
            // Keeping each page made here lets a test count the opened targets and read the
            // parameters they were given.
            pages.push_back(page);
            return page;
        });
        root = platform::makeShared<QKBaseViewCTL>();
        navigation = KestoNavigationVCL::makeWithRoot(root);
        navigation->setNavigationBarHidden(true, false); // as the app's screens keep it
        show(navigation);
        router = KestoForwardController::make();
        auto& facade = KestoForwardSingleton::sharedInstance();
        facade.setForwardDelegate(router);
        facade.setAppRootViewController(navigation);
        auto& model = KestoDataModelSingleton::sharedInstance();
        model.setOldCurrVersion(model.currentVersion());
        // No rating prompt over the banners of the later starts.
        platform::UserDefaults::standard().setInteger(-1, KestoLaunchCountKey);
        // Counts only closings with the window key "3" and an md5 key that is a string; other
        // windows going back leave the count alone.
        platform::NotificationCenter::defaultCenter().addObserver(
            nullptr, QKBaseViewCTLWillGobackNotifyCation, nullptr, [this](const platform::Notification& n) {
                if (n.userInfo["_windowKey"] == Value("3") && n.userInfo["_windowKey_md5"].isString())
                    ++windowsClosed;
            });
        // The picture is light on purpose: its channels add up to about 357 of 765, which leaves
        // room to measure the strip's darkening.
        QKURLCache::sharedCache()->storeImage(makeTestImage(375, 667, 1, {0.9, 0.3, 0.2, 1}), picture, true);
        saveBanner("2027-12-31 23:59:59");
    }
    void TearDown() override
    {
        // The controllers are released before the base class takes down the window they were shown
        // in.
        pages.clear();
        router.reset();
        root.reset();
        navigation.reset();
        platform::Storyboard::unregisterAll();
        WindowTest::TearDown();
    }
    static void saveBanner(const char* expires)
    {
        auto info = std::make_shared<KestoStartInfoVo>();
        info->type = Value(1);
        info->bannerId = Value(301);
        info->title = "开学季";
        info->wapUrl = "http://m.kesto.test/hd/kaixueji";
        // Both sizes name the same cached picture, so the banner finds it whichever of the two it
        // picks.
        info->bigImageUrl = picture;
        info->normalImageUrl = picture;
        info->expireTime = expires;
        KestoConfigManage().saveStartBigBannerData(Value(platform::makeArray({Value(info)})));
    }
    // The start queue of an ordinary start, run until the banner lies over the root.
    std::shared_ptr<KestoStartBannerVCL> start()
    {
        router->initStartQueue(Value(platform::makeDictionary()));
        router->runStartQueueNext();
        // This tenth of a second already counts towards the banner's three seconds, which the
        // timings in the tests allow for.
        clock.advance(0.1);
        // The banner is a child controller of the root, found by its type. Null means that the
        // queue showed none, which the negative tests rely on.
        for (const auto& child : root->childViewControllers())
            if (auto banner = std::dynamic_pointer_cast<KestoStartBannerVCL>(child)) return banner;
        return nullptr;
    }
    bool onScreen(const std::shared_ptr<KestoStartBannerVCL>& banner) const
    {
        // Needs both the controller's parent and the view's superview, so the result turns false
        // as soon as either link is cut.
        return banner->parentViewController() && banner->view()->superview();
    }

    std::shared_ptr<QKBaseViewCTL> root;
    std::shared_ptr<KestoNavigationVCL> navigation;
    std::shared_ptr<KestoForwardController> router;
    std::vector<std::shared_ptr<QKBaseViewCTL>> pages;
    int windowsClosed = 0;
};

} // namespace

TEST_F(StartBannerTest, AnUntouchedBannerClosesAfterThreeSeconds)
{
    auto banner = start();
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->centerImage()->width(), 375);
    EXPECT_EQ(banner->startNewsView()->defaultImage(), banner->centerImage());
    EXPECT_TRUE(banner->paramDict()["_windowKey_md5"].isString());
    auto shot = platform::renderWindow(*window);
    ASSERT_TRUE(shot);
    keepRender("start-banner.png", shot);
    // The strip at the foot darkens from nothing at its top to half black at its foot.
    auto strip = banner->startNewsView()->shadowView();
    ASSERT_TRUE(strip);
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::GradientLayer>(strip->layer()));
    const auto frame = strip->convertRectToView(strip->bounds(), nullptr);
    const auto above = banner->startNewsView()->convertRectToView(banner->startNewsView()->bounds(), nullptr);
    // Frames are in points and the shot is in pixels; this factor converts one to the other.
    const double scale = shot->width() / platform::screenBounds().size.width;
    const auto at = [&](double y) {
        // The column runs through the middle of the strip, where the detail button also lies. The
        // button covers the strip's rows 30 to 66, so samples at rows -2, 1 and 89 miss it.
        const auto p = shot->pixel(int(frame.midX() * scale), int(y * scale));
        return p.r + p.g + p.b;
    };
    const int top = at(frame.origin.y + 1), foot = at(frame.origin.y + frame.size.height - 1),
              clear = at(frame.origin.y - 2);
    ASSERT_GT(clear, 60) << "a picture light enough to see the strip on";
    EXPECT_GE(above.size.height, frame.size.height);
    EXPECT_NEAR(top, clear, 12) << "no edge at the strip's top";
    // Half black over the picture halves the channel sum, for example from 357 to about 179; the
    // tolerance covers rounding and the last row not being quite at full strength.
    EXPECT_NEAR(foot, clear * 0.5, 24);
    // With the 0.1 s spent in start() this is 2.9 s, just short of the timer. The next steps reach
    // 3.1 s, in the middle of the slide, and 3.3 s, after its end at about 3.2 s.
    clock.advance(2.8);
    EXPECT_TRUE(onScreen(banner));
    clock.advance(0.2); // the timer, then 0.2 s of sliding out
    EXPECT_TRUE(onScreen(banner));
    clock.advance(0.2);
    EXPECT_FALSE(onScreen(banner));
    EXPECT_EQ(windowsClosed, 1);
    // The queue went on to the next windows.
    clock.advance(1);
    EXPECT_EQ(router->queueCount(), 0u);
}

TEST_F(StartBannerTest, SkipAndSwipesCloseIt)
{
    auto banner = start();
    ASSERT_TRUE(banner);
    EXPECT_TRUE(touch::tap(banner->startNewsView()->skipOverButton()));
    clock.advance(0.35);
    EXPECT_FALSE(onScreen(banner));
    EXPECT_EQ(windowsClosed, 1);

    // Leftward distances are negative. A released drag of 120 closes and one of 60 does not; 230
    // closes with the finger still down; a drag to the right does not close at once.
    const struct {
        double distance;
        bool release;
        bool closesAtOnce;
    } drags[] = {{-120, true, true}, {-60, true, false}, {-230, false, true}, {60, true, false}};
    for (const auto& d : drags) {
        SCOPED_TRACE(d.distance);
        // Each round starts a new banner and expects exactly one closing, so the count begins
        // again at zero.
        windowsClosed = 0;
        // Gives the previous round's queue time to run out before the next start.
        clock.advance(1);
        banner = start();
        ASSERT_TRUE(banner);
        dragHorizontally({200, 300}, d.distance, d.release);
        clock.advance(0.4);
        EXPECT_EQ(onScreen(banner), !d.closesAtOnce);
        if (!d.closesAtOnce) {
            // Snapped back; the close comes 2 s after the release.
            EXPECT_TRUE(banner->startNewsView()->transform().isIdentity());
            // This makes 1.8 s since the release, before the delayed close. The next step makes
            // 2.3 s, past the 2 s delay and the 0.2 s slide.
            clock.advance(1.4);
            EXPECT_TRUE(onScreen(banner));
            clock.advance(0.5);
            EXPECT_FALSE(onScreen(banner));
        } else if (!d.release) {
            // The finger is still down after this drag. Lifting it ends the touch before the next
            // round and must not report a second closing.
            window->sendTouch(platform::TouchPhase::Ended, {0, 300});
        }
        EXPECT_EQ(windowsClosed, 1);
    }
}

TEST_F(StartBannerTest, ATapOpensTheTargetAndTheBannerClosesOnTheWayBack)
{
    auto banner = start();
    ASSERT_TRUE(banner);
    EXPECT_TRUE(touch::tap(banner->startNewsView()->detailButton()));
    clock.advance(1);
    ASSERT_EQ(pages.size(), 1u);
    // rfind with position 0 matches only at the start, so this is a prefix test and further query
    // parameters may follow.
    EXPECT_EQ(pages[0]->paramDict()["url"].stringValue().rfind(
                  "http://m.kesto.test/hd/kaixueji?platform=iphone", 0),
        0u);
    // The banner stays under its target, past its three seconds.
    clock.advance(5);
    EXPECT_TRUE(onScreen(banner));
    EXPECT_EQ(windowsClosed, 0);
    // Going back uncovers the root again, and that return, not the timer, closes the banner.
    navigation->popViewControllerAnimated(false);
    clock.advance(0.5);
    EXPECT_FALSE(onScreen(banner));
    EXPECT_EQ(windowsClosed, 1);
}

TEST_F(StartBannerTest, AnExpiredOrUncachedBannerIsNotShown)
{
    saveBanner("2020-01-01 00:00:00");
    EXPECT_FALSE(start());
    // The valid date is restored first, so that only the missing picture can keep the banner away.
    saveBanner("2027-12-31 23:59:59");
    QKURLCache::sharedCache()->removeURL(picture, true);
    EXPECT_FALSE(start());
    KestoConfigManage().saveStartBigBannerData(Value(platform::makeArray()));
    EXPECT_FALSE(start());
}

TEST_F(StartBannerTest, ThePresenterLaysTheBannerInTheWindowAndCallsBackOnceWhenItCloses)
{
    std::vector<bool> calls;
    const auto record = [&](bool modal, const platform::DictionaryPtr& params) {
        calls.push_back(modal);
        // The callback gets no parameters in any case, whether a banner was closed or none was
        // shown.
        EXPECT_FALSE(params);
    };
    KestoStartBannerCPT::displayOn(root, record);
    clock.advance(0.1);
    std::shared_ptr<KestoStartBannerVCL> banner;
    for (const auto& child : root->childViewControllers())
        if (auto found = std::dynamic_pointer_cast<KestoStartBannerVCL>(child)) banner = found;
    ASSERT_TRUE(banner);
    // The banner is a child of the root controller, but its view lies directly in the window,
    // above the navigation's views.
    EXPECT_EQ(banner->view()->superview().get(), static_cast<platform::View*>(window.get()));
    EXPECT_TRUE(banner->centerImage());
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(touch::tap(banner->startNewsView()->skipOverButton()));
    clock.advance(0.4);
    EXPECT_EQ(calls, (std::vector<bool> {true}));
    EXPECT_FALSE(banner->parentViewController());
    EXPECT_FALSE(banner->view()->superview());
    // Goes past the moment when the untouched banner's timer would have fired.
    clock.advance(3);
    EXPECT_EQ(calls.size(), 1u); // the timer no longer closes it again

    // Nothing to show: the block runs at once and nothing is laid over the screen.
    calls.clear();
    saveBanner("2020-01-01 00:00:00");
    // The clock is not advanced from here on, so the three recorded calls can only have been made
    // inside displayOn: one each for an expired banner, an uncached picture and an empty list.
    KestoStartBannerCPT::displayOn(root, record);
    saveBanner("2027-12-31 23:59:59");
    QKURLCache::sharedCache()->removeURL(picture, true);
    KestoStartBannerCPT::displayOn(root, record);
    KestoConfigManage().saveStartBigBannerData(Value(platform::makeArray()));
    KestoStartBannerCPT::displayOn(root, record);
    // A null block is accepted and adds no call, which is why the list below still has three
    // entries.
    KestoStartBannerCPT::displayOn(root, nullptr);
    EXPECT_EQ(calls, (std::vector<bool> {true, true, true}));
    EXPECT_TRUE(root->childViewControllers().empty());
}
