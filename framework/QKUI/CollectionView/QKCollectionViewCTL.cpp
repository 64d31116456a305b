/*
 * Runs pull-to-refresh and paging for a collection view that the subclass supplies. Scroll events
 * are fed to the header and footer views, whose triggers come back here as delegate calls; a
 * trigger sets the loading flag, picks the page and calls loadItems, and a doneLoading method
 * later clears the flag. While the flag is set, further triggers are dropped. The flag lives in
 * the model if there is one, otherwise in ownLoading_.
 */
#include "framework/QKUI/CollectionView/QKCollectionViewCTL.h"

#include "framework/QKUI/Common/QKUIFunctions.h"
#include "framework/QKUI/Table/QKListScreenSupport.h"

using namespace platform;

QKCollectionViewCTL::~QKCollectionViewCTL()
{
    // The view may outlive the screen; what it held of the screen lets go (a delegate or
    // data source of someone else's stays).
    if (auto view = collectionView()) {
        // Weak pointers to this screen have expired by the time its destructor runs, so a link
        // that led here reads as null; hence the null checks instead of a comparison with this.
        if (!view->dataSource() || view->dataSource() == dataSource_) view->setDataSource({});
        if (!view->delegate()) view->setDelegate({});
    }
    if (auto header = refreshHeaderView()) header->setDelegate({});
    if (auto footer = refreshFooterView()) footer->setDelegate({});
}

bool QKCollectionViewCTL::loading() const
{
    // Once a model is set, a value left in ownLoading_ is no longer read.
    if (const auto& m = model()) return m->loading();
    return ownLoading_;
}

void QKCollectionViewCTL::setLoading(bool loading)
{
    if (const auto& m = model())
        m->setLoading(loading);
    else
        ownLoading_ = loading;
}

void QKCollectionViewCTL::setDataSource(std::shared_ptr<CollectionViewDataSource> dataSource)
{
    QKListSwapDataSource(collectionView().get(), dataSource_, std::move(dataSource));
}

void QKCollectionViewCTL::loadView()
{
    QKBaseViewCTL::loadView();
    if (QKIsPad()) setViewRectPad(fetRealRectWithParameters(view()->frame()));
}

void QKCollectionViewCTL::addHeaderRefreshView()
{
    if (!refreshHeaderView()) {
        // Spans y from -65 to 0, just above the content, so it comes into sight only when the view
        // is pulled down.
        auto header = RefreshTableHeaderView::make(Rect::make(0, -65, 300, 65), param_);
        QKRefreshInstallHeader(header, collectionView().get(), weakAs<RefreshTableHeaderDelegate>());
        refreshHeaderView_ = header;
    }
    refreshHeaderView()->refreshLastUpdatedDate();
}

void QKCollectionViewCTL::addFooterRefreshView()
{
    if (!refreshFooterView())
        refreshFooterView_
            = QKRefreshMakeFooter(collectionView().get(), weakAs<RefreshTableFooterDelegate>());
    refreshFooterView()->refreshLastUpdatedDate();
}

void QKCollectionViewCTL::startRefreshHeaderLoading()
{
    if (loading()) return;
    setLoading(true);
    QKRefreshShowHeaderLoading(collectionView().get(), refreshHeaderView().get());
}

void QKCollectionViewCTL::doneLoadingHeaderRefresh()
{
    setLoading(false);
    QKRefreshFinishHeader(refreshHeaderView(), collectionView_, 1.0, true);
}

void QKCollectionViewCTL::doneLoadingFooterRefresh()
{
    setLoading(false);
    QKRefreshFinishFooter(refreshFooterView(), collectionView_);
}

void QKCollectionViewCTL::resetLoadState()
{
    auto footer = refreshFooterView();
    QKRefreshResetLoads(
        *this, loading(), collectionView().get(), refreshHeaderView().get(), footer.get(),
        [this] { doneLoadingHeaderRefresh(); }, [this] { doneLoadingFooterRefresh(); });
    // The callbacks above are virtual and may be overridden; the footer's mark and the flag are
    // cleared here whichever of them ran, if any.
    if (footer) footer->setIsLoading(false);
    setLoading(false);
}

void QKCollectionViewCTL::refreshTableHeaderDidTriggerRefresh(RefreshTableHeaderView&)
{
    if (loading()) return;
    setLoading(true);
    // A pull starts over: with the model on page 3, loadItems finds page 1.
    if (const auto& m = model()) m->setPageNumber(1);
    loadItems();
}

std::optional<Date> QKCollectionViewCTL::refreshTableHeaderDataSourceLastUpdated(RefreshTableHeaderView&)
{
    return Date::now();
}

void QKCollectionViewCTL::RefreshTableFooterDidTriggerRefresh(RefreshTableFooterView& footer)
{
    if (loading()) return;
    setLoading(true);
    footer.setIsLoading(true);
    // Without a next page the marks stay until the reset.
    const auto& m = model();
    if (!m || !m->hasNext()) return;
    // Moved on before loadItems reads it: from page 1 the load is for page 2.
    m->setPageNumber(m->pageNumber() + 1);
    loadItems();
}

std::optional<Date> QKCollectionViewCTL::RefreshTableFooterDataSourceLastUpdated(RefreshTableFooterView&)
{
    return Date::now();
}

void QKCollectionViewCTL::scrollViewDidScroll(ScrollView& scrollView)
{
    QKRefreshFeedScroll(scrollView, refreshHeaderView().get(), refreshFooterView().get());
}

void QKCollectionViewCTL::scrollViewDidEndDragging(ScrollView& scrollView, bool)
{
    QKRefreshFeedEndDragging(scrollView, refreshHeaderView().get(), refreshFooterView().get());
}
