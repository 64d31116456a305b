// The keyboard's accessory view of the text being edited: drawn on the keyboard's top edge
// and touched there.
#include "platform/ui/EditableText.h"

#include <gtest/gtest.h>

#include "platform/device/Screen.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Render.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewController.h"
#include "tests/support/Touch.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

class KeyboardAccessoryTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        auto page = showPage();
        page->setBackgroundColor(Color::fromRGB(0xE63955));
        for (int i = 0; i < 2; ++i) {
            auto field = TextField::make({20, 60 + 50.0 * i, 280, 34});
            field->setBackgroundColor(Color::white());
            auto bar = Toolbar::make({0, 0, 320, 44});
            bar->setBackgroundColor(Color::make(0, 0, 0, 0.7));
            bar->setTintColor(Color::white());
            std::weak_ptr<TextField> weak = field;
            auto hide = BarButtonItem::make(std::string("隐藏键盘"), [weak] {
                if (auto f = weak.lock()) f->resignFirstResponder();
            });
            bar->setItems({BarButtonItem::makeWithSystemItem(BarButtonSystemItem::FlexibleSpace), hide});
            field->setInputAccessoryView(bar);
            page->addSubview(field);
            fields.push_back(field);
        }
    }

    // The bar's right end, where its one item sits.
    Point hideButton(const View& bar) { return {bar.bounds().size.width - 30, bar.bounds().size.height / 2}; }

    std::vector<std::shared_ptr<TextField>> fields;
};

TEST_F(KeyboardAccessoryTest, TheAccessoryIsDrawnOnTheKeyboardAndItsButtonEndsEditing)
{
    const Rect screen = screenBounds();
    ASSERT_TRUE(touch::tap(*fields[0]));
    ASSERT_TRUE(fields[0]->isEditing());
    auto bar = fields[0]->inputAccessoryView();
    ASSERT_TRUE(bar->window());
    EXPECT_EQ(bar->window()->frame(), Rect::make(0, screen.size.height - KeyboardHeight - 44, screen.size.width, 44));
    EXPECT_EQ(bar->frame().size.width, screen.size.width);

    // Drawn over the screen's red where the keyboard's top edge is.
    const auto drawn = renderScreen(1);
    ASSERT_TRUE(drawn);
    const auto pixel = drawn->pixel(int(screen.size.width / 2), int(screen.size.height - KeyboardHeight - 22));
    EXPECT_LT(pixel.r, 120);
    EXPECT_LT(pixel.g, 120);

    // Editing moves to the other field: its own bar takes the place.
    ASSERT_TRUE(touch::tap(*fields[1]));
    ASSERT_TRUE(fields[1]->isEditing());
    EXPECT_FALSE(bar->window());
    auto second = fields[1]->inputAccessoryView();
    ASSERT_TRUE(second->window());

    ASSERT_TRUE(touch::tap(*second, hideButton(*second)));
    EXPECT_FALSE(fields[1]->isEditing());
    EXPECT_FALSE(keyboard::isVisible());
    EXPECT_FALSE(second->window());
    for (const auto& w : Application::sharedApplication().windows())
        EXPECT_TRUE(w == window) << "a window is left up at level " << w->windowLevel();
}

} // namespace
