/*
 * Checks the two operation rows from their height down to their pixels. Cells are built directly,
 * given a frame and a row item, and laid out with layoutIfNeeded before any frame is read. The
 * expected numbers are worked out from the 320-point design, mostly for a 375-point screen, where
 * the scale is 1.171875. The last test also renders the cells and samples colours around a
 * picture.
 */
#include "models/KestoHome/Home/KestoHomeOperationCells.h"

#include <gtest/gtest.h>

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoHomeOperationVo.h"
#include "models/KestoHome/Home/KestoHomeOperationButtons.h"
#include "models/KestoHome/Home/KestoHomeOperationModel.h"
#include "platform/device/Screen.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "tests/support/KestoTest.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/TestImages.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

// The texts carry the key, so an assertion can tell which slot a button received: key 6 gives 位6
// and 副6. No urlPath is set, so filling a cell asks for no picture.
std::vector<std::shared_ptr<KestoHomeOperationVo>> slots(std::initializer_list<int> keys)
{
    std::vector<std::shared_ptr<KestoHomeOperationVo>> out;
    for (int key : keys) {
        auto slot = std::make_shared<KestoHomeOperationVo>();
        slot->operationHomeKey = key;
        slot->primaryText = "位" + std::to_string(key);
        slot->minorText = "副" + std::to_string(key);
        out.push_back(slot);
    }
    return out;
}

class KestoHomeOperationCellsTest : public KestoTest { };

TEST_F(KestoHomeOperationCellsTest, RowHeightsFollowTheScreenWidth)
{
    // The table stays 375 wide throughout; the height must follow the screen, not the table.
    auto table = TableView::make(Rect::make(0, 0, 375, 667));
    struct Case {
        double width, height, small, large;
    };
    // 375 / 320 = 1.171875 turns 70 and 190 into 82.03125 and 222.65625; 414 / 320 = 1.29375 gives
    // the last pair.
    for (const Case c : {Case {320, 568, 70, 190}, Case {375, 667, 82.03125, 222.65625},
             Case {414, 736, 90.5625, 245.8125}}) {
        SCOPED_TRACE(c.width);
        screen().width = c.width;
        screen().height = c.height;
        EXPECT_DOUBLE_EQ(KestoHomeOperation1Cell::tableView(*table, nullptr), c.small);
        EXPECT_DOUBLE_EQ(KestoHomeOperation2Cell::tableView(*table, nullptr), c.large);
    }
}

TEST_F(KestoHomeOperationCellsTest, FourSlotsUseTheWideButtonFiveTheGridAndTapsCarryTheirSlot)
{
    const double W = 375, H = 222.65625;
    auto cell = makeShared<KestoHomeOperation2Cell>();
    cell->setFrame(Rect::make(0, 0, W, H));
    auto four = std::make_shared<KestoHomeOperation2Item>();
    // Key 3 comes fourth, so it must land in the wide button.
    four->items = slots({1, 5, 6, 3});
    cell->setObject(four);
    cell->layoutIfNeeded();
    EXPECT_FALSE(cell->opt1Button()->isHidden());
    EXPECT_TRUE(cell->slotButtons()[3]->isHidden());
    // The whole lower right part: x 150, y 111.328125, 225 wide.
    EXPECT_EQ(cell->opt1Button()->frame(), Rect::make(0.4 * W, H / 2, 0.6 * W, H / 2));
    EXPECT_EQ(cell->opt1Button()->operationVo()->operationHomeKey, 3);
    // 101.328125: the divider ends above the wide button.
    EXPECT_DOUBLE_EQ(cell->vLayer2()->frame().size.height, H / 2 - 10);
    EXPECT_EQ(cell->slotButtons()[0]->frame(), Rect::make(0, 0, 0.4 * W, H));

    // The same cell takes a second row, so the change of arrangement is covered too: the wide
    // button goes and the last two small ones come back.
    auto five = std::make_shared<KestoHomeOperation2Item>();
    five->items = slots({1, 5, 6, 3, 7});
    cell->setObject(five);
    cell->layoutIfNeeded();
    EXPECT_TRUE(cell->opt1Button()->isHidden());
    // Second in the lower row: x = 150 + 112.5 = 262.5.
    EXPECT_EQ(cell->slotButtons()[4]->frame(), Rect::make(0.7 * W, H / 2, 0.3 * W, H / 2));
    EXPECT_DOUBLE_EQ(cell->vLayer2()->frame().size.height, H - 10);
    EXPECT_EQ(cell->slotButtons()[2]->titleForState(ControlStateNormal), "位6");
    EXPECT_EQ(cell->slotButtons()[2]->subTitleLabel()->text(), "副6");

    std::vector<int> tapped;
    // Set long after the buttons were connected; the handlers look the action up at the tap, so it
    // still takes effect.
    cell->setOperationAction([&](KestoHomeOperationBaseButton& button) {
        tapped.push_back(button.operationVo()->operationHomeKey);
    });
    const auto shown = touch::showAlone(cell);
    EXPECT_TRUE(touch::tap(cell->slotButtons()[4]));
    EXPECT_EQ(tapped, std::vector<int> {7});

    // The small row: two halves, a slot missing hides its button.
    auto small = makeShared<KestoHomeOperation1Cell>();
    small->setFrame(Rect::make(0, 0, W, 82.03125));
    auto pair = std::make_shared<KestoHomeOperation1Item>();
    pair->items = slots({2});
    small->setObject(pair);
    small->layoutIfNeeded();
    EXPECT_FALSE(small->button1()->isHidden());
    EXPECT_TRUE(small->button2()->isHidden());
    // The button keeps its half, 187.5 points, although its neighbour is hidden.
    EXPECT_EQ(small->button1()->frame(), Rect::make(0, 0, W / 2, 82.03125));
    EXPECT_DOUBLE_EQ(small->vLayer1()->frame().origin.x, W / 2);
}

// The slot pictures come larger than their place (the demo's are 96 points): they are
// drawn in the frame the layout gives them, beside or under the titles, never over them.
TEST_F(KestoHomeOperationCellsTest, SlotPicturesKeepTheirFramesBesideTheTitles)
{
    // Picture sizes and the big slot's margin depend on the phone, so the screen is set before any
    // layout.
    screen().width = 375;
    screen().height = 667;
    const double W = 375, scale = 375.0 / 320;
    const auto picture = makeTestImage(96, 96);
    const auto show = [&](const std::vector<std::shared_ptr<KestoHomeOperationBaseButton>>& buttons) {
        // The qualified call goes straight to the platform's setImage, past anything QKButton may
        // declare under that name.
        for (const auto& button : buttons) button->platform::Button::setImage(picture, ControlStateNormal);
    };

    auto small = makeShared<KestoHomeOperation1Cell>();
    small->setFrame(Rect::make(0, 0, W, 70 * scale));
    auto pair = std::make_shared<KestoHomeOperation1Item>();
    pair->items = slots({2, 4});
    small->setObject(pair);
    show({small->button1(), small->button2()});
    small->layoutIfNeeded();

    auto large = makeShared<KestoHomeOperation2Cell>();
    large->setFrame(Rect::make(0, 0, W, 190 * scale));
    auto five = std::make_shared<KestoHomeOperation2Item>();
    five->items = slots({1, 5, 6, 3, 7});
    large->setObject(five);
    show({large->slotButtons().begin(), large->slotButtons().end()});
    large->layoutIfNeeded();

    // 64.453125, 82.03125 and 222.65625 points.
    const double side = 55 * scale, smallH = 70 * scale, largeH = 190 * scale;
    struct Case {
        const char* name;
        std::shared_ptr<KestoHomeOperationBaseButton> button;
        Rect image; // in the button
        double titleX, titleY;
    };
    // Text heights depend on the font, so they are read back from the laid-out labels; 2 is the
    // default titleGap.
    const double smallTitles = small->button1()->titleLabel()->frame().size.height + 2
        + small->button1()->subTitleLabel()->frame().size.height;
    // The big slot in numbers: the picture is 133.59375 by 110.15625, so x = (150 - 133.59375) / 2
    // = 8.203125 and y = 222.65625 - 30 - 110.15625 = 82.5, while its titles keep their own margin
    // of 30. The small slot has no left margin, so its titles start at the picture's x,
    // 24.0234375.
    const Case cases[] = {
        {"daily ten", small->button1(), Rect::make(15, (smallH - side) / 2, side, side), 15 + side + 5,
            (smallH - smallTitles) / 2},
        {"mobile only", small->button2(), Rect::make(15, (smallH - side) / 2, side, side), 15 + side + 5,
            (smallH - smallTitles) / 2},
        {"big slot", large->slotButtons()[0],
            Rect::make((0.4 * W - 114 * scale) / 2, largeH - 30 - 94 * scale, 114 * scale, 94 * scale), 30,
            22},
        {"small slot", large->slotButtons()[1],
            Rect::make((0.3 * W - side) / 2, largeH / 2 - 5 - side, side, side), (0.3 * W - side) / 2, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.button->imageView()->frame(), c.image);
        EXPECT_DOUBLE_EQ(c.button->titleLabel()->frame().origin.x, c.titleX);
        EXPECT_NEAR(c.button->titleLabel()->frame().origin.y, c.titleY, 1e-9);
    }

    // A correct frame does not prove that the picture is drawn inside it, so one button of each
    // row is checked in pixels.
    for (const auto& [name, cell, button] :
        {std::tuple<const char*, std::shared_ptr<View>, std::shared_ptr<KestoHomeOperationBaseButton>> {
             "small", small, small->button1()},
            {"large", large, large->slotButtons()[1]}}) {
        SCOPED_TRACE(name);
        // Rendered at two pixels per point, which is why the lookup below doubles its coordinates.
        auto image = renderView(*cell, 2);
        ASSERT_TRUE(image);
        keepRender(std::string("kesto_home_operation_") + name + ".png", image);
        // The picture's frame is in the button's coordinates, the rendered pixels in the cell's.
        const Rect frame = button->convertRectToView(button->imageView()->frame(), cell.get());
        const auto at = [&](double x, double y) {
            return image->pixel(static_cast<int>(x * 2), static_cast<int>(y * 2));
        };
        EXPECT_EQ(at(frame.midX(), frame.midY()), (Image::Pixel {0xFF, 0, 0, 0xFF})) << "the picture";
        // In the small row the titles start 5 points right of the picture, so 2 points out is
        // still the gap; a picture spilling over its frame would colour it.
        EXPECT_EQ(at(frame.maxX() + 2, frame.midY()), (Image::Pixel {0xFF, 0xFF, 0xFF, 0xFF}))
            << "white right of the picture";
        EXPECT_EQ(at(frame.midX(), frame.origin.y - 2), (Image::Pixel {0xFF, 0xFF, 0xFF, 0xFF}))
            << "white above the picture";
    }
}

} // namespace
