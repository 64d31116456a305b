/*
 * Queues favourite changes of deals and shops in batches and sends them oldest batch first. A
 * change enters through record(), which puts the id in the add or remove list of the current batch
 * and archives. synchronize() takes the first key of a kind and send() issues up to two requests;
 * each result passes through answered(), which decides whether a list goes, and then
 * countAnswer(), which decides whether the batch goes. Deals and shops share this code through
 * Kind, a set of pointers to the members of one kind. The key being sent separates the batch in
 * flight from the one still open for changes.
 */
#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"

#include <cmath>
#include <cstdio>

#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoShopVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "platform/foundation/Assert.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"

using platform::Value;

namespace {

// The lambda runs once during static initialisation, so the class is registered with the
// unarchiver without a caller asking for it.
const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<KestoFavoriteModel>();
    return true;
}();

// A copy of an archived dictionary of id arrays whose arrays are mutable of their own.
// Deal ids are numbers: a numeric text reads as its number, anything else is no deal.
platform::DictionaryPtr decodeBatches(platform::KeyedUnarchiver& coder, std::string_view key, bool deal)
{
    const Value value = coder.decodeObjectForKey(key);
    // A missing entry gives null, the same state as a list that has had no change yet; record()
    // makes the dictionary when it needs one.
    if (!value.isDictionary()) return nullptr;
    auto batches = platform::makeDictionary();
    for (const auto& [batchKey, ids] : *value.dictionary()) {
        if (!ids.isArray()) continue;
        auto list = platform::makeArray();
        for (const auto& id : *ids.array()) {
            // Text "12" is stored as the number 12, while "12a" and "-3" are skipped. Empty text
            // needs its own test because find_first_not_of finds nothing wrong in it.
            if (deal && id.isString() && !id.stringValue().empty()
                && id.stringValue().find_first_not_of("0123456789") == std::string::npos)
                list->addObject(Value(id.intValue()));
            else if (id.isNumber() || (!deal && id.isString()))
                list->addObject(id);
        }
        // The batch is kept even when none of its ids could be read: send() counts its empty list
        // as answered, so it still leaves the queue.
        batches->setObject(batchKey, Value(list));
    }
    return batches;
}

// The batch keys of one kind that one of its two dictionaries holds; a key naming no batch
// would block the kind's queue.
platform::ArrayPtr decodeKeys(platform::KeyedUnarchiver& coder, std::string_view key,
    const platform::DictionaryPtr& add, const platform::DictionaryPtr& remove)
{
    const Value value = coder.decodeObjectForKey(key);
    if (!value.isArray()) return nullptr;
    auto keys = platform::makeArray();
    for (const auto& item : *value.array()) {
        // Keys keep their archived order, oldest first, and a repeated key is taken once so that
        // one batch is not queued twice.
        if (!item.isString() || keys->containsObject(item)) continue;
        const std::string text = item.stringValue();
        if ((add && add->objectForKey(text).isArray()) || (remove && remove->objectForKey(text).isArray()))
            keys->addObject(item);
    }
    return keys;
}

// Shop ids come as numbers or texts: the same text is the same shop.
bool sameId(const Value& a, const Value& b)
{
    // The number 11 and the text "11" both read as "11" and so match.
    return a.stringValue() == b.stringValue();
}

bool holdsId(const platform::Array* list, const Value& id)
{
    for (const auto& item : *list)
        if (sameId(item, id)) return true;
    return false;
}

// False for a missing dictionary, a missing list and an empty one alike, so a list emptied by a
// cancelled change does not hold its batch in the queue.
bool hasIds(const platform::DictionaryPtr& lists, const std::string& key)
{
    if (!lists) return false;
    const Value list = lists->objectForKey(key);
    return list.isArray() && list.array()->count() > 0;
}

} // namespace

std::string KestoFavoriteModel::generateKey()
{
    // The time is in seconds: 1767225600.1234 becomes 1767225600123, the fraction of a millisecond
    // cut off.
    const double ms = platform::Date::now().timeIntervalSince1970 * 1000;
    return std::to_string(static_cast<long long>(std::trunc(ms)));
}

// Points at the members themselves, so record() can fill in a dictionary that is still null. The
// result must not outlive the model.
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
    // The sending key stays set after its batch has finished, so a batch that was sent once takes
    // no further changes, even if it is still queued after a failure.
    if (current && current != *kind.sending) return *current;
    if (!*kind.keys) {
        *kind.keys = platform::makeArray();
        (*kind.keys)->reserve(4);
    }
    // Two batches opened within one millisecond would share a key, and a change would
    // join the batch in flight and vanish with it: step the key on until it is new.
    std::string key = generateKey();
    // With 1767225600000 taken, the new key is 1767225600001. The sending key is tested too
    // because its batch may already have left the key array; an equal key would make the new batch
    // look like the sent one.
    while ((*kind.keys)->containsObject(Value(key)) || key == *kind.sending)
        key = std::to_string(std::stoll(key) + 1);
    // The key goes to the end of the array whatever its value, so the sending order follows the
    // order of opening even if the clock was set back.
    current = key;
    (*kind.keys)->addObject(Value(key));
    return *current;
}

// Needs a dictionary that exists; record() sees to that. The id is added after the list was put in
// the dictionary, which relies on the Value sharing its array.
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
    if (!holdsId(list.array(), id)) list.array()->addObject(id);
}

void KestoFavoriteModel::record(const Kind& kind, const Value& id, bool adding)
{
    // The lists and keys have no lock; the main thread is what keeps a change and an answer apart.
    platform::assertMainThread();
    const std::string key = resetCurrentKey(kind);
    platform::DictionaryPtr& into = adding ? *kind.add : *kind.remove;
    platform::DictionaryPtr& opposite = adding ? *kind.remove : *kind.add;
    if (!into) {
        into = platform::makeDictionary();
        into->reserve(2);
    }
    // Removing 7 and then adding it empties the remove list and leaves 7 in the add list. Without
    // this step both requests would carry the id, and the outcome would depend on which the
    // service handled last.
    if (opposite) {
        const Value pending = opposite->objectForKey(key);
        if (pending.isArray()) {
            auto& list = *pending.array();
            // Goes backwards so that a removal does not shift the entries still to be looked at.
            for (std::size_t i = list.count(); i-- > 0;)
                if (sameId(list.objectAtIndex(i), id)) list.removeObjectAtIndex(i);
        }
    }
    setDictArrayData(into, id, key);
}

// Each recorded change is archived at once: the phone already shows it as done, so a client
// ended in the background before any later archive must not lose it.
void KestoFavoriteModel::addFavoriteDeal(const std::shared_ptr<KestoDealVo>& deal)
{
    if (!deal) return;
    record(deals(), Value(deal->dealId), true);
    saveFinishState();
}

void KestoFavoriteModel::deleteFavoriteDeal(const std::shared_ptr<KestoDealVo>& deal)
{
    if (!deal) return;
    record(deals(), Value(deal->dealId), false);
    saveFinishState();
}

void KestoFavoriteModel::addFavoriteShop(const std::shared_ptr<KestoShopVo>& shop)
{
    // A shop without an id could not be named in a request, so no batch is opened for it.
    if (!shop || !shop->shopId) return;
    record(shops(), shop->shopId, true);
    saveFinishState();
}

void KestoFavoriteModel::deleteFavoriteShop(const std::shared_ptr<KestoShopVo>& shop)
{
    if (!shop || !shop->shopId) return;
    record(shops(), shop->shopId, false);
    saveFinishState();
}

void KestoFavoriteModel::synchronizationFavorite()
{
    // Zeroed here because both calls return early when both kinds are in flight; the next answer
    // works out the total again from the two counts.
    finishCount_ = 0;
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
    // A second start must not set the count back to 0, or the answers of the running batch would
    // no longer add up to 2.
    if (sending) return;
    if (!*kind.keys || (*kind.keys)->count() == 0) {
        count = 2;
        resetFinishState();
        return;
    }
    // The flag, count and sending key are set before send(), which may call countAnswer() at once.
    // A batch with additions only gets 1 from its absent remove list during the call and 2 when
    // the reply comes.
    sending = true;
    count = 0;
    resetFinishState();
    // The key is copied and stays in the array until the answers are in, so a run that ends midway
    // still has the batch queued.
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
// counts as answered at once.
void KestoFavoriteModel::send(bool deal, bool adding, const std::string& key)
{
    const Kind kind = deal ? deals() : shops();
    const platform::DictionaryPtr& lists = adding ? *kind.add : *kind.remove;
    const Value ids = lists ? lists->objectForKey(key) : Value();
    if (!ids.isArray() || ids.array()->count() == 0) return countAnswer(deal);
    std::string joined;
    // Deals 1, 2 and 3 go out as "1,2,3" in one request.
    for (const auto& id : *ids.array())
        joined += (joined.empty() ? "" : ",") + (deal ? std::to_string(id.intValue()) : id.stringValue());

    // A pending request does not keep the queue alive. shared_from_this() needs a queue owned by a
    // shared_ptr, so one made on the stack can record but not send.
    std::weak_ptr<KestoFavoriteModel> weak = std::static_pointer_cast<KestoFavoriteModel>(shared_from_this());
    auto completion = [weak, deal, adding, key](const Value& reply) {
        auto self = weak.lock();
        if (!self) return;
        // A reply of another shape reads as status 0, which counts as an answer without success.
        const int status = reply.isDictionary() ? reply["status"].intValue() : 0;
        // The order matters: answered() takes the list out, countAnswer() then finds the batch
        // empty and drops its key, and the archive written last holds both changes.
        const bool changed = self->answered(deal, adding, key, status);
        self->countAnswer(deal);
        if (changed) self->saveFinishState();
    };
    auto failure = [weak, deal, adding, key](const QKErrorDescriptionPtr& error) {
        auto self = weak.lock();
        if (!self) return;
        // An HTTP status is the service's answer; no answer at all leaves the list untouched.
        const bool replied = error && error->errorCode() != 0 && !error->isCancelled();
        // Without a reply answered() is not called, so no attempt is counted, but countAnswer()
        // still runs and the start comes to its end.
        const bool changed = replied && self->answered(deal, adding, key, error->errorCode());
        self->countAnswer(deal);
        if (changed) self->saveFinishState();
    };
    // Each of the four requests has its own parameter name, paired with the method chosen below;
    // the two choices must stay in step.
    const char* name = deal ? (adding ? "dealId" : "dealids") : (adding ? "shopId" : "id");
    auto params = platform::makeDictionary({{name, Value(joined)}});
    if (deal && adding)
        dealService_->addFavoriteDeal(params, completion, failure);
    else if (deal)
        dealService_->deleteFavoriteDeal(params, completion, failure);
    else if (adding)
        dealService_->addFavoriteShop(params, completion, failure);
    else
        dealService_->deleteFavoriteShop(params, completion, failure);
}

// Attempts are counted per list, not per batch: the additions of batch 1767225600000 of deals
// count under "d+1767225600000".
bool KestoFavoriteModel::answered(bool deal, bool adding, const std::string& key, int status)
{
    const std::string attempt = std::string(deal ? "d" : "s") + (adding ? "+" : "-") + key;
    const Kind kind = deal ? deals() : shops();
    const platform::DictionaryPtr& lists = adding ? *kind.add : *kind.remove;
    // The count goes up only for a status other than 201 and 409, starting from 0: tries one to
    // four return false, and the fifth goes on to drop the list.
    if (status != 201 && status != 409 && ++attempts_[attempt] < maxAnsweredAttempts) return false;
    // The error is put together while the list still exists, since its message names the ids that
    // are given up.
    if (status != 201 && status != 409) {
        auto error = std::make_shared<QKErrorDescription>();
        error->setErrorCode(status);
        std::string joined;
        if (lists && lists->objectForKey(key).isArray())
            for (const auto& id : *lists->objectForKey(key).array())
                joined += (joined.empty() ? "" : ",") + id.stringValue();
        error->setErrorMessage(std::string(deal ? "deal" : "shop") + (adding ? " additions " : " removals ")
            + joined + " of batch " + key + " dropped after " + std::to_string(maxAnsweredAttempts)
            + " answers without success (last status " + std::to_string(status) + ")");
        error->setTag(attempt);
        std::fprintf(stderr, "favourite queue: %s\n", error->errorMessage()->c_str());
        droppedLists_.push_back(error);
    }
    attempts_.erase(attempt);
    if (lists) lists->removeObjectForKey(key);
    return true;
}

// Both answers of the batch in flight are in: it leaves the queue once neither of its lists
// holds an id still to send.
void KestoFavoriteModel::countAnswer(bool deal)
{
    // Called once per list, whether it was answered, failed or had nothing to send.
    int& count = deal ? dealFinishCount_ : shopFinishCount_;
    ++count;
    if (count >= 2) {
        (deal ? dealSynchronization_ : shopSynchronization_) = false;
        const Kind kind = deal ? deals() : shops();
        const auto& sent = *kind.sending;
        // If one list stayed, the key stays first and the next start sends that list alone, as the
        // other is already gone.
        if (auto& keys = *kind.keys;
            keys && sent && !hasIds(*kind.add, *sent) && !hasIds(*kind.remove, *sent)) {
            keys->removeObject(Value(*sent));
            if (*kind.add) (*kind.add)->removeObjectForKey(*sent);
            if (*kind.remove) (*kind.remove)->removeObjectForKey(*sent);
        }
    }
    resetFinishState();
}

void KestoFavoriteModel::saveFinishState()
{
    // Archives the whole data model, not this queue alone.
    KestoDataModelSingleton::sharedInstance().archive();
}

void KestoFavoriteModel::synchronizeThen(std::function<void()> done, double longest, Wait what)
{
    if (what == Wait::both)
        synchronizationFavorite();
    else if (what == Wait::deals)
        synchronizationDealFavorite();
    else
        synchronizationShopFavorite();
    std::weak_ptr<KestoFavoriteModel> weak = std::static_pointer_cast<KestoFavoriteModel>(shared_from_this());
    const double deadline = platform::clock::now() + longest;
    // The timer's id is known only after its closure exists, so the two share a holder that is
    // filled by the assignment.
    auto timer = std::make_shared<platform::TimerId>();
    *timer = platform::RunLoop::main().scheduleTimer(
        1, true, [weak, done = std::move(done), deadline, timer, what] {
            auto self = weak.lock();
            const bool answered = !self
                || (what == Wait::both
                        ? self->finishCount() == 4
                        : (what == Wait::deals ? self->dealFinishCount() : self->shopFinishCount()) >= 2);
            // With 30 seconds, the checks at 1 to 29 return here and the one at 30 goes on,
            // answered or not.
            if (!answered && platform::clock::now() < deadline) return;
            // Cancelled before done() is called, so the repeating timer cannot call it a second
            // time.
            platform::RunLoop::main().cancel(*timer);
            done();
        });
}

// The current and sending keys, counts and attempts are left out: a decoded queue opens a new
// batch for its next change and counts attempts from 0.
void KestoFavoriteModel::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    // A null pointer is written as an empty Value and comes back as null. The names below must
    // match those in initWithCoder().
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
    // The dictionaries come before the key arrays, because decodeKeys() keeps only keys that have
    // a list in one of them.
    model->addDealsFavoriteDict_ = decodeBatches(coder, "self.addDealsFavoriteDict", true);
    model->deleteDealsFavoriteDict_ = decodeBatches(coder, "self.deleteDealsFavoriteDict", true);
    model->addShopsFavoriteDict_ = decodeBatches(coder, "self.addShopsFavoriteDict", false);
    model->deleteShopsFavoriteDict_ = decodeBatches(coder, "self.deleteShopsFavoriteDict", false);
    model->dealKeyArray_ = decodeKeys(
        coder, "self.dealKeyArray", model->addDealsFavoriteDict_, model->deleteDealsFavoriteDict_);
    model->shopKeyArray_ = decodeKeys(
        coder, "self.shopKeyArray", model->addShopsFavoriteDict_, model->deleteShopsFavoriteDict_);
    return model;
}
