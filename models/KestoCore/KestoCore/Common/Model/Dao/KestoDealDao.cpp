/*
 * Keeps whole deals and shops as keyed archives in the app's store and rebuilds the objects when
 * they are read. The base class does the row work from a description of the entity given at
 * construction; the two derived classes supply that description, turn an object into its id text
 * and cast what comes back. A read finds what a save wrote only if both use the same id text. The
 * calls on one object share its context, so a change left unsaved by one call goes out with the
 * next successful save.
 */
#include "models/KestoCore/KestoCore/Common/Model/Dao/KestoDealDao.h"

#include "models/KestoCore/KestoCore/CoreData/KestoCoreDataModel.h"
#include "models/KestoCore/KestoCore/CoreData/KestoCoreDataSingleton.h"
#include "platform/foundation/KeyedArchive.h"

using platform::Value;

KestoRecordCache::KestoRecordCache(Entity entity)
    : entity_(entity)
    , managedObjectContext_(KestoCoreDataSingleton::shareInstance().getNewManagedObjectContext())
{
}

platform::ManagedObjectPtr KestoRecordCache::rowById(const std::string& id)
{
    if (!managedObjectContext_) return nullptr;
    auto request = platform::FetchRequest::fetchRequestWithEntityName(entity_.name)
                       .where(entity_.idKey, Value(id))
                       .limit(1);
    auto rows = managedObjectContext_->executeFetchRequest(request);
    return rows.empty() ? nullptr : rows.front();
}

bool KestoRecordCache::saveRecord(const std::string& id, const Value& record)
{
    if (!managedObjectContext_) return false;
    // Archiving comes before the delete, so a record that cannot be archived returns false with
    // the old row untouched.
    auto content = platform::KeyedArchiver::archivedDataWithRootObject(record);
    if (!content) return false;
    // The removal and the insert below are committed by the same save. Only one old row is looked
    // up, which is enough as long as rows are written through this method.
    if (auto old = rowById(id)) managedObjectContext_->deleteObject(old);
    auto row = managedObjectContext_->insertNewObject(entity_.name);
    if (!row) return false;
    row->setValue(Value(id), entity_.idKey);
    row->setValue(Value(platform::Date::now()), entity_.updatedKey);
    row->setValue(Value(*content), entity_.contentKey);
    return managedObjectContext_->save();
}

void KestoRecordCache::deleteRecord(const std::string& id)
{
    if (!managedObjectContext_) return;
    if (auto row = rowById(id)) managedObjectContext_->deleteObject(row);
    managedObjectContext_->save();
}

Value KestoRecordCache::recordById(const std::string& id)
{
    auto row = rowById(id);
    if (!row) return Value();
    const Value content = row->valueForKey(entity_.contentKey);
    // A row can exist with no data in its content column, so the type is checked before the
    // pointer from data() is dereferenced.
    if (!content.isData()) return Value();
    return platform::KeyedUnarchiver::unarchiveObjectWithData(*content.data());
}

namespace {

// What "%@" makes of an id of the array: numbers and texts alike.
std::string idText(const Value& id)
{
    // The number 7 and the text "7" both give "7", the form that std::to_string produces when a
    // deal is saved.
    return id.stringValue();
}

} // namespace

KestoDealDao::KestoDealDao()
    : KestoRecordCache({KestoCoreDeal::entityName, KestoCoreDeal::dealId, KestoCoreDeal::dealUpdated,
        KestoCoreDeal::dealContent})
{
}

bool KestoDealDao::saveDeal(const std::shared_ptr<KestoDealVo>& deal)
{
    if (!deal) return false;
    return saveRecord(std::to_string(deal->dealId), Value(deal));
}

void KestoDealDao::deleteDeal(const std::shared_ptr<KestoDealVo>& deal)
{
    if (deal) deleteRecord(std::to_string(deal->dealId));
}

std::shared_ptr<KestoDealVo> KestoDealDao::getDealVoByDealId(const std::string& dealId)
{
    // A nil record, from a missing row or unreadable content, comes out as a null pointer.
    return recordById(dealId).objectAs<KestoDealVo>();
}

std::vector<std::shared_ptr<KestoDealVo>> KestoDealDao::getDealsByDealIds(const platform::ArrayPtr& dealIds)
{
    std::vector<std::shared_ptr<KestoDealVo>> deals;
    if (!dealIds) return deals;
    // Runs one fetch per id; an id listed twice gives its deal twice.
    for (const Value& id : *dealIds)
        if (auto deal = getDealVoByDealId(idText(id))) deals.push_back(std::move(deal));
    return deals;
}

KestoShopDao::KestoShopDao()
    : KestoRecordCache({KestoCoreShop::entityName, KestoCoreShop::shopId, KestoCoreShop::shopUpdated,
        KestoCoreShop::shopContent})
{
}

bool KestoShopDao::saveShop(const std::shared_ptr<KestoShopVo>& shop)
{
    if (!shop) return false;
    // The shop supplies its own id text, so saving, deleting and favourites agree on the key.
    return saveRecord(shop->shopIdText(), Value(shop));
}

void KestoShopDao::deleteShop(const std::shared_ptr<KestoShopVo>& shop)
{
    if (shop) deleteRecord(shop->shopIdText());
}

std::shared_ptr<KestoShopVo> KestoShopDao::getShopVoByShopId(const std::string& shopId)
{
    return recordById(shopId).objectAs<KestoShopVo>();
}

std::vector<std::shared_ptr<KestoShopVo>> KestoShopDao::getShopsByShopIds(const platform::ArrayPtr& shopIds)
{
    std::vector<std::shared_ptr<KestoShopVo>> shops;
    if (!shopIds) return shops;
    for (const Value& id : *shopIds)
        if (auto shop = getShopVoByShopId(idText(id))) shops.push_back(std::move(shop));
    return shops;
}
