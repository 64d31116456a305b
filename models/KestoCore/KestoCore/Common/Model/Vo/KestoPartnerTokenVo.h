#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// The token of a partner account after a login through the partner's page. The three
// partners' records share these fields and this coded form; each keeps its class name.
class KestoPartnerTokenVo : public platform::Object, public platform::Coding {
public:
    std::optional<std::string> nickName;
    std::optional<platform::Date> expiresAt;
    std::optional<std::string> accessToken;
    std::int32_t partnerType = 0; // "partner_type" of the login reply

    void encodeWithCoder(platform::KeyedArchiver& coder) const override;

protected:
    void decode(platform::KeyedUnarchiver& coder);
};

// One partner's record class, named as the archive names it.
template <const char* Name> class KestoPartnerTokenRecord : public KestoPartnerTokenVo {
public:
    static constexpr const char* codingClassName() { return Name; }
    std::string className() const override { return Name; }
    static std::shared_ptr<KestoPartnerTokenRecord> initWithCoder(platform::KeyedUnarchiver& coder)
    {
        auto record = std::make_shared<KestoPartnerTokenRecord>();
        record->decode(coder);
        return record;
    }
};
