#pragma once

#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"

// The personal centre's requests for the logged-in user. Each builds one GET, sends it
// and returns at once; blocks run on the main thread, once per request.
class KestoPersonalCenterService : public KestoBaseService {
public:
    // The user's coupons: "page_number", "page_size", "status" and, when given,
    // "over_flag" (digits, put into the query as they are). The completion gets the decoded
    // reply as it came; callers read "CouponInfoListPaginate" / "Total".
    void getUserCouponsInformation(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);

    static std::string couponsUrl(const platform::DictionaryPtr& params);
};
