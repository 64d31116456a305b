#pragma once

#include <memory>
#include <string>

#include "framework/QKUI/ScrollPage/QKScrollPageController.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "platform/foundation/NotificationCenter.h"

class KestoLoadMoreFinishTipView;
class KestoPointListBaseModel;
class KestoPointListScrollTopBarItem;
namespace platform {
class RichTextLabel;
}

// One page of the points-mall tab: the list of one kind of offer under the user's points.
// The page screen is reused from tab to tab; each tab's model (rows, page, scroll place)
// stays in the data model's list cache for the run, so coming back shows it again without
// a request. Replies reach the list only while the page shows the model they were asked
// for. Main thread.
class KestoPointListBaseVCL : public KestoTableVCL, public QKScrollPageControllerDelegate {
public:
    static constexpr double pagingDistance = 495;
    static constexpr int statusStripTag = 8009;

    explicit KestoPointListBaseVCL(MakeKey key);
    ~KestoPointListBaseVCL() override;

    std::shared_ptr<KestoPointListBaseModel> pointModel() const;
    const std::shared_ptr<KestoLoadMoreFinishTipView>& loadFinishTipView() const { return loadFinishTipView_; }
    std::shared_ptr<KestoPointListScrollTopBarItem> topBarItem() const { return topBarItem_.lock(); }
    // The points line shown over the list; none while no user is logged in.
    std::shared_ptr<platform::RichTextLabel> pointsLabel() const { return pointsLabel_.lock(); }

    int index() const override { return index_; }
    void setIndex(int index) override { index_ = index; }
    void setObject(const std::shared_ptr<platform::Object>& object) override;
    void prepareForReuse() override;

    // A new model of the page's kind; the base makes none.
    virtual std::shared_ptr<KestoPointListBaseModel> getPointModel() const { return nullptr; }
    std::string cacheKey() const;
    // The points line's markup for the held user.
    static std::string pointsMarkup();

    void refreshItems();
    void loadItems() override;
    void reloadTableData() override;
    void resetLoadState() override;
    void itemsDidChange(const platform::Notification& note);
    void itemsDidError(const platform::Notification& note);
    void addTableViewHeaderView();
    platform::Rect getLoadingRect() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;

protected:
    // Observes both notifications while it lives.
    void observe();

private:
    std::shared_ptr<KestoLoadMoreFinishTipView> loadFinishTipView_;
    std::weak_ptr<KestoPointListScrollTopBarItem> topBarItem_;
    std::weak_ptr<platform::RichTextLabel> pointsLabel_;
    int index_ = 0;
    std::shared_ptr<int> observerKey_ = std::make_shared<int>(0);
};

// The four pages; each makes its own kind of model.
class KestoPointListZeroVCL : public KestoPointListBaseVCL {
public:
    static std::shared_ptr<KestoPointListZeroVCL> make();
    using KestoPointListBaseVCL::KestoPointListBaseVCL;
    std::shared_ptr<KestoPointListBaseModel> getPointModel() const override;
};
class KestoPointListCashVCL : public KestoPointListBaseVCL {
public:
    static std::shared_ptr<KestoPointListCashVCL> make();
    using KestoPointListBaseVCL::KestoPointListBaseVCL;
    std::shared_ptr<KestoPointListBaseModel> getPointModel() const override;
};
class KestoPointListDrawVCL : public KestoPointListBaseVCL {
public:
    static std::shared_ptr<KestoPointListDrawVCL> make();
    using KestoPointListBaseVCL::KestoPointListBaseVCL;
    std::shared_ptr<KestoPointListBaseModel> getPointModel() const override;
};
class KestoPointListAuctionVCL : public KestoPointListBaseVCL {
public:
    static std::shared_ptr<KestoPointListAuctionVCL> make();
    using KestoPointListBaseVCL::KestoPointListBaseVCL;
    std::shared_ptr<KestoPointListBaseModel> getPointModel() const override;
};
