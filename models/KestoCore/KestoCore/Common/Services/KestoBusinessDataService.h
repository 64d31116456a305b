#pragma once

#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"

// The user's daily business with the service: check-in, point bills, sale-start and
// open-group reminders, and the follow checks of the public accounts. Replies are handed
// on decoded; failures get the error record (nullptr once the service is gone).
class KestoBusinessDataService : public KestoBaseService {
public:
    void checkIn(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void getCheckInHistory(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void getPushToExistsHistory(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void addDealSubscibe(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void addOpenGroupRemind(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void deleteOpenGroupRemind(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void checkWeiXinFollowStatus(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void checkQQZoneFollowStatus(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);

    // The point-bill address for one rule type; each value is escaped for the query.
    std::string billUrl(const platform::DictionaryPtr& params, std::string_view ruleType) const;

private:
    void start(const std::string& url, const char* method, const platform::DictionaryPtr& form,
        bool compressed, bool cookies, std::int32_t flag, KestoServiceCompletion completion,
        KestoServiceFailure failure);
};
