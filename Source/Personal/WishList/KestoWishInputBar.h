#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
struct Notification;
class TableView;
class TableViewDelegate;
} // namespace platform

// The bar both wish screens put under their navigator: the word field and the make-wish
// button, full width and 50 high. Main thread.
class KestoWishInputBar : public platform::View {
public:
    static constexpr double height = 50;
    static constexpr std::size_t maxWordLength = 10;

    // edited: the field's editing-changed; make: the button's tap.
    static std::shared_ptr<KestoWishInputBar> make(double width, double top,
        std::weak_ptr<platform::TextFieldDelegate> delegate, std::function<void()> edited,
        std::function<void()> make);
    KestoWishInputBar(MakeKey key, const platform::Rect& frame);

    const std::shared_ptr<platform::TextField>& wishTextField() const { return wishTextField_; }
    const std::shared_ptr<platform::Button>& makeWishBtn() const { return makeWishBtn_; }
    // The field shows the word cut to its first 10 characters, the button is enabled
    // exactly when it is not empty; the placeholder shows otherwise.
    void prefill(const std::optional<std::string>& word, const std::string& placeholder);

    // The input limit: while an input method composes, the text without its marked part
    // may be 10 long; otherwise a change goes in below 10 characters, a deletion always.
    static bool allowsChange(const platform::TextField& field, std::string_view replacement);

private:
    std::shared_ptr<platform::TextField> wishTextField_;
    std::shared_ptr<platform::Button> makeWishBtn_;
};

// The view's height follows the keyboard over its own duration: up to the keyboard's top
// (20 less without the status strip) as it shows, back by its height as it hides (at once
// when instant). done runs when the move ends.
void KestoFollowKeyboardShow(platform::View& view, const platform::Notification& note,
    const std::function<void()>& alongside, std::function<void(bool)> done);
void KestoFollowKeyboardHide(platform::View& view, const platform::Notification& note, bool instant,
    const std::function<void()>& alongside, std::function<void(bool)> done);

// The rest both wish screens share: the "编辑" button at the navigator's right, the
// table under the bar down to the bottom, and the keyboard and application events the
// screen follows while it shows (registered under key).
std::shared_ptr<platform::Button> KestoWishEditButton(platform::View& navigator, std::function<void()> tap);
std::shared_ptr<platform::TableView> KestoWishTable(
    platform::View& host, double top, std::weak_ptr<platform::TableViewDelegate> delegate);

// The bar under the screen's navigator, its field and button calling the screen's
// editingChanged and makeWishBtnClicked, and the table under the bar as the screen's.
template <class Screen>
std::shared_ptr<KestoWishInputBar> KestoAddWishInputBarAndTable(Screen& screen)
{
    auto navigator = screen.qkNavigatorView();
    const auto& frame = navigator ? navigator->frame() : platform::Rect {};
    const double top = frame.origin.y + frame.size.height;
    auto weakSelf = screen.template weakAs<Screen>();
    auto input = KestoWishInputBar::make(
        screen.view()->bounds().size.width, top, screen.template weakAs<platform::TextFieldDelegate>(),
        [weakSelf] {
            if (auto self = weakSelf.lock()) self->editingChanged();
        },
        [weakSelf] {
            if (auto self = weakSelf.lock()) self->makeWishBtnClicked();
        });
    screen.view()->addSubview(input);
    screen.setTableView(KestoWishTable(
        *screen.view(), top + KestoWishInputBar::height, screen.template weakAs<platform::TableViewDelegate>()));
    return input;
}

struct KestoWishScreenEvents {
    std::function<void(const platform::Notification&)> keyboardWillShow;
    std::function<void(const platform::Notification&)> keyboardWillHide;
    std::function<void()> willResignActive;
    std::function<void()> didBecomeActive;
};
void KestoObserveWishScreenEvents(const std::shared_ptr<int>& key, KestoWishScreenEvents events);
