#pragma once

#include <functional>

#include "models/KestoCore/KestoCore/Common/Services/KestoBaseService.h"
#include "platform/foundation/Value.h"

// The campus promotion-code check of the registration.
class KestoCampusService : public KestoBaseService {
public:
    static std::shared_ptr<KestoCampusService> make();

    // GET on the campus host with the caller's "campusSpreadCode". A non-empty body reaches
    // the completion as {"CampusPromotionCode": the body text} ("true": a valid code); an
    // empty body, a failed status or no answer reach the failure with nil, so the caller
    // always goes on.
    void checkCampusPromotionCode(const platform::DictionaryPtr& params,
        std::function<void(const platform::DictionaryPtr&)> completion,
        std::function<void(const platform::Value&)> fail);
};
