/*
 * A button that keeps its titles, colours and images by control state and shows those of the
 * current state. Title, colour and image setters and state changes go through updateContent, which
 * creates the label and image view when first needed, fills them and lays them out at once. The
 * layout places image and title side by side as one block, each method working out the shared
 * position for itself. The background image is not a subview: drawRect paints it, so changing it
 * only asks for a redraw.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/graphics/Canvas.h"

namespace platform {

std::shared_ptr<Button> Button::buttonWithType(ButtonType type)
{
    return makeShared<Button>(type);
}

std::shared_ptr<Button> Button::make(const Rect& frame, ButtonType type)
{
    return makeShared<Button>(type, frame);
}

Button::Button(MakeKey key, ButtonType type, const Rect& frame)
    : Control(key, frame)
    , type_(type)
{
    setOpaque(false);
}

// Tries the exact state, then selected for a highlighted selected button, then normal. Other
// combinations are not taken apart: disabled and highlighted together goes straight to normal.
template <typename T> std::optional<T> Button::lookUp(const std::map<unsigned, T>& values, unsigned state)
{
    if (auto it = values.find(state); it != values.end()) return it->second;
    // Highlighted while selected shows the selected look when that is all there is.
    if ((state & ControlStateSelected) && (state & ControlStateHighlighted)) {
        if (auto it = values.find(ControlStateSelected); it != values.end()) return it->second;
    }
    if (auto it = values.find(ControlStateNormal); it != values.end()) return it->second;
    return std::nullopt;
}

void Button::setTitle(std::optional<std::string> title, unsigned state)
{
    // No title removes the entry, so the state falls back to another one's title. An empty string
    // stays as an entry and hides the label in that state.
    if (title) {
        titles_[state] = std::move(*title);
    } else {
        titles_.erase(state);
    }
    updateContent();
}

std::optional<std::string> Button::titleForState(unsigned state) const
{
    return lookUp(titles_, state);
}

void Button::setTitleColor(std::optional<Color> color, unsigned state)
{
    if (color) {
        titleColors_[state] = *color;
    } else {
        titleColors_.erase(state);
    }
    updateContent();
}

std::optional<Color> Button::titleColorForState(unsigned state) const
{
    return lookUp(titleColors_, state);
}

void Button::setImage(ImagePtr image, unsigned state)
{
    if (image) {
        images_[state] = std::move(image);
    } else {
        images_.erase(state);
    }
    updateContent();
}

ImagePtr Button::imageForState(unsigned state) const
{
    return lookUp(images_, state).value_or(nullptr);
}

void Button::setBackgroundImage(ImagePtr image, unsigned state)
{
    if (image) {
        backgroundImages_[state] = std::move(image);
    } else {
        backgroundImages_.erase(state);
    }
    setNeedsDisplay();
}

ImagePtr Button::backgroundImageForState(unsigned state) const
{
    return lookUp(backgroundImages_, state).value_or(nullptr);
}

Color Button::currentTitleColor() const
{
    unsigned s = state();
    if (auto color = titleColorForState(s)) {
        // Looks for a colour set for exactly this state, since the one found may be a fallback.
        // Without one, a highlighted system button fades it to a fifth: alpha 0.5 becomes 0.1.
        if (type_ == ButtonType::System && (s & ControlStateHighlighted) && !titleColors_.count(s))
            return color->withAlpha(color->a * 0.2);
        return *color;
    }
    if (type_ == ButtonType::Custom) return Color::white();
    // Tested before highlighted, so a button in both states looks disabled.
    if (s & ControlStateDisabled) return Color::make(0, 0, 0, 0.35);
    Color tint = systemTintColor();
    return (s & ControlStateHighlighted) ? tint.withAlpha(0.2) : tint;
}

const std::shared_ptr<Label>& Button::titleLabel()
{
    if (!titleLabel_) {
        // Assigned before updateContent is called, which would otherwise find no label and come
        // back here without end. Asking for the label creates it even when there is no title.
        titleLabel_ = Label::make();
        titleLabel_->setFont(Font::systemFont(type_ == ButtonType::System ? 15 : 18));
        titleLabel_->setLineBreakMode(LineBreakMode::TruncateMiddle);
        addSubview(titleLabel_);
        updateContent();
    }
    return titleLabel_;
}

const std::shared_ptr<ImageView>& Button::imageView()
{
    if (!imageView_) {
        imageView_ = ImageView::make();
        // Filled: a subclass that gives the picture another frame draws it there.
        imageView_->setContentMode(ContentMode::ScaleToFill);
        addSubview(imageView_);
        updateContent();
    }
    return imageView_;
}

void Button::setContentEdgeInsets(EdgeInsets insets)
{
    contentEdgeInsets_ = insets;
    setNeedsLayout();
}

void Button::setTitleEdgeInsets(EdgeInsets insets)
{
    titleEdgeInsets_ = insets;
    setNeedsLayout();
}

void Button::setImageEdgeInsets(EdgeInsets insets)
{
    imageEdgeInsets_ = insets;
    setNeedsLayout();
}

void Button::stateDidChange()
{
    updateContent();
}

void Button::updateContent()
{
    // Subviews appear with their first content, so an empty button has none.
    auto title = currentTitle();
    // With both views missing, the calls nest: the label is made, its updateContent makes the
    // image view, and the innermost call fills both. The outer calls return because the work is
    // done.
    if (title && !titleLabel_) {
        titleLabel();
        return; // titleLabel() calls back here
    }
    ImagePtr image = currentImage();
    if (image && !imageView_) {
        imageView();
        return;
    }
    if (titleLabel_) {
        // Text and colour are overwritten on each update, so values set directly on the label do
        // not last; set them on the button.
        titleLabel_->setText(title);
        titleLabel_->setTextColor(currentTitleColor());
        titleLabel_->setHidden(!title || title->empty());
    }
    if (imageView_) {
        imageView_->setImage(image);
        // Dims only when no image was set for exactly the highlighted state; such an image already
        // shows the press.
        bool dims
            = adjustsImageWhenHighlighted_ && isHighlighted() && !images_.count(ControlStateHighlighted);
        imageView_->setAlpha(dims ? 0.7 : 1);
        imageView_->setHidden(!image);
    }
    setNeedsLayout();
    setNeedsDisplay();
    // Content changes take effect at once for callers reading frames before layout runs.
    layoutSubviews();
}

Size Button::titleSize() const
{
    if (!titleLabel_ || !titleLabel_->hasText()) return Size::zero();
    // The natural size with no limit; the rectangle methods cut it to the room there is.
    return titleLabel_->sizeThatFits({kUnbounded, kUnbounded});
}

Size Button::imageSize() const
{
    // Asks for the current image rather than the view, so it also works before the view exists.
    ImagePtr image = currentImage();
    return image ? image->size() : Size::zero();
}

Rect Button::backgroundRectForBounds(const Rect& bounds) const
{
    return bounds;
}

Rect Button::contentRectForBounds(const Rect& bounds) const
{
    return bounds.inset(contentEdgeInsets_);
}

namespace {
Rect applyInsets(Rect r, const EdgeInsets& insets)
{
    // Opposite insets move without resizing: left 10 and right -10 shift by 10 and keep the width.
    // Large insets can make a size negative, which the callers limit to zero.
    r.origin.x += insets.left;
    r.origin.y += insets.top;
    r.size.width -= insets.left + insets.right;
    r.size.height -= insets.top + insets.bottom;
    return r;
}

// The x of a block of `width` in the content rectangle.
double placeX(ControlContentHorizontalAlignment alignment, const Rect& content, double width)
{
    switch (alignment) {
    case ControlContentHorizontalAlignment::Left:
    case ControlContentHorizontalAlignment::Fill:
        return content.origin.x;
    case ControlContentHorizontalAlignment::Right:
        return content.origin.x + content.size.width - width;
    case ControlContentHorizontalAlignment::Center:
        break;
    }
    // A block 40 wide in content 100 wide starts 30 in.
    return content.origin.x + (content.size.width - width) / 2;
}

double placeY(ControlContentVerticalAlignment alignment, const Rect& content, double height)
{
    switch (alignment) {
    case ControlContentVerticalAlignment::Top:
    case ControlContentVerticalAlignment::Fill:
        return content.origin.y;
    case ControlContentVerticalAlignment::Bottom:
        return content.origin.y + content.size.height - height;
    case ControlContentVerticalAlignment::Center:
        break;
    }
    return content.origin.y + (content.size.height - height) / 2;
}
} // namespace

Rect Button::imageRectForContentRect(const Rect& content) const
{
    Size image = imageSize();
    // Without an image the frame is an empty one at the centre of the content.
    if (image == Size::zero()) return Rect::make(content.midX(), content.midY(), 0, 0);
    Size title = titleSize();
    Rect insetContent = applyInsets(content, imageEdgeInsets_);
    image.width = std::min(image.width, std::max(0.0, insetContent.size.width));
    image.height = std::min(image.height, std::max(0.0, insetContent.size.height));
    // The block is image plus title, cut to the content. With content 100, image 20 and title 60
    // the block is 80, so centred the image starts at 10. A title of 200 gives a block of 100 and
    // the image starts at 0.
    double total = std::min(image.width + title.width, insetContent.size.width);
    double x = placeX(contentHorizontalAlignment(), insetContent, total);
    double y = placeY(contentVerticalAlignment(), insetContent, image.height);
    return Rect::make(x, y, image.width, image.height);
}

Rect Button::titleRectForContentRect(const Rect& content) const
{
    Size title = titleSize();
    if (title == Size::zero()) return Rect::make(content.midX(), content.midY(), 0, 0);
    Size image = imageSize();
    Rect insetContent = applyInsets(content, titleEdgeInsets_);
    // The image takes its width first and the title gets what is left. In the same example the
    // room is 80, the title keeps its 60 and starts at 10 + 20 = 30. This sum must match the
    // image's, or the two would overlap or drift apart.
    double room = std::max(0.0, insetContent.size.width - image.width);
    title.width = std::min(title.width, room);
    title.height = std::min(title.height, std::max(0.0, insetContent.size.height));
    double total = image.width + title.width;
    double x = placeX(contentHorizontalAlignment(), insetContent, total) + image.width;
    // Fill stretches the title over all the room beside the image.
    if (contentHorizontalAlignment() == ControlContentHorizontalAlignment::Fill) title.width = room;
    double y = placeY(contentVerticalAlignment(), insetContent, title.height);
    return Rect::make(x, y, title.width, title.height);
}

// The proposed size is ignored. Title and image insets are not counted either, as they only move
// things within the content.
Size Button::sizeThatFits(Size) const
{
    Size title = titleSize();
    Size image = imageSize();
    Size size {title.width + image.width, std::max(title.height, image.height)};
    // Enlarges the size before the content insets are added: content 60 by 20 with a background 80
    // by 30 and insets of 5 all round gives 90 by 40.
    if (ImagePtr background = currentBackgroundImage()) {
        size.width = std::max(size.width, background->size().width);
        size.height = std::max(size.height, background->size().height);
    }
    size.width += contentEdgeInsets_.left + contentEdgeInsets_.right;
    size.height += contentEdgeInsets_.top + contentEdgeInsets_.bottom;
    if (type_ == ButtonType::System) {
        size.width = std::max(size.width, 30.0);
        size.height = std::max(size.height, 30.0);
    }
    return size;
}

// Also called directly by updateContent, so calling updateContent from here would recurse.
void Button::layoutSubviews()
{
    Rect content = contentRectForBounds(bounds());
    if (imageView_) imageView_->setFrame(imageRectForContentRect(content));
    if (titleLabel_) titleLabel_->setFrame(titleRectForContentRect(content));
}

void Button::drawRect(Canvas& canvas, const Rect&)
{
    if (ImagePtr background = currentBackgroundImage())
        canvas.drawImage(*background, backgroundRectForBounds(bounds()));
}

} // namespace platform
