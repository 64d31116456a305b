#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"

// A city: the current and the located city of the data model, and the entries of the
// shipped city list.
class QKCityVo : public platform::Object, public platform::Coding {
public:
    std::optional<std::string> cityId;
    std::optional<std::string> name; // Chinese; compared with the geocoder's city name
    std::optional<std::string> pinyin;
    std::optional<std::string> shopNextUpdateTime; // kept from older data only
    double latitude = 0;
    double longitude = 0;
    std::int32_t flag = 0; // 1: hot city
    std::int32_t cityOrder = 0; // neither archived nor copied

    // Name, pinyin, position, flag and id; not the update time nor the order.
    std::shared_ptr<QKCityVo> copy() const;
    // "<QKCityVo: self.cityId=..., self.name=...>"
    std::string description() const;

    static constexpr const char* codingClassName() { return "QKCityVo"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<QKCityVo> initWithCoder(platform::KeyedUnarchiver& coder);
};
