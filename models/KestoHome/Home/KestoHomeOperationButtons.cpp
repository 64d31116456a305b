/*
 * Builds and lays out the slot buttons of the home page's operation rows. Lengths and font sizes
 * given for a 320-point design go through two scaling functions that branch on the phone model. On
 * layout a subclass first runs the base layout, which sizes the picture, then sets the picture's
 * final frame and has the base place the two labels. Margins and maximum widths are public fields
 * read at layout time, so the owner must set them before the button is laid out.
 */
#include "models/KestoHome/Home/KestoHomeOperationButtons.h"

#include <algorithm>

#include "framework/Core/QKCoreCommonFunction.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

double KestoHomeScaledFontSize(double base)
{
    return QKIsIPhone6Plus() ? base + 2 : QKIsIPhone6() ? base + 1 : base;
}

double KestoHomeScaledLength(double length)
{
    // In double precision: 190 points come out exactly 245.8125 on a 414-point phone.
    if (QKIsIPhone6Plus()) return length * 414 / 320;
    // 375 / 320 is 1.171875, so a 55-point picture becomes 64.453125 points. Multiplying by the
    // length first keeps the division in double; 375 / 320 on its own would be the integer 1.
    if (QKIsIPhone6()) return length * 375 / 320;
    return length;
}

KestoHomeOperationBaseButton::KestoHomeOperationBaseButton(MakeKey key, const Rect& frame)
    : QKButton(key, frame)
    , subTitleLabel_(Label::make())
{
    subTitleLabel_->setNumberOfLines(0);
    subTitleLabel_->setBackgroundColor(Color::clear());
    subTitleLabel_->setTextColor(Color::fromRGB(0x666666));
    subTitleLabel_->setFont(Font::systemFont(KestoHomeScaledFontSize(10)));
    titleLabel()->setFont(Font::boldSystemFont(KestoHomeScaledFontSize(12)));
    addSubview(subTitleLabel_);
}

Size KestoHomeOperationBaseButton::scaledImageSize() const
{
    return {KestoHomeScaledLength(imageSize.width), KestoHomeScaledLength(imageSize.height)};
}

void KestoHomeOperationBaseButton::layoutSubviews()
{
    QKButton::layoutSubviews();
    Rect f = imageView()->frame();
    f.size = scaledImageSize();
    imageView()->setFrame(f);
}

// Must add up the same parts that placeTitles stacks, or a block centred by this height drifts.
// The gap counts even without a subtitle: a 14-point title alone gives 14 + 2 + 0 = 16.
double KestoHomeOperationBaseButton::titlesHeight()
{
    const Size title = titleLabel()->sizeThatFits({titleMaxWidth, kUnbounded});
    const Size sub
        = subTitleLabel_->hasText() ? subTitleLabel_->sizeThatFits({subTitleMaxWidth, kUnbounded}) : Size {};
    return title.height + titleGap + sub.height;
}

void KestoHomeOperationBaseButton::placeTitles(double x, double y)
{
    const Size title = titleLabel()->sizeThatFits({titleMaxWidth, kUnbounded});
    // The cap holds the label to titleMaxWidth whatever width the fitting returns.
    titleLabel()->setFrame(Rect::make(x, y, std::min(title.width, titleMaxWidth), title.height));
    const Size sub = subTitleLabel_->sizeThatFits({subTitleMaxWidth, kUnbounded});
    subTitleLabel_->setFrame(
        Rect::make(x, y + title.height + titleGap, std::min(sub.width, subTitleMaxWidth), sub.height));
}

std::shared_ptr<KestoHomeOperation1Button> KestoHomeOperation1Button::make(const Rect& frame)
{
    return makeShared<KestoHomeOperation1Button>(frame);
}

void KestoHomeOperation1Button::layoutSubviews()
{
    KestoHomeOperationBaseButton::layoutSubviews();
    const Rect b = bounds();
    const Size image = scaledImageSize();
    imageView()->setFrame(
        Rect::make(imageLeftMargin, (b.size.height - image.height) / 2, image.width, image.height));
    placeTitles(imageLeftMargin + image.width + titleLeftMargin, (b.size.height - titlesHeight()) / 2);
}

std::shared_ptr<KestoHomeOperation2Button> KestoHomeOperation2Button::make(const Rect& frame)
{
    return makeShared<KestoHomeOperation2Button>(frame);
}

void KestoHomeOperation2Button::layoutSubviews()
{
    KestoHomeOperationBaseButton::layoutSubviews();
    const Rect b = bounds();
    const Size image = scaledImageSize();
    const double imageX = (b.size.width - image.width) / 2;
    imageView()->setFrame(
        Rect::make(imageX, b.size.height - imageBottomMargin - image.height, image.width, image.height));
    // A left margin of 0, the default, lines the titles up with the picture's left edge: in a
    // button 112.5 wide with a 64.453125-point picture that is x = 24.0234375. A margin of 30 is
    // taken as it is.
    placeTitles(titleLeftMargin > 0.1 ? titleLeftMargin : imageX, titleTopMargin);
}
