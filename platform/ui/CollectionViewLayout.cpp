/*
 * Links a layout to its view: a size differing from the prepared one calls for invalidation, and
 * invalidating while detached does nothing.
 */
#include "platform/ui/CollectionViewLayout.h"

#include "platform/ui/CollectionView.h"

namespace platform {

bool CollectionViewLayout::shouldInvalidateLayoutForBoundsChange(const Rect& newBounds) const
{
    return newBounds.size != preparedSize_;
}

void CollectionViewLayout::invalidateLayout()
{
    if (collectionView_) collectionView_->layoutInvalidated();
}

} // namespace platform
