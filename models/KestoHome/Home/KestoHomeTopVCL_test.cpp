// The home top bar against a real HTTP server: the sale entrance and its animated
// picture, the check-in titles, and the search with its suggestion table.
#include "models/KestoHome/Home/KestoHomeTopVCL.h"

#include <gtest/gtest.h>

#include "framework/Core/QKURLCache.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/Network/QKNetworkApiAdapter.h"
#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoNavigationVCL.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCheckInManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoPromotionEntranceItem.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoScoreVo.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchSuggestionModel.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchSuggestionVCL.h"
#include "models/KestoHome/Home/KestoHomeTopModel.h"
#include "models/KestoHome/Home/KestoPromotionButton.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/ui/Button.h"
#include "platform/ui/GifImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WindowKeys.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Quiet.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

// A screen the router opens; it keeps what it was opened with.
class OpenedScreen : public QKBaseViewCTL {
public:
    using QKBaseViewCTL::QKBaseViewCTL;
};

// Two frames of 8 by 4 that differ only in their green value, so the picture really is an
// animation and isGifAnimating has something to report.
std::string gifBytes()
{
    std::vector<ImagePtr> frames;
    for (std::uint8_t g : {0x20, 0xA0}) {
        auto frame = Image::make(8, 4);
        frame->fill({0xE0, g, 0x40, 0xFF});
        frames.push_back(frame);
    }
    const auto data = encodeGIF(frames, {20, 20});
    return std::string(data->begin(), data->end());
}

// Puts the bar into a home screen under a navigation controller, with a loopback server for the
// entrance, its picture and the suggestions. The screens the router would open are replaced by
// ones that record their key and parameters in opened.
class KestoHomeTopTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        // Reads the member at each request, so a test can change the reply between two loads.
        server.handle("/UrlBase/kesto/salebanner.json", [this](const LoopbackRequest&) { return entrances; });
        server.reply("/gif/sale.gif", LoopbackReply {200, {}, gifBytes(), "image/gif"});
        // Answers with the asked text plus one character: "连衣" brings back "连衣裙".
        server.handle("/UrlBase/v2/suggestion", [](const LoopbackRequest& request) {
            return LoopbackReply::json(
                R"([{"word":")" + request.queryValue("q").value_or("") + R"(裙","count":4}])");
        });
        // The key is captured by value, as the factories run long after this loop has ended.
        for (const char* key : {"QKVWebViewCTL@KestoWebVCL", "KestoSearchHomeVCL@KestoSearchHomeVCLID"})
            Storyboard::registerFactory(std::string_view(key), [this, key] {
                auto screen = makeShared<OpenedScreen>();
                opened.emplace_back(key, screen);
                return screen;
            });
        KestoSearchSuggestionVCL::registerClass();
        KestoHomeTopVCL::registerClass();
        home = makeShared<QKBaseViewCTL>();
        navigation = KestoNavigationVCL::makeWithRoot(home);
        show(navigation);
        KestoForwardSingleton::sharedInstance().setForwardDelegate(KestoForwardController::make());
        // Made through the storyboard because the registered factory adds the notification
        // observers; a bar made directly would not hear the check-in notification.
        bar = std::dynamic_pointer_cast<KestoHomeTopVCL>(
            Storyboard::storyboardWithName(KestoHomeTopVCL::storyboardName)
                ->instantiateViewControllerWithIdentifier(KestoHomeTopVCL::storyboardIdentifier));
        ASSERT_TRUE(bar);
        home->addChildViewController(bar);
        // The bar sits below 20 points of status bar and is 44 high, so what opens right under it
        // starts at 64.
        bar->view()->setFrame(Rect::make(0, 20, 375, 44));
        home->view()->addSubview(bar->view());
        bar->didMoveToParentViewController(home.get());
        // Brings the frames up to date before a test reads or touches them.
        window->layoutIfNeeded();
    }
    void TearDown() override
    {
        // The fixture lets go of its screens before the base class tears down, so it no longer
        // keeps them alive while that runs.
        bar.reset();
        home.reset();
        navigation.reset();
        opened.clear();
        LoopbackScreenTest::TearDown();
    }
    bool waitFor(const std::function<bool()>& done) { return waitUntil(done); }
    // Logs in a user and replaces the stored score record; nullopt stores nil, which is a user
    // without a record.
    void logIn(std::optional<KestoScoreVo> record)
    {
        auto user = std::make_shared<QKUserVo>();
        user->userId = "u9";
        auto& model = KestoDataModelSingleton::sharedInstance();
        model.setUser(user);
        model.setUserScoreInfoVo(record ? Value(std::make_shared<KestoScoreVo>(*record)) : Value());
    }
    // A button with no title reads as "?", which matches none of the expected titles.
    std::string signTitle() { return bar->signButton()->titleForState(ControlStateNormal).value_or("?"); }
    std::shared_ptr<KestoSearchSuggestionVCL> table() { return bar->suggestionVCL(); }
    // The field's text replaced by typing, as a person does.
    void type(const std::string& text)
    {
        ASSERT_TRUE(bar->qkSearchBar());
        EXPECT_TRUE(touch::typeInto(*bar->qkSearchBar()->searchTextField(), text));
    }

    // An empty list, so there is no sale until a test sets one.
    LoopbackReply entrances = LoopbackReply::json("[]");
    std::shared_ptr<QKBaseViewCTL> home;
    std::shared_ptr<KestoNavigationVCL> navigation;
    std::shared_ptr<KestoHomeTopVCL> bar;
    // In the order of opening, with the key each screen was asked for by.
    std::vector<std::pair<std::string, std::shared_ptr<OpenedScreen>>> opened;
};

// The steps build on each other: load, tap twice, leave and return with cached bytes, return
// without bytes, play after a stop, and last an empty list.
TEST_F(KestoHomeTopTest, TheSaleEntrancePlaysItsPictureAndEveryTapBuildsItsAddressAnew)
{
    EXPECT_EQ(bar->view()->backgroundColor(), Color::fromRGB(0xE63955));
    // loadView puts the logo at x 0, so a centred one shows that the styling has run.
    EXPECT_EQ(
        bar->quillaImageView()->frame().origin.x, (375 - bar->quillaImageView()->frame().size.width) / 2);
    EXPECT_TRUE(bar->promotionButton()->isHidden());
    EXPECT_EQ(bar->promotionButton()->frame(), Rect::make(120, 0, 135, 44));

    // Type 1 opens a web address. This one already has a query, so the version must be joined with
    // "&".
    entrances = LoopbackReply::json(
        R"([{"id":3,"banner_type":1,"title":"年货节","wap_url":"http://sale.test/a?x=1","image_middle_url":")"
        + server.url("/gif/sale.gif") + R"("}])");
    bar->loadItems();
    // The entrance and then the picture come over the network, so the button shows only some time
    // after loadItems returns.
    ASSERT_TRUE(waitFor([&] { return !bar->promotionButton()->isHidden(); }));
    EXPECT_TRUE(bar->quillaImageView()->isHidden());
    EXPECT_TRUE(bar->showPromotionGif());
    ASSERT_TRUE(bar->gifImageView());
    EXPECT_TRUE(bar->gifImageView()->isGifAnimating());
    EXPECT_TRUE(QKURLCache::sharedCache()->dataForURL(server.url("/gif/sale.gif")))
        << "kept for the next time";
    // The entrance query has to be the first request, since the picture's address is only known
    // from its reply.
    const auto query = server.requests()[0];
    EXPECT_EQ(query.queryValue("platform"), "iphone");
    EXPECT_EQ(query.queryValue("userType"), "0");

    // Two taps open the same address; the record keeps its own.
    const std::string version = KestoDataModelSingleton::sharedInstance().currentVersion().value_or("");
    EXPECT_TRUE(touch::tap(bar->promotionButton()));
    clock.advance(1);
    // The pop makes the bar appear again, and viewWillAppear replays the cached picture without
    // another loadItems.
    navigation->popViewControllerAnimated(false); // back to the home, where the entrance shows again
    ASSERT_TRUE(waitFor([&] { return !bar->promotionButton()->isHidden(); }));
    window->layoutIfNeeded();
    EXPECT_TRUE(touch::tap(bar->promotionButton()));
    clock.advance(1);
    // Two taps, two screens. If the first tap had changed the record, the second address would
    // carry the version twice.
    ASSERT_EQ(opened.size(), 2u);
    for (const auto& [key, screen] : opened) {
        EXPECT_EQ(key, "QKVWebViewCTL@KestoWebVCL");
        EXPECT_EQ(screen->paramDict()["url"].stringValue(), "http://sale.test/a?x=1&version=" + version);
    }
    EXPECT_EQ(bar->topModel()->entranceItem()->dealVo->wapUrl, Value("http://sale.test/a?x=1"));

    // Leaving stops and drops the picture; coming back plays the cached bytes, once.
    bar->stopGifAnimation();
    // The view is dropped, not just paused, so the next reload has to make a new one.
    EXPECT_FALSE(bar->gifImageView());
    EXPECT_FALSE(bar->quillaImageView()->isHidden());
    int deliveries = 0;
    bar->topModel()->gifData([&](const std::optional<Data>& bytes) {
        ++deliveries;
        // The cached bytes are read off the main thread, but the view work in the completion must
        // happen on it.
        EXPECT_TRUE(RunLoop::main().isMainThread());
        EXPECT_TRUE(bytes && !bytes->empty());
        bar->reloadGifAnimation(bytes);
    });
    ASSERT_TRUE(waitFor([&] { return deliveries > 0; }));
    // Waiting until the client is quiet gives a second delivery time to turn up before the count
    // is checked.
    ASSERT_TRUE(waitForClientQuiet());
    EXPECT_EQ(deliveries, 1);
    EXPECT_FALSE(bar->promotionButton()->isHidden());
    EXPECT_TRUE(bar->gifImageView()->isGifAnimating());

    // Coming back when the bytes are no longer cached shows the logo, not an empty button.
    bar->stopGifAnimation();
    // The stop remembered that the button was up. Without bytes that memory must be cleared too,
    // or the empty button would come back.
    bar->reloadGifAnimation(std::nullopt);
    EXPECT_TRUE(bar->promotionButton()->isHidden());
    EXPECT_FALSE(bar->quillaImageView()->isHidden());
    EXPECT_FALSE(bar->showPromotionGif());

    // A new load after a stop (a pull to refresh) plays in a new view, not an empty button.
    bar->stopGifAnimation();
    const std::string gif = gifBytes();
    // Calls the player directly, without reloadGifAnimation, so playPromotionGif has to replace
    // the dropped view itself.
    bar->playPromotionGif(Data(gif.begin(), gif.end()));
    EXPECT_FALSE(bar->promotionButton()->isHidden());
    ASSERT_TRUE(bar->gifImageView());
    EXPECT_EQ(bar->gifImageView()->superview(), bar->promotionButton());
    EXPECT_TRUE(bar->gifImageView()->isGifAnimating());

    // An empty list puts the logo back.
    entrances = LoopbackReply::json("[]");
    bar->loadItems();
    // The step before left the button showing, so this wait can't pass before the empty reply has
    // been handled.
    ASSERT_TRUE(waitFor([&] { return bar->promotionButton()->isHidden(); }));
    EXPECT_FALSE(bar->quillaImageView()->isHidden());
    EXPECT_FALSE(bar->showPromotionGif());
}

// Covers both ways a title is set: changeCheckInButtonTitle with the stored record, then the
// notification with a posted one.
TEST_F(KestoHomeTopTest, TheCheckInTitleFollowsTodaysRecord)
{
    // Uses today's date as the app formats it, so the result doesn't depend on the day of the run.
    // The check-in date is filled in only for a user who has checked in.
    const auto scored = [](std::int32_t today, std::int32_t tomorrow, bool checkedIn) {
        KestoScoreVo record;
        record.todayScore = today;
        record.tomorrowScore = tomorrow;
        if (checkedIn) record.checkInDateString = KestoWirelessService::getShortDateString();
        record.queryCheckInInforDateString = KestoWirelessService::getShortDateString();
        return record;
    };
    struct Case {
        const char* what;
        bool loggedIn;
        std::optional<KestoScoreVo> record;
        const char* title;
    };
    // 0 and 200 lie just outside the range and 199 is its upper end. In the last case today's
    // score of 0 would give the plain title, so "明日+7" proves that tomorrow's score was picked.
    const Case cases[] = {
        {"logged out", false, std::nullopt, " 签到\n赚积分"},
        {"a score of 0", true, scored(0, 5, false), " 签到\n赚积分"},
        {"a score of 199", true, scored(199, 5, false), "签到+199"},
        {"a score of 200", true, scored(200, 5, false), " 签到\n赚积分"},
        {"checked in today", true, scored(0, 7, true), "明日+7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.loggedIn)
            logIn(c.record);
        else
            KestoDataModelSingleton::sharedInstance().setUser(nullptr);
        bar->changeCheckInButtonTitle();
        EXPECT_EQ(signTitle(), c.title);
        // Every title fits beside the picture, both lines of the plain one too.
        bar->view()->setNeedsLayout();
        // The layout pass runs styleBar, which resets the title and the label's frame; the sizes
        // are measured after that, as a user would see them.
        bar->view()->layoutIfNeeded();
        const auto& title = bar->signButton()->titleLabel();
        // Without bounds this is the size the text wants, to compare with the frame it was given.
        const Size text = title->sizeThatFits({kUnbounded, kUnbounded});
        EXPECT_GE(title->frame().size.width, text.width);
        EXPECT_GE(title->frame().size.height, text.height);
        EXPECT_GE(title->frame().origin.x, bar->signButton()->imageView()->frame().maxX());
    }
    // The notification of a new record: any score before the check-in.
    logIn(scored(0, 5, false));
    // The stored record decides whether today is done and the posted one gives the number, so both
    // are set alike. The same score of 0 that gives the plain title above shows as "签到+0" here.
    NotificationCenter::defaultCenter().postNotificationName(
        KestoQueryCheckInInformationFinishNotification, std::make_shared<KestoScoreVo>(scored(0, 5, false)));
    EXPECT_EQ(signTitle(), "签到+0");
    logIn(scored(0, 8, true));
    NotificationCenter::defaultCenter().postNotificationName(
        KestoQueryCheckInInformationFinishNotification, std::make_shared<KestoScoreVo>(scored(0, 8, true)));
    EXPECT_EQ(signTitle(), "明日+8");
    // The user still counts as checked in from the step before, so this takes the tomorrow branch
    // and finds nothing to show.
    NotificationCenter::defaultCenter().postNotificationName(
        KestoQueryCheckInInformationFinishNotification, std::make_shared<KestoScoreVo>(scored(0, 0, true)));
    EXPECT_EQ(signTitle(), "明日+8") << "a tomorrow of 0 changes nothing";
}

// Follows the search from opening to closing: history, suggestions, blank text, a search by key, a
// pick in the table and the cancel button.
TEST_F(KestoHomeTopTest, TheSearchShowsHistoryThenOneRequestPerNewTextAndOpensTheSearchPage)
{
    // Saved before the search opens, so that the history has exactly one keyword to show.
    KestoSearchSuggestionModel().saveSearchKeyword(std::string("凉鞋"));
    EXPECT_TRUE(touch::tap(bar->tagButton()));
    ASSERT_TRUE(bar->qkSearchBar());
    ASSERT_TRUE(table());
    // The table is in place but stays hidden until the field has the keyboard.
    EXPECT_TRUE(table()->tableView()->isHidden());
    EXPECT_EQ(table()->view()->frame().origin.y, 64) << "right under the bar";
    EXPECT_TRUE(table()->enableControlTableViewBG());
    // Moves the test clock on so that the search bar's slide is over and it rests at x 0.
    clock.advance(0.3);
    EXPECT_EQ(bar->qkSearchBar()->frame().origin.x, 0);

    // The slide over, the field takes the keyboard and its empty text shows the history.
    EXPECT_TRUE(bar->qkSearchBar()->searchTextField()->isFirstResponder());
    EXPECT_FALSE(table()->tableView()->isHidden());
    EXPECT_EQ(table()->suggestionModel()->items().size(), 2u) << "the header and 凉鞋";

    type("连衣");
    ASSERT_TRUE(waitFor([&] { return server.requestCount("/UrlBase/v2/suggestion") == 1; }));
    // The blank and its removal are two edits, yet the trimmed text is "连衣" after both.
    EXPECT_TRUE(touch::type(" ")); // "连衣 "
    EXPECT_TRUE(touch::press(WindowKey::Backspace));
    // A request sent by mistake would have reached the server by now, so the count of 1 can be
    // relied on.
    ASSERT_TRUE(waitForClientQuiet());
    EXPECT_EQ(server.requestCount("/UrlBase/v2/suggestion"), 1u) << "the same trimmed text asks nothing";
    // A very long text is asked for like any other, with one request.
    type(std::string(500, 'a'));
    ASSERT_TRUE(waitFor([&] { return server.requestCount("/UrlBase/v2/suggestion") == 2; }));

    // Blanks only: nothing saved, nothing opened.
    type("   ");
    EXPECT_TRUE(passWindowKey(WindowKey::Return, {})); // the keyboard's search key
    // Return on blanks must leave the search open, as the next step types into the same field.
    EXPECT_TRUE(opened.empty());
    // A search saves the trimmed text first and opens the search page with it.
    type(" 连衣裙 ");
    EXPECT_TRUE(passWindowKey(WindowKey::Return, {})); // the keyboard's search key
    clock.advance(1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, "KestoSearchHomeVCL@KestoSearchHomeVCLID");
    EXPECT_EQ(opened[0].second->paramDict()["keyword"], Value("连衣裙"));
    // The newest keyword stands first, ahead of the "凉鞋" saved at the start.
    EXPECT_EQ(KestoConfigManage().getSearchKeywords()[0], Value("连衣裙"));
    // A search closes the search bar and the table as well as opening the page.
    EXPECT_FALSE(bar->qkSearchBar());
    EXPECT_FALSE(bar->suggestionVCL());

    // A pick in the table opens it too; the cancel button closes the search.
    navigation->popToRootViewControllerAnimated(false);
    window->layoutIfNeeded();
    EXPECT_TRUE(touch::tap(bar->tagButton()));
    clock.advance(0.3);
    // The entry after the header, which is the newest keyword, "连衣裙".
    EXPECT_TRUE(touch::tapRow(*table()->tableView(), IndexPath::make(1, 0)));
    clock.advance(1);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].second->paramDict()["keyword"], Value("连衣裙"));
    navigation->popToRootViewControllerAnimated(false);
    window->layoutIfNeeded();
    EXPECT_TRUE(touch::tap(bar->tagButton()));
    clock.advance(0.3);
    window->layoutIfNeeded();
    EXPECT_TRUE(touch::tap(bar->qkSearchBar()->cancelButton()));
    // Lets the closing slide finish; the table goes only with it.
    clock.advance(0.4);
    EXPECT_FALSE(bar->suggestionVCL());
    // The sale button was the last view added in viewDidLoad, so finding it last again means that
    // nothing lies on top of it.
    EXPECT_EQ(bar->view()->subviews().back(), bar->promotionButton()) << "the search bar has gone";
}

} // namespace
