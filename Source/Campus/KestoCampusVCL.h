#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListVCL.h"

class KestoCampusModel;
class KestoHomeBannerView;

// The campus channel: student deals page by page, as list or grid, under the campus
// banners. Its navigator bar lies at the bottom and slides away while the reader scrolls
// down, the table growing into its place; each screen keeps its own bar state and starts
// with the bar shown. Opened as "KestoCampus@KestoCampusVCL". Main thread.
class KestoCampusVCL : public KestoDealListVCL {
public:
    static constexpr const char* storyboardName = "KestoCampus";
    static constexpr const char* identifier = "KestoCampusVCL";
    static constexpr double barAnimationDuration = 0.3;
    static constexpr double bannerHeight = 122;

    static std::shared_ptr<KestoCampusVCL> make();
    using KestoDealListVCL::KestoDealListVCL;
    static void registerClass();

    std::shared_ptr<KestoCampusModel> campusModel() const;
    bool navBarShown() const { return barShown_; }
    bool navBarAnimating() const { return barAnimating_; }

    void loadItems() override;
    void reloadTableData() override;
    void loadBannerItems();
    void resetBannerData(const platform::Value& reply);
    std::shared_ptr<KestoHomeBannerView> getBannerView();
    static bool userIsStudent();
    platform::Rect getLoadingRect() override;
    void displayNavBar(bool show) override;

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    bool barShown_ = true;
    bool barAnimating_ = false;
};
