#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Object.h"
#include "platform/ui/IndexPath.h"

namespace platform {

class CollectionView;

// The kinds of supplementary view the flow layout places.
inline constexpr const char* CollectionElementKindSectionHeader = "UICollectionElementKindSectionHeader";
inline constexpr const char* CollectionElementKindSectionFooter = "UICollectionElementKindSectionFooter";

// Where one element of a collection goes: a cell (no kind) or a supplementary view of a kind.
struct CollectionViewLayoutAttributes {
    IndexPath indexPath;
    std::string representedElementKind; // empty for a cell
    Rect frame;
    double zIndex = 0;
    double alpha = 1;
    bool hidden = false;

    bool isCell() const { return representedElementKind.empty(); }
};

// Places the elements of a collection view. The view calls prepareLayout once after each
// invalidation (a reload, an update, a bounds change the layout asks for), then reads the
// content size and the elements in the visible rectangle as it scrolls; so the answers of
// layoutAttributesForElementsInRect should be cheap for a small rectangle. A layout is
// held by one collection view; it reads the counts through collectionView().
class CollectionViewLayout : public Object {
public:
    CollectionView* collectionView() const { return collectionView_; }

    virtual void prepareLayout() { }
    virtual Size collectionViewContentSize() const = 0;
    // In no particular order.
    virtual std::vector<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(
        const Rect& rect) const = 0;
    virtual std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
        IndexPath) const = 0;
    virtual std::optional<CollectionViewLayoutAttributes> layoutAttributesForSupplementaryViewOfKind(
        const std::string& /*kind*/, IndexPath) const
    {
        return std::nullopt;
    }
    // Asked whenever the bounds change; the default answers yes when their size changes.
    virtual bool shouldInvalidateLayoutForBoundsChange(const Rect& newBounds) const;
    // The next use of the layout prepares it again.
    void invalidateLayout();

private:
    friend class CollectionView;
    CollectionView* collectionView_ = nullptr;
    Size preparedSize_ {-1, -1};
};

} // namespace platform
