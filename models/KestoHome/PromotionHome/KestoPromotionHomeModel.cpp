/*
 * Builds the head rows of the sale page at each rebuild, taking the category and tile rows from
 * two sub-models that live as long as this one. The row types added here are those the position
 * count later looks up by cast, so a new kind of head row has to be considered in both places.
 */
#include "models/KestoHome/PromotionHome/KestoPromotionHomeModel.h"

#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerItem.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeCategoryModel.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeOperationModel.h"

KestoPromotionHomeModel::KestoPromotionHomeModel()
    : operationModel_(std::make_shared<KestoPromotionHomeOperationModel>())
    , categoryModel_(std::make_shared<KestoPromotionHomeCategoryModel>())
{
}

KestoPromotionHomeModel::~KestoPromotionHomeModel() = default;

void KestoPromotionHomeModel::wrapperTagItems()
{
    items().push_back(bannerItem());
    // The separator goes with the category rows, so an empty result adds neither.
    const auto categories = categoryModel_->getCategoryItems();
    if (!categories.empty()) {
        items().insert(items().end(), categories.begin(), categories.end());
        addSeparatorLine();
    }
    for (const auto& tiles : operationModel_->getOperationItems()) {
        items().push_back(tiles);
        addSeparatorLine();
    }
}

bool KestoPromotionHomeModel::isHeadRowCounted(const std::shared_ptr<platform::Object>& row) const
{
    // With eight tiles stored, one category row, one row of four and two pairs match, so four rows
    // count.
    return std::dynamic_pointer_cast<KestoPromotionHomeCategoryItem>(row)
        || std::dynamic_pointer_cast<KestoPromotionHomeOperation1Item>(row)
        || std::dynamic_pointer_cast<KestoPromotionHomeOperation2Item>(row);
}

void KestoPromotionHomeModel::bannersDidLoad()
{
    if (auto screen = std::dynamic_pointer_cast<KestoPromotionHomeModelDelegate>(delegate()))
        screen->homeModel(*this, bannerItem()->bannerArray);
}
