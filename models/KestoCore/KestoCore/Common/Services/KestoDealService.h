#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "models/KestoCore/KestoCore/Common/Services/KestoBaseService.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoVisitDateKeys.h"
#include "platform/foundation/JsonView.h"

inline constexpr const char* KestoDealListVCLCountEachDayOut = "countEachDayOut";

// The deal request service: deals, tags, brands, channels, search, operation settings and
// the user's own deal data. Each model or background job keeps its own instance while its
// requests run; any number of requests may be out at once.
//
// Every request method takes the caller's parameters (never changed: additions go into a
// copy), a completion and a failure. Neither block runs before the method returns;
// afterwards exactly one runs, once, on the main thread. A status outside 200...299 or a
// transport failure gives the failure the error record (nullptr once the service is
// gone); a reply that is not JSON reads as an empty dictionary, so a list completes with
// empty "items" and the meta {"has_next": 0}. Every value reaches the address escaped: a
// value can no longer add query entries or path segments.
class KestoDealService : public KestoBaseService {
public:
    using Method = void (KestoDealService::*)(
        const platform::DictionaryPtr&, KestoServiceCompletion, KestoServiceFailure);

    KestoDealService() = default;

    // The change requests (favourites, shop concerns, wish changes) ask to keep running
    // in the background while this is on.
    bool enableExecuteInBackground() const { return enableExecuteInBackground_; }
    void setEnableExecuteInBackground(bool on) { enableExecuteInBackground_ = on; }

    // Lists, tags, brands and channels (mobile API host, GET).
    // "today" in the parameters: the today list. Else a non-empty "queryString" is sent as
    // it stands after the entries, or "tag_url" / "parent_url_name" go as "url_name" /
    // "parent_tag". Stores the reply's list version in the data model.
    void getDeals(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void GetDealsOfPromotion(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // {"items": daily-ten records, "meta", "items2": deal records of the same objects}
    void getDailyTen(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void getForenotices(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void guangIdsDeals(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // "meta" is always {"has_next": 0}.
    void getDealsByIds(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void getBrandDeals(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void getMobileDeals(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void getCampusProducts(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // {"sections": the reply's "objects" unchanged, "meta"}
    void getTodayBrand(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void getYesterdayBrand(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void getLastBrand(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void getBrand(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // {"items": category records, "string": the trimmed body}; through the response cache.
    void getCategoryTags(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // {"items": category records of an array reply}
    void getTagsOfRecommend(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void getBrandTags(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // The decoded reply; its "cid" is the recommendation category id.
    void getCid(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);

    // The user's data (user-data host unless noted).
    // The decoded reply; its "status" 201 means stored.
    void addFavoriteDeal(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // "dealids": the ids joined by ",", sent in the path.
    void deleteFavoriteDeal(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // {"items": deal records of "deals", "meta": {"has_next": ...}}
    void getFavoriteDeals(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // {"items": the reply's "deals" ids, or an empty array}
    void getFavoriteDealIds(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void addFavoriteShop(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // "id": the ids joined by ",", sent in the path.
    void deleteFavoriteShop(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void getFavoriteShops(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // {"items": the reply's "shops" ids, or an empty array}
    void getFavoriteShopIds(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void getHeartWishCreate(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void getHeartWishDelete(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // The reply with "item" = its wish records (a non-dictionary reply gives {"item": []}).
    void getHeartWishList(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // {"wishReachedBvo", "wishStatus", "code"}; an absent field is left out.
    void getHeartWishReached(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // The words are the parameter values.
    void getHeartWishCreateAllWish(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void getHeartWishDeleteAllWish(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // Main site host; today's "date" added to the query.
    void addDealSubscribe(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void getMyLuckyDrawList(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // Sends only "dealId"; {"items": from the reply, "detail": from the parameters, "meta"}
    void getMyLuckyDrawDetail(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // Sends no parameters.
    void getMobileRechargeDeals(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // "faceValue" in the path, "mobile" in the query.
    void getMobileRechargeDetail(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // Order-service host; {"items": top-up records of "data", "hasNext"}
    void getMobileRecordList(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);

    // Search, strolling, details and operation settings (mobile API host, GET).
    void getSearchSuggestion(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void getNewSearchDeals(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // The older keys ("keywords", "pageNumber", "pageSize", prices and begin times) mapped
    // to the new search.
    void getSearchDeals(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void getRecommendDeals(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // {"items", "hasNext", "userInfo": the caller's parameters (empty when none)}
    void getSaunterList(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // Sends only "ids".
    void getDealDetails(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // The decoded reply: the operation slots.
    void getHomePageOperationInfo(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // The decoded reply: {"meta": {"is_promotion": ...}, ...}.
    void getPromotionHomePageOperationInfo(const platform::DictionaryPtr& params,
        KestoServiceCompletion completion, KestoServiceFailure failure);
    void getSaunterAllCategory(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void getSaunterDisplayCategory(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);

    // Reply wrappers: arrays of records (as object values), empty for absent input.
    // wrapperDeals and wrapperTenDeals stop at an element they cannot read and return the
    // records before it.
    platform::ArrayPtr wrapperDeals(const platform::Value& objects) const;
    // The lists' own path: the records read straight from the parsed reply.
    platform::ArrayPtr wrapperDeals(const platform::JsonView& objects) const;
    platform::ArrayPtr wrapperTenDeals(const platform::Value& objects) const;
    platform::ArrayPtr wrapperShops(const platform::Value& objects) const;
    platform::ArrayPtr wrapperShops(const platform::JsonView& objects) const;
    platform::ArrayPtr wrapperTags(const platform::Value& objects) const;
    platform::ArrayPtr wrapperTags(const platform::JsonView& objects) const;
    platform::ArrayPtr wrapperBrandTags(const platform::Value& objects) const;
    platform::ArrayPtr wrapperBrandTags(const platform::JsonView& objects) const;
    platform::ArrayPtr wrapperSearchSuggestion(const platform::Value& objects) const;
    platform::ArrayPtr wrapperMobileRecord(const platform::Value& objects) const;
    platform::ArrayPtr wrapperMyLuckyDrawList(const platform::Value& objects) const;
    platform::ArrayPtr wrapperMyLuckyDrawDetail(const platform::Value& detail) const;

    // The address with the entries as a query, then the raw text (only characters a URL
    // cannot hold escaped).
    std::string wrapperUrlForRequestMethodGet(const std::optional<std::string>& url,
        const platform::DictionaryPtr& params, const std::optional<std::string>& addition) const;
    using QKNetworkWrapper::wrapperUrlForRequestMethodGet;
    // One "key[]=" entry per value, then "device=ios"; no values: the address alone.
    std::string wrapperUrlForWish(const std::string& url, const platform::DictionaryPtr& params) const;
    // The visit-day flags under the key; "1" and 89 "0" stored first when there are none.
    std::string getUploadingDateString(std::string_view key) const;
    // The daily out-click counts; thirty "0" joined by "," when none are stored.
    std::string getOutDaysString() const;

private:
    struct Call {
        std::string url;
        const char* method = "GET";
        platform::DictionaryPtr form;
        bool platformHeader = false;
        bool background = false;
        std::vector<std::pair<std::string, std::string>> headers;
        bool cached = false;
        std::function<platform::Value(const platform::Value& json, const QKASIFormDataRequest& request)>
            parse;
        // In place of parse: reads the records straight from the parsed reply.
        std::function<platform::Value(const platform::JsonView& json, const QKASIFormDataRequest& request)>
            parseView;
    };
    void start(Call call, KestoServiceCompletion completion, KestoServiceFailure failure);
    // A GET on the mobile API host with the parameters (and the additions) as the query.
    Call mobileGet(const char* path, const platform::DictionaryPtr& params,
        std::initializer_list<platform::Dictionary::Entry> added = {}) const;
    void getDealList(const char* path, const platform::DictionaryPtr& params,
        std::initializer_list<platform::Dictionary::Entry> added, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void getBrandSections(const char* path, const platform::DictionaryPtr& params,
        KestoServiceCompletion completion, KestoServiceFailure failure);
    void getUserIds(const char* path, const char* key, const platform::DictionaryPtr& params,
        KestoServiceCompletion completion, KestoServiceFailure failure);
    // A change of the user's data as form values, continued in the background on request;
    // ids (already escaped) follow the path.
    void postUserData(const char* path, const platform::DictionaryPtr& params,
        KestoServiceCompletion completion, KestoServiceFailure failure, const std::string& ids = {});
    void getDealPage(const char* path, const platform::DictionaryPtr& params,
        std::initializer_list<platform::Dictionary::Entry> added, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void getSaunterCategories(const char* path, const platform::DictionaryPtr& params,
        KestoServiceCompletion completion, KestoServiceFailure failure);

    bool enableExecuteInBackground_ = false;
};
