#pragma once

#include <cstdint>
#include <memory>

#include "framework/QKUI/ScrollPage/QKScrollPageController.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListVCL.h"

class KestoDealVo;
class KestoPersonalFavoriteDealModel;

// The user's favourite deals. Before its first page it sends the user's pending deal
// favourite changes and waits for their answers, so the service's list holds them; a deal
// removed anywhere leaves the list at once. Opened as
// "KestoPersonalFavorite@KestoPersonalFavoriteVCL". Main thread.
class KestoPersonalFavoriteVCL : public KestoDealListVCL, public QKScrollPageControllerDelegate {
public:
    static constexpr const char* storyboardName = "KestoPersonalFavorite";
    static constexpr const char* identifier = "KestoPersonalFavoriteVCL";

    static std::shared_ptr<KestoPersonalFavoriteVCL> make();
    explicit KestoPersonalFavoriteVCL(MakeKey key);
    ~KestoPersonalFavoriteVCL() override;
    static void registerClass();

    // The page index in the two-tab page.
    int index() const override { return index_; }
    void setIndex(int index) override { index_ = index; }
    void prepareForReuse() override { }
    std::shared_ptr<KestoPersonalFavoriteDealModel> favoriteModel() const;

    void viewDidLoad() override;
    // Loads when the model has no rows (the two-tab page hands each page its item so).
    void setObject(const std::shared_ptr<platform::Object>& object) override;
    void loadItems() override;
    void refreshItems();
    void reloadTableData() override;
    void resetLoadState() override;
    platform::Rect getLoadingRect() override;

    void deleteDealNotify(const platform::Notification& notification);
    void deleteDealTableRow(const std::shared_ptr<KestoDealVo>& deal);
    void deleteDealFromDataSource(const std::shared_ptr<KestoDealVo>& deal);
    // The empty list's "去逛逛": back, and the tab container goes home.
    void didClickButton(platform::View& tipView, platform::View& sender) override;

private:
    int index_ = 0;
};
