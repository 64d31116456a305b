#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// One word of the wish list kept on the phone; the word is its identity.
class KestoWishVo : public platform::Object, public platform::Coding {
public:
    KestoWishVo() = default;

    std::optional<std::string> wishWord;
    // Shown in the list; the same word.
    std::optional<std::string> displayWord;
    // When the wish was made; kept, not shown.
    std::optional<platform::Date> createDate;
    // Nothing changes it after creation.
    bool uploadStatus = false;

    static constexpr const char* codingClassName() { return "KestoWishVo"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<KestoWishVo> initWithCoder(platform::KeyedUnarchiver& coder);
    static void registerCoding();
};
