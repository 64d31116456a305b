/*
 * Computes flow frames ahead of time and answers queries from the stored result. prepareLayout
 * walks the sections with a running position, breaks their items into lines and records the
 * rectangles in sections_ together with the content size. The const queries read that cache, so
 * they reflect the last preparation and find nothing before the first. One body serves both
 * directions by working in main (scrolling) and cross coordinates, which small lambdas map to x
 * and y.
 */
#include "platform/ui/CollectionViewFlowLayout.h"

#include <algorithm>

#include "platform/ui/CollectionView.h"

namespace platform {

void CollectionViewFlowLayout::prepareLayout()
{
    // Cleared before the null check, so a detached layout reports no elements instead of stale
    // frames.
    sections_.clear();
    contentSize_ = {};
    CollectionView* view = collectionView();
    if (!view) return;
    // Null when there is no delegate or it is a plain CollectionViewDelegate; the layout's own
    // values then apply throughout.
    auto flow = std::dynamic_pointer_cast<CollectionViewDelegateFlowLayout>(view->delegate());
    bool h = horizontal();
    Size bounds = view->bounds().size;
    EdgeInsets viewInset = view->contentInset();
    // The extent items are laid across.
    double crossExtent = h ? bounds.height - viewInset.top - viewInset.bottom
                           : bounds.width - viewInset.left - viewInset.right;
    auto rect = [h](double main, double cross, double mainLen, double crossLen) {
        return h ? Rect::make(main, cross, mainLen, crossLen) : Rect::make(cross, main, crossLen, mainLen);
    };
    auto mainLen = [h](Size s) { return h ? s.width : s.height; };
    auto crossLen = [h](Size s) { return h ? s.height : s.width; };

    double pos = 0;
    int count = view->numberOfSections();
    sections_.resize(static_cast<size_t>(count));
    for (int s = 0; s < count; ++s) {
        Section& section = sections_[static_cast<size_t>(s)];
        section.start = pos;
        EdgeInsets inset = sectionInset_;
        double lineSpacing = lineSpacing_, itemSpacing = interitemSpacing_;
        Size header = headerSize_, footer = footerSize_;
        if (flow) {
            inset = flow->insetForSectionAtIndex(*view, *this, s).value_or(inset);
            lineSpacing = flow->minimumLineSpacingForSectionAtIndex(*view, *this, s).value_or(lineSpacing);
            itemSpacing
                = flow->minimumInteritemSpacingForSectionAtIndex(*view, *this, s).value_or(itemSpacing);
            header = flow->referenceSizeForHeaderInSection(*view, *this, s).value_or(header);
            footer = flow->referenceSizeForFooterInSection(*view, *this, s).value_or(footer);
        }
        double mainLo = h ? inset.left : inset.top, mainHi = h ? inset.right : inset.bottom;
        double crossLo = h ? inset.top : inset.left, crossHi = h ? inset.bottom : inset.right;
        if (mainLen(header) > 0) {
            // The header takes the whole cross extent: the section inset applies to the items and
            // begins after it.
            section.header = rect(pos, 0, mainLen(header), crossExtent);
            pos += mainLen(header);
        }
        pos += mainLo;
        int items = view->numberOfItemsInSection(s);
        // A negative count would turn into a huge size_t, so it is clamped to an empty section.
        section.items.resize(static_cast<size_t>(std::max(0, items)));
        double available = std::max(0.0, crossExtent - crossLo - crossHi);
        // Lines are filled first, then placed: the spacing depends on what the line holds.
        std::vector<Size> sizes(section.items.size());
        for (size_t i = 0; i < sizes.size(); ++i) {
            sizes[i] = flow ? flow->sizeForItemAtIndexPath(*view, *this, {s, int(i)}).value_or(itemSize_)
                            : itemSize_;
        }
        size_t i = 0;
        while (i < sizes.size()) {
            Line line;
            line.first = i;
            // The first item is taken without a width test, so one wider than the line still gets
            // a line of its own and the loop moves on.
            double used = crossLen(sizes[i]);
            double depth = mainLen(sizes[i]);
            // The tolerance keeps rounding from breaking an exact fit: 150 + 10 + 150 fills 310
            // and stays on one line.
            for (++i; i < sizes.size() && used + itemSpacing + crossLen(sizes[i]) <= available + 1e-9; ++i) {
                used += itemSpacing + crossLen(sizes[i]);
                depth = std::max(depth, mainLen(sizes[i]));
            }
            line.last = i;
            size_t n = line.last - line.first;
            bool lastLine = i == sizes.size();
            // Starts from the minimum spacing and widens on a full line. Three 90-wide items in
            // 310 use 290 with gaps of 10; the 20 left over adds 10 to each of the two gaps, so
            // they become 20. The section's last line keeps the minimum, unless it holds a single
            // item, which is centred.
            double gap = itemSpacing;
            double cross = crossLo;
            if (n == 1)
                cross = crossLo + std::max(0.0, (available - used) / 2);
            else if (!lastLine)
                gap += std::max(0.0, available - used) / double(n - 1);
            line.start = pos;
            line.end = pos + depth;
            for (size_t k = line.first; k < line.last; ++k) {
                // A shallower item is centred in its line: one 60 deep in a line of 100 starts 20
                // further along.
                double m = pos + (depth - mainLen(sizes[k])) / 2;
                section.items[k] = rect(m, cross, mainLen(sizes[k]), crossLen(sizes[k]));
                cross += crossLen(sizes[k]) + gap;
            }
            section.lines.push_back(line);
            pos += depth;
            // Spacing goes between lines only, so two lines of 50 with spacing 10 take 110, not
            // 120.
            if (i < sizes.size()) pos += lineSpacing;
        }
        pos += mainHi;
        if (mainLen(footer) > 0) {
            section.footer = rect(pos, 0, mainLen(footer), crossExtent);
            pos += mainLen(footer);
        }
        section.end = pos;
    }
    contentSize_ = h ? Size {pos, crossExtent} : Size {crossExtent, pos};
}

std::vector<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForElementsInRect(
    const Rect& rect) const
{
    std::vector<CollectionViewLayoutAttributes> out;
    if (rect.isNull()) return out;
    bool h = horizontal();
    double lo = h ? rect.minX() : rect.minY();
    double hi = h ? rect.maxX() : rect.maxY();
    for (size_t s = 0; s < sections_.size(); ++s) {
        const Section& section = sections_[s];
        // Touching edges do not count: a section ending at 170 is skipped for a rectangle that
        // starts at 170.
        if (section.end <= lo || section.start >= hi) continue;
        int si = static_cast<int>(s);
        if (section.header && section.header->intersects(rect))
            out.push_back({{si, 0}, CollectionElementKindSectionHeader, *section.header});
        // The binary search relies on line ends rising along the section and finds the first line
        // ending beyond lo. With lines at 0 to 100 and 110 to 210, lo = 105 starts at the second,
        // so earlier lines cost nothing while scrolling.
        auto line = std::upper_bound(section.lines.begin(), section.lines.end(), lo,
            [](double v, const Line& l) { return v < l.end; });
        for (; line != section.lines.end() && line->start < hi; ++line)
            for (size_t k = line->first; k < line->last; ++k)
                if (section.items[k].intersects(rect)) out.push_back({{si, int(k)}, {}, section.items[k]});
        if (section.footer && section.footer->intersects(rect))
            out.push_back({{si, 0}, CollectionElementKindSectionFooter, *section.footer});
    }
    return out;
}

std::optional<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(
    IndexPath ip) const
{
    if (ip.section < 0 || ip.section >= int(sections_.size())) return std::nullopt;
    const auto& items = sections_[size_t(ip.section)].items;
    if (ip.row < 0 || ip.row >= int(items.size())) return std::nullopt;
    return CollectionViewLayoutAttributes {ip, {}, items[size_t(ip.row)]};
}

std::optional<CollectionViewLayoutAttributes>
CollectionViewFlowLayout::layoutAttributesForSupplementaryViewOfKind(
    const std::string& kind, IndexPath ip) const
{
    if (ip.section < 0 || ip.section >= int(sections_.size())) return std::nullopt;
    const Section& section = sections_[size_t(ip.section)];
    std::optional<Rect> r;
    if (kind == CollectionElementKindSectionHeader) r = section.header;
    if (kind == CollectionElementKindSectionFooter) r = section.footer;
    if (!r) return std::nullopt;
    // The row is set to 0 whatever was asked, matching the path that
    // layoutAttributesForElementsInRect reports for the section's single header or footer.
    return CollectionViewLayoutAttributes {{ip.section, 0}, kind, *r};
}

} // namespace platform
