/*
 * Applies layout results to reusable views and keeps a cell's layers in order: background,
 * selected background, content. The content view exists from construction, while the two
 * backgrounds are optional and replaced whole. The selected and highlighted flags feed
 * updateBackgrounds, which works out whether the selected background shows, so the setters for the
 * flags and the backgrounds end up there.
 */
#include "platform/ui/CollectionViewCell.h"

namespace platform {

void CollectionReusableView::applyLayoutAttributes(const CollectionViewLayoutAttributes& attributes)
{
    setFrame(attributes.frame);
    setAlpha(attributes.alpha);
    setHidden(attributes.hidden);
    // Depth goes to the layer, so overlapping elements with different zIndex stack by it and not
    // by subview order.
    layer()->setZPosition(attributes.zIndex);
}

std::shared_ptr<CollectionViewCell> CollectionViewCell::make(const Rect& frame)
{
    return makeShared<CollectionViewCell>(frame);
}

CollectionViewCell::CollectionViewCell(MakeKey key, const Rect& frame)
    : CollectionReusableView(key, frame)
{
    contentView_ = View::make(bounds());
    contentView_->setBackgroundColor(std::nullopt);
    contentView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    addSubview(contentView_);
}

void CollectionViewCell::setBackgroundView(std::shared_ptr<View> view)
{
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    // Index 0 puts it beneath the content view and beneath a selected background already in place.
    if (backgroundView_) insertSubviewAt(backgroundView_, 0);
    updateBackgrounds();
    setNeedsLayout();
}

void CollectionViewCell::setSelectedBackgroundView(std::shared_ptr<View> view)
{
    if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(view);
    // Placed relative to the content view, so it lands above the background whichever of the two
    // was set first.
    if (selectedBackgroundView_) insertSubviewBelow(selectedBackgroundView_, contentView_.get());
    updateBackgrounds();
    setNeedsLayout();
}

void CollectionViewCell::setSelected(bool selected)
{
    selected_ = selected;
    updateBackgrounds();
}

void CollectionViewCell::setHighlighted(bool highlighted)
{
    highlighted_ = highlighted;
    updateBackgrounds();
}

void CollectionViewCell::prepareForReuse()
{
    // Uses the virtual setters, so a subclass overriding them sees the reset too.
    setSelected(false);
    setHighlighted(false);
}

void CollectionViewCell::updateBackgrounds()
{
    if (selectedBackgroundView_) selectedBackgroundView_->setHidden(!(selected_ || highlighted_));
}

void CollectionViewCell::layoutSubviews()
{
    Rect b = Rect::make(0, 0, bounds().size.width, bounds().size.height);
    contentView_->setFrame(b);
    if (backgroundView_) backgroundView_->setFrame(b);
    if (selectedBackgroundView_) selectedBackgroundView_->setFrame(b);
}

} // namespace platform
