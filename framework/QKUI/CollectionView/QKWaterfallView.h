#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewWaterfallLayout.h"

class QKWaterfallView;

// A cell of a waterfall: it keeps the object it shows, its index and its waterfall view.
// Subclasses fill themselves in fill (after calling this one) and answer their height
// for an object with a static heightForObject(object, columnWidth).
class QKWaterfallViewCell : public platform::CollectionViewCell {
public:
    explicit QKWaterfallViewCell(MakeKey key, const platform::Rect& frame = {})
        : CollectionViewCell(key, frame)
    {
    }

    const std::shared_ptr<platform::Object>& object() const { return object_; }
    int index() const { return index_; }
    std::shared_ptr<QKWaterfallView> waterfallView() const { return waterfallView_.lock(); }

    virtual void fill(QKWaterfallView& waterfall, std::shared_ptr<platform::Object> object, int index);
    void prepareForReuse() override;

private:
    std::shared_ptr<platform::Object> object_;
    int index_ = -1;
    std::weak_ptr<QKWaterfallView> waterfallView_;
};

// What a waterfall asks its source: how many views, the view at an index (from
// dequeueReusableCell) and its height in a column of the given width.
class QKWaterfallViewDataSource {
public:
    virtual ~QKWaterfallViewDataSource() = default;
    virtual int numberOfViewsInWaterfallView(QKWaterfallView&) = 0;
    virtual std::shared_ptr<QKWaterfallViewCell> waterfallView(QKWaterfallView&, int index) = 0;
    virtual double waterfallView(QKWaterfallView&, int index, double columnWidth) = 0;
};

// Hands a waterfall's scroll and drag events to a screen that is a scroll view delegate
// already (for its table), held weakly.
class QKWaterfallScrollForwarder : public platform::CollectionViewDelegate {
public:
    explicit QKWaterfallScrollForwarder(std::weak_ptr<platform::ScrollViewDelegate> target)
        : target_(std::move(target))
    {
    }
    void scrollViewDidScroll(platform::ScrollView& view) override
    {
        if (auto target = target_.lock()) target->scrollViewDidScroll(view);
    }
    void scrollViewWillBeginDragging(platform::ScrollView& view) override
    {
        if (auto target = target_.lock()) target->scrollViewWillBeginDragging(view);
    }
    void scrollViewDidEndDragging(platform::ScrollView& view, bool decelerate) override
    {
        if (auto target = target_.lock()) target->scrollViewDidEndDragging(view, decelerate);
    }
    void scrollViewDidEndDecelerating(platform::ScrollView& view) override
    {
        if (auto target = target_.lock()) target->scrollViewDidEndDecelerating(view);
    }

private:
    std::weak_ptr<platform::ScrollViewDelegate> target_;
};

// A vertical list in columns (two in portrait by default): each view goes under the
// shortest column, an optional header view above the columns and a footer view below
// them. Views leaving the screen are kept by class for reuse. Its delegate (a collection
// view delegate, so also a scroll view delegate) receives the scroll and drag events;
// the owner is the screen the cells read through. Main thread.
class QKWaterfallView : public platform::CollectionView,
                        public platform::CollectionViewDataSource,
                        public platform::CollectionViewWaterfallLayoutDelegate {
public:
    static std::shared_ptr<QKWaterfallView> make(const platform::Rect& frame);
    QKWaterfallView(MakeKey key, const platform::Rect& frame,
        std::shared_ptr<platform::CollectionViewWaterfallLayout> layout);

    platform::CollectionViewWaterfallLayout& waterfallLayout() const { return *waterfall_; }
    int columnCount() const { return waterfall_->columnCount(); }
    void setColumnCount(int columns) { waterfall_->setColumnCount(columns); }
    double gap() const { return waterfall_->gap(); }
    void setGap(double gap) { waterfall_->setGap(gap); }
    double columnWidth() const;

    std::shared_ptr<QKWaterfallViewDataSource> waterfallDataSource() const { return source_.lock(); }
    void setWaterfallDataSource(std::weak_ptr<QKWaterfallViewDataSource> source)
    {
        source_ = std::move(source);
    }
    std::shared_ptr<platform::Object> owner() const { return owner_.lock(); }
    void setOwner(std::weak_ptr<platform::Object> owner) { owner_ = std::move(owner); }

    // Above the columns, as high as its frame; null for none.
    const std::shared_ptr<platform::View>& headerView() const { return headerView_; }
    void setHeaderView(std::shared_ptr<platform::View> view);
    // Below the columns, as high as its frame; null for none.
    const std::shared_ptr<platform::View>& footerView() const { return footerView_; }
    void setFooterView(std::shared_ptr<platform::View> view);

    // A pooled view of that class (prepared for reuse) or a new one; only inside
    // the source's view call.
    template <typename Cell> std::shared_ptr<Cell> dequeueReusableCell()
    {
        const std::string identifier = typeid(Cell).name();
        if (!registered(identifier)) registerCell([] { return platform::makeShared<Cell>(); }, identifier);
        return std::dynamic_pointer_cast<Cell>(
            dequeueReusableCellWithReuseIdentifier(identifier, platform::IndexPath {0, asking_}));
    }

    // The cells on screen, in index order.
    std::vector<std::shared_ptr<QKWaterfallViewCell>> visibleWaterfallCells();

    void layoutSubviews() override;

    using platform::CollectionView::cellForItemAtIndexPath;
    using platform::CollectionView::numberOfItemsInSection;
    int numberOfItemsInSection(platform::CollectionView&, int section) override;
    std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(
        platform::CollectionView&, platform::IndexPath) override;
    double heightForItemAtIndexPath(
        platform::CollectionView&, platform::IndexPath, double columnWidth) override;

private:
    bool registered(const std::string& identifier) const;
    void registerCell(CellFactory factory, const std::string& identifier);
    void placeBands();

    std::shared_ptr<platform::CollectionViewWaterfallLayout> waterfall_;
    std::weak_ptr<QKWaterfallViewDataSource> source_;
    std::weak_ptr<platform::Object> owner_;
    std::shared_ptr<platform::View> headerView_;
    std::shared_ptr<platform::View> footerView_;
    std::vector<std::string> identifiers_;
    int asking_ = 0;
};
