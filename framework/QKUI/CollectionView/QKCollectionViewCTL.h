#pragma once

#include <memory>

#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "framework/QKUI/Vendor/RefreshTable/RefreshTableFooterView.h"
#include "framework/QKUI/Vendor/RefreshTable/RefreshTableHeaderView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"

// The framework's grid screen: a collection view set by the subclass, its data source,
// the pull-to-refresh header (and the pull-up footer when asked), paging through the
// screen's model (its loading flag, page number and next-page mark). Main thread.
class QKCollectionViewCTL : public QKBaseViewCTL,
                            public platform::CollectionViewDataSource,
                            public platform::CollectionViewDelegateFlowLayout,
                            public RefreshTableHeaderDelegate,
                            public RefreshTableFooterDelegate {
public:
    explicit QKCollectionViewCTL(MakeKey key)
        : QKBaseViewCTL(key)
    {
    }
    ~QKCollectionViewCTL() override;

    std::shared_ptr<platform::CollectionView> collectionView() const { return collectionView_.lock(); }
    void setCollectionView(const std::shared_ptr<platform::CollectionView>& view) { collectionView_ = view; }
    const std::shared_ptr<platform::CollectionViewDataSource>& dataSource() const { return dataSource_; }
    // A different source replaces the view's (detached first); the view reloads.
    void setDataSource(std::shared_ptr<platform::CollectionViewDataSource> dataSource);
    const std::shared_ptr<RefreshTableHeaderViewParam>& refreshTableHeaderViewParam() const { return param_; }
    void setRefreshTableHeaderViewParam(std::shared_ptr<RefreshTableHeaderViewParam> param)
    {
        param_ = std::move(param);
    }
    std::shared_ptr<RefreshTableHeaderView> refreshHeaderView() const { return refreshHeaderView_.lock(); }
    std::shared_ptr<RefreshTableFooterView> refreshFooterView() const { return refreshFooterView_.lock(); }

    // The model's loading flag (a screen without a model keeps its own).
    bool loading() const;

    // Hooks.
    virtual void loadItems() { }
    virtual void resetLoadState();
    virtual void doneLoadingHeaderRefresh();
    virtual void doneLoadingFooterRefresh();

    // Made once; every call refreshes the last-updated date.
    void addHeaderRefreshView();
    void addFooterRefreshView();
    // The header shows loading as if pulled; the caller starts the load.
    void startRefreshHeaderLoading();

    void loadView() override;

    // Until a data source is set the screen answers as an empty one.
    int numberOfSectionsInCollectionView(platform::CollectionView&) override { return 0; }
    int numberOfItemsInSection(platform::CollectionView&, int) override { return 0; }
    std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(
        platform::CollectionView&, platform::IndexPath) override
    {
        return nullptr;
    }

    void refreshTableHeaderDidTriggerRefresh(RefreshTableHeaderView&) override;
    bool refreshTableHeaderDataSourceIsLoading(RefreshTableHeaderView&) override { return loading(); }
    std::optional<platform::Date> refreshTableHeaderDataSourceLastUpdated(RefreshTableHeaderView&) override;
    void RefreshTableFooterDidTriggerRefresh(RefreshTableFooterView&) override;
    bool RefreshTableFooterDataSourceIsLoading(RefreshTableFooterView&) override { return loading(); }
    std::optional<platform::Date> RefreshTableFooterDataSourceLastUpdated(RefreshTableFooterView&) override;

    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool willDecelerate) override;

private:
    void setLoading(bool loading);

    std::weak_ptr<platform::CollectionView> collectionView_;
    std::shared_ptr<platform::CollectionViewDataSource> dataSource_;
    std::shared_ptr<RefreshTableHeaderViewParam> param_;
    std::weak_ptr<RefreshTableHeaderView> refreshHeaderView_;
    std::weak_ptr<RefreshTableFooterView> refreshFooterView_;
    bool ownLoading_ = false;
};
