#include "Source/Personal/WishList/KestoHeartWishCountLabel.h"

#include <algorithm>

#include "platform/ui/Layer.h"

using namespace platform;

namespace {

constexpr double cornerRadius = 25;

} // namespace

std::shared_ptr<KestoHeartWishCountLabel> KestoHeartWishCountLabel::make(const Rect& frame)
{
    return makeShared<KestoHeartWishCountLabel>(frame);
}

KestoHeartWishCountLabel::KestoHeartWishCountLabel(MakeKey key, const Rect& frame)
    : Label(key, frame)
{
    setClipsToBounds(true);
}

void KestoHeartWishCountLabel::layoutSubviews()
{
    Label::layoutSubviews();
    setBackgroundColor(Color::red());
    // A radius larger than half the side rounds to a full half circle.
    const Size size = bounds().size;
    layer()->setCornerRadius(std::min(cornerRadius, std::min(size.width, size.height) / 2));
}
