#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"

namespace platform {

enum class CollectionViewScrollPosition {
    None,
    Top,
    CenteredVertically,
    Bottom,
    Left,
    CenteredHorizontally,
    Right
};

// A scroll view of items in sections, placed by a layout. Only the elements the layout
// puts in the visible rectangle have views: cells and supplementary views leaving it go
// to reuse pools by identifier, and the data source is asked for the ones coming in
// (willDisplayCell first). Taps select items. Inserts, deletes and reloads apply at once
// (no animation); when the data source's new counts do not add up, it reloads instead.
class CollectionView : public ScrollView {
public:
    static std::shared_ptr<CollectionView> make(
        const Rect& frame, std::shared_ptr<CollectionViewLayout> layout);
    CollectionView(MakeKey key, const Rect& frame, std::shared_ptr<CollectionViewLayout> layout);
    ~CollectionView() override;

    const std::shared_ptr<CollectionViewLayout>& collectionViewLayout() const { return layout_; }
    void setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout);

    std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource);
    std::shared_ptr<CollectionViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<CollectionViewDelegate> delegate);

    // Views by reuse identifier (and kind, for supplementary views).
    using CellFactory = std::function<std::shared_ptr<CollectionViewCell>()>;
    using ReusableViewFactory = std::function<std::shared_ptr<CollectionReusableView>()>;
    void registerClass(CellFactory factory, const std::string& identifier);
    template <typename Cell> void registerClass(const std::string& identifier)
    {
        registerClass([] { return makeShared<Cell>(); }, identifier);
    }
    void registerClassForSupplementaryViewOfKind(
        ReusableViewFactory factory, const std::string& kind, const std::string& identifier);
    // A pooled cell (prepared for reuse) or a new one from the registered factory; null
    // when the identifier is not registered and the pool is empty.
    std::shared_ptr<CollectionViewCell> dequeueReusableCellWithReuseIdentifier(
        const std::string& identifier, IndexPath);
    std::shared_ptr<CollectionReusableView> dequeueReusableSupplementaryViewOfKind(
        const std::string& kind, const std::string& identifier, IndexPath);

    // Asks the data source for everything again; clears the selection.
    void reloadData();
    void insertSections(const std::vector<int>& sections);
    void deleteSections(const std::vector<int>& sections);
    void reloadSections(const std::vector<int>& sections);
    void insertItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
    void deleteItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
    void reloadItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
    // The changes made by the block apply together: deletions by the old index paths,
    // insertions by the new. The completion runs after, with true.
    void performBatchUpdates(
        const std::function<void()>& updates, const std::function<void(bool)>& completion = {});

    // Counts as of the last reload or update.
    int numberOfSections();
    int numberOfItemsInSection(int section);

    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(IndexPath indexPath);
    std::optional<IndexPath> indexPathForItemAtPoint(Point point);
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell& cell) const;
    // Visible elements only.
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(IndexPath indexPath);
    std::vector<std::shared_ptr<CollectionViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleItems();
    std::shared_ptr<CollectionReusableView> supplementaryViewForElementKind(
        const std::string& kind, IndexPath);

    void scrollToItemAtIndexPath(IndexPath indexPath, CollectionViewScrollPosition position, bool animated);

    // Selection by code does not call the delegate.
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool allows) { allowsMultipleSelection_ = allows; }
    void selectItemAtIndexPath(
        std::optional<IndexPath> indexPath, bool animated, CollectionViewScrollPosition position);
    void deselectItemAtIndexPath(IndexPath indexPath, bool animated);
    std::vector<IndexPath> indexPathsForSelectedItems() const { return {selected_.begin(), selected_.end()}; }

    // Views waiting in the pools.
    size_t reusePoolSize() const;

    void layoutSubviews() override;
    void touchesBegan(const TouchSet& touches) override;
    void touchesMoved(const TouchSet& touches) override;
    void touchesEnded(const TouchSet& touches) override;
    void touchesCancelled(const TouchSet& touches) override;

protected:
    void contentOffsetDidChange() override;

private:
    friend class CollectionViewLayout;
    using SupplementaryKey = std::pair<std::string, IndexPath>;
    struct Updates {
        std::set<int> deletedSections, insertedSections;
        std::set<IndexPath> deletedItems, insertedItems, reloadedItems;
    };
    void layoutInvalidated();
    void ensureLoaded();
    void prepareLayoutIfNeeded();
    void loadCounts();
    void tile();
    void enqueueCell(const std::shared_ptr<CollectionViewCell>& cell, IndexPath indexPath);
    void enqueueSupplementary(const std::shared_ptr<CollectionReusableView>& view);
    void clearVisible();
    void applyUpdates(Updates updates);
    void queueUpdate(const std::function<void(Updates&)>& change);
    bool valid(IndexPath indexPath) const;
    void tapItem(IndexPath indexPath);

    std::shared_ptr<CollectionViewLayout> layout_;
    std::weak_ptr<CollectionViewDataSource> dataSource_;
    std::weak_ptr<CollectionViewDelegate> delegate_;

    std::unordered_map<std::string, CellFactory> cellFactories_;
    std::map<std::pair<std::string, std::string>, ReusableViewFactory> supplementaryFactories_;
    std::unordered_map<std::string, std::vector<std::shared_ptr<CollectionViewCell>>> cellPool_;
    std::map<std::pair<std::string, std::string>, std::vector<std::shared_ptr<CollectionReusableView>>>
        supplementaryPool_;
    std::map<IndexPath, std::shared_ptr<CollectionViewCell>> visibleCells_;
    std::map<SupplementaryKey, std::shared_ptr<CollectionReusableView>> visibleSupplementary_;

    std::vector<int> counts_; // items per section
    bool loaded_ = false;
    bool layoutValid_ = false;
    bool tiling_ = false;
    int updateDepth_ = 0;
    Updates pending_;

    std::set<IndexPath> selected_;
    std::optional<IndexPath> touchedItem_;
    bool allowsSelection_ = true;
    bool allowsMultipleSelection_ = false;
};

using CollectionViewPtr = std::shared_ptr<CollectionView>;

} // namespace platform
