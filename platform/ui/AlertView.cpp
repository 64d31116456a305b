#include "platform/ui/AlertView.h"

#include <algorithm>

#include "platform/device/Screen.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Palette.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {
constexpr double AlertWidth = 270;
constexpr double ButtonHeight = 44;
std::vector<std::shared_ptr<AlertView>>& shownAlerts()
{
    static std::vector<std::shared_ptr<AlertView>> alerts;
    return alerts;
}
} // namespace

std::shared_ptr<AlertView> AlertView::make(std::optional<std::string> title,
    std::optional<std::string> message, std::weak_ptr<AlertViewDelegate> delegate,
    std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles)
{
    auto alert = makeShared<AlertView>();
    alert->title_ = std::move(title);
    alert->message_ = std::move(message);
    alert->delegate_ = std::move(delegate);
    if (cancelButtonTitle) alert->cancelIndex_ = alert->addButtonWithTitle(*cancelButtonTitle);
    for (auto& t : otherButtonTitles)
        alert->addButtonWithTitle(t);
    return alert;
}

AlertView::AlertView(MakeKey key)
    : View(key)
{
    setBackgroundColor(barGrey);
    layer()->setCornerRadius(7);
}

int AlertView::addButtonWithTitle(std::string title)
{
    buttons_.push_back(std::move(title));
    return static_cast<int>(buttons_.size()) - 1;
}

std::optional<std::string> AlertView::buttonTitleAtIndex(int index) const
{
    if (index < 0 || index >= numberOfButtons()) return std::nullopt;
    return buttons_[static_cast<size_t>(index)];
}

int AlertView::firstOtherButtonIndex() const
{
    for (int i = 0; i < numberOfButtons(); ++i)
        if (i != cancelIndex_) return i;
    return -1;
}

void AlertView::show()
{
    if (window_) return;
    window_ = Window::make();
    window_->setWindowLevel(WindowLevelAlert);
    window_->setBackgroundColor(Color {0, 0, 0, 0.4});
    double rows = buttons_.size() == 2 ? 1 : static_cast<double>(buttons_.size());
    double height = 100 + rows * ButtonHeight;
    Rect screen = window_->bounds();
    setFrame(Rect {
        {(screen.size.width - AlertWidth) / 2, (screen.size.height - height) / 2}, {AlertWidth, height}});
    window_->addSubview(std::static_pointer_cast<View>(shared_from_this()));
    window_->makeKeyAndVisible();
    shownAlerts().push_back(std::static_pointer_cast<AlertView>(shared_from_this()));
}

void AlertView::dismissWithClickedButtonIndex(int index, bool)
{
    auto self = std::static_pointer_cast<AlertView>(shared_from_this());
    if (auto d = delegate()) d->alertViewWillDismissWithButtonIndex(*this, index);
    if (window_) {
        removeFromSuperview();
        window_->setHidden(true);
        window_.reset();
    }
    std::erase(shownAlerts(), self);
    if (auto d = delegate()) d->alertViewDidDismissWithButtonIndex(*this, index);
}

void AlertView::tapButtonAtIndex(int index)
{
    if (index < 0 || index >= numberOfButtons()) return;
    auto self = std::static_pointer_cast<AlertView>(shared_from_this());
    if (auto d = delegate()) d->alertViewClickedButtonAtIndex(*this, index);
    dismissWithClickedButtonIndex(index, true);
}

std::vector<std::shared_ptr<AlertView>> AlertView::visibleAlerts()
{
    return shownAlerts();
}

void AlertView::drawRect(Canvas& canvas, const Rect&)
{
    Size size = bounds().size;
    if (title_)
        drawText(canvas, *title_, Rect {{16, 20}, {size.width - 32, 22}}, Font::boldSystemFont(17),
            Color::black(), TextAlignment::Center, LineBreakMode::TruncateTail, 1);
    if (message_)
        drawText(canvas, *message_, Rect {{16, 46}, {size.width - 32, 40}}, Font::systemFont(13),
            Color::black(), TextAlignment::Center);
    Color tint {0, 0.478, 1, 1};
    double top
        = size.height - (buttons_.size() == 2 ? 1 : static_cast<double>(buttons_.size())) * ButtonHeight;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        Rect r = buttons_.size() == 2
            ? Rect {{size.width / 2 * static_cast<double>(i), top}, {size.width / 2, ButtonHeight}}
            : Rect {{0, top + ButtonHeight * static_cast<double>(i)}, {size.width, ButtonHeight}};
        canvas.fillRect(Rect {r.origin, {r.size.width, 0.5}}, Color {0.8, 0.8, 0.8, 1});
        drawText(canvas, buttons_[i], Rect {{r.origin.x, r.origin.y + 11}, {r.size.width, 22}},
            static_cast<int>(i) == cancelIndex_ ? Font::boldSystemFont(17) : Font::systemFont(17), tint,
            TextAlignment::Center, LineBreakMode::TruncateTail, 1);
    }
}

} // namespace platform
