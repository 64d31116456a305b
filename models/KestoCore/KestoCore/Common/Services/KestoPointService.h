#pragma once

#include <memory>
#include <string>

#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"

class KestoPointDetailCommonDealVo;
class KestoPointDetailExchangeDealVo;
class KestoPointDetailRewardDealVo;
class KestoPointDetailAuctionVo;
class KestoScoreFeedbackOrderVo;

// The points mall's requests: offer lists and details, bids, the raffle, exchange and bid
// actions, the user's mall orders and points-returning orders, and the rules texts. The
// points-mall host's requests carry no user parameters: the login cookie goes with them.
// Values from the caller or the service's replies are escaped where they go (a path
// segment stays one segment, a query value one value). Each user keeps its own instance;
// blocks run on the main thread, exactly one per request.
class KestoPointService : public KestoBaseService {
public:
    static std::shared_ptr<KestoPointService> make() { return std::make_shared<KestoPointService>(); }

    // Lists: {"items": records}.
    // "dealStatus" ("all" when absent), "limit", "offset", "scoreCash".
    void getZeroExchangeDeals(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // "dealStatus", "limit", "offset".
    void getRewardDeals(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // "limit" (above 0), "offset": page offset / limit + 1.
    void getAuctionDeals(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // "limit", "offset".
    void getScoreFeedbackOrderList(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);

    // Details: {"deal": record, "pageType"}; "urlName".
    void getZeroExchangeDealDetail(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void getRewardDealDetail(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // "urlName" holding "_", or with "id". {"deal"}.
    void getAuctionDealDetail(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // "dealId", "isZId" (the id is the product id). {"deal", "pageType": 2, "skuInfo"}.
    void getScoreCashDealDetail(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // "pageSize", "pageNumber", "dealId". {"items": bid rows, "total"}.
    void getBidersList(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // "ruletype". The rules object ({"rule", "notice"}).
    void getNotice(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);

    // Actions: the decoded reply, refusals included ("status", "message").
    // "dealId", "addr_id".
    void startReward(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // "dealId", "memo", "addr_id" (only when given), "join_id" (not when empty).
    void startExchange(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // "id", "bidPrice", "channel", "addr_id".
    void startAuctionPrice(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);

    // Mall orders, "limit" and "offset" read as integers: {"items": records}; a reply
    // without a "status" other than 0 fails with error code 401.
    void getMyPresentList(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // And "cashOrder".
    void getExchangeDealList(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void getMyPresentAuctinList(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);

    // The converters. A value of the wrong kind leaves the record as it is or gives an
    // empty array; an element that is no object still gives an empty record.
    static void convertToCommonDeal(const platform::Value& deal, KestoPointDetailCommonDealVo& vo);
    static void convertToExchangeDeal(const platform::Value& deal, KestoPointDetailExchangeDealVo& vo);
    static void convertToScoreCashDeal(const platform::Value& deal, KestoPointDetailExchangeDealVo& vo);
    static void convertToRewardDeal(const platform::Value& deal, KestoPointDetailRewardDealVo& vo);
    static void convertToAuctionDeal(const platform::Value& deal, KestoPointDetailAuctionVo& vo);
    static platform::ArrayPtr convertToExchangeDealList(const platform::Value& reply);
    static platform::ArrayPtr convertToRewardDealList(const platform::Value& reply);
    static platform::ArrayPtr convertToAuctionDealList(const platform::Value& reply);
    static platform::ArrayPtr convertToAuctionBidersList(const platform::Value& reply);
    static void convertToScoreFeedbackOrder(const platform::Value& trade, KestoScoreFeedbackOrderVo& order);
    static platform::ArrayPtr convertToScoreFeedbackOrderList(const platform::Value& reply);
    static platform::ArrayPtr convertJsonToPresent(const platform::Value& reply, int serviceTag);
    static platform::ArrayPtr convertJsonToAuction(const platform::Value& reply, int serviceTag);

    // The request time stamp: whole seconds since 1970.
    static std::string timeSp();

private:
    struct Call;
    void start(Call call, KestoServiceCompletion completion, KestoServiceFailure failure);
    void getMallOrders(const std::string& path, platform::DictionaryPtr query,
        platform::ArrayPtr (*convert)(const platform::Value&, int), KestoServiceCompletion completion,
        KestoServiceFailure failure);
};
