#include "platform/ui/AlertView.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"

namespace platform {

namespace {
constexpr double AlertWidth = 270;
constexpr double ButtonHeight = 44;
} // namespace

std::shared_ptr<AlertView> AlertView::make(std::optional<std::string> title,
    std::optional<std::string> message, std::weak_ptr<AlertViewDelegate> delegate,
    std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles)
{
    auto alert = makeShared<AlertView>();
    alert->setTitle(std::move(title));
    alert->message_ = std::move(message);
    alert->delegate_ = std::move(delegate);
    if (cancelButtonTitle) alert->setCancelButtonIndex(alert->addButtonWithTitle(*cancelButtonTitle));
    for (auto& t : otherButtonTitles)
        alert->addButtonWithTitle(t);
    return alert;
}

AlertView::AlertView(MakeKey key)
    : ModalButtonView(key)
{
    layer()->setCornerRadius(7);
}

int AlertView::firstOtherButtonIndex() const
{
    for (int i = 0; i < numberOfButtons(); ++i)
        if (i != cancelButtonIndex()) return i;
    return -1;
}

double AlertView::messageHeight() const
{
    // At least the two lines of old; a longer message makes the alert taller, never cut.
    if (!message_) return 40;
    const double text
        = sizeWithFont(*message_, Font::systemFont(13), Size {AlertWidth - 32, kUnbounded}).height;
    return std::max(40.0, std::ceil(text));
}

void AlertView::show()
{
    present();
}

Rect AlertView::frameOnScreen(const Rect& screen) const
{
    double rows = numberOfButtons() == 2 ? 1 : static_cast<double>(numberOfButtons());
    double height = 60 + messageHeight() + rows * ButtonHeight;
    return Rect {
        {(screen.size.width - AlertWidth) / 2, (screen.size.height - height) / 2}, {AlertWidth, height}};
}

void AlertView::willPresent()
{
    if (auto d = delegate()) d->willPresentAlertView(*this);
}

void AlertView::clickedButtonAtIndex(int index)
{
    if (auto d = delegate()) d->alertViewClickedButtonAtIndex(*this, index);
}

void AlertView::willDismissWithButtonIndex(int index)
{
    if (auto d = delegate()) d->alertViewWillDismissWithButtonIndex(*this, index);
}

void AlertView::didDismissWithButtonIndex(int index)
{
    if (auto d = delegate()) d->alertViewDidDismissWithButtonIndex(*this, index);
}

std::vector<std::shared_ptr<AlertView>> AlertView::visibleAlerts()
{
    return shownOf<AlertView>();
}

void AlertView::drawRect(Canvas& canvas, const Rect&)
{
    Size size = bounds().size;
    const auto& buttons = this->buttons();
    if (title() && drawsOwnTexts_)
        drawText(canvas, *title(), Rect {{16, 20}, {size.width - 32, 22}}, Font::boldSystemFont(17),
            Color::black(), TextAlignment::Center, LineBreakMode::TruncateTail, 1);
    if (message_ && drawsOwnTexts_)
        drawText(canvas, *message_, Rect {{16, 46}, {size.width - 32, messageHeight()}}, Font::systemFont(13),
            Color::black(), TextAlignment::Center);
    Color tint {0, 0.478, 1, 1};
    for (int i = 0; i < numberOfButtons(); ++i) {
        const Rect r = buttonRect(i);
        if (i == highlightedButtonIndex()) canvas.fillRect(r, Color {0.85, 0.85, 0.85, 1});
        canvas.fillRect(Rect {r.origin, {r.size.width, 0.5}}, Color {0.8, 0.8, 0.8, 1});
        drawText(canvas, buttons[static_cast<size_t>(i)], Rect {{r.origin.x, r.origin.y + 11}, {r.size.width, 22}},
            i == cancelButtonIndex() ? Font::boldSystemFont(17) : Font::systemFont(17), tint,
            TextAlignment::Center, LineBreakMode::TruncateTail, 1);
    }
}

// Two buttons share one row; more stand one under the other, at the foot unless a row top
// was set.
Rect AlertView::buttonRect(int index) const
{
    const int count = numberOfButtons();
    if (index < 0 || index >= count) return {};
    const Size size = bounds().size;
    const double rows = count == 2 ? 1 : static_cast<double>(count);
    const double top = buttonsTop_.value_or(size.height - rows * ButtonHeight);
    const auto i = static_cast<double>(index);
    return count == 2 ? Rect {{size.width / 2 * i, top}, {size.width / 2, ButtonHeight}}
                      : Rect {{0, top + ButtonHeight * i}, {size.width, ButtonHeight}};
}

int AlertView::defaultButtonIndex() const
{
    const int other = firstOtherButtonIndex();
    return other >= 0 ? other : cancelButtonIndex();
}

} // namespace platform
