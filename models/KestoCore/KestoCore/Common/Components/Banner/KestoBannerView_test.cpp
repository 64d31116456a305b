/*
 * Exercises the banner carousel inside a test window, with a clock moved by hand and simulated
 * touches in place of real time and fingers. The fixture places one 320 by 122 carousel in the
 * window and installs a router that records what taps open. A typical test sets a list, advances
 * the clock past the five-second turn, then reads back the current page, the three page slots and
 * the timer's state. The picture tests also go through the shared image cache, which a page
 * consults when it is filled, and the last two tests build a carousel of their own.
 */
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerView.h"

#include <gtest/gtest.h>

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/HScroll/QKPageControlExt.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerDataSource.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerItemView.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoHomeBannerItemView.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoHomeBannerView.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBackgroundServiceManage.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/support/TestImages.h"
#include "tests/support/WindowTest.h"

namespace {

using platform::Value;
using Banners = std::vector<std::shared_ptr<KestoBannerVo>>;

// Keeps each opened banner with its page index in call order, so tests can check both how many
// opens happened and which. It also expects every open to arrive with openByModel set.
struct Router : KestoForwardDelegate {
    std::vector<std::pair<std::shared_ptr<KestoBannerVo>, int>> opened;
    void bannerForward(const std::shared_ptr<KestoBannerVo>& banner, bool openByModel, int index) override
    {
        EXPECT_TRUE(openByModel);
        opened.emplace_back(banner, index);
    }
};

// The id is a Value rather than an int so that tests can pass a number, a string, an unset value
// or null. Without a picture, imageBigUrl stays unset.
std::shared_ptr<KestoBannerVo> banner(Value id, std::optional<std::string> picture)
{
    auto b = std::make_shared<KestoBannerVo>();
    b->bannerId = std::move(id);
    b->imageBigUrl = std::move(picture);
    return b;
}

class KestoBannerViewTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        router = std::make_shared<Router>();
        // The forward singleton is shared, so each test installs a new router whose opened list
        // starts empty.
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
        showWindow(platform::Rect::make(0, 0, 320, 480));
        carousel = KestoBannerView::make(platform::Rect::make(0, 0, 320, 122));
        window->addSubview(carousel);
        window->layoutIfNeeded();
    }
    void TearDown() override
    {
        // The fixture lets go of its carousel before the base class cleans up, so this reference
        // does not outlive the test's surroundings.
        carousel.reset();
        WindowTest::TearDown();
    }
    // The banners of the three slots, by id.
    std::vector<int> slots() const
    {
        std::vector<int> out;
        for (const auto& v : carousel->curViews()) {
            auto page = std::dynamic_pointer_cast<KestoBannerItemView>(v);
            // A slot whose view is not a banner page, or whose page has no banner yet, is reported
            // as -1. The order is left, middle, right, so the page shown is at index 1.
            out.push_back(page && page->bannerVo() ? page->bannerVo()->bannerId.intValue() : -1);
        }
        return out;
    }
    // Moves the finger in ten equal steps, 0.01 seconds apart, starting at x = 160: with dx = -40
    // it passes 156, 152 and so on down to 120. With release false the finger stays down, and the
    // caller has to send the Ended touch itself.
    void drag(double dx, bool release = true)
    {
        window->sendTouch(platform::TouchPhase::Began, {160, 60});
        for (int i = 1; i <= 10; ++i) {
            clock.advance(0.01);
            window->sendTouch(platform::TouchPhase::Moved, {160 + dx * i / 10, 60});
        }
        if (release) window->sendTouch(platform::TouchPhase::Ended, {160 + dx, 60});
    }
    // Asks the run loop whether the timer is scheduled, because a timer object can exist without
    // running.
    bool timerRuns() const { return platform::RunLoop::main().isScheduled(carousel->nsTimer()); }

    std::shared_ptr<Router> router;
    std::shared_ptr<KestoBannerView> carousel;
};

TEST_F(KestoBannerViewTest, OneBannerShowsNoDotsAndStandsStill)
{
    EXPECT_EQ(carousel->bannerTimeInterval(), 4);
    EXPECT_TRUE(carousel->pageControl()->isHidden());
    EXPECT_EQ(slots(), (std::vector<int> {-1, -1, -1})); // the placeholder page before any list
    carousel->setBannerArray({banner(Value(7), "http://p/7.jpg")});
    EXPECT_EQ(carousel->bannerTimeInterval(), 5);
    EXPECT_TRUE(carousel->pageControl()->isHidden());
    EXPECT_FALSE(timerRuns());
    EXPECT_FALSE(carousel->scrollView()->isScrollEnabled());
    // Thirty seconds would hold six turns of five seconds, so still being on page 0 shows that a
    // single banner does not turn.
    clock.advance(30);
    EXPECT_EQ(carousel->currentPage(), 0);
}

TEST_F(KestoBannerViewTest, TwoBannersTurnEveryFiveSecondsWrapAndPauseWhileDragged)
{
    carousel->setBannerArray({banner(Value(1), "http://p/1.jpg"), banner(Value(2), "http://p/2.jpg")});
    window->layoutIfNeeded();
    EXPECT_FALSE(carousel->pageControl()->isHidden());
    EXPECT_EQ(carousel->pageControl()->numberOfPages(), 2);
    // The dots are centred on the bottom edge: 136 + 48 / 2 = 160 is half of the width 320, and
    // 102 + 20 = 122 is the carousel's height.
    EXPECT_EQ(carousel->pageControl()->frame(), platform::Rect::make(136, 102, 48, 20));
    EXPECT_TRUE(carousel->scrollView()->isScrollEnabled());
    EXPECT_TRUE(carousel->scrollView()->isUserInteractionEnabled());
    // With two banners, the page before page 0 and the page after it are both page 1, hence banner
    // 2 on either side of banner 1.
    EXPECT_EQ(slots(), (std::vector<int> {2, 1, 2}));
    // Stops just short of the interval; the further 0.1 seconds completes the five, which pins the
    // turn to that moment.
    clock.advance(4.9);
    EXPECT_EQ(carousel->currentPage(), 0);
    clock.advance(0.1);
    EXPECT_EQ(carousel->currentPage(), 1);
    // The next turn falls at ten seconds. The extra half second leaves time for its animation,
    // which is still running at the moment of a turn, before the drag starts.
    clock.advance(5.5);
    EXPECT_EQ(carousel->currentPage(), 0); // wrapped

    drag(-40, false);
    EXPECT_TRUE(carousel->dragging());
    EXPECT_FALSE(timerRuns());
    // A list set while dragged changes nothing.
    carousel->setBannerArray({banner(Value(9), "http://p/9.jpg")});
    EXPECT_EQ(carousel->bannerArray().size(), 2u);
    // Time for four turns passes with the finger down, and the page must not change, since
    // dragging took the timer off the run loop.
    clock.advance(20);
    EXPECT_EQ(carousel->currentPage(), 0);
    // Lifts the finger where the drag left it, 160 - 40 = 120, so the release adds no movement of
    // its own.
    window->sendTouch(platform::TouchPhase::Ended, {120, 60});
    EXPECT_FALSE(carousel->dragging());
    EXPECT_TRUE(timerRuns());
    // Only one five-second turn fits into these six seconds. Ending on page 1 therefore also shows
    // that the short drag had fallen back to page 0.
    clock.advance(1);
    clock.advance(5);
    EXPECT_EQ(carousel->currentPage(), 1);
}

TEST_F(KestoBannerViewTest, AListSetWhileAnimatingChangesNothing)
{
    carousel->setBannerArray({banner(Value(1), "http://p/1.jpg"), banner(Value(2), "http://p/2.jpg")});
    // Advancing by exactly the interval stops the clock at the start of the turn, while the
    // animation runs. The assertion below guards this, as the list would otherwise be set on a
    // resting carousel.
    clock.advance(5);
    ASSERT_TRUE(carousel->animating());
    carousel->setBannerArray({banner(Value(9), "http://p/9.jpg")});
    EXPECT_EQ(carousel->bannerArray().size(), 2u);
    EXPECT_TRUE(timerRuns());
}

TEST_F(KestoBannerViewTest, AnEmptyListLeavesTheCarouselExactlyAsItWas)
{
    carousel->setBannerArray({banner(Value(1), "http://p/1.jpg"), banner(Value(2), "http://p/2.jpg")});
    clock.advance(5.5);
    // The timer object itself is remembered, so the comparison below fails if the empty list
    // replaces it with a new one, even a running one.
    const auto timer = carousel->nsTimer();
    const auto pages = slots();
    carousel->setBannerArray({});
    EXPECT_EQ(carousel->bannerArray().size(), 2u);
    EXPECT_EQ(slots(), pages);
    EXPECT_EQ(carousel->nsTimer(), timer);
    EXPECT_TRUE(timerRuns());
    EXPECT_TRUE(carousel->scrollView()->isUserInteractionEnabled());
    EXPECT_EQ(carousel->currentPage(), 1);
    // The clock goes from 5.5 to 10.5 seconds and passes the turn due at ten. This holds only if
    // the empty list did not restart the interval.
    clock.advance(5);
    EXPECT_EQ(carousel->currentPage(), 0); // still turning
    // And a tap still opens the banner shown.
    window->sendTap({160, 60});
    ASSERT_EQ(router->opened.size(), 1u);
    EXPECT_EQ(router->opened[0].second, 0);
}

TEST_F(KestoBannerViewTest, TapsOpenBannersWithAnIdThroughTheRouter)
{
    std::vector<std::pair<int, int>> clicks;
    carousel->setUserDidClickOneItem([&](int index, int id) { clicks.emplace_back(index, id); });
    // The id is a string here, yet the click handler below receives the number 15.
    auto withId = banner(Value("15"), "http://p/15.jpg");
    // The second banner has an unset id and the third an explicit null; both have to count as
    // having no id, whether or not there is a picture.
    carousel->setBannerArray(
        {withId, banner(Value(), std::nullopt), banner(Value::null(), "http://p/x.jpg")});
    window->sendTap({160, 60});
    ASSERT_EQ(router->opened.size(), 1u);
    EXPECT_EQ(router->opened[0].first, withId);
    EXPECT_EQ(router->opened[0].second, 0);
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>> {{0, 15}}));
    for (int page : {1, 2}) { // no id: a tap once the page has turned in is ignored
        // The turns fall at five and ten seconds, and the clock stops at 5.5 and 11, so each tap
        // lands on a page that has finished moving.
        clock.advance(5.5);
        ASSERT_EQ(carousel->currentPage(), page);
        window->sendTap({160, 60});
    }
    carousel->cycleScrollView(*carousel, 7); // no such page: no finger gives it, the handler's own guard
    EXPECT_EQ(router->opened.size(), 1u);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(KestoBannerViewTest, PicturesComeFromTheCacheOrStayPlaceholders)
{
    auto cache = QKURLCache::sharedCache();
    auto picture = makeTestImage(32, 12);
    // The picture must be in the cache before the list is set, because setting the list fills the
    // pages and looks their pictures up.
    cache->storeImage(picture, "http://p/1.jpg");
    carousel->setBannerArray({banner(Value(1), "http://p/1.jpg"), banner(Value(2), "http://p/2.jpg")});
    auto middle = std::dynamic_pointer_cast<KestoBannerItemView>(carousel->curViews()[1]);
    EXPECT_EQ(middle->imageView()->image(), picture);
    EXPECT_EQ(carousel->pictureTable().pictureFor("http://p/1.jpg"), picture);
    EXPECT_TRUE(carousel->pictureTable().contains("http://p/2.jpg")); // pending, not loaded
    auto right = std::dynamic_pointer_cast<KestoBannerItemView>(carousel->curViews()[2]);
    EXPECT_FALSE(right->imageView()->isLoaded()); // not cached, and downloads are off
    EXPECT_EQ(right->imageView()->defaultImage(), cache->imageForURL(KestoBannerPlaceholderImage));
    EXPECT_EQ(KestoBannerView::getUrlKey("http://p/1.jpg"), "133a0a03d52e237f787a86b13ccbb05f");
}

TEST_F(KestoBannerViewTest, LoopingCopiesShareOneLoadedPicture)
{
    // Two banners: the neighbours of page 0 are both page 1, so it is on screen twice.
    carousel->setBannerArray({banner(Value(1), "http://p/1.jpg"), banner(Value(2), "http://p/2.jpg")});
    auto left = std::dynamic_pointer_cast<KestoBannerItemView>(carousel->curViews()[0]);
    auto right = std::dynamic_pointer_cast<KestoBannerItemView>(carousel->curViews()[2]);
    // The two slots must be separate views; otherwise the left one would trivially show what the
    // right one was given.
    ASSERT_NE(left, right);
    auto picture = makeTestImage(20, 10);
    // Stands in for a finished download. Only the right view reports the picture, so the left one
    // can get it only if the carousel passes it on to the other page with the same address.
    carousel->imageViewDidLoadImage(*right->imageView(), picture);
    EXPECT_EQ(left->imageView()->image(), picture);
    EXPECT_EQ(carousel->pictureTable().pictureFor("http://p/2.jpg"), picture);
    // The next time the page is filled it takes the table's picture.
    clock.advance(5.5);
    // The second turn brings the carousel back to page 0, so the pages for banner 2 have been
    // filled anew.
    clock.advance(5.5);
    for (const auto& v : carousel->curViews()) {
        auto page = std::dynamic_pointer_cast<KestoBannerItemView>(v);
        if (page->bannerVo()->bannerId.intValue() == 2) {
            EXPECT_EQ(page->imageView()->image(), picture);
        }
    }
    // A new list empties the table.
    carousel->setBannerArray({banner(Value(3), "http://p/3.jpg")});
    EXPECT_FALSE(carousel->pictureTable().pictureFor("http://p/2.jpg"));
}

TEST_F(KestoBannerViewTest, ADownloadedPictureRedrawsASingleBanner)
{
    carousel->setLoadRemoteImageEnabled(true);
    carousel->setBannerArray({banner(Value(1), "http://127.0.0.1:9/none.jpg")});
    auto middle = std::dynamic_pointer_cast<KestoBannerItemView>(carousel->curViews()[1]);
    EXPECT_FALSE(middle->imageView()->isLoaded());
    auto picture = makeTestImage(8, 8);
    // The picture is cached before the notification is posted, since the reload it triggers reads
    // the cache. Storing and posting by hand keeps the test independent of a real download.
    QKURLCache::sharedCache()->storeImage(picture, "http://127.0.0.1:9/none.jpg");
    platform::NotificationCenter::defaultCenter().postNotificationName(
        KestoBackgroundServiceDownImageFinish, nullptr);
    // Reloading refills from the cache; the table still holds the pending address, so
    // the cached picture shows.
    bool shown = false;
    // One slot showing the picture is enough, so the results are combined over all slots.
    for (const auto& v : carousel->curViews())
        shown |= std::dynamic_pointer_cast<KestoBannerItemView>(v)->imageView()->image() == picture;
    EXPECT_TRUE(shown);
}

TEST_F(KestoBannerViewTest, TheHomeTwinMakesPagesOfItsOwnClass)
{
    auto twin = KestoHomeBannerView::make(platform::Rect::make(0, 0, 320, 122));
    // The spacing has to be set before the list: makePage passes the current spacing to each page
    // it makes.
    twin->setPageSpacing(10);
    twin->setBannerArray({banner(Value(1), "http://p/1.jpg"), banner(Value(2), "http://p/2.jpg")});
    auto page = std::dynamic_pointer_cast<KestoHomeBannerItemView>(twin->curViews()[1]);
    ASSERT_TRUE(page);
    page->layoutIfNeeded();
    // The spacing is taken from both sides: x = 10 and width 320 - 2 * 10 = 300, with the full
    // height kept.
    EXPECT_EQ(page->imageView()->frame(), platform::Rect::make(10, 0, 300, 122));
}

TEST_F(KestoBannerViewTest, TheDataSourceHandsAddressesToItsPages)
{
    auto source = KestoBannerDataSource::make();
    EXPECT_EQ(source->bannerSize().width, 50);
    auto scroller = QKUICycleScrollView::make(platform::Rect::make(0, 0, 375, 146));
    // Size, scroller and list are given to the source before the scroller is attached to it, so
    // the pages then on show are 375 wide rather than the default 50.
    source->setBannerSize({375, 146});
    source->setCycleScrollView(scroller);
    auto picture = makeTestImage(20, 10);
    QKURLCache::sharedCache()->storeImage(picture, "http://p/1.jpg");
    source->setBannerArray({banner(Value(1), "http://p/1.jpg"), banner(Value(2), "http://p/2.jpg")});
    scroller->setDataSource(source);
    auto middle = std::dynamic_pointer_cast<KestoBannerItemView>(scroller->curViews()[1]);
    ASSERT_TRUE(middle);
    EXPECT_EQ(middle->frame().size.width, 375);
    EXPECT_EQ(middle->imageView()->urlPath(), "http://p/1.jpg");
    auto left = std::dynamic_pointer_cast<KestoBannerItemView>(scroller->curViews()[0]);
    EXPECT_FALSE(left->imageView()->urlPath()); // not cached: placeholder only
    // A loaded picture is filed under the address of the image view that reports it, here the
    // middle page's.
    source->imageViewDidLoadImage(*middle->imageView(), picture);
    EXPECT_EQ(source->urlDict().pictureFor("http://p/1.jpg"), picture);
}

} // namespace
