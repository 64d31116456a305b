/*
 * Lays out a text field and a cancel button, and turns the field's events into calls on two weakly
 * held listeners. Beginning to edit sets showCancelButton_ and starts a delayed slide; cancelling
 * clears the flag and starts the slide back. Both the plain layout and the slide take their
 * positions from cancelX(), so they agree on where things end. isAnimating_ spans the delay and
 * the animation, and keeps a second slide from being scheduled meanwhile.
 */
#include "framework/QKUI/SearchBar/QKSearchBar.h"

#include "framework/Core/QKURLCache.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"

using namespace platform;

std::shared_ptr<QKSearchBar> QKSearchBar::make(const Rect& frame)
{
    auto bar = platform::makeShared<QKSearchBar>(frame);
    // Runs after construction because the delegate, button and notification hooks all need a weak
    // pointer to a bar that is already shared.
    bar->initData();
    return bar;
}

QKSearchBar::QKSearchBar(MakeKey key, const Rect& frame)
    : View(key, frame)
{
}

QKSearchBar::~QKSearchBar()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

void QKSearchBar::initData()
{
    horizontalPadding_ = 8;
    verticalPadding_ = 8;
    cancelButtonWidth_ = 70;
    showCancelButton_ = false;
    pNeedLayoutSubviews_ = true;
    isAnimating_ = false;
    searchTextField_ = TextField::make();
    cancelButton_ = Button::make({}, ButtonType::Custom);
    cancelButton_->setTitle("取消", ControlStateNormal);
    addSubview(searchTextField_);
    addSubview(cancelButton_);
    // The closures below are kept by the bar's own subviews and the notification centre; a strong
    // pointer in them would keep the bar alive.
    auto self = weakAs<QKSearchBar>();
    searchTextField_->setBackgroundColor(Color::white());
    searchTextField_->setDelegate(self);
    searchTextField_->setReturnKeyType(ReturnKeyType::Search);
    auto magnifier = Button::make(Rect::make(0, 0, 30, bounds().size.height), ButtonType::Custom);
    magnifier->setImage(QKImage("bundle://v6_common_search.png"), ControlStateNormal);
    magnifier->addTarget(
        [self](Control&) {
            if (auto bar = self.lock()) bar->handleBookmarkAction();
        },
        ControlEventTouchUpInside);
    searchTextField_->setLeftView(magnifier);
    searchTextField_->setLeftViewMode(TextFieldViewMode::Always);
    cancelButton_->addTarget(
        [self](Control&) {
            if (auto bar = self.lock()) bar->handleCancelAction();
        },
        ControlEventTouchUpInside);
    // Filtered by this bar's field, so typing in another text field is not reported to the
    // listeners.
    NotificationCenter::defaultCenter().addObserver(shared_from_this(), TextFieldTextDidChangeNotification,
        searchTextField_, [self](const Notification&) {
            auto bar = self.lock();
            if (!bar) return;
            // A copy, so both listeners get the same text even if the first one changes the field.
            std::string text = bar->searchTextField_->text();
            bar->tellBoth([&](QKSearchBarDelegate& d) { d.qkSearchBar(*bar, text); });
        });
}

template <typename F> void QKSearchBar::tellBoth(F&& tell)
{
    // The delegate first, then the second listener.
    if (auto d = delegate()) tell(*d);
    if (auto d = searchDisplayDelegate()) tell(*d);
}

// A listener that does not declare an answer is passed over, so its default yes cannot hide the
// second listener's no. With no one answering, the result is yes.
template <typename Answers, typename Ask> bool QKSearchBar::ask(Answers&& answers, Ask&& question)
{
    if (auto d = delegate(); d && answers(*d)) return question(*d);
    if (auto d = searchDisplayDelegate(); d && answers(*d)) return question(*d);
    return true;
}

// Layout.

double QKSearchBar::cancelX() const
{
    // In a bar 320 wide the shown button starts at 320 - 70 - 8 = 242 and the field is 242 - 16 =
    // 226 wide. Hidden, the button starts at 320, just past the right edge, and the field is 304
    // wide.
    double w = bounds().size.width;
    return showCancelButton_ || needShowCancelButton_ ? w - cancelButtonWidth_ - horizontalPadding_ : w;
}

void QKSearchBar::layoutSubviews()
{
    double h = bounds().size.height;
    double x = cancelX();
    cancelButton_->setFrame(Rect::make(x, verticalPadding_, cancelButtonWidth_, h - 2 * verticalPadding_));
    searchTextField_->setFrame(Rect::make(
        horizontalPadding_, verticalPadding_, x - 2 * horizontalPadding_, h - 2 * verticalPadding_));
}

// Changes only the button's x and the field's width; heights and vertical positions stay as
// layoutSubviews() left them.
void QKSearchBar::layoutSearchBar()
{
    double x = cancelX();
    Rect c = cancelButton_->frame();
    c.origin.x = x;
    cancelButton_->setFrame(c);
    Rect f = searchTextField_->frame();
    f.size.width = x - 2 * horizontalPadding_;
    searchTextField_->setFrame(f);
}

void QKSearchBar::layoutCancelButton()
{
    layoutCancelButton(true);
}

void QKSearchBar::layoutCancelButton(bool animated)
{
    // The immediate path ignores isAnimating_ and pNeedLayoutSubviews_.
    if (!animated) {
        layoutSearchBar();
        return;
    }
    if (isAnimating_ || !pNeedLayoutSubviews_) return;
    // Set before the delay, so further calls during the 0.1 s return above. The direction is not
    // captured: the slide reads showCancelButton_ when it starts, so a change made while waiting
    // still counts.
    isAnimating_ = true;
    std::weak_ptr<Object> weak = weak_from_this();
    RunLoop::main().postDelayed(0.1, [weak] {
        if (auto self = std::static_pointer_cast<QKSearchBar>(weak.lock())) self->animateTextField();
    });
}

void QKSearchBar::animateTextField()
{
    isAnimating_ = true;
    if (auto d = delegate()) d->qkResetSubViewSizeByFlag(showCancelButton_);
    std::weak_ptr<Object> weak = weak_from_this();
    // Cleared however the animation ends: an interrupted one must not block the next.
    View::animate(
        0.3, [this] { layoutSearchBar(); },
        [weak](bool) {
            if (auto self = std::static_pointer_cast<QKSearchBar>(weak.lock())) self->isAnimating_ = false;
        });
}

// Buttons.

void QKSearchBar::cancelAction()
{
    // Both flags must be set before layoutCancelButton(): the first would otherwise stop it, the
    // second gives the direction.
    pNeedLayoutSubviews_ = true;
    showCancelButton_ = false;
    layoutCancelButton();
    searchTextField_->resignFirstResponder();
}

void QKSearchBar::handleCancelAction()
{
    // The listeners hear of the cancel while the flags and the field's focus are still unchanged.
    tellBoth([&](QKSearchBarDelegate& d) { d.qkSearchBarCancelButtonClicked(this); });
    cancelAction();
}

void QKSearchBar::handleBookmarkAction()
{
    tellBoth([&](QKSearchBarDelegate& d) { d.qkSearchBarLeftViewButtonClicked(*this); });
    pNeedLayoutSubviews_ = true;
    searchTextField_->becomeFirstResponder();
}

// The field's events.

bool QKSearchBar::textFieldShouldBeginEditing(TextField&)
{
    return ask([](QKSearchBarDelegate& d) { return d.answersShouldBeginEditing(); },
        [&](QKSearchBarDelegate& d) { return d.qkSearchBarShouldBeginEditing(*this); });
}

void QKSearchBar::textFieldDidBeginEditing(TextField&)
{
    // The flag comes before the layout call, and the slide is scheduled before the listeners hear
    // that editing began.
    showCancelButton_ = true;
    layoutCancelButton();
    tellBoth([&](QKSearchBarDelegate& d) { d.qkSearchBarTextDidBeginEditing(*this); });
}

bool QKSearchBar::textFieldShouldEndEditing(TextField&)
{
    return ask([](QKSearchBarDelegate& d) { return d.answersShouldEndEditing(); },
        [&](QKSearchBarDelegate& d) { return d.qkSearchBarShouldEndEditing(*this); });
}

void QKSearchBar::textFieldDidEndEditing(TextField&)
{
    showCancelButton_ = false;
    tellBoth([&](QKSearchBarDelegate& d) { d.qkSearchBarTextDidEndEditing(*this); });
}

bool QKSearchBar::textFieldShouldChangeCharactersInRange(TextField&, Range range, std::string_view text)
{
    // Both listeners are told, and their answers are dropped, unlike the questions that go through
    // ask().
    tellBoth([&](QKSearchBarDelegate& d) { d.qkSearchBarShouldChangeTextInRange(*this, range, text); });
    return true;
}

bool QKSearchBar::textFieldShouldReturn(TextField&)
{
    tellBoth([&](QKSearchBarDelegate& d) { d.qkSearchBarSearchButtonClicked(*this); });
    pNeedLayoutSubviews_ = true;
    return true;
}
