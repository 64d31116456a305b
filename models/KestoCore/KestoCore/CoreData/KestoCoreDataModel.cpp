/*
 * Declares in code the five entities of the store and returns them as one model. A stack does not
 * call this directly: it is registered as a factory under the model's name and run when a stack
 * loads its model. Names and types here must match the files already on disk, because a file with
 * another schema is moved aside on opening and its settings are lost.
 */
#include "models/KestoCore/KestoCore/CoreData/KestoCoreDataModel.h"

using platform::AttributeType;

platform::ManagedObjectModel KestoCoreDataModel()
{
    platform::ManagedObjectModel model(KestoCoreDataModelName);
    model.addEntity(KestoCoreConfig::entityName,
        {{KestoCoreConfig::configKey, AttributeType::Text},
            {KestoCoreConfig::configValue, AttributeType::Binary}});
    // The id is text, so ordering by it is textual: "10" comes before "9".
    model.addEntity(KestoCoreDeal::entityName,
        {{KestoCoreDeal::dealId, AttributeType::Text}, {KestoCoreDeal::dealUpdated, AttributeType::Date},
            {KestoCoreDeal::dealContent, AttributeType::Binary},
            {KestoCoreDeal::attribute1, AttributeType::Text},
            {KestoCoreDeal::attribute2, AttributeType::Text}});
    // A favourite row carries no content, only the id, the user and a date.
    model.addEntity(KestoCoreDealFavorite::entityName,
        {{KestoCoreDealFavorite::dealId, AttributeType::Text},
            {KestoCoreDealFavorite::dealFavoriteupdated, AttributeType::Date},
            {KestoCoreDealFavorite::userId, AttributeType::Text},
            {KestoCoreDealFavorite::attribute1, AttributeType::Text},
            {KestoCoreDealFavorite::attribute2, AttributeType::Text}});
    model.addEntity(KestoCoreShop::entityName,
        {{KestoCoreShop::shopId, AttributeType::Text}, {KestoCoreShop::shopUpdated, AttributeType::Date},
            {KestoCoreShop::shopContent, AttributeType::Binary},
            {KestoCoreShop::attribute1, AttributeType::Text},
            {KestoCoreShop::attribute2, AttributeType::Text}});
    model.addEntity(KestoCoreShopFavorite::entityName,
        {{KestoCoreShopFavorite::shopId, AttributeType::Text},
            {KestoCoreShopFavorite::shopFavoriteUpdated, AttributeType::Date},
            {KestoCoreShopFavorite::userId, AttributeType::Text},
            {KestoCoreShopFavorite::attribute1, AttributeType::Text},
            {KestoCoreShopFavorite::attribute2, AttributeType::Text}});
    return model;
}
