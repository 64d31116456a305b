#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Source/Promotion/KestoPromotionListTimerView.h"
#include "framework/QKUI/ScrollPage/QKScrollPageController.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListVCL.h"

class KestoActivityLabel;
class KestoLoadMoreFinishTipView;
class KestoPromotionListModel;
class KestoPromotionListScrollPageTopBarItem;

// One wave's page of the timed lists: the wave's deals two to a row under its count-down
// while the wave has not started. The page is recycled from tab to tab; each wave keeps
// its model (rows, page, scroll place) in the data model's cache, and a reply reaches the
// rows only while this page still shows the model it was asked for. Main thread.
class KestoPromotionListVCL : public KestoDealListVCL,
                              public QKScrollPageControllerDelegate,
                              public KestoPromotionListTimerViewDelegate {
public:
    static constexpr double headerHeight = 42;
    static constexpr double footerHeight = 44;
    static constexpr int statusStripTag = 8009;

    static std::shared_ptr<KestoPromotionListVCL> make();
    explicit KestoPromotionListVCL(MakeKey key);
    ~KestoPromotionListVCL() override;

    std::shared_ptr<KestoPromotionListModel> promotionModel() const;
    const std::shared_ptr<KestoPromotionListScrollPageTopBarItem>& promotionItem() const { return promotionItem_; }
    const std::shared_ptr<KestoPromotionListTimerView>& timerView() const { return timerView_; }
    const std::shared_ptr<KestoLoadMoreFinishTipView>& loadFinishTipView() const { return loadFinishTipView_; }
    std::int32_t sourceFrom() const { return sourceFrom_; }

    int index() const override { return index_; }
    void setIndex(int index) override { index_ = index; }
    void setObject(const std::shared_ptr<platform::Object>& object) override;
    void prepareForReuse() override;
    bool answersGetObject() const override { return true; }
    std::shared_ptr<platform::Object> getObject() const override;

    void loadItems() override;
    void reloadTableData() override;
    void resetLoadState() override;
    void addPSFooterView();
    void promotionListDidChange(const platform::Notification& note);
    void promotionListDidError(const platform::Notification& note);
    platform::Rect getLoadingRect() override;
    // The lists' source ("sourcefrom") as the opened deal's "cId".
    std::optional<std::string> getCID() const override { return std::to_string(sourceFrom_); }

    void remindOpened(KestoPromotionListTimerView&) override;
    void remindClosed(KestoPromotionListTimerView&) override;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

private:
    void scrollToTop();

    std::shared_ptr<KestoLoadMoreFinishTipView> loadFinishTipView_;
    std::shared_ptr<KestoPromotionListScrollPageTopBarItem> promotionItem_;
    std::shared_ptr<KestoPromotionListTimerView> timerView_;
    int index_ = 0;
    std::int32_t sourceFrom_ = 0;
    std::shared_ptr<int> observerKey_ = std::make_shared<int>(0);
};
