#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"

// The check-in state of one day, as last learned from the service or from a check-in.
class KestoScoreVo : public platform::Object, public platform::Coding {
public:
    KestoScoreVo() = default;

    bool checkInFinishToday = false;
    // "yyyy-MM-dd" of the day the user was found or made checked in.
    std::optional<std::string> checkInDateString;
    std::int32_t totalScore = 0;
    // What today's check-in gives (0 in a checked-in record of the query).
    std::int32_t todayScore = 0;
    std::int32_t tomorrowScore = 0;
    std::int32_t continuousCheckInDays = 0;
    // "yyyy-MM-dd" of the day the record was built.
    std::optional<std::string> queryCheckInInforDateString;

    static constexpr const char* codingClassName() { return "KestoScoreVo"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<KestoScoreVo> initWithCoder(platform::KeyedUnarchiver& coder);
};
