#pragma once

#include <cstdint>
#include <memory>

#include "framework/QKUI/Table/QKTableViewCTL.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"

namespace platform {
struct Notification;
}

// Rows of one section, kept as one element of a sectioned model's items.
class KestoTableRows : public platform::Object {
public:
    QKItems rows;
};

// The base of the app's list screens: the app's look, a load-more row at the end of each
// page that pages as it comes into view or is tapped, the app's refresh header, and load
// errors answered by a full-page tip, a short text or a row that waits for a tap. Main
// thread.
//
// The pattern subclasses follow: viewDidLoad makes the model, the table, the back button
// and the header, then calls loadItems; loadItems hides the page tips, shows the page
// loader while the model has no rows and asks the model for the page, holding the screen
// weakly; the completion calls reloadTableData, the failure dealError.
class KestoTableVCL : public QKTableViewCTL, public KestoCategoryScreen {
public:
    // Hides the bottom bar when pushed.
    explicit KestoTableVCL(MakeKey key);
    ~KestoTableVCL() override;

    // A failed first page shows a retry row instead of a text.
    bool needShowLoadMore() const { return needShowLoadMore_; }
    void setNeedShowLoadMore(bool show) { needShowLoadMore_ = show; }
    // A failed load of an empty list shows a full-page tip.
    bool enableShowPageTip() const { return enableShowPageTip_; }
    void setEnableShowPageTip(bool enable) { enableShowPageTip_ = enable; }
    // The last load error; cleared when a refresh starts.
    const QKErrorDescriptionPtr& netErrorDescription() const { return netErrorDescription_; }
    void setNetErrorDescription(QKErrorDescriptionPtr error) { netErrorDescription_ = std::move(error); }
    // 1 down the list, 2 back up.
    std::uint32_t directionCurrent() const { return directionCurrent_; }
    std::int32_t lastPosition() const { return lastPosition_; }
    void setLastPosition(std::int32_t position) { lastPosition_ = position; }
    platform::Point previousContentOffset() const { return previousContentOffset_; }
    void setPreviousContentOffset(platform::Point offset) { previousContentOffset_ = offset; }

    static std::int32_t loadMorePageSize() { return 1; }
    bool needRedrawStatusBar() const;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const { return orientation == 1; }
    bool shouldAutorotate() const override { return false; }
    unsigned supportedInterfaceOrientations() const override;

    // Hooks.
    // Shows or hides the screen's own bar while the user scrolls.
    virtual void displayNavBar(bool show) { (void)show; }
    // The standard load of a page: page tips go, the page loader while the model has no
    // rows, then the model's page with loadParameters(); the end goes to reloadTableData or
    // dealError. Nothing without a model.
    void loadItems() override;
    // The screen's parameters by default.
    virtual platform::Dictionary loadParameters();
    // The standard end of a page: tips and loader go, the no-data tip for an empty list,
    // and a data source over the model's rows.
    virtual void reloadTableData();
    // The data source reloadTableData hands over; the framework's over the rows by default.
    virtual std::shared_ptr<QKTableViewDataSourceInterface> makeDataSource(const QKItems& items);
    // Whether a model's notification is about this screen's model: its user info's "model"
    // is the very model the screen shows (the lists of one kind share the notification).
    bool isOwnModelNote(const platform::Notification& note) const;

    void addHeaderRefreshView() override;
    // Both starts of a refresh forget the last error.
    void startRefreshHeaderLoading();
    void refreshTableHeaderDidTriggerRefresh(RefreshTableHeaderView& header) override;
    // A load-more item steps the page back and waits for a tap; true when it was one.
    bool resetLoadMoreItem(const std::shared_ptr<platform::Object>& object);
    void resetLoadMoreState();
    virtual void hideAction(double y, double y2);
    // The tab's own screen when the stack holds only a tab container.
    std::shared_ptr<platform::ViewController> topViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resetLoadState() override;
    void doneLoadingHeaderRefresh() override;
    void dealError(const QKErrorDescriptionPtr& error) override;
    void didNetworkError(const platform::DictionaryPtr& info) override;
    // The full-page tip dealError shows on an empty list; a screen with tips of its own
    // look overrides it.
    virtual void showErrorPageTip(std::int32_t tipType);

    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    void scrollViewWillBeginDragging(platform::ScrollView& scrollView) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;

private:
    bool listIsEmpty();
    bool modelWaitsForRecommendations() const;

    bool needShowLoadMore_ = false;
    bool enableShowPageTip_ = true;
    QKErrorDescriptionPtr netErrorDescription_;
    std::uint32_t directionCurrent_ = 0;
    std::int32_t lastPosition_ = 0;
    platform::Point previousContentOffset_;
};
