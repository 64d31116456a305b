// The promotion home against a real HTTP server on the virtual clock: its head rows from
// the stored sale, the sale's picture in the top bar by screen class and system, the rows
// rebuilt on the change notifications, the grid/list switch keeping the reader's row, and
// the page rendered.
#include "models/KestoHome/PromotionHome/KestoPromotionHomeVCL.h"

#include <gtest/gtest.h>

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/Network/QKNetworkApiAdapter.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerItem.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCheckInManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoPromotionHomeOperationVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBackgroundServiceManage.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoGuaranteeView.h"
#include "models/KestoHome/Home/KestoHomeVCL.h"
#include "models/KestoHome/Home/KestoHomeZao9Wan8VCL.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeCategoryModel.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeOperationModel.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeTopVCL.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Render.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "tests/support/Await.h"
#include "tests/support/DealPages.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/ReplyGate.h"
#include "tests/support/TestImages.h"

using namespace platform;

namespace {

// Compares channel by channel with a tolerance of 3, leaving room for rounding in scaling and
// blending. For 0x3366CC the red part is 51, so 48 to 54 pass.
bool near(const Image::Pixel& pixel, std::uint32_t rgb)
{
    auto close = [](int a, int b) { return a - b <= 3 && b - a <= 3; };
    return close(pixel.r, int(rgb >> 16 & 0xFF)) && close(pixel.g, int(rgb >> 8 & 0xFF))
        && close(pixel.b, int(rgb & 0xFF));
}

// Gives each test a loopback server with deals, empty side lists and one real picture, plus a
// stored sale that points at it. The page itself is opened by showPage, so a test can still change
// replies or the stored sale before that.
class KestoPromotionHomeVCLTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        // Answers with the page asked for, and with page 1 when the query names none.
        server.handle("/UrlBase/v4/deals", [](const LoopbackRequest& request) {
            return LoopbackReply::json(dealpages::twenty(std::stoi(request.queryValue("page").value_or("1"))));
        });
        // Empty lists give these side requests a valid answer that adds no content of its own.
        for (const char* path : {"/UrlBase/kesto/bannerv2.json", "/UrlBase/kesto/salebanner.json",
                 "/UrlBase/hitegg/geteggconfig.json", "/UrlBase/dressroom/banner"})
            server.reply(path, LoopbackReply::json("[]"));
        LoopbackReply picture;
        // One flat colour across the whole picture, so a single pixel of the rendered bar is
        // enough to recognise it.
        picture.body = [] {
            const auto png = makeTestPng(750, 128, Color::fromRGB(0x3366CC));
            return std::string(png.begin(), png.end());
        }();
        picture.contentType = "image/png";
        server.reply("/pic/bg750.png", picture);
        // The address contains the server's own base, so this has to follow the base SetUp, and it
        // has to precede showPage because the page reads the stored sale as it loads.
        storeSale(server.url("/pic/bg750.png"));
        // The singleton outlives a single test, so its value is set afresh each time.
        KestoDataModelSingleton::sharedInstance().setUserType(0);
        KestoHomeVCL::registerClass();
        // Registers the top bar's factory as well, without which the page could not load its bar.
        KestoPromotionHomeVCL::registerClass();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(KestoForwardController::make());
    }
    void TearDown() override
    {
        // The screen is let go before the base takes down what it was running on.
        screen.reset();
        LoopbackScreenTest::TearDown();
    }
    // Stores a running sale whose background for the 750x128 key is the given address; the other
    // sizes have fixed addresses, so a test can tell which one was chosen. Storing is followed in
    // the tests by a posted notification or a direct refresh when a page is already open.
    static void storeSale(const std::string& background, int tiles = 6)
    {
        std::string list;
        // Tiles are numbered from 1, with a comma before each one but the first. Two tiles give
        // {"homekey":1,"id":1},{"homekey":1,"id":2}, and zero gives an empty list.
        for (int i = 1; i <= tiles; ++i)
            list += (i > 1 ? "," : "") + std::string(R"({"homekey":1,"id":)") + std::to_string(i) + "}";
        // The address is pasted into the JSON text unescaped, so it must hold no quotes or
        // backslashes.
        KestoConfigManage().savePromotionHomeSettingModel(jsonDecode(
            R"({"meta":{"is_promotion":true},"layout":{"background":{"750x128":")" + background
            + R"(","640x128":"http://p/640.png","1242x192":"http://p/1242.png","640x88":"http://p/88.png",)"
            + R"("color":"E63955"},"promotion":[)" + list + R"(],"homesetting":[{"homekey":2,"title":"十件好物"}]}})"));
    }
    void showPage()
    {
        // Goes through the storyboard so that the registered factory, and with it make(), builds
        // the page with its subscriptions in place.
        screen = std::dynamic_pointer_cast<KestoPromotionHomeVCL>(
            Storyboard::storyboardWithName(KestoPromotionHomeVCL::storyboardName)
                ->instantiateViewControllerWithIdentifier(KestoPromotionHomeVCL::identifier));
        // A failed assertion leaves only this helper; the calling test carries on.
        ASSERT_TRUE(screen);
        showNavigation<QKUINavigationController>(screen);
        // Forces the first layout now, so frames and row positions can be read straight after.
        window->layoutIfNeeded();
    }
    // Both conditions are needed. An empty request list alone would also be true before the first
    // request went out, and deals alone could be seen while a request is still listed.
    bool pageTaken()
    {
        return waitUntil([&] {
            return !screen->promotionModel()->deals().empty()
                && screen->promotionModel()->dealService()->requestArray().empty();
        });
    }
    // Asks the table and not the model, so a model rebuilt without a table reload would show up as
    // a wrong count.
    int rows() { return screen->tableView()->numberOfRowsInSection(0); }

    std::shared_ptr<KestoPromotionHomeVCL> screen;
};

TEST_F(KestoPromotionHomeVCLTest, TheSalesHeadRowsAndPictureOverTheDeals)
{
    // The head rows and a loading row show while the first page is still on its way.
    auto gate = std::make_shared<ReplyGate>();
    // Replaces the fixture's handler before the page opens; otherwise the first page could arrive
    // before the loading state was looked at.
    server.handle("/UrlBase/v4/deals", gate->hold([] { return LoopbackReply::json(dealpages::twenty(1)); }));
    showPage();
    ASSERT_TRUE(gate->waitForArrivals(1, 10));
    // Lets work already queued on the main loop finish before the rows are counted.
    RunLoop::main().runPending();
    const auto& items = screen->promotionModel()->items();
    EXPECT_EQ(items.size(), 8u) << "banner, category, line, four, line, pair, line, loading";
    gate->release();
    ASSERT_TRUE(pageTaken());
    // Seven rows of head and separators, twenty deals in list mode, and one closing row.
    EXPECT_EQ(rows(), 7 + 20 + 1);

    // The bar at the very top, the strip under it, the sale's grey table.
    auto bar = screen->homeTopVCL();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->view()->frame(), Rect::make(0, 0, 375, 64));
    EXPECT_EQ(screen->homeZao9Wan8VCL()->view()->frame().origin.y, 64);
    EXPECT_EQ(screen->tableView()->frame().origin.y, 64);
    EXPECT_EQ(screen->tableView()->backgroundColor(), Color::fromRGB(0xF5F5F5));
    EXPECT_EQ(bar->bgImageView()->urlPath(), server.url("/pic/bg750.png"));
    EXPECT_TRUE(bar->quillaImageView()->isHidden());
    // The address is set at once but the picture comes over HTTP, so rendering has to wait for it.
    ASSERT_TRUE(waitUntil([&] { return bar->bgImageView()->image() != nullptr; }));

    // The guarantee bar is a bare switch.
    ASSERT_TRUE(screen->safeView());
    EXPECT_TRUE(screen->safeView()->guaranteeButton()->isHidden());
    EXPECT_EQ(screen->safeView()->switchButton()->frame().size, (Size {32, 100}));

    clock.advance(1); // the picture's fade-in
    window->layoutIfNeeded();
    // Rendered at two pixels to the point, which is why the coordinates below are doubled: point
    // (100, 40) is pixel (200, 80), inside the 64-point bar.
    auto picture = renderWindow(*window, 2);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(near(picture->pixel(2 * 100, 2 * 40), 0x3366CC)) << "the sale's bar picture";
    // Row 1 is the category row. Its rectangle is in table coordinates, and the table starts 64
    // points down the window, hence the addition.
    const double entries = screen->tableView()->rectForRowAtIndexPath(IndexPath {0, 1}).origin.y + 64;
    // Four entries of 64 points take 256 of the 375, and the remaining 119 are split into five
    // gaps of 23.8. The middle of the first entry is then at 23.8 + 32 = 55.8 points, or pixel
    // 111.
    const double gap = (375 - 4 * 64) / 5.0;
    EXPECT_TRUE(near(picture->pixel(int(2 * (gap + 32)), int(2 * (entries + 10))), 0xFF7043)) << "the check-in picture";
    keepRender("promotion-home-375x667", picture);

    // A new sale layout rebuilds the head rows over the deals held: no tiles now.
    storeSale(server.url("/pic/bg750.png"), 3);
    NotificationCenter::defaultCenter().postNotificationName(KestoPromotionOperationModelDidChangeNotification, nullptr);
    // Three tiles are too few for the row of four, leaving banner, category and one separator. The
    // count is read right after posting, so the rebuild has to happen within the post.
    EXPECT_EQ(rows(), 3 + 20 + 1);
    // Today's check-in state rebuilds them too.
    storeSale(server.url("/pic/bg750.png"), 4);
    NotificationCenter::defaultCenter().postNotificationName(KestoQueryCheckInInformationFinishNotification, nullptr);
    // Four tiles fill the row of four but not the pair: banner, category, separator, four,
    // separator.
    EXPECT_EQ(rows(), 5 + 20 + 1);
}

TEST_F(KestoPromotionHomeVCLTest, TheSwitchKeepsTheFirstDealInSight)
{
    // Four head rows (banner, category, four, pair) and three separators.
    showPage();
    ASSERT_TRUE(pageTaken());
    auto table = screen->tableView();
    // Seven rows come before the deals, so row 11 is the fifth deal.
    table->setContentOffset(Point {0, table->rectForRowAtIndexPath(IndexPath {0, 11}).origin.y}, false);
    window->layoutIfNeeded();
    auto model = screen->promotionModel();
    // Only the mode changes here. The table still holds the list rows, so the target is worked out
    // from the old layout for the new one, and the reload follows afterwards.
    model->setDisplayAsGrid(true);
    // The figure agrees with counting four head rows and no separators: 11 - 4 = 7 rows, halved
    // and rounded up to 4, plus 4 makes 8.
    EXPECT_EQ(screen->getSwitchTargetIndexPath(), (IndexPath {0, 8}));

    // Model before table, as in reloadRows, so that row 8 below is a grid row.
    model->reloadItems();
    screen->reloadTableData();
    window->layoutIfNeeded();
    table->setContentOffset(Point {0, table->rectForRowAtIndexPath(IndexPath {0, 8}).origin.y}, false);
    window->layoutIfNeeded();
    model->setDisplayAsGrid(false);
    // The way back doubles: 8 - 4 = 4 grid rows become 8 list rows, plus 4 makes 12.
    EXPECT_EQ(screen->getSwitchTargetIndexPath(), (IndexPath {0, 12}));

    // A head row first in sight is kept as it is.
    table->setContentOffset(Point {0, table->rectForRowAtIndexPath(IndexPath {0, 3}).origin.y}, false);
    window->layoutIfNeeded();
    // Row 3 is the row of four tiles, which sits at the same index in both modes.
    EXPECT_EQ(screen->getSwitchTargetIndexPath(), (IndexPath {0, 3}));
}

TEST_F(KestoPromotionHomeVCLTest, TheBarPictureFollowsTheScreenClassAndTheSystem)
{
    struct Case {
        double width, height;
        const char* system;
        int idiom;
        // Tells no choice at all apart from a chosen address.
        std::optional<std::string> picture; // none: nothing chosen
    };
    // BG stands for the server's picture, whose address is known only at run time. The two
    // 320-wide phones share one address, and the 6.1 row shows the system rule beating the screen
    // class. The last row is a tablet, where nothing is chosen.
    const Case cases[] = {
        {375, 667, "8.1", 0, "BG"},
        {414, 736, "8.1", 0, "http://p/1242.png"},
        {320, 568, "8.1", 0, "http://p/640.png"},
        {320, 480, "7.0", 0, "http://p/640.png"},
        {375, 667, "6.1", 0, "http://p/88.png"},
        {768, 1024, "8.1", 1, std::nullopt},
    };
    auto info = KestoPromotionHomeOperationModel::getOperationVo();
    ASSERT_TRUE(info->promotionHomePictureVo);
    for (const auto& c : cases) {
        // Names the failing case by height and system, such as "667 6.1".
        SCOPED_TRACE(std::to_string(int(c.height)) + " " + c.system);
        platform::screen().width = c.width;
        platform::screen().height = c.height;
        device().systemVersion = c.system;
        device().userInterfaceIdiom = c.idiom;
        auto chosen = KestoPromotionHomeTopVCL::backgroundPicture(*info->promotionHomePictureVo);
        if (c.picture == std::optional<std::string>("BG"))
            EXPECT_EQ(chosen, server.url("/pic/bg750.png"));
        else
            EXPECT_EQ(chosen, c.picture);
    }
    // The loop leaves the global screen and device set to the tablet, where a refresh would choose
    // nothing and leave the logo alone.
    resetDeviceSettings();

    // An empty address for this screen shows the logo; outside a sale the logo shows and
    // the picture stays.
    showPage();
    auto bar = screen->homeTopVCL();
    // Already hidden without a call from the test, through the refresh in viewDidLoad.
    EXPECT_TRUE(bar->quillaImageView()->isHidden());
    storeSale("");
    // Called directly, since nothing has been posted for the newly stored sale.
    bar->refreshTopBgView();
    EXPECT_FALSE(bar->quillaImageView()->isHidden());
    storeSale(server.url("/pic/bg750.png"));
    bar->refreshTopBgView();
    EXPECT_TRUE(bar->quillaImageView()->isHidden());
    KestoConfigManage().savePromotionHomeSettingModel(jsonDecode(R"({"meta":{"is_promotion":false}})"));
    // This time the change travels by notification, which also exercises the subscription made in
    // the bar's factory.
    NotificationCenter::defaultCenter().postNotificationName(KestoPromotionOperationModelDidChangeNotification, nullptr);
    EXPECT_FALSE(bar->quillaImageView()->isHidden());
    // Leaving the sale returns before the image view is touched, so the last address remains.
    EXPECT_EQ(bar->bgImageView()->urlPath(), server.url("/pic/bg750.png"));
}

} // namespace
