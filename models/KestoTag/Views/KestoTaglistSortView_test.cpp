/*
 * Checks the sort bar from outside: taps reach the right action, each order lights one button with
 * its picture, and the frames follow the screen size. The fixture builds and wires a fresh bar for
 * each test, and its actions append a name to taps. The highlight is read back from the button
 * colours, as the bar offers no getter for the current order.
 */
#include "models/KestoTag/Views/KestoTaglistSortView.h"

#include <gtest/gtest.h>

#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoTag/Views/KestoTagListPriceButton.h"
#include "platform/device/Screen.h"
#include "platform/ui/Button.h"
#include "tests/support/KestoTest.h"
#include "tests/support/Touch.h"

namespace {

// These repeat the colour values of the view on purpose, so a changed shade there fails here.
const auto red = platform::Color::fromRGB(0xE53352);
const auto grey = platform::Color::fromRGB(0x444444);

class KestoTaglistSortViewTest : public KestoTest {
protected:
    void SetUp() override
    {
        KestoTest::SetUp();
        bar = KestoTaglistSortView::loadFromNib();
        // Any shared object will do as the target, because the bar only holds it; the taps arrive
        // through the lambdas.
        auto target = std::make_shared<int>(0);
        bar->styleSet(
            target, [this] { taps.push_back("default"); }, [this] { taps.push_back("sales"); },
            [this] { taps.push_back("price"); }, [this] { taps.push_back("newest"); });
    }

    // Finds the lit button by its red title and checks the other buttons as well, so a
    // half-applied style fails too. Returns null when no button is red.
    std::shared_ptr<platform::Button> highlighted() const
    {
        std::shared_ptr<platform::Button> lit;
        for (const auto& button : {bar->defaultBtn(), bar->salesVolumeBtn(),
                 std::shared_ptr<platform::Button>(bar->priceBtn()), bar->soldCountBtn()}) {
            const auto colour = button->titleColorForState(platform::ControlStateNormal);
            if (colour == red) {
                EXPECT_EQ(button->backgroundColor(), platform::Color::fromRGB(0xF9F9F9));
                EXPECT_FALSE(lit) << "two buttons lit";
                lit = button;
            } else {
                EXPECT_EQ(colour, grey);
                EXPECT_EQ(button->backgroundColor(), platform::Color::white());
            }
        }
        return lit;
    }
    std::string pricePicture() const { return bar->priceBtn()->priceImg()->urlPath().value_or(""); }

    std::shared_ptr<KestoTaglistSortView> bar;
    std::vector<std::string> taps;
};

TEST_F(KestoTaglistSortViewTest, TapsGoToTheTargetsInTheirOrder)
{
    // No order has been set yet, so this picture comes from styleSet itself.
    EXPECT_EQ(pricePicture(), KestoTaglistSortView::priceNone);
    EXPECT_EQ(bar->selectBg()->layer()->cornerRadius(), 3);
    const auto shown = touch::showAlone(bar);
    // The tap order differs from the order on the bar and from the argument order of styleSet, so
    // two swapped actions would show up in taps.
    for (const auto& button : {bar->soldCountBtn(), bar->defaultBtn(),
             std::shared_ptr<platform::Button>(bar->priceBtn()), bar->salesVolumeBtn()})
        EXPECT_TRUE(touch::tap(button));
    EXPECT_EQ(taps, (std::vector<std::string> {"newest", "default", "price", "sales"}));
}

TEST_F(KestoTaglistSortViewTest, EachOrderLightsItsButtonAndPicture)
{
    const struct {
        std::optional<std::string> order;
        std::shared_ptr<platform::Button> lit;
        const char* picture;
    } cases[] = {{std::nullopt, bar->defaultBtn(), KestoTaglistSortView::priceNone},
        {"", bar->defaultBtn(), KestoTaglistSortView::priceNone},
        {"saled", bar->salesVolumeBtn(), KestoTaglistSortView::priceNone},
        {"price", bar->priceBtn(), KestoTaglistSortView::priceAscending},
        {"priced", bar->priceBtn(), KestoTaglistSortView::priceDescending},
        {"publishTime", bar->soldCountBtn(), KestoTaglistSortView::priceNone}};
    // Each case starts from the look the previous one left. The step from "priced" to
    // "publishTime" therefore also proves that the price button goes grey and its arrow
    // disappears.
    for (const auto& c : cases) {
        bar->styleReset(c.order);
        EXPECT_EQ(highlighted(), c.lit) << c.order.value_or("nil");
        EXPECT_EQ(pricePicture(), c.picture) << c.order.value_or("nil");
    }
    // A lit price button with an arrow differs from the default look, so an unknown order that
    // reset the bar would be noticed.
    bar->styleReset("priced");
    bar->styleReset("all"); // unknown orders change nothing
    EXPECT_EQ(highlighted(), bar->priceBtn());
    EXPECT_EQ(pricePicture(), KestoTaglistSortView::priceDescending);
    bar->styleResetAndPicInitial("");
    EXPECT_EQ(highlighted(), bar->defaultBtn());
    EXPECT_EQ(pricePicture(), KestoTaglistSortView::priceNone);
}

TEST_F(KestoTaglistSortViewTest, ButtonsWidenByScreen)
{
    // The box of the four buttons keeps the same margin on either side of the bar.
    const struct {
        // The column d is the expected extraWidth, and the margin follows from it: (414 - 4 x 98)
        // / 2 = 11.
        double width, height, d, margin;
    } screens[] = {{320, 568, 0, 10}, {375, 667, 13, 11.5}, {414, 736, 23, 11}};
    for (const auto& s : screens) {
        // The screen is changed before the layout call because extraWidth is worked out anew in
        // each layout pass.
        platform::screen().width = s.width;
        platform::screen().height = s.height;
        bar->setFrame({{0, 44}, {s.width, 44}});
        bar->layoutSubviews();
        const double w = 75 + s.d;
        EXPECT_EQ(bar->selectBg()->frame(), (platform::Rect {{s.margin, 7}, {4 * w, 30}})) << s.width;
        EXPECT_EQ(bar->defaultBtn()->frame(), (platform::Rect {{0, 0}, {w, 30}})) << s.width;
        EXPECT_EQ(bar->salesVolumeBtn()->frame().origin.x, 75 + s.d) << s.width;
        EXPECT_EQ(bar->priceBtn()->frame().origin.x, 150 + 2 * s.d) << s.width;
        EXPECT_EQ(bar->soldCountBtn()->frame(), (platform::Rect {{225 + 3 * s.d, 0}, {w, 30}})) << s.width;
        // The picture is placed by the price button's own layout, which the bar's layoutSubviews
        // does not call directly.
        bar->priceBtn()->layoutSubviews();
        EXPECT_EQ(bar->priceBtn()->priceImg()->frame(), (platform::Rect {{50 + s.d, 6}, {17, 17}}))
            << s.width;
    }
    // On the 375-point screen the newest button starts at 264 and is 88 wide.
    platform::screen().width = 375;
    // The bar keeps its 414-point frame from the loop. That does not matter here, since button
    // positions inside the box depend on the extra width alone: 225 + 3 x 13 = 264.
    platform::screen().height = 667;
    bar->layoutSubviews();
    EXPECT_EQ(bar->soldCountBtn()->frame().origin.x, 264);
    EXPECT_EQ(bar->soldCountBtn()->frame().size.width, 88);
}

} // namespace
