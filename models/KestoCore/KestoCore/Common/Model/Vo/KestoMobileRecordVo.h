#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// A top-up's amount in yuan as a reply gives it (a price, a face value, money paid): a
// number, or a text of up to five digits with at most six after a point, from 0 to the
// most a top-up costs (10,000 yuan), kept as the reply writes it; absent for anything
// else (a negative, an exponent, NaN, a number past the range, a container).
std::optional<std::string> kestoTopUpAmount(const platform::Value& value);

// One phone top-up of the user's records.
class KestoMobileRecordVo : public platform::Object, public platform::Coding {
public:
    KestoMobileRecordVo() = default;

    // The service's text of the top-up's status.
    std::optional<std::string> status;
    // The phone number topped up.
    std::optional<std::string> number;
    // "yyyy-MM-dd HH:mm:ss".
    std::optional<std::string> time;
    // In yuan, as text.
    std::optional<std::string> price;

    static constexpr const char* codingClassName() { return "KestoMobileRecordVo"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<KestoMobileRecordVo> initWithCoder(platform::KeyedUnarchiver& coder);
};
