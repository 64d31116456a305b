#pragma once

#include <memory>

#include "framework/QKUI/Table/QKModel.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"
#include "platform/foundation/Value.h"

class KestoDealService;
class KestoDealVo;
class KestoShopVo;

// The base of the models that change the user's favourites: a deal or shop is added or
// removed on the device at once and the change is queued for the service on the user's
// favourite change queue. Main thread.
class KestoUserModel : public QKModel {
public:
    KestoUserModel();
    ~KestoUserModel() override;

    // The service the concrete models send their requests through.
    const std::shared_ptr<KestoDealService>& kestoDealService() const { return kestoDealService_; }

    // {"deal": KestoDealVo} or {"shop": KestoShopVo}. Each answers {"status": 201} before
    // anything goes to the service, then queues the change for the logged-in user (none
    // without a user or queue). The failure is never called; parameters without the record
    // still answer and change nothing.
    void addFavorite(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void deleteFavorite(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void addShopConcern(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void deleteShopConcern(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);

    // The device side of each change: the record cache, the data model's id list, the
    // user's stored list and the favourite store.
    static void saveFavoriteDeal(const std::shared_ptr<KestoDealVo>& deal);
    static void deleteFavoriteDeal(const std::shared_ptr<KestoDealVo>& deal);
    static void saveFavoriteShop(const std::shared_ptr<KestoShopVo>& shop);
    static void deleteFavoriteShop(const std::shared_ptr<KestoShopVo>& shop);

private:
    std::shared_ptr<KestoDealService> kestoDealService_;
};
