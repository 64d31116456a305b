#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/KestoCore/KestoCore/Common/Components/HorizontalScrollBar/KestoHorizontalScrollBar.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoHorizontalSlideVCL.h"
#include "platform/foundation/RunLoop.h"

namespace platform {
class Button;
class ImageView;
class Layer;
} // namespace platform
class KestoBannerVo;
class KestoConfigManage;
class KestoHomeBannerView;
class KestoMuYingHorizontalScrollBar;
class KestoMuYingMainModel;
class KestoMuyingSettingHintView;
class KestoMuyingTitleView;
class KestoMuyingUpdateView;
class KestoPersonalBirthdayVCL;
class QKNavigatorView;

// The channel's screens keep the navigator bar at the bottom edge.
void KestoMuYingPlaceNavigatorAtBottom(QKNavigatorView& bar, const platform::Size& size);

// Holds the "yyyy-MM-dd" day on which the daily counts last brought items.
inline constexpr const char* KestoMuyingRefreshDateUserDefaultKey = "KestoMuyingRefreshDateUserDefaultKey";

// The mother-and-baby channel: a title naming the baby that opens the birthday page, a bar
// of tabs ("上新", "最后疯抢", the server's tabs, "全部") over one page per tab, brand pages
// or single-deal pages by the switch at the bottom, a one-time setting hint and at most
// once a day a bar counting today's new brands and deals. Opened as
// "KestoMuYing"/"KestoMuYingMainVCL". Main thread.
class KestoMuYingMainVCL : public KestoHorizontalSlideVCL, public KestoHorizontalScrollBarDelegate {
public:
    static constexpr const char* storyboardName = "KestoMuYing";
    static constexpr const char* identifier = "KestoMuYingMainVCL";
    static constexpr double tabBarHeight = 42;
    static std::shared_ptr<KestoMuYingMainVCL> make();
    explicit KestoMuYingMainVCL(MakeKey key);
    ~KestoMuYingMainVCL() override;

    const std::optional<std::string>& urlName() const { return urlName_; }
    const std::optional<std::string>& catName() const { return catName_; }
    std::int32_t dealDetailFrom() const { return dealDetailFrom_; }
    const std::optional<std::string>& cid() const { return cid_; }
    bool shouldShowUpdateInfo() const { return shouldShowUpdateInfo_; }
    std::shared_ptr<KestoMuYingMainModel> mainModel() const;
    const std::shared_ptr<KestoBannerVo>& bannerVo() const { return bannerVo_; }
    void setBannerVo(std::shared_ptr<KestoBannerVo> banner) { bannerVo_ = std::move(banner); }

    const std::shared_ptr<platform::View>& titleView() const { return titleView_; }
    const std::shared_ptr<platform::View>& itemBgView() const { return itemBgView_; }
    const std::shared_ptr<platform::View>& customContent() const { return customContent_; }
    const std::shared_ptr<platform::View>& switchView() const { return switchView_; }
    const std::shared_ptr<platform::Button>& brandBtn() const { return brandBtn_; }
    const std::shared_ptr<platform::Button>& singleBtn() const { return singleBtn_; }
    const std::shared_ptr<platform::ImageView>& switchSelectedImg() const { return switchSelectedImg_; }
    const std::shared_ptr<platform::Button>& backToTopBtn() const { return backToTopBtn_; }
    const std::shared_ptr<KestoHomeBannerView>& bannerView() const { return bannerView_; }
    const std::shared_ptr<KestoMuyingUpdateView>& updateInfoView() const { return updateInfoView_; }
    std::shared_ptr<KestoMuyingTitleView> showTitleView() const { return showTitleView_; }
    std::shared_ptr<KestoMuyingSettingHintView> hintView() const { return hintView_; }
    const std::shared_ptr<KestoPersonalBirthdayVCL>& babyVCL() const { return babyVCL_; }
    const std::shared_ptr<platform::ViewController>& currentVCL() const { return currentVCL_; }
    platform::TimerId infoTimer() const { return infoTimer_; }

    void setParameters(const platform::Value& params) override;
    void loadItems();
    void switchToBrand();
    void switchToSigle();
    void brandBtnClicked();
    void sigleBtnClicked();
    const std::shared_ptr<KestoMuYingHorizontalScrollBar>& horizontalScrollBar();
    void reloadHorizontalBarItems();
    void createTopBarItems();
    const std::shared_ptr<platform::Layer>& lineLayer();
    void didSelectItemAtIndex(int index) override;
    void didShowPage(const Page& page) override;
    void setSetTip();
    void MuYingButtonClicked();
    void isFirstTimeGoToMYPage();
    void showFirstHintView();
    void showUpdateInfo();
    void hideUpdateInfo();
    void toTopBtnClicked();
    platform::Rect getLoadingRect() override;
    void scrollsToTop(bool on);
    void createHomeBannerView();
    static double getBannerHeight();
    void cleanPages();
    static void cleanGlobalCache();
    // The baby's age and child word, "母婴" when nothing is known; a birthday that is not
    // "yyyy-MM-dd" counts as none.
    static std::string babyTitle(KestoConfigManage& config);

    platform::Rect frameForPagingScrollView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // The bottom bar, the paging area and the back-to-top button follow the view's height.
    void viewDidLayoutSubviews() override;

private:
    void buildScene();
    void switchTo(bool brands);
    bool hasBirthday() const;
    void checkUpdateInfo();

    std::optional<std::string> urlName_;
    std::optional<std::string> catName_;
    std::int32_t dealDetailFrom_ = 0;
    bool hasDealDetailFrom_ = false;
    std::optional<std::string> cid_;
    std::vector<std::shared_ptr<platform::Object>> topBarItems_;
    bool shouldShowUpdateInfo_ = true;
    // The first visit's birthday page waits for the window.
    bool birthdayPagePending_ = false;
    platform::Size laidOutSize_;
    std::shared_ptr<KestoMuYingHorizontalScrollBar> horizontalScrollBar_;
    std::shared_ptr<platform::Layer> lineLayer_;
    std::shared_ptr<KestoHomeBannerView> bannerView_;
    std::shared_ptr<KestoMuyingUpdateView> updateInfoView_;
    platform::TimerId infoTimer_;
    std::shared_ptr<KestoMuyingTitleView> showTitleView_;
    std::shared_ptr<KestoMuyingSettingHintView> hintView_;
    std::shared_ptr<KestoPersonalBirthdayVCL> babyVCL_;
    std::shared_ptr<KestoConfigManage> configManage_;
    std::shared_ptr<platform::ViewController> currentVCL_;
    std::shared_ptr<KestoBannerVo> bannerVo_;
    std::shared_ptr<platform::View> titleView_, itemBgView_, customContent_, switchView_;
    std::shared_ptr<platform::Button> brandBtn_, singleBtn_, backToTopBtn_;
    std::shared_ptr<platform::ImageView> switchSelectedImg_;
};
