/*
 * Gives a collection view's delegate optional hooks with do-nothing or permissive defaults, so an
 * implementer overrides just the ones it needs.
 */
#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"

namespace platform {

// Forward declarations are enough, since the hooks take these types by reference.
class CollectionView;
class CollectionViewCell;

// What a collection view tells and asks as items are shown, highlighted and selected.
class CollectionViewDelegate : public ScrollViewDelegate {
public:
    // The three questions default to yes; returning false from one vetoes that step for the item.
    virtual bool shouldHighlightItemAtIndexPath(CollectionView&, IndexPath) { return true; }
    virtual bool shouldSelectItemAtIndexPath(CollectionView&, IndexPath) { return true; }
    virtual bool shouldDeselectItemAtIndexPath(CollectionView&, IndexPath) { return true; }
    virtual void didSelectItemAtIndexPath(CollectionView&, IndexPath) { }
    virtual void didDeselectItemAtIndexPath(CollectionView&, IndexPath) { }
    virtual void willDisplayCell(CollectionView&, CollectionViewCell&, IndexPath) { }
    virtual void didEndDisplayingCell(CollectionView&, CollectionViewCell&, IndexPath) { }
};

} // namespace platform
