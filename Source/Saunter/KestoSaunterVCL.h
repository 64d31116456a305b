#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "models/KestoCore/KestoCore/Common/Components/HorizontalScrollBar/KestoHorizontalScrollBar.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoHorizontalSlideVCL.h"

namespace platform {
class Layer;
}
class KestoBannerVo;
class KestoSaunterCategoryModel;
class KestoSaunterVo;

// Holds "hasComeTo" once the strolling screen was first opened.
inline constexpr const char* KestoSaunterFirstComeUserDefaultKey = "isFirstComeToSaunter";

// The strolling channel ("值得逛"): a bar of tags over one waterfall page per tag, and the
// hot banners the pages pick theirs from. Pushed from the home slots and banners of type
// 8; the tab container also keeps one that it never shows as a tab. Opened as
// "KestoSaunter@KestoSaunterVCL". Main thread.
class KestoSaunterVCL : public KestoHorizontalSlideVCL, public KestoHorizontalScrollBarDelegate {
public:
    static constexpr const char* storyboardName = "KestoSaunter";
    static constexpr const char* identifier = "KestoSaunterVCL";
    static constexpr double barHeight = 32;
    static constexpr const char* emptyText = "未取到值得逛信息";

    static std::shared_ptr<KestoSaunterVCL> make();
    explicit KestoSaunterVCL(MakeKey key);
    ~KestoSaunterVCL() override;
    // The screen and its pages' layout files.
    static void registerClass();

    const std::shared_ptr<KestoSaunterCategoryModel>& saunterModel() const { return model_; }
    const std::vector<std::shared_ptr<KestoSaunterVo>>& topBarItems() const { return topBarItems_; }
    int selectedIndex() const { return selectedIndex_; }
    std::int32_t dealDetailFrom() const { return dealDetailFrom_; }
    void setDealDetailFrom(std::int32_t from) { dealDetailFrom_ = from; }
    const std::shared_ptr<KestoBannerVo>& bannerVo() const { return bannerVo_; }
    void setBannerVo(std::shared_ptr<KestoBannerVo> banner) { bannerVo_ = std::move(banner); }
    std::shared_ptr<platform::ScrollViewDelegate> scrollDelegate() const { return scrollDelegate_.lock(); }
    void setScrollDelegate(std::weak_ptr<platform::ScrollViewDelegate> d) { scrollDelegate_ = std::move(d); }
    const QKErrorDescriptionPtr& netErrorDescription() const { return netErrorDescription_; }
    const std::shared_ptr<platform::View>& topView() const { return topView_; }

    void setParameters(const platform::Value& params) override;
    // The tab container's refresh: loads what the visible pages lack, or everything when
    // no tags came yet; nothing without a stored identity.
    void reloadSaunterData();
    void loadItems();
    void loadWorthVisitingCategoryListItemsFinish(const platform::Value& reply);
    void loadError(const QKErrorDescriptionPtr& error);
    void reloadSaunterBanners();
    void createTopBarItems();
    void reloadHorizontalBarItems();
    const std::shared_ptr<KestoHorizontalScrollBar>& horizontalScrollBar();
    const std::shared_ptr<platform::Layer>& lineLayer();
    void didSelectItemAtIndex(int index) override;
    void didShowPage(const Page& page) override;
    void scrollsToTop(bool on);
    platform::Rect getLoadingRect() override;
    void personalIdentityDidChange();
    void appActivate();

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    // Pushed on a navigation stack (not the container's kept instance).
    bool isPushed() const;

    std::shared_ptr<KestoSaunterCategoryModel> model_;
    std::vector<std::shared_ptr<KestoSaunterVo>> topBarItems_;
    int selectedIndex_ = 0;
    std::shared_ptr<KestoHorizontalScrollBar> horizontalScrollBar_;
    std::shared_ptr<platform::Layer> lineLayer_;
    std::shared_ptr<platform::View> topView_;
    std::int32_t dealDetailFrom_ = 0;
    std::shared_ptr<KestoBannerVo> bannerVo_;
    std::weak_ptr<platform::ScrollViewDelegate> scrollDelegate_;
    QKErrorDescriptionPtr netErrorDescription_;
    std::shared_ptr<int> observerKey_ = std::make_shared<int>(0);
};
