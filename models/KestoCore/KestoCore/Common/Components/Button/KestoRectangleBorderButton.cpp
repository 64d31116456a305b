/*
 * Gives a button one of two picture-based colour schemes. Both public style methods go through
 * applyStyle, which fetches stretchable backgrounds from the shared cache and sets them per
 * control state. Separately, touchesMoved notes whether the finger has left the button, and
 * layoutSubviews uses that note to hold back layout.
 */
#include "models/KestoCore/KestoCore/Common/Components/Button/KestoRectangleBorderButton.h"

#include "framework/Core/QKURLCache.h"
#include "platform/ui/Touch.h"

using namespace platform;

namespace {

// The outer 6 points on each side keep their shape while the middle stretches to the button's
// size. Gives null when the cache has no picture for the address.
ImagePtr stretched(const char* address)
{
    auto image = QKURLCache::sharedCache()->imageForURL(address);
    return image ? image->resizableImageWithCapInsets(EdgeInsets::make(6, 6, 6, 6)) : nullptr;
}

} // namespace

std::shared_ptr<KestoRectangleBorderButton> KestoRectangleBorderButton::make(const Rect& frame)
{
    return makeShared<KestoRectangleBorderButton>(frame);
}

std::shared_ptr<KestoRectangleBorderButton> KestoRectangleBorderButton::makeFromNib(const Rect& frame)
{
    auto button = make(frame);
    button->resetButtonStyle();
    return button;
}

KestoRectangleBorderButton::KestoRectangleBorderButton(MakeKey key, const Rect& frame)
    : Button(key, ButtonType::Custom, frame)
{
}

void KestoRectangleBorderButton::applyStyle(const char* normal, const char* highlighted)
{
    // Highlighted and selected share one picture, so it is looked up once.
    auto pressed = stretched(highlighted);
    setBackgroundImage(stretched(normal), ControlStateNormal);
    setBackgroundImage(pressed, ControlStateHighlighted);
    setBackgroundImage(pressed, ControlStateSelected);
    setTitleColor(Color::white(), ControlStateHighlighted);
    setTitleColor(Color::white(), ControlStateSelected);
    setBackgroundColor(Color::clear());
}

void KestoRectangleBorderButton::resetButtonStyle()
{
    applyStyle(
        "bundle://v6_common_border_button_bg@2x.png", "bundle://v6_common_border_button_orange_bg@2x.png");
}

void KestoRectangleBorderButton::redBorderButtonStyle()
{
    applyStyle("bundle://tip_red_border_btn@2x.png", "bundle://tip_red_bg_btn@2x.png");
    // applyStyle sets title colours only for the highlighted and selected states, so this scheme
    // adds its own normal colour.
    setTitleColor(Color::fromRGB(0xE63955), ControlStateNormal);
}

void KestoRectangleBorderButton::touchesMoved(const TouchSet& touches)
{
    // Set before the base handles the move, so that a layout prompted by it sees the current
    // position. Only the first touch counts, and an empty set leaves the last value.
    if (!touches.empty()) touchOutside_ = !pointInside(touches.front()->locationInView(this));
    Button::touchesMoved(touches);
}

void KestoRectangleBorderButton::layoutSubviews()
{
    // Both conditions are needed: the flag keeps its value after the last move, so it may hold
    // back layout only while the button is highlighted.
    if (isHighlighted() && touchOutside_) return;
    Button::layoutSubviews();
}
