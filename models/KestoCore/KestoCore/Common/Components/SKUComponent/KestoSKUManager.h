#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class KestoSKUPropertyVo;

// The SKU choice of a points-plus-cash offer: one value list per dimension (at most two,
// ordered by value id as text), the combinations in stock, and the user's choice with the
// values that stay choosable. Built from a detail reply's "stock_sku". Main thread.
class KestoSKUManager : public platform::Object {
public:
    KestoSKUManager() = default;
    static std::shared_ptr<KestoSKUManager> initWithSKUInfo(const platform::Value& info);

    // Rebuilds lists and combinations; a missing or empty description changes nothing.
    void updateSKUInfo(const platform::Value& info);
    std::int32_t queryDimensionCount() const;
    // Null for an index out of range.
    platform::ArrayPtr queryPropertyList(std::int32_t dimension) const;
    // {"property": KestoSKUCombinationVo, "relation": value ids, "sigleProperty": values}
    // of every combination matching the choice.
    const platform::ArrayPtr& querySKUCombinationList() const { return selectedRelationList_; }
    // {"dimension", "vId"} per chosen dimension, in the order chosen.
    const platform::ArrayPtr& querySelectedPropertyList() const { return selectedPropertyList_; }
    // A tap on a value: chooses it, or clears it when it was chosen.
    void updatePropertySelectState(std::int32_t dimension, const std::string& propertyId);

    const platform::ArrayPtr& relationList() const { return relationList_; }
    const platform::ArrayPtr& availableRelationList() const { return availableRelationList_; }

private:
    std::shared_ptr<KestoSKUPropertyVo> insert(std::size_t dimension, const platform::Value& json);
    void resetStates();

    platform::ArrayPtr dimesionList_ = platform::makeArray();
    platform::ArrayPtr relationList_ = platform::makeArray();
    platform::ArrayPtr availableRelationList_ = platform::makeArray();
    platform::ArrayPtr selectedRelationList_ = platform::makeArray();
    platform::ArrayPtr selectedPropertyList_ = platform::makeArray();
};
