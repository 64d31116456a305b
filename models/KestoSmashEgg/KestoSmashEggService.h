#pragma once

#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"

// The smash-egg requests on the app API host: the activity configuration (applied to the
// state before the completion, which gets nil), the smash and the winner's phone number
// (their decoded replies). Blocks run on the main thread.
class KestoSmashEggService : public KestoBaseService {
public:
    // An error status, an empty reply or one that is not an array of the configuration
    // turns the activity off and still completes; a transport failure turns it off and
    // fails.
    void getUserSmashConfigInfo(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void startSmash(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void uploadPhoneNumber(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);

    // Applies a decoded configuration reply (nil for an error status) to the state.
    static void applyConfiguration(const platform::Value& reply);

private:
    QKASIFormDataRequestPtr getRequest(const char* path, const platform::DictionaryPtr& params);
};
