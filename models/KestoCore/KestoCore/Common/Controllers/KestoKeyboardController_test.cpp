#include "models/KestoCore/KestoCore/Common/Controllers/KestoKeyboardController.h"

#include <gtest/gtest.h>

#include "platform/device/Screen.h"
#include "platform/ui/TextField.h"
#include "tests/support/Touch.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

class KestoKeyboardControllerTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        showWindow();
        table = View::make(Rect::make(0, 20, 320, 400));
        window->addSubview(table);
        first = TextField::make(Rect::make(10, 300, 200, 30));
        second = TextField::make(Rect::make(10, 340, 200, 30));
        table->addSubview(first);
        table->addSubview(second);
        keyboard = KestoKeyboardController::make(table, 40);
        first->setInputAccessoryView(keyboard->getAccessoryView());
    }
    void TearDown() override
    {
        keyboard.reset();
        WindowTest::TearDown();
    }
    double y() const { return table->frame().origin.y; }

    std::shared_ptr<View> table;
    std::shared_ptr<TextField> first, second;
    std::shared_ptr<KestoKeyboardController> keyboard;
};

TEST_F(KestoKeyboardControllerTest, LiftsTheViewWhileTheKeyboardIsUpAndPutsItBack)
{
    keyboard->addOffset(10, 0.2); // no keyboard yet: nothing
    clock.advance(0.3);
    EXPECT_EQ(y(), 20);

    ASSERT_TRUE(touch::tap(first));
    ASSERT_TRUE(first->isFirstResponder());
    EXPECT_TRUE(keyboard->keyboardDisplayed());
    EXPECT_EQ(keyboard->viewOriginY(), 20);
    clock.advance(0.3);
    EXPECT_EQ(y(), -40); // the target is absolute

    // The focus moves on: the keyboard shows again, nothing is saved or moved.
    ASSERT_TRUE(touch::tap(second));
    ASSERT_TRUE(second->isFirstResponder());
    clock.advance(0.3);
    EXPECT_EQ(keyboard->viewOriginY(), 20);
    EXPECT_EQ(y(), -40);

    keyboard->addOffset(10, 0.2);
    clock.advance(0.3);
    EXPECT_EQ(y(), -50);

    keyboard->hideKeyboard();
    EXPECT_FALSE(second->isFirstResponder());
    EXPECT_FALSE(keyboard->keyboardDisplayed());
    clock.advance(0.3);
    EXPECT_EQ(y(), 20); // the extra lift is undone too
}

TEST_F(KestoKeyboardControllerTest, TheAccessoryIsOneToolbarWithHideAtTheRight)
{
    auto bar = keyboard->getAccessoryView();
    EXPECT_EQ(keyboard->getAccessoryView(), bar);
    EXPECT_EQ(bar->frame(), Rect::make(0, 0, screenBounds().size.width, 44));
    ASSERT_EQ(bar->items().size(), 2u);
    EXPECT_TRUE(bar->items()[0]->isSpace());
    EXPECT_EQ(bar->items()[1]->title, "隐藏");
    Rect hide = bar->itemFrames()[1];
    EXPECT_GT(hide.minX(), bar->bounds().size.width / 2);

    ASSERT_TRUE(touch::tap(first));
    ASSERT_TRUE(first->isFirstResponder());
    EXPECT_TRUE(touch::tapBarItem(*bar, bar->items()[1]));
    EXPECT_FALSE(first->isFirstResponder());
    EXPECT_FALSE(keyboard->keyboardDisplayed());

    // A field outside the view is not the controller's to end.
    auto outside = TextField::make(Rect::make(0, 440, 100, 30));
    window->addSubview(outside);
    ASSERT_TRUE(touch::tap(outside));
    ASSERT_TRUE(outside->isFirstResponder());
    keyboard->hideKeyboard();
    EXPECT_TRUE(outside->isFirstResponder());
}

TEST_F(KestoKeyboardControllerTest, AGoneControllerStopsListening)
{
    keyboard.reset();
    ASSERT_TRUE(touch::tap(first));
    ASSERT_TRUE(first->isFirstResponder());
    clock.advance(0.3);
    EXPECT_EQ(y(), 20);
}

} // namespace
