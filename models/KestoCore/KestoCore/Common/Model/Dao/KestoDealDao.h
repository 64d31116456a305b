#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoShopVo.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/store/ManagedObjectStore.h"

// Whole records kept on the device, one row per id, as keyed archives in one entity of
// the app's store. Each cache takes a context of its own when made, so it belongs to the
// thread that made it. Without a store reads give nothing and saves fail.
class KestoRecordCache : public platform::Object {
public:
    struct Entity {
        const char* name;
        const char* idKey;
        const char* updatedKey;
        const char* contentKey;
    };
    explicit KestoRecordCache(Entity entity);

    // The first row of the id, or nullptr (a failed fetch reads as no row).
    platform::ManagedObjectPtr rowById(const std::string& id);
    // Replaces the row of the id by one with the current date and the archive, in one
    // save; whether the save succeeded (a failed save leaves the change pending).
    bool saveRecord(const std::string& id, const platform::Value& record);
    // Removes the row of the id when there is one, then saves.
    void deleteRecord(const std::string& id);
    // The record unarchived from the row's content; nil without a row or when the
    // content does not unarchive.
    platform::Value recordById(const std::string& id);

    const std::shared_ptr<platform::ManagedObjectContext>& managedObjectContext() const
    {
        return managedObjectContext_;
    }

private:
    Entity entity_;
    std::shared_ptr<platform::ManagedObjectContext> managedObjectContext_;
};

// The deal cache of the favourite lists.
class KestoDealDao : public KestoRecordCache {
public:
    KestoDealDao();

    platform::ManagedObjectPtr getDealByDealId(const std::string& dealId) { return rowById(dealId); }
    bool saveDeal(const std::shared_ptr<KestoDealVo>& deal);
    void deleteDeal(const std::shared_ptr<KestoDealVo>& deal);
    std::shared_ptr<KestoDealVo> getDealVoByDealId(const std::string& dealId);
    // In the order of the ids, skipping ids without a row.
    std::vector<std::shared_ptr<KestoDealVo>> getDealsByDealIds(const platform::ArrayPtr& dealIds);
};

// The shop cache of the favourite lists.
class KestoShopDao : public KestoRecordCache {
public:
    KestoShopDao();

    platform::ManagedObjectPtr getShopByShopId(const std::string& shopId) { return rowById(shopId); }
    bool saveShop(const std::shared_ptr<KestoShopVo>& shop);
    void deleteShop(const std::shared_ptr<KestoShopVo>& shop);
    std::shared_ptr<KestoShopVo> getShopVoByShopId(const std::string& shopId);
    std::vector<std::shared_ptr<KestoShopVo>> getShopsByShopIds(const platform::ArrayPtr& shopIds);
};
