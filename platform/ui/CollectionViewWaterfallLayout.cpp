/*
 * Stacks items into equal columns and keeps their frames for later queries. prepareLayout carries
 * one bottom position per column through all sections, so a new section continues under the
 * previous one without realigning the columns. Header and footer bands are kept as plain frames
 * for the owner to read; the element queries report cells only.
 */
#include "platform/ui/CollectionViewWaterfallLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/CollectionView.h"

namespace platform {

// The gap is counted on both outer sides as well as between columns. For a width of 320, 2 columns
// and a gap of 5 the result is floor((320 - 15) / 2) = 152. A view too narrow for its gaps gives
// 0, not a negative width.
double CollectionViewWaterfallLayout::columnWidthFor(double viewWidth, int columns, double gap)
{
    if (columns < 1) columns = 1;
    return std::max(0.0, std::floor((viewWidth - gap * (columns + 1)) / columns));
}

void CollectionViewWaterfallLayout::prepareLayout()
{
    items_.clear();
    contentSize_ = {};
    CollectionView* view = collectionView();
    if (!view) return;
    const double width = view->bounds().size.width;
    columnWidth_ = columnWidthFor(width, columns_, gap_);
    headerFrame_ = Rect::make(0, 0, width, headerHeight_);
    auto delegate = delegate_.lock();
    std::vector<double> bottoms(size_t(columns_), headerHeight_ + gap_);
    const int sections = view->numberOfSections();
    items_.resize(size_t(std::max(0, sections)));
    for (int s = 0; s < sections; ++s) {
        const int count = std::max(0, view->numberOfItemsInSection(s));
        auto& frames = items_[size_t(s)];
        frames.reserve(size_t(count));
        for (int i = 0; i < count; ++i) {
            // Without a live delegate items have zero height, yet each still advances its column
            // by the gap.
            double height = delegate ? delegate->heightForItemAtIndexPath(*view, {s, i}, columnWidth_) : 0;
            // A NaN or infinite height would spoil the column bottoms for every later item, so it
            // counts as 0.
            if (!std::isfinite(height) || height < 0) height = 0;
            const size_t column = size_t(std::min_element(bottoms.begin(), bottoms.end()) - bottoms.begin());
            const double x = gap_ + double(column) * (columnWidth_ + gap_);
            frames.push_back(Rect::make(x, bottoms[column], columnWidth_, height));
            bottoms[column] += height + gap_;
        }
    }
    // Each bottom already includes a trailing gap, so the footer sits one gap below the longest
    // column.
    const double longest = *std::max_element(bottoms.begin(), bottoms.end());
    footerFrame_ = Rect::make(0, longest, width, footerHeight_);
    contentSize_ = {width, longest + footerHeight_};
}

std::vector<CollectionViewLayoutAttributes> CollectionViewWaterfallLayout::layoutAttributesForElementsInRect(
    const Rect& rect) const
{
    std::vector<CollectionViewLayoutAttributes> shown;
    // Scans every item, since frames are stored in item order and their tops need not be sorted.
    for (size_t s = 0; s < items_.size(); ++s)
        for (size_t i = 0; i < items_[s].size(); ++i)
            if (items_[s][i].intersects(rect))
                shown.push_back({IndexPath {int(s), int(i)}, {}, items_[s][i]});
    return shown;
}

std::optional<CollectionViewLayoutAttributes>
CollectionViewWaterfallLayout::layoutAttributesForItemAtIndexPath(IndexPath indexPath) const
{
    if (indexPath.section < 0 || size_t(indexPath.section) >= items_.size()) return std::nullopt;
    const auto& frames = items_[size_t(indexPath.section)];
    if (indexPath.row < 0 || size_t(indexPath.row) >= frames.size()) return std::nullopt;
    return CollectionViewLayoutAttributes {indexPath, {}, frames[size_t(indexPath.row)]};
}

} // namespace platform
