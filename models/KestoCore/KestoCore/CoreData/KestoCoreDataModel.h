#pragma once

#include "platform/store/ManagedObjectStore.h"

// The app's store model "KestoCoreData": settings, cached deals and shops, favourites.
// Entity and attribute names are the columns of stores already written; keep them.

struct KestoCoreConfig {
    static constexpr const char* entityName = "KestoCoreConfig";
    static constexpr const char* configKey = "configKey"; // text
    static constexpr const char* configValue = "configValue"; // bytes
};

struct KestoCoreDeal {
    static constexpr const char* entityName = "KestoCoreDeal";
    static constexpr const char* dealId = "dealId"; // decimal text
    static constexpr const char* dealUpdated = "dealUpdated"; // when the row was written
    static constexpr const char* dealContent = "dealContent"; // keyed archive of a deal record
    static constexpr const char* attribute1 = "attribute1";
    static constexpr const char* attribute2 = "attribute2";
};

// The to-one "deal" and "shop" links of the favourites were declared but never set;
// the model leaves them out.
struct KestoCoreDealFavorite {
    static constexpr const char* entityName = "KestoCoreDealFavorite";
    static constexpr const char* dealId = "dealId";
    static constexpr const char* dealFavoriteupdated = "dealFavoriteupdated";
    static constexpr const char* userId = "userId";
    static constexpr const char* attribute1 = "attribute1";
    static constexpr const char* attribute2 = "attribute2";
};

struct KestoCoreShop {
    static constexpr const char* entityName = "KestoCoreShop";
    static constexpr const char* shopId = "shopId";
    static constexpr const char* shopUpdated = "shopUpdated";
    static constexpr const char* shopContent = "shopContent"; // keyed archive of a shop record
    static constexpr const char* attribute1 = "attribute1";
    static constexpr const char* attribute2 = "attribute2";
};

struct KestoCoreShopFavorite {
    static constexpr const char* entityName = "KestoCoreShopFavorite";
    static constexpr const char* shopId = "shopId";
    static constexpr const char* shopFavoriteUpdated = "shopFavoriteUpdated";
    static constexpr const char* userId = "userId";
    static constexpr const char* attribute1 = "attribute1";
    static constexpr const char* attribute2 = "attribute2";
};

inline constexpr const char* KestoCoreDataModelName = "KestoCoreData";

// The model, as the store file holds it.
platform::ManagedObjectModel KestoCoreDataModel();
