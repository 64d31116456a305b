#include "models/KestoCore/KestoCore/Web/KestoPushToShareWebVCL.h"

#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoCore/KestoCore/Web/KestoWebScreenTest.h"
#include "platform/ui/Render.h"
#include "tests/support/RenderArtifacts.h"

using namespace platform;

namespace {

class KestoPushToShareWebVCLTest : public KestoWebScreenTest {
protected:
    // Opened the way the push-to-share reminder opens it.
    std::shared_ptr<KestoPushToShareWebVCL> openFromReminder(Value params)
    {
        navigation = showNavigation(KestoWebVCL::make());
        params.dictionaryPtr()->setObject(
            "_standard_identifier", Value("KestoPushToShare@KestoPushToShareWebVCL"));
        EXPECT_TRUE(KestoForwardSegue::ForwardTo(params, navigation));
        clock.advance(0.5);
        auto screen = std::dynamic_pointer_cast<KestoPushToShareWebVCL>(navigation->topViewController());
        EXPECT_TRUE(screen && waitForLoaded(*screen));
        return screen;
    }
};

TEST_F(KestoPushToShareWebVCLTest, OpensTheDealDetailAddressOfTheConfiguredPage)
{
    server.reply("/H5Host/share",
        html(bridgePage("分享有礼",
            "document.body.style.background = '#fff4e0';"
            "document.body.insertAdjacentHTML('afterbegin', '<h1 style=\\'margin:0;padding:18px 12px;"
            "background:#e63b53;color:#fff\\'>分享好物，领 20 积分</h1>');")));
    const std::string address = server.url("/H5Host/share");
    auto screen = openFromReminder(Value::dictionary({{"url", Value(address)}}));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->dealId(), 0);
    EXPECT_EQ(screen->url(), KestoUtil::DealDetailURLFormat(address, "0", 0, std::nullopt, std::nullopt));
    EXPECT_EQ(screen->dealDic().objectForKey("url").stringValue(), address);
    ASSERT_TRUE(server.lastRequest());
    EXPECT_EQ(server.lastRequest()->path, "/H5Host/share");

    // The page hears whether the deal is a favourite; adding reaches nothing.
    evaluate(*screen, "call('getfav_status')");
    EXPECT_EQ(replies(*screen, 1), "getfav_status=\"0\"");
    evaluate(*screen, "window.replies = []; call('favorite', JSON.stringify({cmd: 'to_favorite'}))");
    EXPECT_EQ(replies(*screen, 0), "");

    clock.advance(0.5);
    auto picture = renderScreen();
    ASSERT_TRUE(picture);
    keepRender("web-push-to-share.png", picture);
    const auto page = picture->pixel(int(160 * picture->scale()), int(400 * picture->scale()));
    EXPECT_TRUE(page.r > 245 && page.g > 235 && page.b > 215 && page.b < 235) << int(page.b);
}

TEST_F(KestoPushToShareWebVCLTest, TheDealOfTheParametersDecidesTheAddressAndTheFavourite)
{
    server.reply("/H5Host/share", html(bridgePage("分享有礼")));
    auto deal = std::make_shared<KestoDealVo>();
    deal->dealId = 77;
    KestoDataModelSingleton::sharedInstance().setFavoriteDealIds(makeArray({Value(5), Value(77)}));
    const std::string address = server.url("/H5Host/share");
    auto screen = openFromReminder(Value::dictionary({{"url", Value(address)}, {"deal", Value(deal)},
        {"pageFrom", Value("3")}, {"cId", Value(12)}, {"sortId", Value("s1")}}));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->dealId(), 77);
    EXPECT_EQ(screen->url(), KestoUtil::DealDetailURLFormat(address, "77", 3, "12", "s1"));
    evaluate(*screen, "call('getfav_status')");
    EXPECT_EQ(replies(*screen, 1), "getfav_status=\"1\"");
}

} // namespace
