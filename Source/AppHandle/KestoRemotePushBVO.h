#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// One pulled push. The data model's list of shown pulled pushes keeps records holding
// only the id and the show time.
class KestoRemotePushBVO : public platform::Object, public platform::Coding {
public:
    std::optional<std::string> pushId;
    std::optional<std::string> pushTime; // "yyyy-MM-dd HH:mm:ss", device time zone
    std::optional<std::string> pushAlert;
    std::optional<std::string> pushDetailMessage;
    std::optional<std::string> pushSound;
    std::int32_t pushBadge = 0;
    platform::DictionaryPtr pushDic; // the whole item
    bool pushDidFinishLuanch = false;

    static constexpr const char* codingClassName() { return "KestoRemotePushBVO"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<KestoRemotePushBVO> initWithCoder(platform::KeyedUnarchiver& coder);
};
