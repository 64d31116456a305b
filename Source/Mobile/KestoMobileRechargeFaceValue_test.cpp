// The face-value grid: rows and height by count, the widths by screen, the marking of
// the choice by title, taps, and an empty list.
#include "Source/Mobile/KestoMobileRechargeFaceValue.h"

#include <gtest/gtest.h>

#include "Source/Mobile/KestoMobileRechargeModel.h"
#include "platform/device/Screen.h"
#include "platform/ui/Button.h"
#include "tests/support/KestoTest.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

std::shared_ptr<KestoMobileRechargeModel> modelOf(std::vector<std::pair<const char*, const char*>> values)
{
    // Built without make(), so no payment delegate is set; the grid only reads the face values.
    auto model = std::make_shared<KestoMobileRechargeModel>();
    std::vector<std::shared_ptr<Object>> items;
    for (const auto& [price, title] : values) {
        auto face = std::make_shared<KestoFaceValueVo>();
        face->price = price;
        face->title = title;
        items.push_back(face);
    }
    model->setItems(items);
    return model;
}

bool chosen(const Button& button)
{
    // Judges by the background alone; the border is checked separately where it matters.
    return button.backgroundColor() == Color::fromRGB(KestoMobileRechargeFaceValue::selectedColor);
}

class FaceValueTest : public KestoTest { };

TEST_F(FaceValueTest, RowsHeightsAndWidths)
{
    auto grid = KestoMobileRechargeFaceValue::make(Rect {0, 80, 375, 0});
    const auto seven = modelOf({{"10", "10元"}, {"20", "20元"}, {"30", "30元"}, {"50", "50元"}, {"100", "100元"},
        {"200", "200元"}, {"49.9", "49.9元"}});
    EXPECT_TRUE(grid->settingView(seven));
    // Seven values need three rows: 45 * 3 + 10 = 145. The origin stays as given, since only the
    // height is changed.
    EXPECT_EQ(grid->frame().size.height, 145);
    EXPECT_EQ(grid->frame().origin.y, 80);
    ASSERT_EQ(grid->btnArray.size(), 7u);
    // Index 6 opens the third row, at 45 * 2 + 10.
    EXPECT_EQ(grid->btnArray[6]->frame().origin.y, 100);
    // The caption is made from the integer part of the price, not from the title "49.9元".
    EXPECT_EQ(grid->btnArray[6]->titleForState(ControlStateNormal), "49元");
    EXPECT_EQ(grid->btnArray[5]->tag(), 5);
    // Six values fill two rows exactly, so no third row is added. Using the same grid again also
    // covers the removal of the earlier seven buttons.
    EXPECT_TRUE(grid->settingView(modelOf({{"1", "a"}, {"2", "b"}, {"3", "c"}, {"4", "d"}, {"5", "e"}, {"6", "f"}})));
    EXPECT_EQ(grid->frame().size.height, 100);

    screen().width = 320;
    screen().height = 568;
    EXPECT_NEAR(KestoMobileRechargeFaceValue::returnWidthProportion(), 0.8533333, 1e-6);
    // The grid's own frame is still 375 wide here; the button sizes follow the screen, not the
    // frame.
    grid->settingView(seven);
    // 112 * 0.8533333 is about 95.57.
    EXPECT_NEAR(grid->btnArray[0]->frame().size.width, 95.6, 0.05);
    // The third column starts at (10 + 2 * 122) * 0.8533333, about 216.75.
    EXPECT_NEAR(grid->btnArray[2]->frame().origin.x, 216.7, 0.05);
    screen().width = 414;
    EXPECT_NEAR(KestoMobileRechargeFaceValue::returnWidthProportion(), 1.104, 1e-9);
    // Puts the screen back to the size the remaining checks count on.
    screen().width = 375;
    screen().height = 667;

    EXPECT_FALSE(grid->settingView(modelOf({})));
    EXPECT_TRUE(grid->isHidden());

    // A reply of 100,000 offers shows the rows a screen holds, each button above the line.
    std::vector<std::string> texts;
    for (int i = 0; i < 100000; ++i)
        texts.push_back(std::to_string(10 + i));
    // These pairs hold pointers into texts, so texts must be complete first: growing it later
    // could move the strings.
    std::vector<std::pair<const char*, const char*>> many;
    for (const auto& text : texts)
        many.emplace_back(text.c_str(), text.c_str());
    EXPECT_TRUE(grid->settingView(modelOf(many)));
    ASSERT_EQ(grid->btnArray.size(), KestoMobileRechargeFaceValue::maxShownFaceValues);
    EXPECT_EQ(grid->frame().size.height, 45.0 * 10 + 10);
    // The last subview is drawn on top, and it is a button rather than the line.
    EXPECT_EQ(grid->subviews().back(), grid->btnArray.back());
    // The thirtieth offer has i = 29, so its price is 10 + 29 = 39.
    EXPECT_EQ(grid->btnArray.back()->titleForState(ControlStateNormal), "39元");
}

TEST_F(FaceValueTest, ChoiceByTitleAndTaps)
{
    auto grid = KestoMobileRechargeFaceValue::make(Rect {0, 0, 375, 0});
    const auto model = modelOf({{"50", "50元"}, {"100", "100元"}, {"50", "50元"}});
    grid->settingView(model);
    // Marks from outside, without a tap: callBack is not even set yet.
    grid->settingButtonStatus(model->faceValues()[0]);
    EXPECT_TRUE(chosen(*grid->btnArray[0]));
    EXPECT_FALSE(chosen(*grid->btnArray[1]));
    EXPECT_TRUE(chosen(*grid->btnArray[2])) << "two values sharing a title are both marked";
    std::vector<int> tapped;
    grid->callBack = [&](std::int32_t index) { tapped.push_back(index); };
    const auto shown = touch::showAlone(grid);
    EXPECT_TRUE(touch::tap(grid->btnArray[1]));
    EXPECT_EQ(tapped, std::vector<int> {1});
    EXPECT_EQ(grid->buttonTag, 1);
    EXPECT_TRUE(chosen(*grid->btnArray[1]));
    EXPECT_FALSE(chosen(*grid->btnArray[0]));
    // The tap has to undo the earlier mark completely, border included.
    EXPECT_EQ(grid->btnArray[0]->layer()->borderWidth(), 1);
    EXPECT_EQ(grid->btnArray[1]->layer()->borderWidth(), 0);
}

} // namespace
