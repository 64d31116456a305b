#pragma once

#include <memory>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// A sale-promotion entrance of the home top bar. Declared as texts, the fields keep what
// the reply gives them (a number stays a number); readers take intValue or the text.
class KestoPromotionEntranceVo : public platform::Object {
public:
    KestoPromotionEntranceVo() = default;

    // 1 opens wapUrl as a web page, 15 the timed promotion list with value as its time.
    platform::Value bannerType;
    platform::Value detail;
    platform::Value idString;
    platform::Value imgUrl;
    // The animated picture.
    platform::Value imgGifUrl;
    platform::Value showModel;
    platform::Value title;
    platform::Value value;
    platform::Value wapUrl;
    platform::DictionaryPtr dealParams;

    // One element of the sale-banner reply; nullptr when the element is not a dictionary.
    static std::shared_ptr<KestoPromotionEntranceVo> wrapperPromotionEntranceVo(const platform::Value& json);

    // Clears the fields that hold the JSON null.
    void resetNullProperty();
};
