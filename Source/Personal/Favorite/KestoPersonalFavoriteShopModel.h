#pragma once

#include <memory>
#include <vector>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListModel.h"

class KestoShopVo;

// The user's favourite shops page by page, as the user-data service holds them. The shops
// are kept in shops() (the deal list's deals() stays empty). Main thread.
class KestoPersonalFavoriteShopModel : public KestoDealListModel {
public:
    KestoPersonalFavoriteShopModel() = default;

    // The shop being added or removed, set by the list before it asks the user model.
    const std::shared_ptr<KestoShopVo>& selectedShop() const { return selectedShop_; }
    void setSelectedShop(std::shared_ptr<KestoShopVo> shop) { selectedShop_ = std::move(shop); }
    std::vector<std::shared_ptr<KestoShopVo>>& shops() { return shops_; }
    const std::vector<std::shared_ptr<KestoShopVo>>& shops() const { return shops_; }

    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    using KestoDealListModel::wrapperItems;
    // {"items": shops, "meta": {"has_next"}}: as the deal model's, with the shop ids.
    void wrapperItems(const platform::Value& result);
    // One shop row per shop, then the load-more row while hasNext.
    void wrapperShopItems(const std::vector<std::shared_ptr<KestoShopVo>>& shops);
    // The first row and record whose shop id is the same number as the given shop's.
    void deleteSelectedShopVoFromItems(const std::shared_ptr<KestoShopVo>& shop);

    void loadCache() { loadLocalShopCache(); }
    void loadLocalShopCache();
    void refreshShopCache(const platform::Value& result);

private:
    std::shared_ptr<KestoShopVo> selectedShop_;
    std::vector<std::shared_ptr<KestoShopVo>> shops_;
};
