// The keyboard's accessory view of the text being edited: drawn on the keyboard's top edge
// and touched there.
#include "platform/ui/EditableText.h"

#include <gtest/gtest.h>

#include "platform/device/Screen.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Render.h"
#include "platform/ui/ScreenPoint.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewController.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/Touch.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

// Puts two text fields on a red page, each with its own accessory bar, so that a test can move
// editing from one field to the other and tell whose bar is up.
class KeyboardAccessoryTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        auto page = showPage();
        page->setBackgroundColor(Color::fromRGB(0xE63955));
        // The fields are 34 high and 50 apart: the first spans y 60 to 94, the second 110 to 144,
        // so a tap on one can't land on the other.
        for (int i = 0; i < 2; ++i) {
            auto field = TextField::make({20, 60 + 50.0 * i, 280, 34});
            field->setBackgroundColor(Color::white());
            auto bar = Toolbar::make({0, 0, 320, 44});
            bar->setBackgroundColor(Color::make(0, 0, 0, 0.7));
            bar->setTintColor(Color::white());
            // The field keeps the bar as its accessory view and the bar's item keeps this closure,
            // so a strong capture would close a cycle and the field would never be freed.
            std::weak_ptr<TextField> weak = field;
            auto hide = BarButtonItem::make(std::string("隐藏键盘"), [weak] {
                if (auto f = weak.lock()) f->resignFirstResponder();
            });
            // The flexible space takes up the free width and pushes the button to the right end,
            // where hideButton aims.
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
    // The bar sits in a window of its own whose bottom edge meets the keyboard's top: y is the
    // screen height less the keyboard and the bar's own 44.
    EXPECT_EQ(bar->window()->frame(), Rect::make(0, screen.size.height - KeyboardHeight - 44, screen.size.width, 44));
    EXPECT_EQ(bar->frame().size.width, screen.size.width);

    // Drawn over the screen's red where the keyboard's top edge is.
    const auto drawn = renderScreen(1);
    ASSERT_TRUE(drawn);
    // 22 is half the bar's height, so the sample is taken from its middle row. Halfway across
    // there is only flexible space, so no title gets in the way.
    const auto pixel = drawn->pixel(int(screen.size.width / 2), int(screen.size.height - KeyboardHeight - 22));
    // Black at 0.7 over the page leaves 0.3 of its red: 230 * 0.3 is 69, well under 120. Without
    // the bar the pixel would read 230.
    EXPECT_LT(pixel.r, 120);
    EXPECT_LT(pixel.g, 120);

    // Editing moves to the other field: its own bar takes the place.
    ASSERT_TRUE(touch::tap(*fields[1]));
    ASSERT_TRUE(fields[1]->isEditing());
    // The first field still owns its bar; only the bar's place in a window is given up.
    EXPECT_FALSE(bar->window());
    auto second = fields[1]->inputAccessoryView();
    ASSERT_TRUE(second->window());

    ASSERT_TRUE(touch::tap(*second, hideButton(*second)));
    EXPECT_FALSE(fields[1]->isEditing());
    EXPECT_FALSE(keyboard::isVisible());
    EXPECT_FALSE(second->window());
    // Once editing ends, the page's window must be the only one left.
    for (const auto& w : Application::sharedApplication().windows())
        EXPECT_TRUE(w == window) << "a window is left up at level " << w->windowLevel();
}

// The keyboard itself is drawn below the accessory, where the screens are told it is, and
// what it covers takes no touch until editing ends.
TEST_F(KeyboardAccessoryTest, TheKeyboardIsDrawnWhereTheScreensAreToldAndCoversWhatIsUnderIt)
{
    const Rect screen = screenBounds();
    std::optional<Rect> told;
    auto token = NotificationCenter::defaultCenter().addObserver(
        nullptr, KeyboardWillShowNotification, nullptr, [&](const Notification& note) {
            told = rectFromValue(note.userInfo[KeyboardFrameEndUserInfoKey]);
        });
    const Point covered {screen.size.width / 2, screen.size.height - 30};
    EXPECT_EQ(windowAtScreenPoint(covered), window);

    for (const auto type : {KeyboardType::Default, KeyboardType::NumberPad}) {
        SCOPED_TRACE(type == KeyboardType::Default ? "letters" : "digits");
        fields[0]->setKeyboardType(type);
        // Cleared on each pass, so the check after the tap proves that this showing posted a
        // notification and not the one before.
        told.reset();
        ASSERT_TRUE(touch::tap(*fields[0]));
        ASSERT_TRUE(told);
        auto bar = fields[0]->inputAccessoryView();
        ASSERT_TRUE(bar->window());
        const auto keys = windowAtScreenPoint(covered);
        ASSERT_TRUE(keys);
        EXPECT_NE(keys, window) << "the keyboard takes the touch";
        // The frame told to the screens covers the accessory and the keys together, so a page that
        // moves clear of it clears both.
        EXPECT_EQ(bar->window()->frame().unionWith(keys->frame()), *told);
        EXPECT_EQ(keys->frame().size.height, KeyboardHeight);

        const auto drawn = renderScreen(1);
        ASSERT_TRUE(drawn);
        // The render at 2 is only kept as a picture; the pixel checks below read the one at 1,
        // where a point is a pixel.
        keepRender(type == KeyboardType::Default ? "keyboard-letters.png" : "keyboard-digits.png", renderScreen(2));
        const auto near = [](Image::Pixel p, int r, int g, int b) {
            return std::abs(p.r - r) < 6 && std::abs(p.g - g) < 6 && std::abs(p.b - b) < 6;
        };
        // The keyboard's grey between the keys, white keys, and no red of the page.
        const int bottom = int(screen.size.height) - 1;
        int grey = 0, white = 0, red = 0;
        // The rows are the lowest KeyboardHeight ones, both ends included: a 480 high screen with
        // a 200 high keyboard would give 280 to 479.
        for (int y = bottom - int(KeyboardHeight) + 1; y <= bottom; ++y)
            for (int x = 0; x < int(screen.size.width); ++x) {
                const auto p = drawn->pixel(x, y);
                // Each match adds as 0 or 1. The tolerance of 6 can't mix up the colours: the
                // grey's red channel is 46 below white's.
                grey += near(p, 0xD1, 0xD5, 0xDB);
                white += near(p, 0xFF, 0xFF, 0xFF);
                red += near(p, 0xE6, 0x39, 0x55);
            }
        EXPECT_GT(grey, 500);
        EXPECT_GT(white, int(screen.size.width * KeyboardHeight / 3));
        // A single pixel of the page's red would mean a gap in the keyboard.
        EXPECT_EQ(red, 0);

        // Ends editing through the bar, so the next pass starts with no keyboard and its tap
        // brings up the other type.
        ASSERT_TRUE(touch::tap(*bar, hideButton(*bar)));
        EXPECT_FALSE(keyboard::isVisible());
        EXPECT_EQ(windowAtScreenPoint(covered), window) << "the page takes touches again";
    }
    NotificationCenter::defaultCenter().removeObserver(token);
}

} // namespace
