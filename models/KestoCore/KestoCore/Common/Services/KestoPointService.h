#pragma once

#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"

// The points mall's requests on its API host; what has come so far is the list of the
// user's points-returning orders. Blocks on the main thread, once per request.
class KestoPointService : public KestoBaseService {
public:
    // "limit", "offset". Completion: {"items": KestoScoreFeedbackOrderVo list}; the
    // reply's "items" (or the reply itself when it is a list).
    void getScoreFeedbackOrderList(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);

    static std::string scoreFeedbackOrderListUrl(const platform::DictionaryPtr& params);
};
