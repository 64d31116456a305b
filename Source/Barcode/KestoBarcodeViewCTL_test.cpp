#include "Source/Barcode/KestoBarcodeViewCTL.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/QKUI/ImageView/QKImageView.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoStartSellSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoFavoriteGoodsItem.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Render.h"
#include "platform/ui/ViewController.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/RenderArtifacts.h"

namespace {

using platform::Value;

std::string inSeconds(double seconds)
{
    return platform::DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(platform::Date::now().addingTimeInterval(seconds));
}

class BarcodeScreenTest : public LoopbackScreenTest {
protected:
    // The screen opened on deal 7, answered with the deal's JSON fields over these.
    std::shared_ptr<KestoBarcodeViewCTL> open(Value fields)
    {
        auto deal = Value::dictionary({{"id", Value(7)}, {"title", Value("家用恒温电热水壶 限时抢购")},
            {"price", Value(3990)}, {"list_price", Value(19900)}, {"begin_time", Value(inSeconds(-3600))},
            {"expire_time", Value(inSeconds(86400))}, {"oos", Value(0)},
            {"image_url", Value::dictionary({{"big", Value(server.url("/pic/640x640/3d7ea6/a.png"))}})}});
        for (const auto& [key, value] : *fields.dictionary()) deal.dictionaryPtr()->setObject(key, value);
        server.reply("/UrlBase/v4/deals/ids",
            LoopbackReply::json(*platform::jsonEncode(Value::dictionary({{"objects", Value::array({deal})}}))));
        auto screen = platform::makeShared<KestoBarcodeViewCTL>();
        screen->setParameters(Value::dictionary({{"dealId", Value("7")}}));
        // Pushed as the router pushes it: onto a navigation controller whose bar shows.
        auto navigation = showNavigation(platform::ViewController::make());
        navigation->setNavigationBarHidden(false);
        navigation->pushViewController(screen, false);
        EXPECT_TRUE(waitFor([&] { return screen->deal() != nullptr; }));
        clock.advance(0.1);
        return screen;
    }
};

TEST_F(BarcodeScreenTest, TheSaleStateChoosesTheButton)
{
    const struct {
        const char* what;
        Value fields;
        bool remind, openGroup;
    } cases[] = {
        {"on sale", Value::dictionary({}), false, false},
        {"begins in 7 h 59 min", Value::dictionary({{"begin_time", Value(inSeconds(7 * 3600 + 59 * 60))}}), true, false},
        {"begins in 8 h", Value::dictionary({{"begin_time", Value(inSeconds(8 * 3600 + 30))}}), false, true},
        {"sold out", Value::dictionary({{"oos", Value(1)}}), false, true},
        {"expired", Value::dictionary({{"expire_time", Value(inSeconds(-60))}}), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto screen = open(c.fields);
        ASSERT_TRUE(screen->deal());
        EXPECT_EQ(screen->remindButton->isHidden(), !c.remind);
        EXPECT_EQ(screen->openGroupRemindButton->isHidden(), !c.openGroup);
        EXPECT_EQ(screen->titleLabel->text(), "家用恒温电热水壶 限时抢购");
        window.reset();
        clock.advance(2);
    }
}

TEST_F(BarcodeScreenTest, BadgesCloseUpFromTheRight)
{
    const struct {
        bool baoyou, member, points;
        double memberX, pointsX;
    } cases[] = {
        {false, false, true, 241, 241},
        {true, false, true, 190, 190},
        {false, true, true, 241, 190},
        {true, true, true, 190, 139},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.baoyou << c.member << c.points);
        auto screen = open(Value::dictionary(
            {{"baoyou", Value(c.baoyou ? 1 : 0)}, {"huiyuangou", Value(c.member ? 1 : 0)}, {"fanjifen", Value(c.points ? 1 : 0)}}));
        EXPECT_EQ(screen->huiyuangouImageView->frame().origin.x, c.memberX);
        EXPECT_EQ(screen->fanjifenImageView->frame().origin.x, c.pointsX);
        window.reset();
        clock.advance(2);
    }
}

TEST_F(BarcodeScreenTest, TheFavouriteButtonKeepsTheDealInTheLocalGoodsList)
{
    auto screen = open(Value::dictionary({{"oos", Value(1)}}));
    screen->favoriteButton->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_EQ(screen->favoriteButton->titleForState(platform::ControlStateNormal), "取消收藏");
    restart();
    const auto* goods = KestoDataModelSingleton::sharedInstance().goods().array();
    ASSERT_TRUE(goods);
    ASSERT_EQ(goods->count(), 1u);
    auto kept = goods->objectAtIndex(0).objectAs<KestoFavoriteGoodsItem>();
    ASSERT_TRUE(kept && kept->dealVo);
    EXPECT_EQ(kept->dealVo->dealId, 7);
}

// Whether some pixel of the rect (points) is within 24 of the colour in every channel.
bool near(const platform::Image& image, const platform::Rect& rect, std::uint32_t rgb)
{
    const double scale = image.scale();
    for (int y = int(rect.origin.y * scale); y < int(rect.maxY() * scale); ++y)
        for (int x = int(rect.origin.x * scale); x < int(rect.maxX() * scale); ++x) {
            const auto p = image.pixel(x, y);
            if (std::abs(p.r - int(rgb >> 16 & 0xFF)) <= 24 && std::abs(p.g - int(rgb >> 8 & 0xFF)) <= 24
                && std::abs(p.b - int(rgb & 0xFF)) <= 24)
                return true;
        }
    return false;
}

TEST_F(BarcodeScreenTest, TheBarLiesAlongTheBottomAndThePriceIsOrange)
{
    auto screen = open(Value::dictionary({{"oos", Value(1)}}));
    window->layoutIfNeeded();
    auto bar = screen->qkNavigatorView();
    ASSERT_TRUE(bar);
    const auto inWindow = [&](const std::shared_ptr<platform::View>& view) {
        return view->convertRectToView(view->bounds(), nullptr);
    };
    // Nothing of the screen's own red below the bar: the bar ends where the window does.
    EXPECT_EQ(inWindow(bar).maxY(), window->bounds().size.height);
    EXPECT_EQ(bar->frame().size.height, 44);
    EXPECT_EQ(inWindow(screen->contentView).maxY(), inWindow(bar).origin.y) << "the page reaches the bar";
    auto image = platform::renderWindow(*window, 2);
    ASSERT_TRUE(image);
    keepRender("barcode-result.png", image);
    EXPECT_TRUE(near(*image, inWindow(screen->priceLabel), 0xFF6445));
    EXPECT_TRUE(near(*image, inWindow(screen->listPriceLabel), 0x767676));
}

} // namespace
