#pragma once

#include <cstdint>
#include <memory>

#include "Source/Personal/Favorite/KestoPersonalFavoriteListVCL.h"

class KestoPersonalFavoriteShopModel;
class KestoShopVo;

// The user's favourite shops. Before its first page it sends the user's pending shop
// favourite changes and waits for their answers; a shop removed anywhere leaves the list,
// one added anywhere reloads it from the first page. The swipe menu adds or removes the
// row's shop; a tap opens the shop's page. Main thread.
class KestoPersonalFavoriteShopVCL : public KestoPersonalFavoriteListVCL {
public:
    static constexpr const char* identifier = "KestoPersonalFavoriteShopVCL";

    static std::shared_ptr<KestoPersonalFavoriteShopVCL> make();
    explicit KestoPersonalFavoriteShopVCL(MakeKey key);
    static void registerClass();

    std::shared_ptr<KestoPersonalFavoriteShopModel> favoriteModel() const;

    // Does not load: the first setObject does.
    void viewDidLoad() override;
    void reloadTableData() override;
    void resetLoadState() override;
    // Loads the next page once a scroll's animation ends with the end in view.
    void scrollViewDidEndScrollingAnimation(platform::ScrollView& scrollView) override;

    void favoriteShopDidChangeNotify(const platform::Notification& notification);
    void deleteShopTableRow(const std::shared_ptr<KestoShopVo>& shop);
    void deleteShopFromDataSource(const std::shared_ptr<KestoShopVo>& shop);
    void cellDidSelectFavorite(KestoMenuCell& cell) override;
    void cellDidSelect(KestoMenuCell& cell) override;
    void addShopFavorite();
    void deleteShopFavorite();

private:
    void shopChanged(bool adding, const platform::Value& reply);
};
