#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoHome/Home/KestoHomePageVCL.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeModel.h"

class KestoPromotionHomeForwardController;
class KestoPromotionHomeOperationBaseButton;
class KestoPromotionHomeTopVCL;
class QKButton;

// The first tab's page during a big sale, swapped in by the tab container while the
// stored promotion info says so: the banner carousel, the sale's eight entries and its
// tiles over the paged home deals, under the sale's top bar. Its head rows are built
// again whenever the promotion info or today's check-in state changes. Opened as
// "KestoPromotionHome@KestoPromotionHomeVCL". Main thread.
class KestoPromotionHomeVCL : public KestoHomePageVCL, public KestoPromotionHomeModelDelegate {
public:
    static constexpr const char* storyboardName = "KestoPromotionHome";
    static constexpr const char* identifier = "KestoPromotionHomeVCL";
    // The parent's status-bar strip, which this page's bar replaces.
    static constexpr int parentStatusStripTag = 8009;

    static std::shared_ptr<KestoPromotionHomeVCL> make();
    // The promotion storyboard's screens: this one and its top bar.
    static void registerClass();
    explicit KestoPromotionHomeVCL(MakeKey key);
    ~KestoPromotionHomeVCL() override;

    std::shared_ptr<KestoPromotionHomeTopVCL> homeTopVCL() const;
    const std::shared_ptr<KestoPromotionHomeForwardController>& homeForwardController() const
    {
        return homeForwardController_;
    }
    const std::shared_ptr<KestoPromotionHomeModel>& promotionModel() const { return promotionModel_; }

    std::shared_ptr<QKTableViewDataSourceInterface> makeDataSource(const QKItems& items) override;
    // The promotion info or today's check-in changed: the head rows again over the deals held.
    void reloadRows();
    void homeModel(
        KestoPromotionHomeModel& model, const std::vector<std::shared_ptr<KestoBannerVo>>& banners) override;

    void handleCategoryItem(QKButton& button);
    void handleOperateTouchUp(KestoPromotionHomeOperationBaseButton& button);
    void handlerGridItem() { }
    std::optional<std::string> touchStatusBarChild() override { return std::string("KestoPromotionHomeVCL"); }

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        platform::IndexPath indexPath) override;

protected:
    bool isHeadRow(const std::shared_ptr<platform::Object>& row) const override;
    std::shared_ptr<KestoSearchTopBarVCL> loadTopBar() override;
    platform::Rect topBarFrame(const platform::Rect& loaded) const override;
    std::uint32_t tableBackground() const override { return 0xF5F5F5; }
    double tableTop() const override;
    double stripTop(double barBottom) const override;
    void observeRowChanges() override;

private:
    // The guarantee bar as a bare grid/list switch.
    void dressSafeView();

    std::shared_ptr<KestoPromotionHomeForwardController> homeForwardController_;
    std::shared_ptr<KestoPromotionHomeModel> promotionModel_;
};
