/*
 * Turns SKU data into one list of values per dimension and works out which values can still be
 * chosen. updateSKUInfo() fills dimesionList_ with a single object for each value and
 * relationList_ with the combinations in stock. updatePropertySelectState() then records or undoes
 * a choice, narrows the combinations and writes the outcome into the selectState of those same
 * objects. The steps rely on a shared index: position i in a combination's relation belongs to
 * dimension i of dimesionList_.
 */
#include "models/KestoCore/KestoCore/Common/Components/SKUComponent/KestoSKUManager.h"

#include "models/KestoCore/KestoCore/Common/Components/SKUComponent/KestoSKUCombinationVo.h"
#include "models/KestoCore/KestoCore/Common/Components/SKUComponent/KestoSKUPropertyVo.h"

using platform::Value;

namespace {

// Accepts a string or a number, so ids and prices may arrive as either. Other types, a missing key
// or a json that isn't a dictionary give nullopt.
std::optional<std::string> text(const Value& json, const char* key)
{
    if (!json.isDictionary()) return std::nullopt;
    const Value value = json[key];
    if (value.isString()) return std::string(*value.string());
    if (value.isNumber()) return value.stringValue();
    return std::nullopt;
}

// The value id at index `dimension` of a combination's relation, "" past its end.
std::string relationAt(const Value& combination, std::size_t dimension)
{
    const platform::Array* relation = combination["relation"].array();
    if (!relation || dimension >= relation->count()) return {};
    return relation->objectAtIndex(dimension).stringValue();
}

// Callers pass ids that insert() has accepted, which are not empty, so the empty text relationAt()
// returns for a missing position can't match.
bool holds(const platform::Array& combinations, std::size_t dimension, const std::string& id)
{
    for (const Value& combination : combinations)
        if (relationAt(combination, dimension) == id) return true;
    return false;
}

} // namespace

std::shared_ptr<KestoSKUManager> KestoSKUManager::initWithSKUInfo(const Value& info)
{
    auto manager = std::make_shared<KestoSKUManager>();
    manager->updateSKUInfo(info);
    return manager;
}

std::int32_t KestoSKUManager::queryDimensionCount() const
{
    return static_cast<std::int32_t>(dimesionList_->count());
}

platform::ArrayPtr KestoSKUManager::queryPropertyList(std::int32_t dimension) const
{
    // Tested before the cast below, which would turn -1 into a huge index.
    if (dimension < 0 || dimension >= queryDimensionCount()) return nullptr;
    return dimesionList_->objectAtIndex(static_cast<std::size_t>(dimension)).arrayPtr();
}

// Finds or adds a value in its dimension's list, which is kept sorted by vId as text, so 10 comes
// before 9. Returns null when pId or vId is missing or empty.
std::shared_ptr<KestoSKUPropertyVo> KestoSKUManager::insert(std::size_t dimension, const Value& json)
{
    // Runs before the value is checked, so a rejected value can leave an empty list behind;
    // updateSKUInfo() removes those at its end.
    while (dimesionList_->count() <= dimension)
        dimesionList_->addObject(Value(platform::makeArray()));
    auto value = std::make_shared<KestoSKUPropertyVo>();
    value->pId = text(json, "pId");
    value->pName = text(json, "pName");
    value->vId = text(json, "vId");
    value->vName = text(json, "vName");
    value->selectState = KestoSKUPropertyVo::unavailable;
    if (!value->pId || value->pId->empty() || !value->vId || value->vId->empty()) return nullptr;
    platform::Array& list = *dimesionList_->objectAtIndex(dimension).array();
    for (std::size_t i = 0; i < list.count(); ++i) {
        auto item = list.objectAtIndex(i).objectAs<KestoSKUPropertyVo>();
        // Safe to dereference, as a value without a vId never enters the list. A repeated id
        // returns the object already there, so a selectable state set by an earlier combination
        // isn't lost.
        const std::string& id = *item->vId;
        if (id == *value->vId) return item; // the one object of this value
        if (id > *value->vId) {
            list.insertObject(Value(std::static_pointer_cast<platform::Object>(value)), i);
            return value;
        }
    }
    list.addObject(Value(std::static_pointer_cast<platform::Object>(value)));
    return value;
}

void KestoSKUManager::updateSKUInfo(const Value& info)
{
    const platform::Dictionary* entries = info.dictionary();
    // Empty info or info of another type changes nothing: the values and the choices so far stay.
    if (!entries || entries->empty()) return;
    dimesionList_->removeAllObjects();
    relationList_->removeAllObjects();
    availableRelationList_->removeAllObjects();
    selectedPropertyList_->removeAllObjects();
    for (const auto& [key, entry] : *entries) {
        (void)key;
        if (!entry.isDictionary()) continue;
        auto first = insert(0, entry["prop_1"]);
        const platform::Array* seconds = entry["prop_2"].array();
        if (!seconds) continue;
        for (const Value& element : *seconds) {
            auto second = insert(1, element);
            if (!first && !second) continue;
            auto combination = std::make_shared<KestoSKUCombinationVo>();
            const Value property = element.isDictionary() ? element["property"] : Value();
            const Value count = property.isDictionary() ? property["activeProductCount"] : Value();
            combination->availableCount = count.isString() || count.isNumber() ? count.intValue() : 0;
            combination->curPrice = text(property, "curPrice");
            combination->orgPrice = text(property, "orgPrice");
            // Sold out: both values stay listed, but this combination doesn't make them
            // selectable. Another one in stock still can.
            if (combination->availableCount <= 0) continue;
            auto relation = platform::makeArray();
            auto values = platform::makeArray();
            // A missing value takes no position in the relation, so a combination with just a
            // second value has that id at index 0.
            for (const auto& value : {first, second}) {
                if (!value) continue;
                value->selectState = KestoSKUPropertyVo::selectable;
                relation->addObject(Value(*value->vId));
                values->addObject(Value(std::static_pointer_cast<platform::Object>(value)));
            }
            relationList_->addObject(Value::dictionary({{"property", Value(std::static_pointer_cast<platform::Object>(combination))},
                {"relation", Value(relation)}, {"sigleProperty", Value(values)}}));
        }
    }
    // Keeps indexes and relations in step: with no prop_1 anywhere, its empty list goes and prop_2
    // becomes dimension 0, where its ids already stand in the relations. Going from the end keeps
    // a removal from shifting lists still to be visited.
    for (std::size_t i = dimesionList_->count(); i-- > 0;)
        if (dimesionList_->objectAtIndex(i).count() == 0) dimesionList_->removeObjectAtIndex(i);
}

// Sets the states as they are with nothing chosen: selectable if some combination in stock holds
// the value at that dimension.
void KestoSKUManager::resetStates()
{
    for (std::size_t d = 0; d < dimesionList_->count(); ++d)
        for (const Value& entry : *dimesionList_->objectAtIndex(d).array()) {
            auto value = entry.objectAs<KestoSKUPropertyVo>();
            value->selectState = holds(*relationList_, d, *value->vId) ? KestoSKUPropertyVo::selectable
                                                                       : KestoSKUPropertyVo::unavailable;
        }
}

// Keeps at most one choice per dimension: another id replaces the old one, and the same id again
// removes it. The states are then worked out afresh from all choices left.
void KestoSKUManager::updatePropertySelectState(std::int32_t dimension, const std::string& propertyId)
{
    // 1. The choice.
    bool found = false;
    for (std::size_t i = 0; i < selectedPropertyList_->count(); ++i) {
        platform::Dictionary* choice = selectedPropertyList_->objectAtIndex(i).dictionary();
        if (choice->objectForKey("dimension").intValue() != dimension) continue;
        // Set on removal too; otherwise the block after the loop would add the undone choice
        // again.
        found = true;
        if (choice->objectForKey("vId").stringValue() == propertyId)
            selectedPropertyList_->removeObjectAtIndex(i);
        else
            choice->setObject("vId", Value(propertyId));
        break;
    }
    if (!found)
        selectedPropertyList_->addObject(Value(platform::makeDictionary({{"dimension", Value(dimension)}, {"vId", Value(propertyId)}})));

    const auto choiceOf = [](const Value& choice) {
        return std::pair {static_cast<std::size_t>(std::max(0, choice["dimension"].intValue())), choice["vId"].stringValue()};
    };
    // 2. The combinations matching every choice.
    selectedRelationList_ = platform::makeArray();
    for (const Value& combination : *relationList_) {
        bool matches = true;
        for (const Value& choice : *selectedPropertyList_) {
            const auto [c, w] = choiceOf(choice);
            if (relationAt(combination, c) != w) matches = false;
        }
        if (matches) selectedRelationList_->addObject(combination);
    }
    // 3. The combinations still reachable from the choice.
    availableRelationList_ = Value(relationList_).copy().arrayPtr();
    // Say red-S, red-M, blue-M and blue-L are in stock and red is chosen. Then a holds red-S and
    // red-M, and b adds blue-M, which shares its size with red-M. No combination with L is left,
    // so L becomes unavailable.
    for (const Value& choice : *selectedPropertyList_) {
        const auto [c, w] = choiceOf(choice);
        auto a = platform::makeArray();
        for (const Value& x : *availableRelationList_)
            if (relationAt(x, c) == w) a->addObject(x);
        // Brings back combinations that differ from one in a just at the chosen dimension. Without
        // them, choosing red and M would leave red-M alone, and S and blue would become
        // unavailable although the buyer could still switch to them.
        auto b = platform::makeArray();
        for (const Value& x : *availableRelationList_)
            for (const Value& y : *a) {
                const platform::Array* yRelation = y["relation"].array();
                bool agrees = true;
                if (yRelation)
                    for (std::size_t i = 0; i < yRelation->count(); ++i)
                        if (i != c && relationAt(x, i) != relationAt(y, i)) agrees = false;
                if (!yRelation || yRelation->empty() || agrees) b->addObject(x);
            }
        // Members of a agree with themselves and so are in b as well. The repeats don't change the
        // states, since holds() just asks whether a match exists.
        for (const Value& x : *b)
            a->addObject(x);
        availableRelationList_ = a;
    }
    // 4. and 5. The states.
    resetStates();
    for (const Value& choice : *selectedPropertyList_) {
        const auto [c, w] = choiceOf(choice);
        for (std::size_t d = 0; d < dimesionList_->count(); ++d)
            for (const Value& entry : *dimesionList_->objectAtIndex(d).array()) {
                auto value = entry.objectAs<KestoSKUPropertyVo>();
                if (d == c) {
                    // Other values of the chosen dimension are left as they are, so blue can stay
                    // selectable while red is selected.
                    if (*value->vId == w) value->selectState = KestoSKUPropertyVo::selected;
                } else if (value->selectState != KestoSKUPropertyVo::selected) {
                    // Values selected by an earlier choice are passed over, or the second choice
                    // would turn the first back to selectable. A value whose own choice comes
                    // later is marked selected in that pass.
                    value->selectState = holds(*availableRelationList_, d, *value->vId)
                        ? KestoSKUPropertyVo::selectable
                        : KestoSKUPropertyVo::unavailable;
                }
            }
    }
}
