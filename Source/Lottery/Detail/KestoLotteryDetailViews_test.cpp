// The lottery detail's banner against a real HTTP server on the virtual clock: the page on
// screen takes its downloaded picture at once, with one page or several.
#include "Source/Lottery/Detail/KestoLotteryDetailViews.h"

#include <gtest/gtest.h>

#include <tuple>

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerItemView.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "platform/ui/Render.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/TestImages.h"

using namespace platform;

namespace {

std::shared_ptr<KestoBannerVo> picture(const std::string& address)
{
    auto banner = std::make_shared<KestoBannerVo>();
    banner->imageBigUrl = address;
    return banner;
}

LoopbackReply png(Color colour)
{
    LoopbackReply reply;
    reply.body = stringFromData(makeTestPng(64, 32, colour));
    reply.contentType = "image/png";
    return reply;
}

class LotteryBannerTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        server.handle("/pictures/*", [](const LoopbackRequest& request) {
            return request.path.find("red") != std::string::npos ? png({1, 0, 0, 1}) : png({0, 0, 1, 1});
        });
        showWindow(Rect::make(0, 0, 320, 480));
    }
    // As the detail screen shows its pictures: the list, remote loading, a reload.
    template <class Banner> std::shared_ptr<Banner> show(const std::vector<std::string>& paths, double y)
    {
        auto banner = Banner::make(Rect::make(0, y, 320, 160));
        window->addSubview(banner);
        std::vector<std::shared_ptr<KestoBannerVo>> list;
        for (const auto& path : paths)
            list.push_back(picture(server.url(path)));
        banner->setBannerArray(list);
        banner->setLoadRemoteImageEnabled(true);
        banner->reloadData();
        window->layoutIfNeeded();
        return banner;
    }
    static ImagePtr shownPicture(const KestoBannerView& banner)
    {
        auto page = std::dynamic_pointer_cast<KestoBannerItemView>(banner.curViews().at(1));
        return page ? page->imageView()->image() : nullptr;
    }
};

TEST_F(LotteryBannerTest, ThePageOnScreenTakesItsDownloadedPictureAtOnce)
{
    // Each case: the lottery banner's pictures; the page on screen must show the first.
    for (const auto& paths : std::vector<std::vector<std::string>> {
             {"/pictures/red-1.png"}, {"/pictures/red-2.png", "/pictures/blue-2.png"}}) {
        auto lottery = show<KestoLotteryDetailBannerView>(paths, 0);
        // Another screen's carousel of the same pictures takes them at once as well.
        auto home = show<KestoHomeBannerView>(paths, 200);
        ASSERT_TRUE(waitFor([&] { return shownPicture(*lottery) != nullptr; })) << paths.size();
        EXPECT_EQ(lottery->currentPage(), 0);
        EXPECT_EQ(shownPicture(*lottery), QKURLCache::sharedCache()->imageForURL(server.url(paths[0])));
        if (paths.size() > 1) {
            // Both pages of the second picture (before and after the shown one) take it too.
            ASSERT_TRUE(waitFor([&] {
                auto left = std::dynamic_pointer_cast<KestoBannerItemView>(lottery->curViews().at(0));
                return left->imageView()->image() != nullptr;
            }));
        }
        EXPECT_TRUE(shownPicture(*home));

        auto frame = renderView(*window, 2);
        ASSERT_TRUE(frame);
        keepRender("lottery-banner-" + std::to_string(paths.size()), frame);
        EXPECT_TRUE(pixelNear(*frame, *window, {160, 80}, 0xFF0000)) << paths.size();
        lottery->removeFromSuperview();
        home->removeFromSuperview();
    }
}

TEST_F(LotteryBannerTest, TwoFingersZoomThePictureBetweenOneAndThreeWhereItStays)
{
    auto banner = show<KestoLotteryDetailBannerView>({"/pictures/red-3.png", "/pictures/blue-3.png"}, 0);
    auto page = std::dynamic_pointer_cast<KestoLotteryDetailBannerItemView>(banner->curViews().at(1));
    ASSERT_TRUE(page);
    auto scroller = page->itemScrollView();
    EXPECT_EQ(scroller->zoomScale(), 1);
    EXPECT_EQ(scroller->minimumZoomScale(), 1);
    EXPECT_EQ(scroller->maximumZoomScale(), 3);
    EXPECT_FALSE(scroller->bounces());
    EXPECT_EQ(scroller->viewWithTag(KestoLotteryDetailBannerItemView::imageViewTag), page->imageView());
    EXPECT_EQ(page->imageView()->frame(), Rect::make(0, 0, 320, 160));

    // Each case: the fingers' spread from and to about the banner's middle, the scale kept.
    for (const auto& [from, to, kept] :
        std::vector<std::tuple<double, double, double>> {{60, 120, 2}, {100, 400, 3}, {300, 30, 1}}) {
        const auto fingers = [](double spread) {
            return std::vector<Point> {{160 - spread / 2, 80}, {160 + spread / 2, 80}};
        };
        window->sendTouches(TouchPhase::Began, fingers(from));
        for (int i = 1; i <= 10; ++i) {
            clock.advance(0.02);
            window->sendTouches(TouchPhase::Moved, fingers(from + (to - from) * i / 10));
        }
        window->sendTouches(TouchPhase::Ended, fingers(to));
        clock.advance(0.5);
        EXPECT_NEAR(scroller->zoomScale(), kept, 1e-9) << to;
        EXPECT_NEAR(page->imageView()->frame().size.width, 320 * kept, 1e-6) << to;
        EXPECT_EQ(scroller->isScrollEnabled(), kept > 1) << to;
        EXPECT_EQ(banner->currentPage(), 0) << to; // the carousel did not turn
        if (kept == 2) {
            // The zoomed picture stays zoomed through the page's layout.
            page->setNeedsLayout();
            window->layoutIfNeeded();
            EXPECT_NEAR(scroller->zoomScale(), 2, 1e-9);
            EXPECT_NEAR(scroller->contentSize().width, 640, 1e-6);
        }
    }
}

} // namespace
