/*
 * Centres a busy sign with a line of text, in one of two forms fixed at construction: a spinner
 * left of the text, or a cycle of pictures above it. Each constructor makes only its own sign and
 * leaves the other pointer null, and layoutSubviews chooses the arithmetic by that. The sign is
 * started in the constructor, before the first layout, which matters to the spinner form because
 * its layout gives a stopped spinner no size.
 */
#include "framework/QKUI/Label/QKActivityLabel.h"

#include <algorithm>
#include <cmath>

#include "framework/QKUI/Common/QKUIFunctions.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using platform::Rect;

namespace {

// Between the spinner and the text.
constexpr double kGap = 6;
// Seconds for one turn through the pictures, whatever their number: eight pictures get 0.1 s each.
constexpr double kPictureCycle = 0.8;

platform::ActivityIndicatorViewStyle indicatorStyle(int style)
{
    switch (style) {
    case 0:
        return platform::ActivityIndicatorViewStyle::WhiteLarge;
    case 2:
        return platform::ActivityIndicatorViewStyle::Gray;
    default:
        return platform::ActivityIndicatorViewStyle::White;
    }
}

// Measures without a width limit, so the result is the text's full length, which layoutIndicator
// then cuts to the frame. No text gives zero.
platform::Size oneLineSize(const std::optional<std::string>& text, const platform::Font& font)
{
    if (!text || text->empty()) return platform::Size::zero();
    platform::ParagraphStyle style;
    style.numberOfLines = 1;
    style.lineBreakMode = platform::LineBreakMode::Clip;
    return platform::TextLayout(*text, font, {platform::kUnbounded, platform::kUnbounded}, style).size();
}

} // namespace

std::shared_ptr<QKActivityLabel> QKActivityLabel::make(
    const Rect& frame, int style, std::optional<std::string> text)
{
    return platform::makeShared<QKActivityLabel>(frame, style, std::move(text));
}

std::shared_ptr<QKActivityLabel> QKActivityLabel::makeWithStyle(int style)
{
    return make(Rect::zero(), style);
}

std::shared_ptr<QKActivityLabel> QKActivityLabel::make(const Rect& frame,
    std::vector<platform::ImagePtr> images, double imgWidth, double imgHeight,
    std::optional<std::string> text)
{
    return platform::makeShared<QKActivityLabel>(
        frame, std::move(images), imgWidth, imgHeight, std::move(text));
}

QKActivityLabel::QKActivityLabel(MakeKey key, const Rect& frame, int style, std::optional<std::string> text)
    : View(key, frame)
{
    label_ = platform::Label::make();
    label_->setText(std::move(text));
    label_->setBackgroundColor(platform::Color::clear());
    label_->setLineBreakMode(platform::LineBreakMode::TruncateTail);
    label_->setFont(platform::Font::systemFont(17));
    activityIndicator_ = platform::ActivityIndicatorView::make(indicatorStyle(style));
    // A style other than 0, 1 or 2 leaves the label's default text colour, while the spinner takes
    // the White style.
    if (style == 0 || style == 1)
        label_->setTextColor(platform::Color::white());
    else if (style == 2)
        label_->setTextColor(platform::Color::make(99 / 255.0, 109 / 255.0, 125 / 255.0, 1));
    addSubview(activityIndicator_);
    addSubview(label_);
    activityIndicator_->startAnimating();
    setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    setNeedsLayout();
}

QKActivityLabel::QKActivityLabel(MakeKey key, const Rect& frame, std::vector<platform::ImagePtr> images,
    double imgWidth, double imgHeight, std::optional<std::string> text)
    : View(key, frame)
    , imgWidth_(imgWidth)
    , imgHeight_(imgHeight)
{
    label_ = platform::Label::make();
    label_->setText(std::move(text));
    label_->setBackgroundColor(platform::Color::clear());
    label_->setFont(platform::Font::systemFont(15));
    label_->setTextColor(platform::Color::make(0.5, 0.5, 0.5, 1));
    label_->setTextAlignment(platform::TextAlignment::Center);
    centerImageView_ = platform::ImageView::make();
    centerImageView_->setAnimationImages(std::move(images));
    centerImageView_->setAnimationDuration(kPictureCycle);
    addSubview(centerImageView_);
    addSubview(label_);
    centerImageView_->startAnimating();
    setNeedsLayout();
}

QKActivityLabel::~QKActivityLabel()
{
    if (activityIndicator_) activityIndicator_->stopAnimating();
    if (centerImageView_) centerImageView_->stopAnimating();
}

void QKActivityLabel::layoutSubviews()
{
    View::layoutSubviews();
    if (centerImageView_)
        layoutPicture();
    else
        layoutIndicator();
}

void QKActivityLabel::layoutPicture()
{
    const platform::Size size = bounds().size;
    // The 40 is the gap of 20 plus the label's height of 20, so picture and text are centred as
    // one: in 320 by 200 a 60 by 60 picture gets x 130 and y 50, and the text y 130.
    const Rect picture = Rect::make(
        (size.width - imgWidth_) / 2, (size.height - (imgHeight_ + 40)) / 2, imgWidth_, imgHeight_);
    centerImageView_->setFrame(picture);
    label_->setFrame(Rect::make(0, picture.origin.y + picture.size.height + 20, 320, 20));
}

void QKActivityLabel::layoutIndicator()
{
    const platform::Size size = bounds().size;
    const double W = size.width, H = size.height;
    const platform::Size text = oneLineSize(label_->text(), label_->font());
    const double tw = text.width, th = text.height;

    activityIndicator_->sizeToFit();
    const double indicatorHeight = activityIndicator_->frame().size.height;
    // Used as both width and height, and held to the text's height so the spinner never stands
    // taller than the line. Without text it is 0.
    const double s = activityIndicator_->isAnimating() ? std::min(indicatorHeight, th) : 0;

    const double contentHeight = std::max(th, s);
    const double screenWidth = QKScreenBounds().size.width;
    const double B = std::min(W, screenWidth);
    // In a view wider than the screen the text's length plays no part: the label then starts at
    // 1.5 * (s + kGap), which is 39 for a spinner of 20.
    const double contentWidth = W > screenWidth ? screenWidth - (s + kGap) : s + kGap + tw;
    // The 8 taken off and the 8 added cancel out, so the content is centred in the full height,
    // rounded down to a whole point.
    const double y = std::floor((H - 16) / 2 - contentHeight / 2) + 8;

    const double labelX = std::floor(B / 2 - contentWidth / 2 + s + kGap);
    // In a view 300 wide on a wider screen, a text of 100 and a spinner of 20 make 126: the label
    // starts at 150 - 63 + 26 = 113 and the spinner at 87. A longer text is held to 300 - 26 - 16
    // = 258 and loses its tail.
    label_->setFrame(Rect::make(labelX, y, std::min(tw, B - (s + kGap) - 16), th));
    activityIndicator_->setFrame(Rect::make(labelX - (s + kGap), y, s, s));
}
