/*
 * Declares the page behind one brand tab, which shares its banner view with the main screen and
 * its model with a cache. setObject must give it a category before loadItems has a model to fill.
 * The scroll callbacks all end in resetBannerAfterScroll, which decides whether the banner runs.
 */
#pragma once

#include "models/KestoMuying/Controllers/KestoMuYingPageVCL.h"

class KestoCategoryVo;
class KestoHomeBannerView;
class KestoMuYingBrandModel;

// One brand tab of the main screen: brand tiles page by page, on the "today" tab under the
// channel's banners; a tile opens the brand's deal list. Main thread.
class KestoMuYingBrandListVCL : public KestoMuYingPageVCL {
public:
    // Scroll offset from which the banner counts as out of sight and its timer is stopped.
    static constexpr double bannerStopOffset = 150;
    using KestoMuYingPageVCL::KestoMuYingPageVCL;
    ~KestoMuYingBrandListVCL() override;

    const std::shared_ptr<KestoCategoryVo>& catVo() const { return catVo_; }
    void setCatVo(std::shared_ptr<KestoCategoryVo> catVo) { catVo_ = std::move(catVo); }
    const std::shared_ptr<KestoHomeBannerView>& bannerView() const { return bannerView_; }
    void setBannerView(std::shared_ptr<KestoHomeBannerView> view) { bannerView_ = std::move(view); }
    std::shared_ptr<KestoMuYingBrandModel> brandModel() const;

    std::string urlName() const override;
    // Pages with the same url name share one cached model, and with it their rows, page number and
    // banners.
    std::string cacheKey() const override { return urlName(); }
    std::string getCheckMoreDescription() const override { return "查看其他年龄段品牌"; }
    int getContentStartX() const override { return 10; }
    int getContentStartY() const override { return 10; }
    static bool userIsStudent();

    void setObject(const std::shared_ptr<platform::Object>& object) override;
    void loadItems() override;
    void loadBannerItems();
    void resetBannerData();
    // Static so that the main screen can size the banner view without having a brand page at hand.
    static double getBannerHeight();
    void reloadBannerView();
    void resetBannerAfterScroll(platform::ScrollView& scrollView);
    void reloadTableData() override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;

    void viewWillDisappear(bool animated) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(platform::ScrollView& scrollView) override;

protected:
    NavBarFlags& navBarFlags() const override;
    bool rowTakesFooter(const std::shared_ptr<platform::Object>& row) const override;

private:
    std::shared_ptr<KestoCategoryVo> catVo_;
    std::shared_ptr<KestoHomeBannerView> bannerView_;
    // The pending delayed banner reload, if there is one. It is cancelled before a new one is
    // posted and in the destructor.
    platform::TimerId bannerTimer_;
};
