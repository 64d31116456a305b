#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoHome/Home/KestoHomeModel.h"
#include "models/KestoHome/Home/KestoHomePageVCL.h"

class KestoHomeForwardController;
class KestoHomeOperationBaseButton;
class KestoHomeTopVCL;
class QKButton;

// The first tab's ordinary home page: the banner carousel, the category row, the slot rows
// and the fitting-room entrance over the paged home deals, with the top bar, the sale
// window strip and the egg over the list. The rows and the refresh rule are the model's;
// the head rows' taps go to the home router. Opened as "KestoHome@KestoHomeVCL" (the tab
// container's home slot). Main thread.
class KestoHomeVCL : public KestoHomePageVCL, public KestoHomeModelDelegate {
public:
    static constexpr const char* storyboardName = "KestoHome";
    static constexpr const char* identifier = "KestoHomeVCL";
    static constexpr double topBarHeight = 44;

    static std::shared_ptr<KestoHomeVCL> make();
    // The home storyboard's screens: this one, its top bar and its strip.
    static void registerClass();
    // The model and the router.
    explicit KestoHomeVCL(MakeKey key);
    ~KestoHomeVCL() override;

    std::shared_ptr<KestoHomeTopVCL> homeTopVCL() const;
    const std::shared_ptr<KestoHomeForwardController>& homeForwardController() const
    {
        return homeForwardController_;
    }
    const std::shared_ptr<KestoHomeModel>& homeModel() const { return homeModel_; }

    std::shared_ptr<QKTableViewDataSourceInterface> makeDataSource(const QKItems& items) override;
    void operationDidChange();
    void loadVirtualFittingEntrance();
    void homeModel(
        KestoHomeModel& model, const std::vector<std::shared_ptr<KestoBannerVo>>& banners) override;

    void handleCategoryItem(QKButton& button);
    void handleOperateTouchUp(KestoHomeOperationBaseButton& button);
    std::optional<std::string> touchStatusBarChild() override { return std::string(identifier); }

    void viewDidLoad() override;
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;

protected:
    bool isHeadRow(const std::shared_ptr<platform::Object>& row) const override;
    std::shared_ptr<KestoSearchTopBarVCL> loadTopBar() override;
    platform::Rect topBarFrame(const platform::Rect& loaded) const override;
    std::uint32_t tableBackground() const override { return 0xF8F8F8; }
    double tableTop() const override { return barTop() + topBarHeight; }
    void observeRowChanges() override;

private:
    // The top bar's y: under the status strip from system 7 on.
    static double barTop();

    std::shared_ptr<KestoHomeForwardController> homeForwardController_;
    std::shared_ptr<KestoHomeModel> homeModel_;
};
