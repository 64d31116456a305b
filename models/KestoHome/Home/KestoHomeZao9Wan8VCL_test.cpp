// The sale-window strip against a real HTTP server: when it is due, and how it slides.
#include "models/KestoHome/Home/KestoHomeZao9Wan8VCL.h"

#include <gtest/gtest.h>

#include "framework/Network/QKHostSettings.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"
#include "models/KestoHome/Home/KestoHomeZao9Wan8Model.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/Storyboard.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/LoopbackServer.h"

using namespace platform;

namespace {

constexpr const char* path = "/UrlBase/v3/deals/count/zaojiuwanba";
// 2026-01-01 08:00 in Shanghai, where the clock starts.
constexpr double eight = virtualClockDefaultStart;

// The pieces are joined as they come, with no escaping, so text must itself be a JSON array: the
// default carries one content entry, "[]" an empty list. The times may be any string, which is how
// the cases below feed in dates that do not parse.
std::string saleWindow(
    const char* begin, const char* end, const char* text = R"([{"content":"早9点上新368款"}])")
{
    return std::string(R"({"begin_time":")") + begin + R"(","end_time":")" + end + R"(","text":)" + text
        + "}";
}

// Holds one strip on screen for each test and one canned answer that the server gives to each
// request on the path. Tests go through load, which swaps the answer, and slideAway, which brings
// a shown strip back to its parked place.
class KestoHomeZao9Wan8Test : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        setDeviceTimeZone("Asia/Shanghai");
        // The handler captures this and reads reply when a request arrives, so an answer set
        // later, just before a load, is the one sent.
        server.handle(path, [this](const LoopbackRequest&) { return reply; });
        KestoHomeZao9Wan8VCL::registerClass();
        strip = std::dynamic_pointer_cast<KestoHomeZao9Wan8VCL>(
            Storyboard::storyboardWithName(KestoHomeZao9Wan8VCL::storyboardName)
                ->instantiateViewControllerWithIdentifier(KestoHomeZao9Wan8VCL::storyboardIdentifier));
        ASSERT_TRUE(strip);
        show(strip);
    }
    void TearDown() override
    {
        strip.reset();
        LoopbackScreenTest::TearDown();
    }
    // A load; true when the strip came in.
    bool load(LoopbackReply answer)
    {
        // The answer has to be in place before the request goes out, and the count has to be taken
        // before it too, or an earlier request would satisfy the wait.
        reply = std::move(answer);
        const auto before = server.requestCount(path);
        strip->getZaoJiuWanBa();
        // Both conditions are needed: the request list can be empty before anything was sent, and
        // the count rises as soon as the server is asked, while the answer is still on its way.
        EXPECT_TRUE(waitUntil([&] {
            return server.requestCount(path) > before
                && strip->zao9Wan8Model()->zaoJiuWanBaService()->requestArray().empty();
        }));
        // The frame holds the animation's end value at once, so y is 0 here for a strip that has
        // only begun to slide and -25 for one that stayed parked.
        return strip->zao9View()->frame().origin.y == 0;
    }
    void lastShownAt(double seconds)
    {
        UserDefaults::standard().setObject(Value(Date {seconds}), KestoHomeModelZao9LastShow);
    }
    void slideAway()
    {
        // The whole run takes 0.3 + 2.7 + 0.5 = 3.5 s, so 3.6 s is just past its end and the
        // background must be hidden.
        clock.advance(3.6);
        ASSERT_TRUE(strip->zao9BGView()->isHidden());
        strip->resetContentView();
    }

    LoopbackReply reply = LoopbackReply::json("{}");
    std::shared_ptr<KestoHomeZao9Wan8VCL> strip;
};

TEST_F(KestoHomeZao9Wan8Test, AFirstLaunchShowsItOnceInThreeAndAHalfSecondsWithoutATouch)
{
    EXPECT_EQ(strip->zao9View()->frame().origin.y, -KestoHomeZao9Wan8VCL::bandHeight)
        << "parked above the band";
    EXPECT_FALSE(strip->view()->isUserInteractionEnabled());
    EXPECT_EQ(strip->view()->viewWithTag(kKestoStatusStripTag), nullptr);
    ASSERT_TRUE(load(LoopbackReply::json(saleWindow("2026-01-01 07:00:00", "2026-01-01 12:00:00"))));
    EXPECT_EQ(server.lastRequest()->queryValue("image_model"), "webp");
    EXPECT_EQ(strip->zao9Label1()->text(), "早9点上新368款");
    EXPECT_EQ(UserDefaults::standard().objectForKey(KestoHomeModelZao9LastShow).date(), Date {clock.now()});

    // In over 0.3 s, 2.7 s on screen, out over 0.5 s.
    clock.advance(0.29);
    // The presentation layer gives the position in flight; the plain frame already reads 0 and
    // could not tell 0.29 s from 0.31 s.
    EXPECT_LT(strip->zao9View()->layer()->presentation().frame().origin.y, 0);
    clock.advance(0.02);
    EXPECT_EQ(strip->zao9View()->layer()->presentation().frame().origin.y, 0);
    // The steps add up to 0.29 + 0.02 + 2.68 = 2.99 s, and the next one to 3.01 s, either side of
    // the moment the slide out begins at 3.0 s.
    clock.advance(2.68);
    EXPECT_EQ(strip->zao9View()->frame().origin.y, 0) << "still shown at 2.99 s";
    clock.advance(0.02);
    EXPECT_EQ(strip->zao9View()->frame().origin.y, -KestoHomeZao9Wan8VCL::bandHeight)
        << "sliding out at 3.01 s";
    EXPECT_FALSE(strip->zao9BGView()->isHidden());
    // At 3.51 s the slide out, which ends at 3.5 s, has finished; the background is hidden only
    // then, not when the strip starts to leave.
    clock.advance(0.5);
    EXPECT_TRUE(strip->zao9BGView()->isHidden());
    // A close that finds it hidden does nothing.
    strip->closeZao9View();
    EXPECT_TRUE(strip->zao9BGView()->isHidden());
}

TEST_F(KestoHomeZao9Wan8Test, OncePerWindowAndDay)
{
    clock.advance(7200); // 10:00
    struct Case {
        const char* what;
        std::optional<double> lastShown;
        std::string body;
        bool shows;
    };
    // With eight as 08:00, eight + 5400 is 09:30, inside the 09:00 window, so nothing shows; eight
    // + 7200 - 7200 is 08:00, before that window began, so it shows. The evening case shows at
    // 10:00 although its window begins at 20:00: what counts there is that the last showing came
    // before the window's start.
    const Case cases[] = {
        {"shown inside today's window", eight + 5400,
            saleWindow("2026-01-01 09:00:00", "2026-01-01 12:00:00"), false},
        {"shown in an earlier window today", eight + 7200 - 3600 * 2,
            saleWindow("2026-01-01 09:00:00", "2026-01-01 12:00:00"), true},
        {"the evening window after the morning", eight + 7200,
            saleWindow("2026-01-01 20:00:00", "2026-01-01 23:00:00"), true},
        {"shown yesterday", eight - 86400, saleWindow("2026-01-01 09:00:00", "2026-01-01 12:00:00"), true},
        {"no texts", std::nullopt, saleWindow("2026-01-01 09:00:00", "2026-01-01 12:00:00", "[]"), false},
        {"texts absent", std::nullopt, R"({"begin_time":"2026-01-01 09:00:00"})", false},
        {"dates that do not parse, shown today", eight + 5400, saleWindow("morgen", "später"), false},
        {"dates that do not parse, never shown", std::nullopt, saleWindow("morgen", "später"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A case that shows stores the current time, which would otherwise carry over as the next
        // case's last showing.
        UserDefaults::standard().removeObjectForKey(KestoHomeModelZao9LastShow);
        if (c.lastShown) lastShownAt(*c.lastShown);
        const Value before = UserDefaults::standard().objectForKey(KestoHomeModelZao9LastShow);
        EXPECT_EQ(load(LoopbackReply::json(c.body)), c.shows);
        EXPECT_EQ(strip->zao9Wan8Model()->needShowZao9(), c.shows);
        if (c.shows) {
            EXPECT_EQ(
                UserDefaults::standard().objectForKey(KestoHomeModelZao9LastShow).date(), Date {clock.now()});
            // Only a strip that came in has to be sent back. Without this y would still be 0, and
            // a following case that expects no strip would read as shown.
            slideAway();
        } else {
            EXPECT_EQ(UserDefaults::standard().objectForKey(KestoHomeModelZao9LastShow), before);
        }
    }

    // A failed load shows and stores nothing.
    UserDefaults::standard().removeObjectForKey(KestoHomeModelZao9LastShow);
    EXPECT_FALSE(load(LoopbackReply::text("busy", 500)));
    EXPECT_TRUE(UserDefaults::standard().objectForKey(KestoHomeModelZao9LastShow).isNil());
}

} // namespace
