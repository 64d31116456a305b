#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoStartSellSingleton.h"

class KestoForenoticeItemView;
class KestoForenoticeModel;
class QKNavigatorView;

// Coming-soon deals by start minute, two tiles a row; a tap on a tile sets or cancels the
// deal's start-sell reminder and reports a new one to the service. Opened as
// "KestoForenotice@KestoForenoticeVCL". Main thread.
class KestoForenoticeVCL : public KestoTableVCL {
public:
    static constexpr const char* storyboardName = "KestoForenotice";
    static constexpr const char* identifier = "KestoForenoticeVCL";
    static constexpr double barAnimationDuration = 0.3;

    static std::shared_ptr<KestoForenoticeVCL> make();
    explicit KestoForenoticeVCL(MakeKey key);
    ~KestoForenoticeVCL() override;
    static void registerClass();

    std::shared_ptr<KestoForenoticeModel> forenoticeModel() const;
    // The title fixed at the top (the navigator with the back button lies at the bottom).
    std::shared_ptr<QKNavigatorView> titleBar() const { return titleBar_.lock(); }
    // Shared by every instance: the bar shows; a bar animation runs.
    static bool tabBarAppeared();
    static bool hidAnimation();
    static void resetBarFlags();

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void loadItems() override;
    void reloadTableData() override;
    platform::Rect getLoadingRect() override;
    void appActive();
    // The toggle of the tile's deal.
    void resetRemindState(KestoForenoticeItemView& tile);
    void scrollToLoadItems(platform::ScrollView& scrollView);
    void displayNavBar(bool show) override;
    void tapMaskView();

    std::optional<double> heightForHeaderInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView&, int section) override;
    std::optional<double> heightForFooterInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::View> viewForFooterInSection(platform::TableView&, int section) override;
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        platform::IndexPath indexPath) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;

private:
    bool isLoadMoreSection(int section);

    bool observing_ = false;
    std::weak_ptr<QKNavigatorView> titleBar_;
};
