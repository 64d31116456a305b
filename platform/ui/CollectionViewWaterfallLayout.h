#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/CollectionViewLayout.h"

namespace platform {

// What a waterfall layout asks: the height of an item laid into a column of the given width.
class CollectionViewWaterfallLayoutDelegate {
public:
    virtual ~CollectionViewWaterfallLayoutDelegate() = default;
    virtual double heightForItemAtIndexPath(CollectionView&, IndexPath, double columnWidth) = 0;
};

// Items of every section in a fixed number of columns of equal width, each item put under
// the column that is shortest at that moment (the leftmost of equals), with the gap around
// and between them; a header band above the columns and a footer band below the longest.
// Column width: floor((view width - gap * (columns + 1)) / columns).
class CollectionViewWaterfallLayout : public CollectionViewLayout {
public:
    static std::shared_ptr<CollectionViewWaterfallLayout> make()
    {
        return std::make_shared<CollectionViewWaterfallLayout>();
    }

    static double columnWidthFor(double viewWidth, int columns, double gap);

    int columnCount() const { return columns_; }
    void setColumnCount(int columns) { columns_ = columns < 1 ? 1 : columns, invalidateLayout(); }
    double gap() const { return gap_; }
    void setGap(double gap) { gap_ = gap, invalidateLayout(); }
    double headerHeight() const { return headerHeight_; }
    void setHeaderHeight(double height) { headerHeight_ = height, invalidateLayout(); }
    double footerHeight() const { return footerHeight_; }
    void setFooterHeight(double height) { footerHeight_ = height, invalidateLayout(); }
    void setDelegate(std::weak_ptr<CollectionViewWaterfallLayoutDelegate> d) { delegate_ = std::move(d); }

    // As of the last preparation.
    double columnWidth() const { return columnWidth_; }
    Rect headerFrame() const { return headerFrame_; }
    Rect footerFrame() const { return footerFrame_; }

    void prepareLayout() override;
    Size collectionViewContentSize() const override { return contentSize_; }
    std::vector<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(
        const Rect& rect) const override;
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
        IndexPath) const override;

private:
    int columns_ = 2;
    double gap_ = 5;
    double headerHeight_ = 0;
    double footerHeight_ = 0;
    std::weak_ptr<CollectionViewWaterfallLayoutDelegate> delegate_;

    double columnWidth_ = 0;
    Rect headerFrame_, footerFrame_;
    std::vector<std::vector<Rect>> items_; // by section
    Size contentSize_;
};

} // namespace platform
