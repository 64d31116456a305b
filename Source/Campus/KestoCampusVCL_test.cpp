// The campus channel against a real HTTP server: deals and banners asked together on the
// first page, the first banner's picture shown as it arrives, the banner request's keys by
// the user, a reply without banners, the switch button, the page source of an opened deal
// and the navigator bar.
#include "Source/Campus/KestoCampusVCL.h"

#include <gtest/gtest.h>

#include "Source/Campus/KestoCampusModel.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerItemView.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoHomeBannerView.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBackgroundServiceManage.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "tests/support/DealPages.h"
#include "tests/support/ListScreenTest.h"
#include "tests/support/Quiet.h"
#include "tests/support/TestImages.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

constexpr const char* kDeals = "/UrlBase/v3/deals/kescampus";
constexpr const char* kBanners = "/UrlBase/kesto/bannerv2.json";
constexpr const char* kBannerPicture = "/pic/campus-banner.png"; // the first banner's
constexpr int kBannerCount = 3;

// Takes the place of the app's page forwarding: it keeps the parameters of each deal page asked
// for and answers true, so no real page opens and a test can read what the screen sent.
class Router : public KestoForwardDelegate {
public:
    std::vector<Value> dealPages;
    bool openDealDetailPage(const Value& params) override
    {
        dealPages.push_back(params);
        return true;
    }
};

class KestoCampusVCLTest : public ListScreenTest<KestoCampusVCL> {
protected:
    void SetUp() override
    {
        ListScreenTest::SetUp();
        KestoCampusVCL::registerClass();
        // Ids are the page number times 100 plus i, so page 1 gives 1xx and page 2 gives 2xx, and
        // the two pages share no id.
        server.handle(kDeals, [](const LoopbackRequest& request) {
            const int number = std::stoi(request.queryValue("page").value_or("1"));
            return LoopbackReply::json(dealpages::page(20, number < 2,
                [number](int i) { return dealpages::deal(number * 100 + i, "学生价" + std::to_string(i)); }));
        });
        // The flag is read at each request through the captured this, so a test can open the
        // screen with banners and turn them off afterwards. The full reply is a bare array, the
        // empty one an object with an empty "items".
        server.handle(kBanners, [this](const LoopbackRequest&) {
            if (noBanners) return LoopbackReply::json(R"({"items":[]})");
            std::string list;
            // Ids run from 9101 to 9103, each banner with a picture address of its own, so a test
            // can tell by the address which banner a view holds.
            for (int i = 0; i < kBannerCount; ++i)
                list += std::string(i ? "," : "") + R"({"id":)" + std::to_string(9101 + i)
                    + R"(,"title":"开学季","banner_type":1,"image_big_ios_url":")" + bannerPicture(i)
                    + R"("})";
            return LoopbackReply::json("[" + list + "]");
        });
        // One 64 by 24 PNG answers for every banner picture. The handler captures the reply by
        // value because the local is gone once SetUp returns.
        LoopbackReply picture;
        picture.body = platform::stringFromData(makeTestPng(64, 24));
        picture.contentType = "image/png";
        server.handle("/pic/*", [picture](const LoopbackRequest&) { return picture; });
        router = std::make_shared<Router>();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
    }
    void open()
    {
        // A screen made and dropped before may still have its requests on the way.
        ASSERT_TRUE(waitForClientQuiet());
        // Counted after the quiet wait and compared with its own earlier value instead of zero, so
        // a request left over from a former screen can't pass for one of this screen's.
        const size_t bannersBefore = server.requestCount(kBanners);
        showList(fromStoryboard(KestoCampusVCL::storyboardName, KestoCampusVCL::identifier),
            [&] { return server.requestCount(kBanners) > bannersBefore; });
        // The first reply may still be followed by picture downloads; only after they have settled
        // and the layout has run are the frames and the header fit to be checked.
        ASSERT_TRUE(waitForClientQuiet());
        window->layoutIfNeeded();
    }
    std::string bannerPicture(int index)
    {
        return server.url(index == 0 ? std::string(kBannerPicture)
                                     : "/pic/campus-banner-" + std::to_string(index + 1) + ".png");
    }
    // Goes through the whole log without stopping, so the latest match wins; with no banner
    // request at all the result is an empty request.
    LoopbackRequest lastBannerRequest()
    {
        LoopbackRequest found;
        for (const auto& request : server.requests())
            if (request.path == kBanners) found = request;
        return found;
    }

    bool noBanners = false;
    std::shared_ptr<Router> router;
};

TEST_F(KestoCampusVCLTest, TheFirstPageAsksForTheBannersTooAndTheSecondDoesNot)
{
    open();
    // The deals and the banners go out together; either may reach the server first.
    LoopbackRequest first;
    // Stops at the first match, since later pages use the same path. If there was no deals
    // request, first stays empty and the path check below fails.
    for (const auto& request : server.requests())
        if (request.path == kDeals) {
            first = request;
            break;
        }
    EXPECT_EQ(first.path, kDeals);
    EXPECT_EQ(first.queryValue("page"), "1");
    EXPECT_EQ(first.queryValue("per_page"), "20");
    EXPECT_EQ(first.queryValue("image_type"), "all");
    EXPECT_EQ(first.queryValue("user_type"), "0");
    // An optional equals "" only when it holds an empty string, so the key must be sent without a
    // value. The banner request differs: there a missing identity leaves the key out.
    EXPECT_EQ(first.queryValue("user_role"), "");
    EXPECT_EQ(first.queryValue("image_model"), "webp");
    EXPECT_TRUE(std::dynamic_pointer_cast<KestoHomeBannerView>(screen->tableView()->tableHeaderView()));
    EXPECT_EQ(screen->tableView()->tableHeaderView()->frame().size.height, 122);

    // The page is moved on by hand, so no scrolling is needed to make the screen ask again.
    screen->campusModel()->setPageNumber(2);
    screen->loadItems();
    ASSERT_TRUE(waitFor([&] { return server.requestCount(kDeals) == 2; }));
    ASSERT_TRUE(waitForClientQuiet());
    EXPECT_EQ(server.requestCount(kBanners), 1u);
    // 40 is two pages of 20: the second page is added to the first instead of replacing it.
    EXPECT_EQ(screen->campusModel()->items().size(), 40u);
}

TEST_F(KestoCampusVCLTest, TheFirstBannersPictureShowsAsSoonAsItIsDownloaded)
{
    // The flag is shared with the observer, which is registered before open() because the picture
    // may come in while open() is still waiting. The |= keeps it true when notices for the other
    // pictures follow.
    auto arrived = std::make_shared<bool>(false);
    auto token
        = NotificationCenter::defaultCenter().addObserver(nullptr, KestoBackgroundServiceDownImageFinish,
            nullptr, [arrived, first = bannerPicture(0)](const Notification& note) {
                *arrived |= note.userInfo["imageUrl"].stringValue() == first;
            });
    open();
    ASSERT_TRUE(waitFor([&] { return *arrived; }));
    auto carousel = std::dynamic_pointer_cast<KestoHomeBannerView>(screen->tableView()->tableHeaderView());
    ASSERT_TRUE(carousel);
    ASSERT_EQ(carousel->bannerArray().size(), std::size_t(kBannerCount));
    // The page on screen, before any turn of the carousel.
    EXPECT_EQ(carousel->currentPage(), 0);
    // Page 0 sits at index 1 of the carousel's views, so the address is compared first to prove
    // that this is the first banner, and only then is its image looked at.
    auto shown = std::dynamic_pointer_cast<KestoBannerItemView>(carousel->curViews().at(1));
    ASSERT_TRUE(shown && shown->bannerVo());
    EXPECT_EQ(shown->bannerVo()->imageBigUrl, bannerPicture(0));
    EXPECT_TRUE(shown->imageView()->image());
    NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(KestoCampusVCLTest, TheBannerRequestCarriesTheUsersKeys)
{
    // The first two optionals are what gets stored, the last two what the request must hold; an
    // empty one means not stored, or the key left out.
    struct Case {
        const char* name;
        std::optional<std::string> identity;
        std::optional<std::string> student;
        std::optional<std::string> userRole;
        std::optional<std::string> studentKey;
    };
    // The order matters: the last case stores nothing and so wipes what the earlier ones saved,
    // which the check for a missing userRole after open() relies on.
    const Case cases[] = {
        {"student", std::string("1"), std::string("YES"), std::string("1"), std::string("1")},
        {"not a student", std::string("4"), std::string("NO"), std::string("4"), std::nullopt},
        {"nothing stored", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        KestoConfigManage config;
        config.saveUserIdentity(c.identity);
        config.saveUserStudentIdentity(c.student);
        auto params = KestoCampusModel::bannerParameters();
        EXPECT_EQ(params->objectForKey("cityid").stringValue(), "1") << c.name;
        EXPECT_EQ(params->objectForKey("url_name").stringValue(), "kescampus") << c.name;
        // A nil value is turned into an empty optional, so a key left out is told apart from one
        // sent with an empty string. For "NO" the student key must be missing, not "0".
        const Value role = params->objectForKey("userRole");
        EXPECT_EQ(role.isNil() ? std::nullopt : std::optional<std::string>(role.stringValue()), c.userRole)
            << c.name;
        const Value student = params->objectForKey("student");
        EXPECT_EQ(
            student.isNil() ? std::nullopt : std::optional<std::string>(student.stringValue()), c.studentKey)
            << c.name;
        EXPECT_TRUE(params->objectForKey("unlock").isNil()) << c.name;
        EXPECT_EQ(KestoCampusVCL::userIsStudent(), c.student == std::optional<std::string>("YES"));
    }
    open();
    EXPECT_EQ(lastBannerRequest().queryValue("url_name"), "kescampus");
    EXPECT_FALSE(lastBannerRequest().queryValue("userRole")) << "no stored identity";
    EXPECT_EQ(lastBannerRequest().queryValue("platform"), "iphone");
}

TEST_F(KestoCampusVCLTest, AReplyWithoutBannersLeavesTheHeaderAsItWas)
{
    open();
    auto header = screen->tableView()->tableHeaderView();
    ASSERT_TRUE(header);
    noBanners = true;
    screen->loadBannerItems();
    // One request came from open(), the second from the direct call above.
    ASSERT_TRUE(waitFor([&] { return server.requestCount(kBanners) == 2; }));
    ASSERT_TRUE(waitForClientQuiet());
    // The very same header view must remain although the model's banner list is now empty: the
    // header isn't rebuilt from the list in this case.
    EXPECT_EQ(screen->tableView()->tableHeaderView(), header);
    EXPECT_EQ(screen->campusModel()->bannerItems().size(), 0u);
}

TEST_F(KestoCampusVCLTest, TheSwitchButtonShowsAfterTheFirstPageAboveTheBar)
{
    // This screen only has its view loaded, to see the button before a page has arrived; it is
    // dropped so that open() starts with a fresh one.
    screen = KestoCampusVCL::make();
    screen->view();
    EXPECT_TRUE(screen->switchButton()->isHidden());
    screen.reset();
    open();
    auto button = screen->switchButton();
    EXPECT_FALSE(button->isHidden());
    const auto size = screen->view()->bounds().size;
    const Rect frame = button->frame();
    EXPECT_EQ(frame.maxX(), size.width - 12);
    // 44 is the bar's height and 3 the gap above it: in a view 568 high the button ends at 521 and
    // the bar begins at 524.
    EXPECT_EQ(frame.maxY(), size.height - 44 - 3);
    // The bar lies along the bottom edge, below the button, and a finger reaches the
    // button where it is drawn: the list turns into the grid and back.
    EXPECT_EQ(screen->qkNavigatorView()->frame().maxY(), size.height);
    auto model = screen->campusModel();
    ASSERT_FALSE(model->displayAsGrid());
    // The model starts as a list, so the first tap must give the grid and the second the list
    // again; one tap alone would not prove the way back.
    for (const bool grid : {true, false}) {
        SCOPED_TRACE(grid ? "to the grid" : "to the list");
        ASSERT_TRUE(touch::tap(button));
        clock.advance(0.5);
        EXPECT_EQ(model->displayAsGrid(), grid);
        ASSERT_TRUE(waitForClientQuiet());
        window->layoutIfNeeded();
    }
}

TEST_F(KestoCampusVCLTest, ATappedDealCarriesTheChannelsPageSourceAndItsPlace)
{
    open();
    auto table = screen->tableView();
    // The tap is sent to the window, so the row's rectangle is converted from the table's
    // coordinates first.
    const Rect row
        = table->convertRectToView(table->rectForRowAtIndexPath(IndexPath::make(2, 0)), window.get());
    window->sendTap({row.midX(), row.midY()});
    clock.advance(0.5);
    ASSERT_EQ(router->dealPages.size(), 1u);
    const Value opened = router->dealPages.back();
    EXPECT_EQ(opened["pageFrom"].intValue(), 19);
    // Row 2 counts from zero while sortId counts from one, hence "3"; the deal's id is 1 * 100 + 3
    // = 103.
    EXPECT_EQ(opened["sortId"].stringValue(), "3");
    auto deal = opened["deal"].objectAs<KestoDealVo>();
    ASSERT_TRUE(deal);
    EXPECT_EQ(deal->dealId, 103);
}

TEST_F(KestoCampusVCLTest, TheBarMovesByItsHeightAndANewScreenStartsWithItShown)
{
    open();
    auto bar = screen->qkNavigatorView();
    auto table = screen->tableView();
    const Rect barFrame = bar->frame();
    const Rect tableFrame = table->frame();
    screen->displayNavBar(false);
    // A little longer than the 0.3 of barAnimationDuration, so the slide has ended before the
    // frames are compared.
    clock.advance(0.35);
    EXPECT_EQ(bar->frame().origin.y, barFrame.origin.y + 44);
    EXPECT_EQ(table->frame().size.height, tableFrame.size.height + 44);
    // Hiding a bar that is already hidden must start no animation.
    screen->displayNavBar(false);
    EXPECT_FALSE(screen->navBarAnimating());

    // Made while the first screen's bar is hidden: if the two shared their state, this one would
    // begin hidden too.
    auto next = KestoCampusVCL::make();
    nav->pushViewController(next, false);
    clock.advance(1);
    EXPECT_TRUE(next->navBarShown());
    const double nextBar = next->qkNavigatorView()->frame().origin.y;
    EXPECT_EQ(nextBar, next->view()->bounds().size.height - 44) << "on the bottom edge, not above it";
    next->displayNavBar(false);
    EXPECT_TRUE(next->navBarAnimating());
    clock.advance(0.35);
    EXPECT_EQ(next->qkNavigatorView()->frame().origin.y, nextBar + 44);
    nav->popViewControllerAnimated(false);
    clock.advance(1);

    // Back on the first screen, whose bar is still hidden. Showing it must restore both frames
    // exactly, so the 44 added on hiding is taken away again without drift.
    screen->displayNavBar(true);
    clock.advance(0.35);
    EXPECT_EQ(bar->frame(), barFrame);
    EXPECT_EQ(table->frame(), tableFrame);
}

} // namespace
