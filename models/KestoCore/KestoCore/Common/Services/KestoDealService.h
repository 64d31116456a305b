#pragma once

#include <functional>
#include <string>

#include "models/KestoCore/KestoCore/Common/Services/KestoBaseService.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"

// The deal request service: deals, tags, brands, channels, search and the user's own deal
// data. Each model or background job keeps its own instance while its requests run; a
// plain instance also builds error records for screens that have no request of their own.
// Every operation ends in exactly one of its blocks, on the main thread: the failure gets
// the error record (nullptr once the service is gone).
class KestoDealService : public KestoBaseService {
public:
    KestoDealService() = default;

    // {"items": the reply's "deals" ids, or an empty array}
    void getFavoriteDealIds(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // {"items": the reply's "shops" ids, or an empty array}
    void getFavoriteShopIds(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // {"items": the tag dictionaries of an array reply}
    void getTagsOfRecommend(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // The decoded reply; its "cid" is the recommendation category id.
    void getCid(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // The decoded reply; "status" 201 means stored.
    void addFavoriteDeal(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void addFavoriteShop(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // The decoded reply: the operation slots.
    void getHomePageOperationInfo(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // The decoded reply: {"meta": {"is_promotion": ...}, ...}.
    void getPromotionHomePageOperationInfo(const platform::DictionaryPtr& params,
        KestoServiceCompletion completion, KestoServiceFailure failure);

private:
    struct Call {
        std::string url;
        const char* method = "GET";
        platform::DictionaryPtr form;
        bool platformHeader = false;
        std::function<platform::Value(const platform::Value& json)> parse;
    };
    void start(const Call& call, KestoServiceCompletion completion, KestoServiceFailure failure);
    // The user's ids on the check-in API host, {"items": the array under key}.
    void getUserIds(const char* path, const char* key, const platform::DictionaryPtr& params,
        KestoServiceCompletion completion, KestoServiceFailure failure);
    // A change of the user's data on the check-in API host, as form values.
    void postUserData(const char* path, const platform::DictionaryPtr& params,
        KestoServiceCompletion completion, KestoServiceFailure failure);
};
