#pragma once

#include <memory>
#include <vector>

#include "framework/QKUI/Table/QKModel.h"
#include "models/KestoHome/Home/KestoHomePageModel.h"

class KestoBannerVo;
class KestoPromotionHomeCategoryModel;
class KestoPromotionHomeModel;
class KestoPromotionHomeOperationModel;

// What the promotion home screen hears of its model beyond the list's own load and error.
class KestoPromotionHomeModelDelegate : public QKModelDelegate {
public:
    // The banners of the page have just arrived.
    virtual void homeModel(
        KestoPromotionHomeModel&, const std::vector<std::shared_ptr<KestoBannerVo>>& /*banners*/)
    {
    }
};

// The rows of the first tab during a big sale: the banner row, the sale's category row
// and its tiles (each tile row with its own separator), read from the stored promotion
// info at every rebuild, over the paged home deals. Main thread.
class KestoPromotionHomeModel : public KestoHomePageModel {
public:
    KestoPromotionHomeModel();
    ~KestoPromotionHomeModel() override;

    const std::shared_ptr<KestoPromotionHomeOperationModel>& operationModel() const { return operationModel_; }
    const std::shared_ptr<KestoPromotionHomeCategoryModel>& categoryModel() const { return categoryModel_; }

    // The banner row, the category rows and one separator, then each tile row with its
    // own separator; separators draw no line at all.
    void wrapperTagItems() override;
    void addSeparatorLine() { KestoHomePageModel::addSeparatorLine(false); }

protected:
    // The category and tile rows, as the ordinary home counts its own head rows, so both
    // pages of the tab report a deal's position alike.
    bool isHeadRowCounted(const std::shared_ptr<platform::Object>& row) const override;
    void bannersDidLoad() override;

private:
    std::shared_ptr<KestoPromotionHomeOperationModel> operationModel_;
    std::shared_ptr<KestoPromotionHomeCategoryModel> categoryModel_;
};
