/*
 * Builds a red label whose backing layer is clipped by a shape layer, and refits that shape to the
 * label's bounds on each layout.
 */
#include "Source/Personal/WishList/KestoHeartWishCountLabel.h"

#include "platform/ui/GradientLayer.h"
#include "platform/ui/ShapeLayer.h"

using namespace platform;

namespace {

constexpr double cornerRadius = 25;

} // namespace

std::shared_ptr<KestoHeartWishCountLabel> KestoHeartWishCountLabel::make(const Rect& frame)
{
    // The layer class is chosen at creation, because the constructor attaches the mask only to a
    // MaskedLayer.
    return makeWithLayerClass<MaskedLayer, KestoHeartWishCountLabel>(frame);
}

KestoHeartWishCountLabel::KestoHeartWishCountLabel(MakeKey key, const Rect& frame)
    : Label(key, frame)
    , maskLayer_(ShapeLayer::make())
{
    // With another layer class the cast gives null and the label simply stays unclipped.
    if (auto masked = std::dynamic_pointer_cast<MaskedLayer>(layer())) masked->setMask(maskLayer_);
}

void KestoHeartWishCountLabel::layoutSubviews()
{
    Label::layoutSubviews();
    setBackgroundColor(Color::red());
    // Frame and path both depend on the size, so they are renewed together; a stale path would cut
    // a resized label wrongly.
    maskLayer_->setFrame(bounds());
    maskLayer_->setPath(RoundedRectPath {bounds(), RectCornerAllCorners, Size {cornerRadius, cornerRadius}});
}
