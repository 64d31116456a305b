#pragma once

#include <optional>
#include <vector>

#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/CollectionViewLayout.h"

namespace platform {

enum class CollectionViewScrollDirection { Vertical, Horizontal };

// What a flow layout asks the collection view's delegate; nullopt: the layout's own value.
class CollectionViewDelegateFlowLayout : public CollectionViewDelegate {
public:
    virtual std::optional<Size> sizeForItemAtIndexPath(CollectionView&, CollectionViewLayout&, IndexPath)
    {
        return std::nullopt;
    }
    virtual std::optional<EdgeInsets> insetForSectionAtIndex(CollectionView&, CollectionViewLayout&, int)
    {
        return std::nullopt;
    }
    virtual std::optional<double> minimumLineSpacingForSectionAtIndex(
        CollectionView&, CollectionViewLayout&, int)
    {
        return std::nullopt;
    }
    virtual std::optional<double> minimumInteritemSpacingForSectionAtIndex(
        CollectionView&, CollectionViewLayout&, int)
    {
        return std::nullopt;
    }
    virtual std::optional<Size> referenceSizeForHeaderInSection(CollectionView&, CollectionViewLayout&, int)
    {
        return std::nullopt;
    }
    virtual std::optional<Size> referenceSizeForFooterInSection(CollectionView&, CollectionViewLayout&, int)
    {
        return std::nullopt;
    }
};

// Items in lines: a line takes items in order while they fit across (with at least the
// inter-item spacing between them), lines follow each other down (or, scrolling
// horizontally, across) with the line spacing. A line of several items that is not the
// section's last spreads the space left over between its items; a line of one item
// centres it; items are centred along the line's depth. Each section: the header
// (reference height, or width when horizontal; 0 for none), the section inset, the
// lines, the inset, the footer.
class CollectionViewFlowLayout : public CollectionViewLayout {
public:
    static std::shared_ptr<CollectionViewFlowLayout> make()
    {
        return std::make_shared<CollectionViewFlowLayout>();
    }

    Size itemSize() const { return itemSize_; }
    void setItemSize(Size size) { itemSize_ = size, invalidateLayout(); }
    double minimumLineSpacing() const { return lineSpacing_; }
    void setMinimumLineSpacing(double spacing) { lineSpacing_ = spacing, invalidateLayout(); }
    double minimumInteritemSpacing() const { return interitemSpacing_; }
    void setMinimumInteritemSpacing(double spacing) { interitemSpacing_ = spacing, invalidateLayout(); }
    EdgeInsets sectionInset() const { return sectionInset_; }
    void setSectionInset(const EdgeInsets& inset) { sectionInset_ = inset, invalidateLayout(); }
    Size headerReferenceSize() const { return headerSize_; }
    void setHeaderReferenceSize(Size size) { headerSize_ = size, invalidateLayout(); }
    Size footerReferenceSize() const { return footerSize_; }
    void setFooterReferenceSize(Size size) { footerSize_ = size, invalidateLayout(); }
    CollectionViewScrollDirection scrollDirection() const { return direction_; }
    void setScrollDirection(CollectionViewScrollDirection direction)
    {
        direction_ = direction, invalidateLayout();
    }

    void prepareLayout() override;
    Size collectionViewContentSize() const override { return contentSize_; }
    std::vector<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(
        const Rect& rect) const override;
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
        IndexPath) const override;
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForSupplementaryViewOfKind(
        const std::string& kind, IndexPath) const override;

private:
    struct Line {
        double start = 0, end = 0; // along the scrolling axis
        size_t first = 0, last = 0; // items [first, last)
    };
    struct Section {
        double start = 0, end = 0;
        std::optional<Rect> header, footer;
        std::vector<Rect> items;
        std::vector<Line> lines;
    };
    bool horizontal() const { return direction_ == CollectionViewScrollDirection::Horizontal; }

    Size itemSize_ {50, 50};
    double lineSpacing_ = 10;
    double interitemSpacing_ = 10;
    EdgeInsets sectionInset_;
    Size headerSize_;
    Size footerSize_;
    CollectionViewScrollDirection direction_ = CollectionViewScrollDirection::Vertical;

    std::vector<Section> sections_;
    Size contentSize_;
};

} // namespace platform
