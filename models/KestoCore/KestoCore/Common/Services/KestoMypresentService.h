#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Common/Services/KestoBaseService.h"
#include "platform/foundation/Value.h"

namespace KestoMypresentFlag {
inline constexpr int rewardOrders = 121;
inline constexpr int exchangeOrders = 122;
inline constexpr int auctionOrders = 123;
} // namespace KestoMypresentFlag

// What the older mall-order service tells its delegate: {"items": records}. Each is optional.
class KestoMypresentServiceDelegate : public QKBaseNetworkDelegate {
public:
    virtual void getMyPresentListRewardFinish(const platform::Value&) { }
    virtual void getMyPresentListScoreFinish(const platform::Value&) { }
    virtual void getMyPresentListAuctionFinish(const platform::Value&) { }
};

// The delegate-style twin of the points service's three mall-order lists: raffle and
// exchange orders (always "cash_order=1") and auction orders (no query). The reply's
// "status" is not read; raffle and exchange records take their price from the deal's
// "price". Main thread.
class KestoMypresentService : public KestoBaseService {
public:
    static std::shared_ptr<KestoMypresentService> make() { return std::make_shared<KestoMypresentService>(); }

    // "limit", "offset" (as integers).
    void getMyPresentList(const platform::DictionaryPtr& params);
    void getExchangeDealList(const platform::DictionaryPtr& params);
    // The parameters are not read.
    void getMyPresentAuctinList(const platform::DictionaryPtr& params);

    static platform::ArrayPtr convertJsonToPresent(const platform::Value& reply, int serviceTag);
    static platform::ArrayPtr convertJsonToAuction(const platform::Value& reply, int serviceTag);

    void requestFinished(const QKASIFormDataRequestPtr& request) override;

private:
    void get(const std::string& url, int flag);
};
