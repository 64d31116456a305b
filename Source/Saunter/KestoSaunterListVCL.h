#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/QKUI/CollectionView/QKWaterfallView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoHorizontalSlideVCL.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListVCL.h"

namespace platform {
struct Notification;
}
class KestoActivityLabel;
class KestoActivityVo;
class KestoLoadMoreFinishTipView;
class KestoSaunterListModel;
class KestoSaunterVo;
class KestoTabButton;

// One page of the strolling screen: a tag's deals in two columns at their own picture
// proportions, the tag's first hot banner as the first cell. Its model lives in the data
// model's page cache, so a tag shown again comes back with its deals and place and no
// request. Opened deals carry the screen's origin code; exposure lines are written when a
// drag ends without deceleration. Main thread.
class KestoSaunterListVCL : public KestoDealListVCL,
                            public KestoHorizontalSlideVCLDelegate,
                            public QKWaterfallViewDataSource {
public:
    static constexpr double loadAheadDistance = 1000;
    static constexpr const char* loadingText = "努力加载中...";
    static constexpr const char* failedText = "加载失败，点击重新加载";

    explicit KestoSaunterListVCL(MakeKey key);
    ~KestoSaunterListVCL() override;
    void initWithParams(const platform::Value& params) override;

    const std::shared_ptr<KestoSaunterVo>& saunterCategoryVo() const { return saunterCategoryVo_; }
    std::shared_ptr<KestoSaunterListModel> saunterModel() const;
    const std::shared_ptr<QKWaterfallView>& waterfallView() const { return waterfallView_; }
    const std::shared_ptr<KestoActivityLabel>& footerLabel() const { return footerLabel_; }
    bool isLoading() const { return isLoading_; }
    void setIsLoading(bool loading) { isLoading_ = loading; }
    std::shared_ptr<platform::ScrollViewDelegate> scrollDelegate() const { return scrollDelegate_.lock(); }
    void setScrollDelegate(std::weak_ptr<platform::ScrollViewDelegate> d) { scrollDelegate_ = std::move(d); }

    // The slide screen's page.
    int index() const override { return index_; }
    void setIndex(int index) override { index_ = index; }
    void setObject(const std::shared_ptr<platform::Object>& object) override;
    bool answersGetObject() const override { return true; }
    std::shared_ptr<platform::Object> getObject() const override;
    void setHParentController(const std::shared_ptr<platform::ViewController>&) override { }
    void loadData() override { }
    void prepareForReuse() override;

    std::string cacheKey() const;
    void loadItems() override;
    void reloadsTableData();
    void resetLoadState() override;
    void hideLoadingView(bool hide);
    // The pull: page 1 again unless a load runs.
    void refreshTableHeaderDidTriggerRefresh(RefreshTableHeaderView& header) override;
    // The footer's tap: the failed page again, else the current one.
    void footerTapped();
    void saunterListDidChange(const platform::Notification& note);
    void saunterListDidError(const platform::Notification& note);

    void clickMaskButton(KestoTabButton& button);
    void clickFavoritesBtn(KestoTabButton& button);
    // The hot banner as a banner record opened with origin 17.
    static std::shared_ptr<KestoBannerVo> transitionToBannerVo(const KestoActivityVo& activity);
    void isContainsObj(const std::shared_ptr<platform::Object>& object, int indexRow);
    platform::Rect getLoadingRect() override;

    int numberOfViewsInWaterfallView(QKWaterfallView&) override;
    std::shared_ptr<QKWaterfallViewCell> waterfallView(QKWaterfallView&, int index) override;
    double waterfallView(QKWaterfallView&, int index, double columnWidth) override;
    // The object the view at an index shows: the banner first when there is one.
    std::shared_ptr<platform::Object> objectAtIndex(int index) const;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewWillBeginDragging(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(platform::ScrollView& scrollView) override;

private:
    bool hasBanner() const;

    int index_ = 0;
    bool isLoading_ = false;
    std::shared_ptr<KestoSaunterVo> saunterCategoryVo_;
    std::shared_ptr<QKWaterfallView> waterfallView_;
    std::shared_ptr<QKWaterfallScrollForwarder> events_;
    std::shared_ptr<KestoLoadMoreFinishTipView> footer_;
    std::shared_ptr<KestoActivityLabel> footerLabel_;
    std::weak_ptr<platform::ScrollViewDelegate> scrollDelegate_;
    std::shared_ptr<int> observerKey_ = std::make_shared<int>(0);
};
