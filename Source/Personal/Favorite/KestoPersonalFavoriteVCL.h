#pragma once

#include <cstdint>
#include <memory>

#include "Source/Personal/Favorite/KestoPersonalFavoriteListVCL.h"

class KestoDealVo;
class KestoPersonalFavoriteDealModel;

// The user's favourite deals. Before its first page it sends the user's pending deal
// favourite changes and waits for their answers, so the service's list holds them; a deal
// removed anywhere leaves the list at once. Opened as
// "KestoPersonalFavorite@KestoPersonalFavoriteVCL". Main thread.
class KestoPersonalFavoriteVCL : public KestoPersonalFavoriteListVCL {
public:
    static constexpr const char* identifier = "KestoPersonalFavoriteVCL";

    static std::shared_ptr<KestoPersonalFavoriteVCL> make();
    explicit KestoPersonalFavoriteVCL(MakeKey key);
    static void registerClass();

    std::shared_ptr<KestoPersonalFavoriteDealModel> favoriteModel() const;

    void viewDidLoad() override;
    void refreshItems();
    void reloadTableData() override;
    void resetLoadState() override;

    void deleteDealNotify(const platform::Notification& notification);
    void deleteDealTableRow(const std::shared_ptr<KestoDealVo>& deal);
    void deleteDealFromDataSource(const std::shared_ptr<KestoDealVo>& deal);
    // The empty list's "去逛逛": back, and the tab container goes home.
    void didClickButton(platform::View& tipView, platform::View& sender) override;
};
