#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoShopVo.h"
#include "platform/foundation/Object.h"
#include "platform/store/ManagedObjectStore.h"

class QKUserVo;

// The device's copy of a user's favourite deals and shops: one row per (id, user), written
// by the user model when a favourite changes. Each object takes a context of its own, so
// callers make a fresh one per operation. Save and fetch errors are not reported.
class KestoFavoriteRows : public platform::Object {
public:
    struct Entity {
        const char* name;
        const char* idKey;
        const char* updatedKey;
    };
    explicit KestoFavoriteRows(Entity entity);

    void insertRow(const std::string& id, const std::shared_ptr<QKUserVo>& user);
    platform::ManagedObjectPtr rowFor(const std::string& id, const std::optional<std::string>& userId);
    // Saves even when there was no row to delete.
    void deleteRow(const std::string& id, const std::shared_ptr<QKUserVo>& user);
    // The ids of the user's rows, newest first.
    std::vector<std::string> idsOfUser(const std::shared_ptr<QKUserVo>& user);

    const std::shared_ptr<platform::ManagedObjectContext>& managedObjectContext() const
    {
        return managedObjectContext_;
    }

private:
    Entity entity_;
    std::shared_ptr<platform::ManagedObjectContext> managedObjectContext_;
};

class KestoDealFavoriteDao : public KestoFavoriteRows {
public:
    KestoDealFavoriteDao();
    void insertFavoriteDeal(const std::shared_ptr<KestoDealVo>& deal, const std::shared_ptr<QKUserVo>& user);
    platform::ManagedObjectPtr getFavoriteDeal(
        const std::string& dealId, const std::optional<std::string>& userId)
    {
        return rowFor(dealId, userId);
    }
    void deleteFavoriteDeal(const std::shared_ptr<KestoDealVo>& deal, const std::shared_ptr<QKUserVo>& user);
    // Deals found in the deal cache, newest favourite first.
    std::vector<std::shared_ptr<KestoDealVo>> getFavoreiteDealsOfUser(const std::shared_ptr<QKUserVo>& user);
};

class KestoShopFavoriteDao : public KestoFavoriteRows {
public:
    KestoShopFavoriteDao();
    void insertFavoriteShop(const std::shared_ptr<KestoShopVo>& shop, const std::shared_ptr<QKUserVo>& user);
    platform::ManagedObjectPtr getShopFavorite(
        const std::string& shopId, const std::optional<std::string>& userId)
    {
        return rowFor(shopId, userId);
    }
    void deleteFavoriteShop(const std::shared_ptr<KestoShopVo>& shop, const std::shared_ptr<QKUserVo>& user);
    std::vector<std::shared_ptr<KestoShopVo>> getFavoreiteShopsOfUser(const std::shared_ptr<QKUserVo>& user);
};
