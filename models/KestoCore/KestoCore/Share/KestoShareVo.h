#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/ShareKit/QKShareVo.h"

// Channel tags: where one share goes.
inline constexpr int KestoShareToChat = 0;
inline constexpr int KestoShareToMoments = 1;
inline constexpr int KestoShareToSMS = -1;

// The app's share record: the channel it is being sent to and a text a screen wants after
// its message. Neither is archived or copied.
class KestoShareVo : public QKShareVo {
public:
    KestoShareVo() = default;

    std::int32_t shareToTag = 0;
    std::optional<std::string> messageSuffix;

    static constexpr const char* codingClassName() { return "KestoShareVo"; }
    // Out of line, so the archive's class registration is linked wherever the class is.
    std::string className() const override;
    std::vector<std::string> superclassNames() const override { return {QKShareVo::codingClassName()}; }
    static std::shared_ptr<KestoShareVo> initWithCoder(platform::KeyedUnarchiver& coder);

protected:
    std::shared_ptr<QKShareVo> makeEmpty() const override { return std::make_shared<KestoShareVo>(); }
};
