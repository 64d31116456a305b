#pragma once

#include <cstdint>
#include <memory>

#include "framework/QKUI/ScrollPage/QKScrollPageController.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListVCL.h"

class KestoPersonalFavoriteShopModel;
class KestoShopVo;

// The user's favourite shops. Before its first page it sends the user's pending shop
// favourite changes and waits for their answers; a shop removed anywhere leaves the list,
// one added anywhere reloads it from the first page. The swipe menu adds or removes the
// row's shop; a tap opens the shop's page. Main thread.
class KestoPersonalFavoriteShopVCL : public KestoDealListVCL, public QKScrollPageControllerDelegate {
public:
    static constexpr const char* storyboardName = "KestoPersonalFavorite";
    static constexpr const char* identifier = "KestoPersonalFavoriteShopVCL";

    static std::shared_ptr<KestoPersonalFavoriteShopVCL> make();
    explicit KestoPersonalFavoriteShopVCL(MakeKey key);
    ~KestoPersonalFavoriteShopVCL() override;
    static void registerClass();

    int index() const override { return index_; }
    void setIndex(int index) override { index_ = index; }
    void prepareForReuse() override { }
    std::shared_ptr<KestoPersonalFavoriteShopModel> favoriteModel() const;

    // Does not load: the first setObject does.
    void viewDidLoad() override;
    void setObject(const std::shared_ptr<platform::Object>& object) override;
    void loadItems() override;
    void reloadTableData() override;
    void resetLoadState() override;
    platform::Rect getLoadingRect() override;

    void favoriteShopDidChangeNotify(const platform::Notification& notification);
    void deleteShopTableRow(const std::shared_ptr<KestoShopVo>& shop);
    void deleteShopFromDataSource(const std::shared_ptr<KestoShopVo>& shop);
    void cellDidSelectFavorite(KestoMenuCell& cell) override;
    void cellDidSelect(KestoMenuCell& cell) override;
    void addShopFavorite();
    void deleteShopFavorite();

private:
    void shopChanged(bool adding, const platform::Value& reply);
    int index_ = 0;
};
