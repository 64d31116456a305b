/*
 * Centres a tab button's picture and title within its bounds, and gives the tab bar base its grey
 * background.
 */
#include "framework/QKUI/TabBar/QKCustomTabBar.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

std::shared_ptr<QKTabButton> QKTabButton::make(const Rect& frame)
{
    return platform::makeShared<QKTabButton>(frame);
}

QKTabButton::QKTabButton(MakeKey key, const Rect& frame)
    : Button(key, ButtonType::Custom, frame)
{
    titleLabel()->setFont(Font::systemFont(12));
    titleLabel()->setTextAlignment(TextAlignment::Left);
    setContentHorizontalAlignment(ControlContentHorizontalAlignment::Left);
}

// The base layout runs first because the frames set here replace its own. In a button 64 wide, a
// picture 30 wide lands at x (64 - 30) / 2 = 17.
void QKTabButton::layoutSubviews()
{
    Button::layoutSubviews();
    Size size = bounds().size;
    auto image = imageView();
    Size picture = image && image->image() ? image->image()->size() : Size {};
    if (image)
        image->setFrame(Rect::make((size.width - picture.width) / 2, 0, picture.width, picture.height));
    auto title = titleLabel();
    double lineHeight = title->frame().size.height;
    // The huge width lets the title report its natural width; a line height still at zero is
    // replaced too, so it cannot constrain the measurement.
    Size text = title->sizeThatFits({1e9, lineHeight > 0 ? lineHeight : 1e9});
    title->setFrame(
        Rect::make((size.width - text.width) / 2, size.height - text.height, text.width, text.height));
}

QKCustomTabBar::QKCustomTabBar(MakeKey key, const Rect& frame)
    : View(key, frame)
{
    setBackgroundColor(Color {0.333, 0.333, 0.333, 1});
}
