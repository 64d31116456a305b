#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// One wish word of the user's heart wish list; a count above 0 means the wish is reached.
class KestoHeartWishBVO : public platform::Object, public platform::Coding {
public:
    KestoHeartWishBVO() = default;

    // Numbers as the reply gives them.
    platform::Value wishId;
    std::optional<std::string> keyword;
    platform::Value count;
    // Chosen for deletion; local state only.
    bool selectFlag = false;

    // One record per element of the reply's "response" array, in order.
    static std::vector<std::shared_ptr<KestoHeartWishBVO>> wrapperHeartWishBVOList(
        const platform::Value& reply);

    static constexpr const char* codingClassName() { return "KestoHeartWishBVO"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<KestoHeartWishBVO> initWithCoder(platform::KeyedUnarchiver& coder);
};

// The wish-reached summary the personal centre shows.
class KestoHeartWishReachedBVO : public platform::Object, public platform::Coding {
public:
    KestoHeartWishReachedBVO() = default;

    // 0 when no wish is reached.
    const platform::Value& reached() const { return reached_; }
    platform::Value count;
    // The integer value of reached; setting it stores the same number as reached.
    int heartWishStatus() const { return heartWishStatus_; }
    void setHeartWishStatus(int status);

    // From the reply's "response" dictionary.
    static std::shared_ptr<KestoHeartWishReachedBVO> wrapperHeartWishReachedBVO(const platform::Value& reply);

    static constexpr const char* codingClassName() { return "KestoHeartWishReachedBVO"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    // heartWishStatus is -1 when the archive has no "reached".
    static std::shared_ptr<KestoHeartWishReachedBVO> initWithCoder(platform::KeyedUnarchiver& coder);

private:
    platform::Value reached_;
    int heartWishStatus_ = 0;
};
