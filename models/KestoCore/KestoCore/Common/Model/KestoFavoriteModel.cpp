#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"

#include <cmath>

#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoShopVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "platform/foundation/Assert.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"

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

void KestoFavoriteModel::synchronizationFavorite()
{
    synchronizationDealFavorite();
    synchronizationShopFavorite();
}

void KestoFavoriteModel::synchronizationDealFavorite()
{
    synchronize(true);
}

void KestoFavoriteModel::synchronizationShopFavorite()
{
    synchronize(false);
}

void KestoFavoriteModel::synchronize(bool deal)
{
    platform::assertMainThread();
    bool& sending = deal ? dealSynchronization_ : shopSynchronization_;
    int& count = deal ? dealFinishCount_ : shopFinishCount_;
    const Kind kind = deal ? deals() : shops();
    if (sending) return;
    if (!*kind.keys || (*kind.keys)->count() == 0) {
        count = 2;
        return;
    }
    sending = true;
    count = 0;
    const std::string key = (*kind.keys)->objectAtIndex(0).stringValue();
    (deal ? dealSynchronizationKey_ : shopSynchronizationKey_) = key;
    if (!dealService_) {
        dealService_ = std::make_shared<KestoDealService>();
        dealService_->setEnableExecuteInBackground(true);
    }
    send(deal, true, key);
    send(deal, false, key);
}

// One request for the batch's add or remove list, its ids joined with ","; an empty list
// counts as answered at once. A 201 or 409 takes the list out of the archive.
void KestoFavoriteModel::send(bool deal, bool adding, const std::string& key)
{
    const Kind kind = deal ? deals() : shops();
    const platform::DictionaryPtr& lists = adding ? *kind.add : *kind.remove;
    const Value ids = lists ? lists->objectForKey(key) : Value();
    if (!ids.isArray() || ids.array()->count() == 0) return countAnswer(deal);
    std::string joined;
    for (const auto& id : *ids.array())
        joined += (joined.empty() ? "" : ",") + (deal ? std::to_string(id.intValue()) : id.stringValue());

    std::weak_ptr<KestoFavoriteModel> weak = std::static_pointer_cast<KestoFavoriteModel>(shared_from_this());
    auto completion = [weak, deal, adding, key](const Value& reply) {
        auto self = weak.lock();
        if (!self) return;
        const int status = reply.isDictionary() ? reply["status"].intValue() : 0;
        if (status == 201 || status == 409) {
            const Kind done = deal ? self->deals() : self->shops();
            if (const platform::DictionaryPtr& lists = adding ? *done.add : *done.remove) lists->removeObjectForKey(key);
            KestoDataModelSingleton::sharedInstance().archive();
        }
        self->countAnswer(deal);
    };
    auto failure = [weak, deal](const QKErrorDescriptionPtr&) {
        if (auto self = weak.lock()) self->countAnswer(deal);
    };
    const char* name = deal ? (adding ? "dealId" : "dealids") : (adding ? "shopId" : "id");
    auto params = platform::makeDictionary({{name, Value(joined)}});
    if (deal && adding) dealService_->addFavoriteDeal(params, completion, failure);
    else if (deal) dealService_->deleteFavoriteDeal(params, completion, failure);
    else if (adding) dealService_->addFavoriteShop(params, completion, failure);
    else dealService_->deleteFavoriteShop(params, completion, failure);
}

// Both answers of the batch in flight are in: it leaves the queue whatever they said.
void KestoFavoriteModel::countAnswer(bool deal)
{
    int& count = deal ? dealFinishCount_ : shopFinishCount_;
    if (++count < 2) return;
    (deal ? dealSynchronization_ : shopSynchronization_) = false;
    const auto& sent = deal ? dealSynchronizationKey_ : shopSynchronizationKey_;
    if (auto& keys = deal ? dealKeyArray_ : shopKeyArray_; keys && sent) keys->removeObject(Value(*sent));
}

void KestoFavoriteModel::synchronizeThen(std::function<void()> done, double longest)
{
    synchronizationFavorite();
    std::weak_ptr<KestoFavoriteModel> weak = std::static_pointer_cast<KestoFavoriteModel>(shared_from_this());
    const double deadline = platform::clock::now() + longest;
    auto timer = std::make_shared<platform::TimerId>();
    *timer = platform::RunLoop::main().scheduleTimer(1, true, [weak, done = std::move(done), deadline, timer] {
        auto self = weak.lock();
        if (self && self->finishCount() < 4 && platform::clock::now() < deadline) return;
        platform::RunLoop::main().cancel(*timer);
        done();
    });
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
