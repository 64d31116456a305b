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

    // The points account: "pageNum", "pageSize", "type", and "ssoUrl" to pass through the
    // single-sign-on jump. Completion: {"items" (QKScoreConsume), "score", "expiringTime",
    // "expiringWholeInfo", "expiringScore"}.
    void getUserScoreAccountsInformation(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // The points history: "pageNum", "pageSize", "type". Completion: {"items", "score", "hasNext"}.
    void getUserScoreHistoryInformation(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);

    static std::string couponsUrl(const platform::DictionaryPtr& params);
    static std::string scoreAccountsUrl(const platform::DictionaryPtr& params);
    static std::string scoreHistoryUrl(const platform::DictionaryPtr& params);

private:
    // Certificates on HTTPS; the reply converted before the caller sees it.
    void sendScoreRequest(const std::string& url, platform::Value (*convert)(const platform::Value&),
        KestoServiceCompletion completion, KestoServiceFailure failure);
};
