/*
 * Drives the controls, text inputs and image view by touches, text calls and clock steps, then
 * checks the events, notifications, geometry and pixels that come out. Each test starts with a
 * fresh window of 320 by 480 and a virtual clock, so animations move when a test advances it.
 * Touch points are in window coordinates: a point inside a view needs the view's origin added.
 * Small delegates record what a field asks them, and counters in the actions show how many events
 * were sent, which also catches an event sent once too often.
 */
#include <gtest/gtest.h>

#include "platform/device/Screen.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Singleton.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Render.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = Window::make(Rect::make(0, 0, 320, 480));
        window->setHidden(false);
    }
    void TearDown() override
    {
        // Ending the window can still post notifications, as when a field in it is editing, so it
        // goes before the singletons are reset.
        window.reset();
        resetSingletons();
    }
    // Both phases come at one point with no move between them, so a control under it sees touch
    // down and then up inside.
    void tap(Point p)
    {
        window->sendTouch(TouchPhase::Began, p);
        window->sendTouch(TouchPhase::Ended, p);
    }
    VirtualClockScope clock;
    WindowPtr window;
};

// One colour throughout lets a test tell pictures apart by a single pixel. The side of 10 is what
// the button layout test measures.
ImagePtr solid(Image::Pixel p, int side = 10)
{
    auto image = Image::make(side, side);
    image->fill(p);
    return image;
}

TEST_F(ControlsTest, ButtonContentFollowsTheStateAndHighlightsDuringATouch)
{
    auto button = Button::make(Rect::make(10, 10, 100, 40));
    window->addSubview(button);
    auto normal = solid({255, 0, 0, 255});
    auto pressed = solid({0, 0, 255, 255});
    button->setTitle("普通", ControlStateNormal);
    button->setTitle("选中", ControlStateSelected);
    button->setImage(normal, ControlStateNormal);
    button->setImage(pressed, ControlStateHighlighted);
    // Only the disabled colour is set, so the enabled button keeps its default colour and turns
    // red when it is disabled below.
    button->setTitleColor(Color::red(), ControlStateDisabled);

    EXPECT_EQ(button->titleLabel()->text(), "普通");
    EXPECT_EQ(button->imageView()->image(), normal);
    EXPECT_EQ(button->currentTitleColor(), Color::white()); // custom buttons default to white

    // The button covers 10 to 110 by 10 to 50, so this point is on it. Highlighting comes from the
    // touch itself, with no call to setHighlighted here.
    window->sendTouch(TouchPhase::Began, {50, 30});
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(button->imageView()->image(), pressed);
    EXPECT_EQ(button->titleLabel()->text(), "普通"); // no highlighted title: the normal one
    window->sendTouch(TouchPhase::Ended, {50, 30});
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(button->imageView()->image(), normal);

    button->setSelected(true);
    EXPECT_EQ(button->currentTitle(), "选中");
    EXPECT_EQ(button->titleLabel()->text(), "选中");
    button->setSelected(false);
    button->setEnabled(false);
    EXPECT_EQ(button->titleLabel()->textColor(), Color::red());

    // Image then title, centred together in the content rectangle.
    button->setEnabled(true);
    // With 20 taken off the left of 100 points, the content runs from 20 to 100 and its centre is
    // 60 instead of 50.
    button->setContentEdgeInsets(EdgeInsets::make(0, 20, 0, 0));
    button->layoutSubviews();
    Rect image = button->imageView()->frame();
    Rect title = button->titleLabel()->frame();
    EXPECT_EQ(image.size, Size::make(10, 10));
    EXPECT_DOUBLE_EQ(title.minX(), image.maxX());
    EXPECT_NEAR((image.minX() + title.maxX()) / 2, 60, 0.5);
    button->setTitleEdgeInsets(EdgeInsets::make(0, 6, 0, 0));
    button->layoutSubviews();
    // Insets shrink the centring rectangle: a left inset alone moves the title by half.
    EXPECT_NEAR(button->titleLabel()->frame().minX(), title.minX() + 3, 0.5);
}

TEST_F(ControlsTest, TouchUpInsideAndOutsideReachTheirTargets)
{
    auto button = Button::make(Rect::make(10, 10, 100, 40), ButtonType::System);
    window->addSubview(button);
    std::vector<std::string> events;
    button->addTarget([&](Control&) { events.push_back("inside"); }, ControlEventTouchUpInside);
    button->addTarget([&](Control&) { events.push_back("outside"); }, ControlEventTouchUpOutside);
    tap({50, 30});
    window->sendTouch(TouchPhase::Began, {50, 30});
    // This is 190 points right of the button and 250 below it, well past the touch slop, so the
    // lift counts as outside.
    window->sendTouch(TouchPhase::Moved, {300, 300});
    window->sendTouch(TouchPhase::Ended, {300, 300});
    // The last tap lands on a disabled button and must add nothing, so the list still ends at two
    // entries.
    button->setEnabled(false);
    tap({50, 30});
    EXPECT_EQ(events, (std::vector<std::string> {"inside", "outside"}));
}

// Refuses an edit whose new text holds anything but digits, and records the range of each edit it
// is asked about, refused ones too. Empty text passes, since find_first_not_of finds nothing in
// it.
struct DigitsOnly : TextFieldDelegate {
    bool textFieldShouldChangeCharactersInRange(TextField&, Range range, std::string_view text) override
    {
        ranges.push_back(range);
        return text.find_first_not_of("0123456789") == std::string_view::npos;
    }
    bool textFieldShouldReturn(TextField&) override
    {
        ++returns;
        return true;
    }
    void textFieldDidBeginEditing(TextField&) override { log += "begin;"; }
    void textFieldDidEndEditing(TextField&) override { log += "end;"; }
    std::vector<Range> ranges;
    int returns = 0;
    std::string log;
};

TEST_F(ControlsTest, TextFieldFilterRefusesCharactersAndCountsUtf16)
{
    auto field = TextField::make(Rect::make(0, 0, 200, 30));
    window->addSubview(field);
    auto delegate = std::make_shared<DigitsOnly>();
    field->setDelegate(delegate);
    int changes = 0;
    field->addTarget([&](Control&) { ++changes; }, ControlEventEditingChanged);

    EXPECT_TRUE(field->insertText("12"));
    EXPECT_FALSE(field->insertText("a"));
    EXPECT_TRUE(field->insertText("3"));
    EXPECT_EQ(field->text(), "123");
    // The two accepted inserts count; the refused letter changes no text and so sends no event.
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(field->deleteBackward());
    EXPECT_EQ(field->text(), "12");
    // A range is a location and a length: taking the "3" off "123" asks about one unit at location
    // 2.
    EXPECT_EQ(delegate->ranges.back(), (Range {2, 1}));

    // An emoji is two UTF-16 units and goes in one deletion.
    field->setDelegate({});
    field->setText("a😀");
    field->deleteBackward();
    EXPECT_EQ(field->text(), "a");
    field->setDelegate(delegate);
    // Text set by code does not go through the filter: the delegate would refuse this string, yet
    // it goes in. The ranges are cleared afterwards so that the deletion's question stands alone.
    field->setText("a😀");
    delegate->ranges.clear();
    field->deleteBackward();
    ASSERT_EQ(delegate->ranges.size(), 1u);
    EXPECT_EQ(delegate->ranges[0], (Range {1, 2}));
    EXPECT_EQ(field->text(), "a");

    field->setSecureTextEntry(true);
    field->setText("密码ab");
    // There is one bullet for each character, not each byte: this text has four characters but
    // takes eight bytes in UTF-8. The real text stays readable through text().
    EXPECT_EQ(field->displayedText(), "\u2022\u2022\u2022\u2022");
    EXPECT_EQ(field->text(), "密码ab");
}

TEST_F(ControlsTest, TheClearButtonShowsAsItsModeSaysAndATapOnItEmptiesTheField)
{
    // Each row gives the mode, whether the field is editing, whether it has text, and whether the
    // button must show. The two WhileEditing rows with false results each lack one condition, so
    // editing and text are both needed.
    const struct {
        TextFieldViewMode mode;
        bool editing;
        bool text;
        bool shown;
    } cases[] = {
        {TextFieldViewMode::Never, true, true, false},
        {TextFieldViewMode::WhileEditing, true, true, true},
        {TextFieldViewMode::WhileEditing, false, true, false},
        {TextFieldViewMode::WhileEditing, true, false, false},
        {TextFieldViewMode::UnlessEditing, false, true, true},
        {TextFieldViewMode::Always, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " editing " << c.editing << " text " << c.text);
        auto field = TextField::make(Rect::make(20, 40, 200, 22));
        window->addSubview(field);
        field->setClearButtonMode(c.mode);
        if (c.text) field->setText(std::string("abc"));
        if (c.editing) field->becomeFirstResponder();
        EXPECT_EQ(field->showsClearButton(), c.shown);
        const Rect button = field->clearButtonRectForBounds(field->bounds());
        // The button's place is the same whether it shows or not, ending at the field's right
        // edge. The text rectangle gives up that space only while the button shows.
        EXPECT_EQ(button.maxX(), 200);
        EXPECT_EQ(field->textRectForBounds(field->bounds()).maxX(), c.shown ? button.minX() : 200);
        auto picture = renderView(*field, 1);
        ASSERT_NE(picture, nullptr);
        // At scale 1 a point is a pixel, so positions in the bounds index the picture directly.
        // Any alpha here means the button was drawn, as nothing else in the field paints this
        // spot.
        const auto disc = picture->pixel(int(button.midX()) - 4, int(button.midY()));
        EXPECT_EQ(disc.a > 0, c.shown);
        // A tap on the button clears the field; elsewhere it keeps the text.
        tap({20 + button.midX(), 40 + button.midY()});
        // Empty when the button was there to take the tap, or when the row had no text to begin
        // with. In the Never row and the WhileEditing row without focus, the same tap keeps the
        // text.
        EXPECT_EQ(field->text().empty(), c.shown || !c.text);
        // A row may leave its field editing; giving up the focus here lets the next row start with
        // no active input.
        field->resignFirstResponder();
        field->removeFromSuperview();
    }
}

TEST_F(ControlsTest, AReturnKeyEnabledOnlyWithTextDoesNothingInAnEmptyField)
{
    struct Asked : TextFieldDelegate {
        int returns = 0;
        // The comma operator counts the call first and then answers true.
        bool textFieldShouldReturn(TextField&) override { return ++returns, true; }
    };
    // The last number is how often the delegate must be asked. Only an automatic key over empty
    // text stops before the delegate; a plain field asks even when it is empty.
    const struct {
        bool automatic;
        const char* text;
        int asked;
    } cases[] = {{false, "", 1}, {false, "a", 1}, {true, "", 0}, {true, "a", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.automatic << " '" << c.text << "'");
        auto field = TextField::make(Rect::make(0, 0, 200, 30));
        auto delegate = std::make_shared<Asked>();
        field->setDelegate(delegate);
        field->setEnablesReturnKeyAutomatically(c.automatic);
        field->setText(std::string(c.text));
        field->returnKeyPressed();
        EXPECT_EQ(delegate->returns, c.asked);
    }
}

namespace {

// Lets a change in while the text without its marked part stays within a limit.
struct MarkedLimit : TextFieldDelegate {
    // Keeps what the field reported as marked at each question, so the test can check the state
    // the filter saw and not just the final text.
    std::vector<std::optional<Range>> marked;
    bool textFieldShouldChangeCharactersInRange(TextField& field, Range, std::string_view) override
    {
        marked.push_back(field.markedTextRange());
        const auto length = utf16Length(field.text());
        // No marked range counts as zero. With "鞋子x" and the x marked, 3 - 1 = 2 stays within the
        // limit of 3, so a long spelling is not refused before it turns into its final characters.
        const auto composing = field.markedTextRange() ? field.markedTextRange()->length : 0;
        return length - composing <= 3;
    }
};

} // namespace

TEST_F(ControlsTest, AnInputMethodsCompositionIsMarkedUntilItCommits)
{
    auto field = TextField::make(Rect::make(0, 0, 200, 30));
    window->addSubview(field);
    auto delegate = std::make_shared<MarkedLimit>();
    field->setDelegate(delegate);
    field->setText("鞋子");
    EXPECT_TRUE(field->setMarkedText("x"));
    EXPECT_EQ(field->text(), "鞋子x");
    // Locations count UTF-16 units: the two characters before the composition take one each, so it
    // starts at 2.
    EXPECT_EQ(field->markedTextRange(), (Range {2, 1}));
    // The filter sees the composition as marked, from its first letter on.
    ASSERT_EQ(delegate->marked.size(), 1u);
    EXPECT_EQ(delegate->marked[0], (Range {2, 0}));
    EXPECT_TRUE(field->setMarkedText("xie"));
    EXPECT_EQ(field->text(), "鞋子xie");
    EXPECT_EQ(field->markedTextRange(), (Range {2, 3}));
    // The filter is asked before the change, so while "xie" replaces "x" it still sees the old
    // mark of length 1.
    EXPECT_EQ(delegate->marked.back(), (Range {2, 1}));
    // The commit takes the composition's place.
    field->unmarkText();
    EXPECT_TRUE(field->insertText("鞋"));
    EXPECT_EQ(field->text(), "鞋子鞋");
    EXPECT_FALSE(field->markedTextRange());
    // An ended composition leaves the text as it was before it.
    EXPECT_TRUE(field->setMarkedText("b"));
    // Empty marked text ends the composition and takes the "b" out again. It returns true because
    // the text changed.
    EXPECT_TRUE(field->setMarkedText(""));
    EXPECT_EQ(field->text(), "鞋子鞋");
    EXPECT_FALSE(field->markedTextRange());
    // With nothing marked, there is no composition to end, so the call reports that it did
    // nothing.
    EXPECT_FALSE(field->setMarkedText(""));
}

TEST_F(ControlsTest, KeyboardNotificationsCarryFrameAndDuration)
{
    auto field = TextField::make(Rect::make(0, 0, 200, 30));
    window->addSubview(field);
    auto delegate = std::make_shared<DigitsOnly>();
    field->setDelegate(delegate);
    // The accessory's 44 points sit on top of the keyboard's 216 and make the 260 expected below.
    field->setInputAccessoryView(View::make(Rect::make(0, 0, 375, 44)));
    struct Seen {
        std::string name;
        std::optional<Rect> end;
        double duration;
    };
    std::vector<Seen> seen;
    // The number is not used; the object only serves as the observer's identity and must live as
    // long as the registrations are needed.
    auto observer = std::make_shared<int>(0);
    for (const char* name : {KeyboardWillShowNotification, KeyboardDidShowNotification,
             KeyboardWillHideNotification, KeyboardDidHideNotification}) {
        NotificationCenter::defaultCenter().addObserver(observer, name, nullptr, [&](const Notification& n) {
            seen.push_back({n.name, rectFromValue(n.userInfo[KeyboardFrameEndUserInfoKey]),
                n.userInfo[KeyboardAnimationDurationUserInfoKey].doubleValue()});
        });
    }
    Rect screen = screenBounds();
    // The will and did notifications both arrive by the time this returns, with no step of the
    // clock between them.
    EXPECT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(field->isEditing());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].name, KeyboardWillShowNotification);
    EXPECT_EQ(seen[1].name, KeyboardDidShowNotification);
    EXPECT_EQ(seen[0].end, Rect::make(0, screen.size.height - 260, screen.size.width, 260));
    EXPECT_DOUBLE_EQ(seen[0].duration, 0.25);

    // Passing the focus to another input keeps the keyboard up.
    auto other = TextView::make(Rect::make(0, 40, 200, 100));
    window->addSubview(other);
    EXPECT_TRUE(other->becomeFirstResponder());
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(delegate->log, "begin;end;");
    EXPECT_TRUE(other->resignFirstResponder());
    // The text view has no accessory: the keyboard shows again, lower, then hides.
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[2].name, KeyboardWillShowNotification);
    EXPECT_EQ(seen[2].end, Rect::make(0, screen.size.height - 216, screen.size.width, 216));
    EXPECT_EQ(seen[4].name, KeyboardWillHideNotification);
    // A hidden keyboard's end frame starts at the screen's bottom edge, just out of sight.
    EXPECT_EQ(seen[4].end->origin.y, screen.size.height);
    EXPECT_EQ(seen[5].name, KeyboardDidHideNotification);

    // The return key resigns when someone listens for it.
    field->becomeFirstResponder();
    // The action can be empty: having a target for this event is what makes the return key give up
    // the focus.
    field->addTarget([](Control&) {}, ControlEventEditingDidEndOnExit);
    field->returnKeyPressed();
    EXPECT_EQ(delegate->returns, 1);
    EXPECT_FALSE(field->isFirstResponder());
}

// Posts the input's own begin, change and end notifications (with the input as their
// object) through one edit, then checks that a closed input takes no typing.
template <typename Input>
void editAndClose(Input& input, std::vector<std::string> names, const std::function<void()>& close)
{
    std::vector<std::string> posted;
    auto observer = std::make_shared<int>(0);
    for (const auto& name : names)
        NotificationCenter::defaultCenter().addObserver(observer, name, nullptr,
            [&](const Notification& n) { posted.push_back(n.object.get() == &input ? n.name : "other"); });
    // The observers are already registered, and the expected names hold one change. Text set by
    // code therefore posts none; the insert below posts it.
    input.setText("ab");
    EXPECT_TRUE(input.becomeFirstResponder());
    // A range that runs past the end is cut to the text: five units from location 1 of "ab" become
    // one.
    input.setSelectedRange({1, 5});
    EXPECT_EQ(input.selectedRange(), (Range {1, 1}));
    // The insert replaces the selected "b" and leaves an empty selection after the new character,
    // at location 2.
    EXPECT_TRUE(input.insertText("密"));
    EXPECT_EQ(input.text(), "a密");
    EXPECT_EQ(input.selectedRange(), (Range {2, 0}));
    EXPECT_TRUE(input.resignFirstResponder());
    EXPECT_EQ(posted, names);
    // The observer's lambda refers to this call's local variables, so it must be gone before they
    // are. The template also runs twice in one test, and the first run's observer must not hear
    // the second.
    NotificationCenter::defaultCenter().removeObserver(observer.get());

    close();
    EXPECT_FALSE(input.insertText("x"));
    EXPECT_FALSE(input.deleteBackward());
    EXPECT_EQ(input.text(), "a密");
}

TEST_F(ControlsTest, AWindowGoingWhileAFieldEditsLeavesItsViewsWithoutAWindow)
{
    // A bar that follows the keyboard and outlives its window, as a chat's edit bar does:
    // the window's end hides the keyboard, and the bar lays out again while it goes.
    auto bar = View::make(Rect::make(0, 400, 320, 44));
    auto field = TextField::make(Rect::make(10, 7, 200, 30));
    bar->addSubview(field);
    window->addSubview(bar);
    auto observer = std::make_shared<int>(0);
    int hidden = 0;
    NotificationCenter::defaultCenter().addObserver(
        observer, KeyboardWillHideNotification, nullptr, [&](const Notification&) {
            ++hidden;
            bar->setFrame(Rect::make(0, 436, 320, 50));
        });
    ASSERT_TRUE(field->becomeFirstResponder());
    // The window ends while the field is still first responder. The bar and the field live on
    // through the test's own pointers, so the observer can still resize the bar during the
    // window's end.
    window.reset();
    EXPECT_EQ(hidden, 1);
    // Views that outlive their window must not keep pointing at it, neither the direct subview nor
    // the field nested in it.
    EXPECT_EQ(bar->window(), nullptr);
    EXPECT_EQ(field->window(), nullptr);
    EXPECT_FALSE(field->isFirstResponder());
    bar->setNeedsLayout(); // a window that is gone is not asked
}

TEST_F(ControlsTest, BothTextInputsPostTheirOwnEditingNotificationsAndClosedOnesTakeNoTyping)
{
    auto field = TextField::make(Rect::make(0, 0, 200, 30));
    auto view = TextView::make(Rect::make(0, 40, 200, 100));
    window->addSubview(field);
    window->addSubview(view);
    {
        SCOPED_TRACE("text field");
        // A text field is closed by disabling it and a text view by making it not editable. The
        // shared steps expect the same refusal of typing and deleting from both.
        editAndClose(*field,
            {TextFieldTextDidBeginEditingNotification, TextFieldTextDidChangeNotification,
                TextFieldTextDidEndEditingNotification},
            [&] { field->setEnabled(false); });
    }
    {
        SCOPED_TRACE("text view");
        editAndClose(*view,
            {TextViewTextDidBeginEditingNotification, TextViewTextDidChangeNotification,
                TextViewTextDidEndEditingNotification},
            [&] { view->setEditable(false); });
    }
}

TEST_F(ControlsTest, ASliderDrawsItsPicturesAndCanIgnoreTouches)
{
    // Hides the helper of the same name within this test, to take a width and a height separately.
    const auto solid = [](int w, int h, Image::Pixel p) {
        auto image = Image::make(w, h);
        image->fill(p);
        return image;
    };
    auto slider = Slider::make(Rect::make(10, 100, 220, 20));
    slider->setThumbImage(solid(10, 10, {255, 0, 0, 255}));
    slider->setMinimumTrackImage(solid(4, 4, {0, 255, 0, 255}));
    slider->setMaximumTrackImage(solid(4, 4, {0, 0, 255, 255}));
    slider->setMaximumValue(100);
    slider->setValue(50);
    window->addSubview(slider);
    // The thumb takes its picture's size; the track its pictures' height, across the bounds.
    EXPECT_EQ(slider->thumbRect(), Rect::make(105, 5, 10, 10));
    // The track is inset by half the thumb's width, so it runs from 5 to 215. At 50 of 100 the
    // thumb's centre is 5 + 105 = 110 and its left edge 105. The track's top is (20 - 4) / 2 = 8.
    EXPECT_EQ(slider->trackRectForBounds(slider->bounds()), Rect::make(5, 8, 210, 4));
    auto image = renderWindow(*window, 1);
    ASSERT_TRUE(image);
    const auto at = [&](int x, int y) { return image->pixel(x, y); };
    // The slider starts at window x 10, and y 110 is the middle of its height. Point 1 lies before
    // the track rectangle's start at 5, yet it must be painted: the pictures reach both ends of
    // the bounds.
    EXPECT_EQ(at(10 + 1, 110), (Image::Pixel {0, 255, 0, 255})) << "the minimum track from the left end";
    EXPECT_EQ(at(10 + 60, 110), (Image::Pixel {0, 255, 0, 255}));
    EXPECT_EQ(at(10 + 110, 110), (Image::Pixel {255, 0, 0, 255})) << "the thumb";
    EXPECT_EQ(at(10 + 160, 110), (Image::Pixel {0, 0, 255, 255}));
    EXPECT_EQ(at(10 + 218, 110), (Image::Pixel {0, 0, 255, 255})) << "the maximum track to the right end";
    // This is 5 points down in the slider, above the track's band from 8 to 12.
    EXPECT_NE(at(10 + 60, 105), (Image::Pixel {0, 255, 0, 255})) << "the track keeps its pictures' height";

    slider->setUserInteractionEnabled(false);
    int slides = 0;
    slider->addTarget([&](Control&) { ++slides; }, ControlEventValueChanged);
    // Near the left end, this touch would pull the value far below 50 if the slider took it.
    window->sendTouch(TouchPhase::Began, {20, 110});
    window->sendTouch(TouchPhase::Ended, {20, 110});
    EXPECT_DOUBLE_EQ(slider->value(), 50);
    EXPECT_EQ(slides, 0);
}

TEST_F(ControlsTest, SwitchSliderAndSegmentsChangeByTouches)
{
    // The switch has a size of its own: the frame given here is empty, yet the tap at (30, 25)
    // hits it.
    auto toggle = Switch::make(Rect::make(10, 10, 0, 0));
    auto slider = Slider::make(Rect::make(10, 100, 228, 34));
    auto segments = SegmentedControl::make({"一", "二", "三"});
    segments->setFrame(Rect::make(10, 200, 300, 30));
    segments->setSelectedSegmentIndex(0);
    for (ViewPtr v : std::vector<ViewPtr> {toggle, slider, segments})
        window->addSubview(v);
    int toggles = 0, slides = 0, picks = 0;
    toggle->addTarget([&](Control&) { ++toggles; }, ControlEventValueChanged);
    slider->addTarget([&](Control&) { ++slides; }, ControlEventValueChanged);
    segments->addTarget([&](Control&) { ++picks; }, ControlEventValueChanged);

    tap({30, 25});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(toggles, 1);
    // The state changes at once, but the knob still has to slide. It starts from 0 and is at 1 a
    // quarter of a second later.
    EXPECT_DOUBLE_EQ(toggle->knobPosition(), 0);
    clock.advance(0.25);
    EXPECT_DOUBLE_EQ(toggle->knobPosition(), 1);
    // Set by code and without animation: the count must stay at 1, as events report the user's
    // changes.
    toggle->setOn(false, false);
    EXPECT_EQ(toggles, 1);

    slider->setMinimumValue(0);
    slider->setMaximumValue(200);
    // The track is 228 less 14 at each end, so it starts at window x 24. With values from 0 to 200
    // over 200 points, one point is one unit.
    window->sendTouch(TouchPhase::Began, {24 + 50, 117}); // a quarter along the 200-point track
    EXPECT_DOUBLE_EQ(slider->value(), 50);
    window->sendTouch(TouchPhase::Moved, {24 + 150, 117});
    // Far past the end of the track, the value stops at the maximum.
    window->sendTouch(TouchPhase::Moved, {500, 117});
    window->sendTouch(TouchPhase::Ended, {500, 117});
    EXPECT_DOUBLE_EQ(slider->value(), 200);
    // The touch down gives 50, the first move 150 and the second 200. The lift at the same place
    // adds no fourth event.
    EXPECT_EQ(slides, 3);
    slider->setContinuous(false);
    window->sendTouch(TouchPhase::Began, {24, 117});
    window->sendTouch(TouchPhase::Moved, {124, 117});
    window->sendTouch(TouchPhase::Ended, {124, 117});
    EXPECT_DOUBLE_EQ(slider->value(), 100);
    // When not continuous, the slider reports once at the lift, however far the touch moved, so
    // this whole drag adds one.
    EXPECT_EQ(slides, 4);

    // Three segments share 300 points from x 10, so 250 is 240 points in and falls in the third,
    // index 2.
    tap({250, 215});
    EXPECT_EQ(segments->selectedSegmentIndex(), 2);
    tap({250, 215}); // the selected one again: no change
    EXPECT_EQ(picks, 1);
}

TEST_F(ControlsTest, ImageViewAnimationFramesFollowTheVirtualClock)
{
    auto view = ImageView::make(Rect::make(0, 0, 10, 10));
    std::vector<ImagePtr> frames
        = {solid({255, 0, 0, 255}), solid({0, 255, 0, 255}), solid({0, 0, 255, 255})};
    auto still = solid({0, 0, 0, 255});
    view->setImage(still);
    view->setAnimationImages(frames);
    // The duration is for one whole round: 0.3 seconds over three frames is 0.1 each, and two
    // rounds end at 0.6.
    view->setAnimationDuration(0.3);
    view->setAnimationRepeatCount(2);
    view->startAnimating();
    EXPECT_TRUE(view->isAnimating());
    EXPECT_EQ(view->displayedImage(), frames[0]);
    clock.advance(0.1);
    EXPECT_EQ(view->displayedImage(), frames[1]);
    // Now 0.25 seconds in, within the third frame's span from 0.2 to 0.3.
    clock.advance(0.15);
    EXPECT_EQ(view->displayedImage(), frames[2]);
    clock.advance(0.1);
    EXPECT_EQ(view->displayedImage(), frames[0]); // the second round
    // At 0.65 seconds the second round is over, so the animation has ended by itself and the still
    // image is back.
    clock.advance(0.3);
    EXPECT_FALSE(view->isAnimating()); // two rounds done
    EXPECT_EQ(view->displayedImage(), still);

    // A count of 0 repeats without end, so ten seconds later it still runs and has to be stopped
    // by hand.
    view->setAnimationRepeatCount(0);
    view->startAnimating();
    clock.advance(10);
    EXPECT_TRUE(view->isAnimating());
    view->stopAnimating();
    EXPECT_EQ(view->displayedImage(), still);
}

TEST_F(ControlsTest, ImageViewPlaysAnAnimatedImageByItsFrameDurations)
{
    auto view = ImageView::make(Rect::make(0, 0, 10, 10));
    std::vector<ImagePtr> frames = {solid({255, 0, 0, 255}), solid({0, 255, 0, 255})};
    // Each frame has its own duration, so a round takes 0.6 seconds. Setting the image is enough
    // to play it; there is no call to startAnimating.
    auto gif = Image::animatedImage(frames, {0.5, 0.1});
    view->setImage(gif);
    EXPECT_EQ(view->displayedImage(), frames[0]);
    // A frame's end belongs to the next frame: exactly at 0.5 the second one shows.
    clock.advance(0.5);
    EXPECT_EQ(view->displayedImage(), frames[1]);
    clock.advance(0.1);
    EXPECT_EQ(view->displayedImage(), frames[0]);
    // The render shows the current frame.
    clock.advance(0.5);
    // At 1.1 seconds the second round is 0.5 in, so the green frame is due, and the rendered view
    // must agree with displayedImage().
    auto picture = renderView(*view, 1);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixel(5, 5), (Image::Pixel {0, 255, 0, 255}));
    // A still picture stops the playing.
    auto still = solid({0, 0, 0, 255});
    view->setImage(still);
    clock.advance(0.3);
    EXPECT_EQ(view->displayedImage(), still);
}

TEST_F(ControlsTest, DatePickerClampsToItsLimits)
{
    auto picker = DatePicker::make();
    int changes = 0;
    picker->addTarget([&](Control&) { ++changes; }, ControlEventValueChanged);
    picker->setDatePickerMode(DatePickerMode::Date);
    picker->setDate(Date {1000});
    // A new limit acts on the date already set: 1000 lies below it and moves up to 2000.
    picker->setMinimumDate(Date {2000});
    EXPECT_EQ(picker->date(), Date {2000});
    picker->setMaximumDate(Date {5000});
    picker->setDate(Date {9000});
    EXPECT_EQ(picker->date(), Date {5000});
    // Dates and limits set by code send no event, even when they move the date.
    EXPECT_EQ(changes, 0);
    picker->pickDate(Date {3000});
    // pickDate stands for the user's choice and does send events. This one is clamped to 2000,
    // which still differs from 3000 and so counts as a change.
    picker->pickDate(Date {100});
    EXPECT_EQ(picker->date(), Date {2000});
    // Clamping gives 2000 again, the date already shown, so the count stays at 2.
    picker->pickDate(Date {1});
    EXPECT_EQ(changes, 2);
}

} // namespace
