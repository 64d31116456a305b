#pragma once

#include <memory>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// One property of the chosen style of an exchange order: its name ("name", such as a
// colour) and the value chosen ("value"). Absent or null reads as nil.
class KestoOrderSkuDescBVO : public platform::Object, public platform::Coding {
public:
    platform::Value skuDescName;
    platform::Value skuDescValue;

    // One element of a detail reply's "skuDesc"; nullptr when it is no object.
    static std::shared_ptr<KestoOrderSkuDescBVO> wrapperSkuDesc(const platform::Value& json);

    static constexpr const char* codingClassName() { return "KestoOrderSkuDescBVO"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<KestoOrderSkuDescBVO> initWithCoder(platform::KeyedUnarchiver& coder);
};
