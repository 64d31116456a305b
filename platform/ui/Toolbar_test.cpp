/*
 * Checks the toolbar's layout, taps and drawing on bars with known sizes, and which addresses the
 * application agrees to open. The bar tests call itemFrames(), tapAt() and drawRect() directly, so
 * no window or real touch is involved. The address test puts a recording opener in place of the
 * system's, and so starts no program.
 */
#include "platform/ui/Toolbar.h"

#include <gtest/gtest.h>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Application.h"
#include "tests/support/KestoTest.h"

using namespace platform;

namespace {

using ToolbarTest = KestoTest;

TEST_F(ToolbarTest, LaysOutItemsBetweenFlexibleSpacesAndTapsTheOneHit)
{
    auto bar = Toolbar::make(Rect {0, 0, 320, ToolbarHeight});
    std::vector<std::string> tapped;
    auto back = BarButtonItem::makeWithImage(
        Image::make(22, 22), BarButtonItemStyle::Plain, [&] { tapped.push_back("back"); });
    back->tag = 2;
    auto refresh = BarButtonItem::makeWithSystemItem(
        BarButtonSystemItem::Refresh, [&] { tapped.push_back("refresh"); });
    refresh->tag = 3;
    auto action
        = BarButtonItem::makeWithSystemItem(BarButtonSystemItem::Action, [&] { tapped.push_back("action"); });
    auto space = [] { return BarButtonItem::makeWithSystemItem(BarButtonSystemItem::FlexibleSpace); };
    bar->setItems({back, space(), refresh, space(), action});

    // Expected by hand: the 22-point picture starts at 12, each space gets (320 - 24 - 66 - 40) /
    // 2 = 95, refresh starts at 149 and so is centred on 160, and the last item ends at 308.
    auto frames = bar->itemFrames();
    // An assertion that stops the test, since the lines below index into the frames.
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_DOUBLE_EQ(frames[0].origin.x, 12);
    EXPECT_DOUBLE_EQ(frames[1].size.width, frames[3].size.width);
    EXPECT_DOUBLE_EQ(frames[4].origin.x + frames[4].size.width, 320 - 12);
    EXPECT_NEAR(frames[2].origin.x + frames[2].size.width / 2, 160, 0.001);

    struct Case {
        double x;
        const char* tapped;
    } cases[] = {{20, "back"}, {160, "refresh"}, {300, "action"}, {90, nullptr}};
    // The tap at 90 falls in the first space, which covers 44...139, and must call nothing.
    for (const auto& c : cases) {
        tapped.clear();
        bar->tapAt({c.x, 22});
        EXPECT_EQ(tapped, c.tapped ? std::vector<std::string> {c.tapped} : std::vector<std::string> {})
            << c.x;
    }
    // The bar shares the item with the test, so the change counts without another setItems().
    back->enabled = false;
    tapped.clear();
    bar->tapAt({20, 22});
    EXPECT_TRUE(tapped.empty());

    // The drawn icons put the tint into the bar.
    auto image = Image::make(320, 44);
    {
        Canvas canvas(image);
        bar->drawRect(canvas, bar->bounds());
    }
    // Looks at a patch around the middle, where the refresh icon is. Strong blue with little red
    // marks the tint, and a count above 10 leaves room for softened edges.
    int tinted = 0;
    for (int x = 150; x < 170; ++x)
        for (int y = 11; y < 33; ++y)
            tinted += image->pixel(x, y).b > 200 && image->pixel(x, y).r < 100;
    EXPECT_GT(tinted, 10);
}

TEST_F(ToolbarTest, OpeningAnAddressHandsOnlyPlainWebAddressesToTheDesktop)
{
    std::vector<std::string> opened;
    Application::setSystemOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    auto& app = Application::sharedApplication();
    EXPECT_TRUE(app.openURL("https://example.com/a?b=1"));
    EXPECT_FALSE(app.openURL("weixin://pay"));
    // Exactly one entry shows that the refused address never reached the opener.
    EXPECT_EQ(opened, (std::vector<std::string> {"https://example.com/a?b=1"}));
    // The opener refers to a local vector, so it has to be removed before the test returns.
    Application::setSystemOpener({});

    struct Case {
        const char* url;
        bool opens;
    } cases[] = {
        {"http://example.com/", true},
        {"HTTPS://example.com/x", true},
        {"-e http://x", false},
        {"http://exa mple.com", false},
        {"http://a\nb", false},
        {"file:///etc/passwd", false},
        {"http:", false},
    };
    for (const auto& c : cases) {
        // An empty command means refusal. An accepted address becomes a single argument,
        // unchanged, even with an upper-case scheme.
        auto command = Application::systemOpenCommand(c.url);
        EXPECT_EQ(!command.empty(), c.opens) << c.url;
        if (!command.empty()) {
            EXPECT_EQ(command, (std::vector<std::string> {"xdg-open", c.url}));
        }
    }
}

} // namespace

// A title item is as wide as its title, at least 60 points, so the title is never cut.
TEST_F(ToolbarTest, ATitleItemFitsItsTitle)
{
    auto bar = Toolbar::make(Rect {0, 0, 375, ToolbarHeight});
    auto space = BarButtonItem::makeWithSystemItem(BarButtonSystemItem::FlexibleSpace);
    auto shortOne = BarButtonItem::make(std::string("取消"), [] { });
    auto longOne = BarButtonItem::make(std::string("隐藏键盘"), [] { });
    bar->setItems({shortOne, space, longOne});
    const auto frames = bar->itemFrames();
    // Two characters at 17 points measure less than 60, so the minimum applies.
    EXPECT_DOUBLE_EQ(frames[0].size.width, 60);
    // The item's width is rounded up to a whole point, so it may exceed the measured one.
    EXPECT_GE(frames[2].size.width, sizeWithFont("隐藏键盘", Font::systemFont(17)).width);
    EXPECT_DOUBLE_EQ(frames[2].origin.x + frames[2].size.width, 375 - 12);
}
