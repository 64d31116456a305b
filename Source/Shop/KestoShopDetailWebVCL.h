#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailWebVCL.h"

class KestoShopDetailWebModel;

// A shop's own page in the deal page screen: the favourite button follows or unfollows
// the shop, and the share recommends it. "KestoShopDetail@KestoShopDetailWebVCL" with
// {"shop": the shop record}. Main thread.
class KestoShopDetailWebVCL : public KestoDealDetailWebVCL {
public:
    using KestoDealDetailWebVCL::KestoDealDetailWebVCL;
    static std::shared_ptr<KestoShopDetailWebVCL> make();

    void setParameters(const platform::Value& params) override;
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void handleFavorite() override;
    void addFavorite() override;
    void deleteFavorite() override;

    std::shared_ptr<KestoShopDetailWebModel> shopModel() const;
    static void registerStoryboard();

private:
    bool isFollowed() const;

    bool movedUp_ = false;
};
