#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"

#include <cmath>

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoShopVo.h"
#include "platform/foundation/Assert.h"

using platform::Value;

namespace {

const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<KestoFavoriteModel>();
    return true;
}();

// A copy of an archived dictionary of id arrays whose arrays are mutable of their own.
platform::DictionaryPtr decodeBatches(platform::KeyedUnarchiver& coder, std::string_view key)
{
    const Value value = coder.decodeObjectForKey(key);
    if (!value.isDictionary()) return nullptr;
    auto batches = platform::makeDictionary();
    for (const auto& [batchKey, ids] : *value.dictionary())
        if (ids.isArray())
            batches->setObject(batchKey, Value(std::make_shared<platform::Array>(*ids.array())));
    return batches;
}

platform::ArrayPtr decodeKeys(platform::KeyedUnarchiver& coder, std::string_view key)
{
    const Value value = coder.decodeObjectForKey(key);
    if (!value.isArray()) return nullptr;
    auto keys = platform::makeArray();
    for (const auto& item : *value.array())
        if (item.isString()) keys->addObject(item);
    return keys;
}

} // namespace

std::string KestoFavoriteModel::generateKey()
{
    const double ms = platform::Date::now().timeIntervalSince1970 * 1000;
    return std::to_string(static_cast<long long>(std::trunc(ms)));
}

KestoFavoriteModel::Kind KestoFavoriteModel::deals()
{
    return {&addDealsFavoriteDict_, &deleteDealsFavoriteDict_, &dealKeyArray_, &currentDealKey_,
        &dealSynchronizationKey_};
}

KestoFavoriteModel::Kind KestoFavoriteModel::shops()
{
    return {&addShopsFavoriteDict_, &deleteShopsFavoriteDict_, &shopKeyArray_, &currentShopKey_,
        &shopSynchronizationKey_};
}

const std::string& KestoFavoriteModel::resetCurrentKey(const Kind& kind)
{
    auto& current = *kind.current;
    if (current && current != *kind.sending) return *current;
    if (!*kind.keys) {
        *kind.keys = platform::makeArray();
        (*kind.keys)->reserve(4);
    }
    // Two batches opened within one millisecond would share a key, and a change would
    // join the batch in flight and vanish with it: step the key on until it is new.
    std::string key = generateKey();
    while ((*kind.keys)->containsObject(Value(key)) || key == *kind.sending)
        key = std::to_string(std::stoll(key) + 1);
    current = key;
    (*kind.keys)->addObject(Value(key));
    return *current;
}

void KestoFavoriteModel::setDictArrayData(
    platform::DictionaryPtr& dict, const Value& id, const std::string& key)
{
    Value list = dict->objectForKey(key);
    if (!list.isArray()) {
        auto array = platform::makeArray();
        array->reserve(10);
        list = Value(array);
        dict->setObject(key, list);
    }
    if (!list.array()->containsObject(id)) list.array()->addObject(id);
}

void KestoFavoriteModel::record(const Kind& kind, const Value& id, bool adding)
{
    platform::assertMainThread();
    const std::string key = resetCurrentKey(kind);
    platform::DictionaryPtr& into = adding ? *kind.add : *kind.remove;
    platform::DictionaryPtr& opposite = adding ? *kind.remove : *kind.add;
    if (!into) {
        into = platform::makeDictionary();
        into->reserve(2);
    }
    if (opposite) {
        const Value pending = opposite->objectForKey(key);
        if (pending.isArray()) pending.array()->removeObject(id);
    }
    setDictArrayData(into, id, key);
}

void KestoFavoriteModel::addFavoriteDeal(const std::shared_ptr<KestoDealVo>& deal)
{
    if (deal) record(deals(), Value(deal->dealId), true);
}

void KestoFavoriteModel::deleteFavoriteDeal(const std::shared_ptr<KestoDealVo>& deal)
{
    if (deal) record(deals(), Value(deal->dealId), false);
}

void KestoFavoriteModel::addFavoriteShop(const std::shared_ptr<KestoShopVo>& shop)
{
    if (shop && shop->shopId) record(shops(), shop->shopId, true);
}

void KestoFavoriteModel::deleteFavoriteShop(const std::shared_ptr<KestoShopVo>& shop)
{
    if (shop && shop->shopId) record(shops(), shop->shopId, false);
}

void KestoFavoriteModel::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    auto object = [](const auto& ptr) { return ptr ? Value(ptr) : Value(); };
    coder.encodeObject(object(addDealsFavoriteDict_), "self.addDealsFavoriteDict");
    coder.encodeObject(object(deleteDealsFavoriteDict_), "self.deleteDealsFavoriteDict");
    coder.encodeObject(object(addShopsFavoriteDict_), "self.addShopsFavoriteDict");
    coder.encodeObject(object(deleteShopsFavoriteDict_), "self.deleteShopsFavoriteDict");
    coder.encodeObject(object(dealKeyArray_), "self.dealKeyArray");
    coder.encodeObject(object(shopKeyArray_), "self.shopKeyArray");
}

std::shared_ptr<KestoFavoriteModel> KestoFavoriteModel::initWithCoder(platform::KeyedUnarchiver& coder)
{
    (void)registered;
    auto model = std::make_shared<KestoFavoriteModel>();
    model->addDealsFavoriteDict_ = decodeBatches(coder, "self.addDealsFavoriteDict");
    model->deleteDealsFavoriteDict_ = decodeBatches(coder, "self.deleteDealsFavoriteDict");
    model->addShopsFavoriteDict_ = decodeBatches(coder, "self.addShopsFavoriteDict");
    model->deleteShopsFavoriteDict_ = decodeBatches(coder, "self.deleteShopsFavoriteDict");
    model->dealKeyArray_ = decodeKeys(coder, "self.dealKeyArray");
    model->shopKeyArray_ = decodeKeys(coder, "self.shopKeyArray");
    return model;
}
