#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// The device's street address as the geocoder found it.
class QKGpsAddressVo : public platform::Object, public platform::Coding {
public:
    // addressState values.
    static constexpr std::int32_t NotAsked = -1;
    static constexpr std::int32_t Fetching = 0;
    static constexpr std::int32_t Failed = 1;
    static constexpr std::int32_t Known = 2;

    std::optional<std::string> name;
    std::optional<std::string> description;
    std::optional<std::string> cityName;
    std::optional<platform::Date> created;
    double latitude = 0;
    double longitude = 0;
    bool gpsLocation = false;
    platform::ArrayPtr quotations;
    std::optional<std::string> address;
    std::int32_t addressState = 0; // not archived

    // Every field, the state included.
    std::shared_ptr<QKGpsAddressVo> copy() const;

    static constexpr const char* codingClassName() { return "QKGpsAddressVo"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<QKGpsAddressVo> initWithCoder(platform::KeyedUnarchiver& coder);
};
