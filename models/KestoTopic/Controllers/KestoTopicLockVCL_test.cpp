// The locked topic against a real HTTP server and the chat-app stand-in: which cells
// carry the lock, the opened deal's position and category code, the share that unlocks
// the topic now and at the next visit (also one opened by topic id), a cancelled share,
// the unlock store's bad values, and the overlay's picture sizes and badges.
#include "models/KestoTopic/Controllers/KestoTopicLockVCL.h"

#include <gtest/gtest.h>

#include "models/KestoCore/KestoCore/Common/Components/Button/KestoTabButton.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentReturns.h"
#include "models/KestoTopic/Model/KestoTopicLockModel.h"
#include "models/KestoTopic/Views/KestoImageView.h"
#include "platform/device/Screen.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/sdk/ChatApp.h"
#include "platform/ui/Button.h"
#include "platform/ui/Render.h"
#include "tests/support/DealPages.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/Quiet.h"
#include "tests/support/RecordingRouter.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

class KestoTopicLockVCLTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        // Answers with one deal for each id in the comma-separated query, in the order asked, so a
        // test picks its cells through the ids it passes. Id 2 alone comes back with "oos" set to
        // 1, and has_next is 0, so the list ends at once.
        server.handle("/UrlBase/v4/deals/ids", [](const LoopbackRequest& request) {
            std::string objects;
            std::stringstream list(request.queryValue("ids").value_or(""));
            for (std::string id; std::getline(list, id, ',');)
                objects += (objects.empty() ? "" : ",")
                    + dealpages::deal(std::stoi(id), "好物" + id,
                        "\"recommend_reason\":\"小编推荐\",\"oos\":" + std::string(id == "2" ? "1" : "0"));
            return LoopbackReply::json(R"({"meta":{"has_next":0},"objects":[)" + objects + "]}");
        });
        // A topic fetch yields five deal ids, none of them used by the tests that pass ids
        // directly.
        server.handle("/WirelessBaseUrl/pushv3/topic", [](const LoopbackRequest&) {
            return LoopbackReply::json(R"({"id":"9001","data":"11,12,13,14,15","imgurl":""})");
        });
        // Both share methods are offered, so the overlay shows two buttons and the tapped one
        // decides the target.
        server.handle("/UrlBase/socialshare/content", [](const LoopbackRequest&) {
            return LoopbackReply::json(
                R"({"share_type":7,"title":"分享","share_method":"1,2","url":"http://s/7"})");
        });
        router = RecordingRouter::install();
        KestoPaymentReturns::listenToWeixinResponses();
        ChatApp::shared().setInstalled(true);
    }
    // Opens the page as a visit would, with parameters set before it is shown. With a topic id,
    // the banner's value carries that id and the deals come from the topic reply, so ids goes
    // unused.
    std::shared_ptr<KestoTopicLockVCL> open(
        int bannerId, const std::string& ids, int from = 16, const char* topicId = nullptr)
    {
        auto banner = std::make_shared<KestoBannerVo>();
        if (bannerId) banner->bannerId = Value(bannerId);
        banner->bannerType = Value(topicId ? 370 : 16);
        banner->value = topicId ? std::string(topicId) : ids;
        banner->dealDetailFrom = from;
        auto page = KestoTopicLockVCL::make();
        auto params = makeDictionary({{"bannerVo", Value(banner)}});
        if (topicId) params->setObject("topicId", Value(std::string(topicId)));
        page->setParameters(Value(params));
        showNavigation(page);
        // The page works in delays of 0.1 s, so the clock moves by that much on each check.
        // Waiting for the overlay as well as the items matters, because the overlay is built by a
        // separate delayed step and a locked tap before then does nothing.
        EXPECT_TRUE(waitFor([&] {
            clock.advance(0.1);
            return page->lockModel() && !page->lockModel()->items().empty() && page->unlockView();
        }));
        window->layoutIfNeeded();
        return page;
    }
    // Reports the visible cells alone, so the result matches the whole topic just when all its
    // deals fit on screen.
    static std::vector<bool> locks(KestoTopicLockVCL& page)
    {
        std::vector<bool> shown;
        for (const auto& cell : page.waterfallView()->visibleWaterfallCells())
            if (auto lock = std::dynamic_pointer_cast<KestoTopicLockListCell>(cell))
                shown.push_back(!lock->lockButton()->isHidden());
        return shown;
    }
    // Gives null for a cell that is not visible, or one of another type.
    std::shared_ptr<KestoTopicLockListCell> cell(KestoTopicLockVCL& page, int index)
    {
        for (const auto& shown : page.waterfallView()->visibleWaterfallCells())
            if (shown->index() == index) return std::dynamic_pointer_cast<KestoTopicLockListCell>(shown);
        return nullptr;
    }
    // Taps the locked cell, the overlay's chat button, and answers as the app does.
    void shareFrom(KestoTopicLockVCL& page, int index, int errCode)
    {
        auto locked = cell(page, index);
        ASSERT_TRUE(locked);
        touch::scrollIntoView(*locked);
        EXPECT_TRUE(touch::tap(locked->lockButton()));
        // The overlay's animation takes 0.2 s, so 0.3 s lets it finish before the chat button is
        // tapped.
        clock.advance(0.3);
        ASSERT_FALSE(page.unlockView()->isHidden());
        // The count is taken before the tap, because cards from earlier shares in the same test
        // are still in the list.
        const size_t sent = ChatApp::shared().sentCards().size();
        EXPECT_TRUE(touch::tap(page.unlockView()->weixinButton()));
        ASSERT_TRUE(waitFor([&] { return ChatApp::shared().sentCards().size() > sent; }));
        auto answer = std::make_shared<ChatApp::SendMessageResponse>();
        // Code 0 stands for a finished share and -2 for a cancelled one, as the tests below use
        // them.
        answer->errCode = errCode;
        ChatApp::shared().respond(answer);
        clock.advance(0.3);
        window->layoutIfNeeded();
    }

    std::shared_ptr<RecordingRouter> router;
};

// Checks both sides of the boundary: three deals show no lock, and a fourth brings exactly one, on
// itself.
TEST_F(KestoTopicLockVCLTest, ThreeDealsOrFewerShowNoLockAndLaterOnesDo)
{
    for (const auto& [ids, expected] :
        {std::pair {std::string("1,2,3"), std::vector<bool> {false, false, false}},
            {std::string("1,2,3,4"), std::vector<bool> {false, false, false, true}}}) {
        SCOPED_TRACE(ids);
        auto page = open(5001, ids);
        EXPECT_EQ(locks(*page), expected);
    }
}

TEST_F(KestoTopicLockVCLTest, TheFirstDealsOpenWithTheirPlaceAndTheBannersId)
{
    struct Case {
        int from;
        const char* cId;
    };
    // Four sources carry the banner's id as cId. Source 2 stands for the rest and must leave the
    // key out, not send it empty.
    for (const Case& c :
        {Case {16, "5002"}, Case {17, "5002"}, Case {3, "5002"}, Case {25, "5002"}, Case {2, nullptr}}) {
        SCOPED_TRACE(c.from);
        // The router serves all the cases, so its list is emptied to keep the count of one valid
        // for each.
        router->dealPages.clear();
        auto page = open(5002, "1,2,3,4,5", c.from);
        // Index 2 is the last deal that is open without a share, and its place counted from one is
        // the expected "3".
        EXPECT_TRUE(touch::tap(cell(*page, 2)->maskButton()));
        ASSERT_EQ(router->dealPages.size(), 1u);
        const Value opened = router->dealPages.back();
        EXPECT_EQ(opened["sortId"].stringValue(), "3");
        EXPECT_EQ(opened["pageFrom"].intValue(), c.from);
        if (c.cId)
            EXPECT_EQ(opened["cId"].stringValue(), c.cId);
        else
            EXPECT_TRUE(opened["cId"].isNil());
    }
}

// With 45 deals, the scroll passes well beyond the first twenty, so a place worked out from a
// smaller page would show up as a wrong sortId.
TEST_F(KestoTopicLockVCLTest, TheWholeTopicComesAtOnceAndADealFarDownOpensWithItsPlace)
{
    std::string ids;
    for (int i = 1; i <= 45; ++i)
        ids += (i > 1 ? "," : "") + std::to_string(i);
    // A topic unlocked by a share on an earlier visit.
    UserDefaults::standard().setObject(
        Value::dictionary({{"5003", Value("unlock")}}), KestoTopicBannerLockKey);
    // The banner id has to match the key stored above, or the deals past the third would be locked
    // and their taps would not open them.
    auto page = open(5003, ids);
    // Counted after the first load, so a further request during the drags raises the number and
    // fails the comparison below.
    const size_t asked = server.requestCount("/UrlBase/v4/deals/ids");
    ASSERT_EQ(page->lockModel()->deals().size(), 45u);
    // A finger drags the waterfall far down: the topic came whole, nothing more is asked.
    auto fall = page->waterfallView();
    for (int i = 0; i < 12; ++i) {
        const Rect b = fall->bounds();
        const Point from {b.midX(), b.origin.y + b.size.height * 0.8};
        // The finger starts at four fifths of the visible height and moves up 400 points. The
        // callback passes the gesture's own time on to the clock.
        ASSERT_TRUE(touch::drag(*fall, from, {from.x, from.y - 400}, [&](double s) { clock.advance(s); }));
        clock.advance(1);
    }
    // Requests still under way must settle first, or a late one would slip past the count.
    ASSERT_TRUE(waitForClientQuiet());
    EXPECT_EQ(server.requestCount("/UrlBase/v4/deals/ids"), asked);
    EXPECT_EQ(page->lockModel()->pageNumber(), 1);
    window->layoutIfNeeded();
    // A deal drawn whole on screen, past the first twenty, opens with its place.
    std::shared_ptr<KestoTopicLockListCell> shown;
    const Rect visible = fall->bounds();
    for (const auto& each : fall->visibleWaterfallCells()) {
        auto lockCell = std::dynamic_pointer_cast<KestoTopicLockListCell>(each);
        // Skips the first twenty places and cells that still show a lock.
        if (!lockCell || each->index() < 20 || !lockCell->lockButton()->isHidden()) continue;
        const Rect frame = each->frame();
        // The cell must lie fully inside the visible bounds, so that the tap lands on it and not
        // beyond the edge.
        if (frame.origin.y >= visible.origin.y && frame.maxY() <= visible.maxY()) {
            shown = lockCell;
            break;
        }
    }
    ASSERT_TRUE(shown) << "no whole deal past the twentieth on screen";
    ASSERT_TRUE(touch::tap(shown->maskButton()));
    ASSERT_EQ(router->dealPages.size(), 1u);
    // The cell found depends on the layout, so the expected place comes from its index: index 23
    // would give "24".
    EXPECT_EQ(router->dealPages.back()["sortId"].stringValue(), std::to_string(shown->index() + 1));
}

TEST_F(KestoTopicLockVCLTest, ADoneShareUnlocksNowAndAtTheNextVisitBesideOtherTopics)
{
    auto first = open(6001, "1,2,3,4,5");
    keepRender("topic-lock-locked", renderWindow(*window));
    // Index 3 is the first locked cell, and code 0 completes the share.
    shareFrom(*first, 3, 0);
    EXPECT_TRUE(first->unlockView()->alpha() < 0.01);
    EXPECT_FALSE(first->lockFlag());
    // The open page itself must redraw: all five locks are gone without a new visit.
    EXPECT_EQ(locks(*first), (std::vector<bool>(5, false)));
    // A different banner id starts locked although 6001 was just unlocked, and its own share must
    // not erase the first entry.
    auto second = open(6002, "1,2,3,4,5");
    EXPECT_TRUE(second->lockFlag());
    shareFrom(*second, 4, 0);
    const Value store = UserDefaults::standard().objectForKey(KestoTopicBannerLockKey);
    EXPECT_EQ(store["6001"].stringValue(), "unlock");
    EXPECT_EQ(store["6002"].stringValue(), "unlock");
    // A new page for the first banner reads its state from the store, not from the page that was
    // shared.
    EXPECT_FALSE(open(6001, "1,2,3,4,5")->lockFlag());
}

// The fetched banner replaces the opening one, yet the unlock must be stored under 7001. The
// second visit, opened with the same banner, finds it there.
TEST_F(KestoTopicLockVCLTest, ATopicOpenedByTopicIdStaysUnlockedAtTheNextVisit)
{
    auto page = open(7001, "", 4, "9001");
    // The five items come from the topic reply, since the ids passed to open are empty.
    ASSERT_EQ(page->lockModel()->items().size(), 5u);
    shareFrom(*page, 3, 0);
    EXPECT_FALSE(page->lockFlag());
    EXPECT_FALSE(open(7001, "", 4, "9001")->lockFlag());
}

TEST_F(KestoTopicLockVCLTest, ACancelledShareLeavesTheTopicLocked)
{
    auto page = open(8001, "1,2,3,4");
    shareFrom(*page, 3, -2);
    EXPECT_TRUE(page->lockFlag());
    // The store must not even have been created, which shows that the unlock is written after a
    // finished share and not when sharing starts.
    EXPECT_FALSE(UserDefaults::standard().objectForKey(KestoTopicBannerLockKey).isDictionary());
}

TEST_F(KestoTopicLockVCLTest, BadStoredUnlocksCountAsLocked)
{
    auto& defaults = UserDefaults::standard();
    struct Case {
        const char* name;
        Value stored;
        bool unlocked;
    };
    // A plain text in place of the dictionary, a number and an empty text all stay locked. The
    // last case proves that the same key does unlock with a proper value.
    for (const Case& c : {Case {"text", Value("unlock"), false},
             Case {"number value", Value::dictionary({{"42", Value(1)}}), false},
             Case {"empty text", Value::dictionary({{"42", Value("")}}), false},
             Case {"unlocked", Value::dictionary({{"42", Value("unlock")}}), true}}) {
        SCOPED_TRACE(c.name);
        defaults.setObject(c.stored, KestoTopicBannerLockKey);
        EXPECT_EQ(KestoTopicLockVCL::isUnlocked("42"), c.unlocked);
    }
    // A usable dictionary is still stored at this point, so the result comes from the empty key
    // itself.
    EXPECT_FALSE(KestoTopicLockVCL::isUnlocked(""));
}

TEST_F(KestoTopicLockVCLTest, TheOverlaySizesItsPictureAndShowsTheBadge)
{
    struct Case {
        double w, h, scale;
        Size shown;
    };
    // Pixels are divided by the scale and the longer side is held to 225. So 600x300 at 2 is
    // 300x150 and shrinks to 225x112.5, while 300x200 at 2 fits as 150x100. A picture of unknown
    // size gets 175x175.
    for (const Case& c : {Case {600, 300, 2, {225, 112.5}}, Case {300, 200, 2, {150, 100}},
             Case {0, 0, 2, {175, 175}}, Case {300, 600, 1, {112.5, 225}}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(KestoTopicUnlockView::pictureSize(c.w, c.h, c.scale), c.shown);
    }
    auto page = open(9001, "1,2,3,4,5");
    EXPECT_TRUE(touch::tap(cell(*page, 3)->lockButton()));
    clock.advance(0.3);
    window->layoutIfNeeded();
    auto overlay = page->unlockView();
    // Before the picture arrives: the default picture at 175 x 175, centred at 175.
    const double W = screenBounds().size.width;
    EXPECT_EQ(overlay->imageView()->frame(), Rect::make((W - 175) / 2, 175 - 87.5, 175, 175));
    // Two configured methods make unlockAction pass true to the overlay, so both buttons are
    // expected to show.
    EXPECT_FALSE(overlay->weixinButton()->isHidden());
    EXPECT_FALSE(overlay->friendButton()->isHidden());
    const auto image = renderWindow(*window);
    keepRender("topic-lock-overlay", image);
    ASSERT_TRUE(image);
    // The veil: 0x111111 at 0.8 over the page.
    const auto veil = image->pixel(int(4 * image->scale()), int(200 * image->scale()));
    // Even over a white page the veil stays below the limit: 17 x 0.8 + 255 x 0.2 is about 65.
    // Without it, a light page would be far above 70.
    EXPECT_LT(veil.r, 70);
    EXPECT_LT(veil.g, 70);
}

} // namespace
