#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// The logged-in user. A user is logged in when the data model holds a record whose userId
// is present and not empty. The password is kept in memory only: it never enters the
// archive (older archives that carry it are still read).
class QKUserVo : public platform::Object, public platform::Coding {
public:
    QKUserVo() = default;

    std::optional<std::string>
        userId; // passport id; a number in a reply or archive reads as its decimal text
    std::optional<std::string> name;
    std::optional<std::string> email;
    std::optional<std::string> password;
    std::int32_t userStatus = 0; // 2 active, 1 no phone number bound yet
    std::optional<platform::Date> lastLoginTime;
    std::optional<std::string> phone;
    std::optional<std::string> token;
    std::optional<std::string> inviteCode;
    std::optional<std::string> nameForLogin; // archived as "stringUsedForLogin"
    bool hasCampusInformation = false;
    std::optional<std::string> campusCode;

    // Every field but the campus flag and code, which keep their initial values.
    std::shared_ptr<QKUserVo> copy() const;

    // The passport's login reply, without the campus fields (JSON null reads as absent).
    static std::shared_ptr<QKUserVo> convertJSONToUser(const platform::Value& json);

    static constexpr const char* codingClassName() { return "QKUserVo"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<QKUserVo> initWithCoder(platform::KeyedUnarchiver& coder);
};
