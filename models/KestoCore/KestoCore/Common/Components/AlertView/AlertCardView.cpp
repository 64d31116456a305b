/*
 * Puts a dimmed, screen-sized view with a centred card into a window, and animates it in and out.
 * show() picks the window, places the card and starts the appearing animation; both forms of
 * close() run the same animation routine backwards. A button tap goes through handleTitleButton to
 * the subclass's reportTap, and then to close() if closing is enabled. The subclass builds the
 * card, and the methods that touch the card or title do nothing while these are null.
 */
#include "models/KestoCore/KestoCore/Common/Components/AlertView/AlertCardView.h"

#include "framework/QKUI/Additions/UIColor+Hex.h"
#include "platform/device/Screen.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Responder.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/Window.h"

using platform::Rect;

namespace {

constexpr double appearSeconds = 0.2;
constexpr double smallScale = 0.3;

} // namespace

void addAlertHairline(platform::View& view, const Rect& frame)
{
    auto line = platform::Layer::make();
    line->setBackgroundColor(colorWithHex(0xE8E8E8));
    view.layer()->addSublayer(line);
    // A layer that stands alone animates a change of frame by default; with actions disabled the
    // line appears in place at once.
    platform::Transaction::begin();
    platform::Transaction::setDisableActions(true);
    line->setFrame(frame);
    platform::Transaction::commit();
}

AlertCardView::AlertCardView(MakeKey key, const Rect& frame)
    : View(key, frame)
{
}

void AlertCardView::attachTitleAction(platform::Button& button)
{
    // The button's action holds the alert weakly, since the alert holds the button through its
    // card and a strong capture would form a cycle.
    std::weak_ptr<AlertCardView> weak = weakAs<AlertCardView>();
    button.addTarget(
        [weak](platform::Control& control) {
            if (auto self = weak.lock()) self->handleTitleButton(static_cast<platform::Button&>(control));
        },
        platform::ControlEventTouchUpInside);
}

void AlertCardView::show()
{
    // The keyboard's bar has a window of its own over the screens, which would hold the
    // alert in a strip and lie over its card: the typing ends so the card is whole.
    if (auto editing = platform::Responder::currentFirstResponder()) editing->resignFirstResponder();
    const auto windows = platform::Application::sharedApplication().windows();
    if (windows.empty()) return;
    const platform::Rect screenRect = platform::screenBounds();
    // The last window is only the fallback. The loop keeps the last visible window that covers the
    // whole screen: with two full windows followed by a strip, the second full one is taken.
    std::shared_ptr<platform::Window> host = windows.back();
    for (const auto& window : windows)
        if (!window->isHidden() && window->frame().contains(screenRect)) host = window;
    // The size must be set first, because placeCard centres the card in these bounds.
    setFrame({{0, 0}, screenRect.size});
    host->addSubview(sharedAs<AlertCardView>());
    placeCard();
    scaleCard(smallScale);
    if (contentView_) contentView_->setBackgroundColor(platform::Color::white());
    setBackgroundColor(platform::Color::black().withAlpha(0.7));
    // Alpha is full before the animation starts, so the dimming shows at once and only the card's
    // scale moves. It also undoes the fade of an earlier close.
    setAlpha(1);
    disSelf(true, appearSeconds);
}

void AlertCardView::placeCard()
{
    if (!contentView_) return;
    const platform::Size screen = bounds().size;
    Rect card = contentView_->frame();
    // On a 375 by 667 screen a card of 280 by 200 gets its origin at (47.5, 233.5).
    card.origin = {(screen.width - card.size.width) / 2, (screen.height - card.size.height) / 2};
    contentView_->setFrame(card);
}

void AlertCardView::scaleCard(double scale)
{
    if (contentView_) contentView_->setTransform(platform::AffineTransform::makeScale(scale, scale));
}

void AlertCardView::close()
{
    close(appearSeconds, {});
}

void AlertCardView::close(double duration, Completion completion)
{
    disSelf(false, duration, std::move(completion));
}

void AlertCardView::disSelf(bool appear, double duration, Completion completion)
{
    std::weak_ptr<AlertCardView> weak = weakAs<AlertCardView>();
    platform::View::animate(
        duration,
        [weak, appear] {
            auto self = weak.lock();
            if (!self) return;
            self->scaleCard(appear ? 1 : smallScale);
            self->setAlpha(appear ? 1 : 0);
        },
        [weak, appear, completion = std::move(completion)](bool finished) {
            // A completion passed with appear set is not called. On closing it runs before the
            // removal, so the alert is still in its window then, and the local self keeps it alive
            // through both steps.
            if (appear || !finished) return;
            auto self = weak.lock();
            if (!self) return;
            if (completion) completion();
            self->removeFromSuperview();
        });
}

void AlertCardView::handleTitleButton(platform::Button& button)
{
    // The delegate may close or drop the alert; it stays alive until this tap is done.
    auto self = sharedAs<AlertCardView>();
    reportTap(button.tag());
    // Read after the report, so a delegate can change enableClose during the callback and decide
    // whether this very tap closes the alert.
    if (enableClose_) close();
}

void AlertCardView::resetTitleWithColor(platform::Color color, platform::Font font)
{
    if (!titleLabel_) return;
    titleLabel_->setTextColor(color);
    titleLabel_->setFont(font);
}
