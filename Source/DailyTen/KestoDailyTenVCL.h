#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "platform/graphics/Font.h"

class KestoDailyTenHeaderView;
class KestoDailyTenModel;
class KestoDealVo;

// The day's picks in one unpaged table under the "dailyten" banner; a row opens its
// deal, a keyword button the search page. Opened as "KestoDailyTen@KestoDailyTenVCL",
// from pushes and app addresses with "pageFrom" 4 and "cId". Main thread.
class KestoDailyTenVCL : public KestoTableVCL {
public:
    static constexpr const char* storyboardName = "KestoDailyTen";
    static constexpr const char* identifier = "KestoDailyTenVCL";
    // The banner load follows a finished list load after this many seconds.
    static constexpr double bannerDelay = 0.1;

    static std::shared_ptr<KestoDailyTenVCL> make();
    explicit KestoDailyTenVCL(MakeKey key);
    static void registerClass();

    std::shared_ptr<KestoDailyTenModel> dailyTenModel() const;
    const std::shared_ptr<KestoDailyTenHeaderView>& headerDailyTenView() const { return headerDailyTenView_; }

    static platform::Size dynamicHeight(
        double width, const platform::Font& font, const std::optional<std::string>& text);
    static bool userIsStudent();

    void setParameters(const platform::Value& params) override;
    void viewDidLoad() override;
    void loadItems() override;
    void reloadTableData() override;
    void loadBannerItems();
    // The first banner of the reply dresses the header; an empty reply changes nothing.
    void resetBannerData(const platform::Value& reply);
    void didSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    void openDealPage(const std::shared_ptr<KestoDealVo>& deal, int sortId);
    platform::Rect getLoadingRect() override;

private:
    std::shared_ptr<KestoDailyTenHeaderView> headerDailyTenView_;
};
