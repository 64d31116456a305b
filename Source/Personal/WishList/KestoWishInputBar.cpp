/*
 * Builds the strip where a wish word is typed, along with the pieces a wish screen puts around it:
 * the edit button, the table and the keyboard handling. The bar holds no wish data; it passes
 * edits and taps to the callbacks given to make(), and the screen decides what they do. The two
 * keyboard functions work as a pair on the screen view's height: showing sets it outright, hiding
 * adds the keyboard's height back. KestoObserveWishScreenEvents connects such handlers to the
 * notification center under one key, which the screen keeps for removing them.
 */
#include "Source/Personal/WishList/KestoWishInputBar.h"

#include <algorithm>

#include "framework/Core/QKCoreCommonFunction.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"

using namespace platform;

// Either callback may be empty: each is tested when its event fires, so a screen can leave one
// out.
std::shared_ptr<KestoWishInputBar> KestoWishInputBar::make(double width, double top,
    std::weak_ptr<TextFieldDelegate> delegate, std::function<void()> edited, std::function<void()> make)
{
    auto bar = makeShared<KestoWishInputBar>(Rect {0, top, width, height});
    bar->wishTextField_->setDelegate(std::move(delegate));
    bar->wishTextField_->addTarget(
        [edited = std::move(edited)](Control&) {
            if (edited) edited();
        },
        ControlEventEditingChanged, bar.get());
    bar->makeWishBtn_->addTarget(
        [make = std::move(make)](Control&) {
            if (make) make();
        },
        ControlEventTouchUpInside, bar.get());
    return bar;
}

KestoWishInputBar::KestoWishInputBar(MakeKey key, const Rect& frame)
    : View(key, frame)
{
    // On a 320 wide bar the field runs from 10 to 238 and the button from 246 to 310, which leaves
    // 8 between them and 10 at either edge.
    const double width = frame.size.width;
    setAutoresizingMask(AutoresizingFlexibleWidth);
    setBackgroundColor(Color::fromRGB(0xF0F0F0));
    wishTextField_ = TextField::make(Rect {10, 8, width - 92, 34});
    wishTextField_->setBorderStyle(TextBorderStyle::RoundedRect);
    wishTextField_->setBackgroundColor(Color::white());
    wishTextField_->setFont(Font::systemFont(14));
    addSubview(wishTextField_);
    makeWishBtn_ = Button::make(Rect {width - 74, 8, 64, 34});
    makeWishBtn_->setTitle(std::string("许愿"), ControlStateNormal);
    makeWishBtn_->setTitleColor(Color::white(), ControlStateNormal);
    makeWishBtn_->setTitleColor(Color::fromRGB(0xF5C0C8), ControlStateDisabled);
    makeWishBtn_->titleLabel()->setFont(Font::systemFont(15));
    makeWishBtn_->setBackgroundColor(Color::fromRGB(0xE63B53));
    makeWishBtn_->layer()->setCornerRadius(3);
    addSubview(makeWishBtn_);
}

void KestoWishInputBar::prefill(const std::optional<std::string>& word, const std::string& placeholder)
{
    wishTextField_->setPlaceholder(placeholder);
    // Without a word the field's text is left as it is; just the placeholder and the button
    // change.
    if (word && !word->empty()) {
        wishTextField_->setText(utf16Substring(*word, 0, maxWordLength));
        makeWishBtn_->setEnabled(true);
    } else {
        makeWishBtn_->setEnabled(false);
    }
}

bool KestoWishInputBar::allowsChange(const TextField& field, std::string_view replacement)
{
    const std::size_t length = utf16Length(field.text());
    // A composing input method holds provisional letters in the marked range, so they are not
    // counted: 12 units with 4 marked count as 8 and pass. The min keeps the unsigned subtraction
    // from wrapping should the mark be longer than the text.
    if (auto marked = field.markedTextRange(); marked && marked->length > 0)
        return length - std::min(length, marked->length) <= maxWordLength;
    // Tests the length before the change, not after it. At 10 units an empty replacement, a
    // deletion, still goes in, or a full field could not be corrected.
    return length < maxWordLength || replacement.empty();
}

void KestoFollowKeyboardShow(View& view, const Notification& note, const std::function<void()>& alongside,
    std::function<void(bool)> done)
{
    // The keyboard's top becomes the new height: a top at 352 gives 352, or 332 where the 20 is
    // taken off. As this doesn't build on the current height, a repeated show for the same
    // keyboard gives the same result. A note without a frame falls back to the view's own height.
    const auto end = rectFromValue(note.userInfo[KeyboardFrameEndUserInfoKey]);
    const double duration = note.userInfo[KeyboardAnimationDurationUserInfoKey].doubleValue();
    double height = end ? end->origin.y : view.frame().size.height;
    if (!NeedResetUIStyleLikeIOS7()) height -= 20;
    // The block captures locals by reference, so it must run before this function returns; done is
    // moved in because it is called later.
    View::animate(
        duration,
        [&] {
            Rect frame = view.frame();
            frame.size.height = height;
            view.setFrame(frame);
            if (alongside) alongside();
        },
        std::move(done));
}

void KestoFollowKeyboardHide(View& view, const Notification& note, bool instant,
    const std::function<void()>& alongside, std::function<void(bool)> done)
{
    const auto end = rectFromValue(note.userInfo[KeyboardFrameEndUserInfoKey]);
    const double keyboardHeight = end ? end->size.height : 0;
    const double duration = instant ? 0 : note.userInfo[KeyboardAnimationDurationUserInfoKey].doubleValue();
    View::animate(
        duration,
        [&] {
            Rect frame = view.frame();
            // Relative, unlike the show: 352 plus a 216 high keyboard gives 568 again. It
            // therefore expects one earlier show for the same keyboard height; a note without a
            // frame adds 0.
            frame.size.height += keyboardHeight;
            view.setFrame(frame);
            if (alongside) alongside();
        },
        std::move(done));
}

std::shared_ptr<Button> KestoWishEditButton(View& navigator, std::function<void()> tap)
{
    const Size size = navigator.bounds().size;
    auto edit = Button::make(Rect {size.width - 60, 0, 60, size.height});
    edit->setTitle(std::string("编辑"), ControlStateNormal);
    edit->setTitleColor(Color::white(), ControlStateNormal);
    edit->titleLabel()->setFont(Font::systemFont(15));
    edit->addTarget(
        [tap = std::move(tap)](Control&) {
            if (tap) tap();
        },
        ControlEventTouchUpInside, edit.get());
    navigator.addSubview(edit);
    return edit;
}

std::shared_ptr<TableView> KestoWishTable(View& host, double top, std::weak_ptr<TableViewDelegate> delegate)
{
    const Size size = host.bounds().size;
    auto table = TableView::make(Rect {0, top, size.width, size.height - top});
    // The flexible height lets the table shrink and grow with its host when the keyboard functions
    // resize that view.
    table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    table->setDelegate(std::move(delegate));
    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    table->setBackgroundColor(Color::white());
    host.addSubview(table);
    return table;
}

void KestoObserveWishScreenEvents(const std::shared_ptr<int>& key, KestoWishScreenEvents events)
{
    auto& center = NotificationCenter::defaultCenter();
    // One key serves all four registrations, so a single removeObserver with it ends them
    // together.
    center.addObserver(key, KeyboardWillShowNotification, nullptr, std::move(events.keyboardWillShow));
    center.addObserver(key, KeyboardWillHideNotification, nullptr, std::move(events.keyboardWillHide));
    // The two application callbacks take no notification, hence the wrappers. They are called
    // untested, so both must be set.
    center.addObserver(key, ApplicationWillResignActiveNotification, nullptr,
        [resign = std::move(events.willResignActive)](const Notification&) { resign(); });
    center.addObserver(key, ApplicationDidBecomeActiveNotification, nullptr,
        [become = std::move(events.didBecomeActive)](const Notification&) { become(); });
}
