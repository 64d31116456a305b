#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/MorvelAPI/Base/QKBaseNetworkApi.h"
#include "platform/foundation/Value.h"

namespace QKScoreFlag {
inline constexpr std::int32_t scoreOfUser = 1;
inline constexpr std::int32_t addUserScore = 2;
inline constexpr std::int32_t spendScore = 3;
inline constexpr std::int32_t billScore = 4;
inline constexpr std::int32_t voucherRedeem = 5;
inline constexpr std::int32_t voucherAll = 6;
inline constexpr std::int32_t exchangeRecord = 7;
inline constexpr std::int32_t exchangeRecordDetail = 8;
inline constexpr std::int32_t addReceiverInfo = 9;
inline constexpr std::int32_t awardRecord = 10;
inline constexpr std::int32_t awardRecordDetail = 11;
inline constexpr std::int32_t inviteAward = 12;
inline constexpr std::int32_t taskToday = 13;
inline constexpr std::int32_t scoreHistory = 15;
inline constexpr std::int32_t scoreAccount = 16;
} // namespace QKScoreFlag

// The date as "yyyy-MM-dd" in the device's time zone.
std::string ScoreShortDateString(platform::Date date);

// The finish methods, one per request; each is optional.
class QKScoreApiDelegate : public QKBaseNetworkDelegate {
public:
    virtual void getScoreOfUserFinish(const platform::Value&) { }
    virtual void addUserScoreFinish(const platform::Value&) { }
    virtual void spendScoreFinish(const platform::Value&) { }
    virtual void billScoreFinish(const platform::Value&) { }
    virtual void scoreVoucherRedeemFinish(const platform::Value&) { }
    virtual void scoreVoucherAllFinish(const platform::Value&) { }
    virtual void scoreExchangeRecordFinish(const platform::Value&) { }
    virtual void scoreExchangeRecordDetailFinish(const platform::Value&) { }
    virtual void awardExchangeRecordAddReceiverInfoFinish(const platform::Value&) { }
    virtual void AwardExchangeRecordFinish(const platform::Value&) { }
    virtual void AwardExchangeRecordDetailFinish(const platform::Value&) { }
    // {"result": the reply (an empty dictionary when it is not JSON), "params": the request's}.
    virtual void inviteAwardFinish(const platform::Value&) { }
    virtual void scoreTaskTodayFinish(const platform::Value&) { }
    // {"items", "score", "hasNext"}.
    virtual void getScoreHistoryFinish(const platform::Value&) { }
    // {"score", "expiringScore", "expiringTime", "expiringWholeInfo", "items"}.
    virtual void getScoreAccountFinish(const platform::Value&) { }
};

// The delegate-style points client of the framework. Values from the caller go into the
// address escaped where they stand (a path segment stays one, a query value one value); a
// "nextUrl" the service gave is appended as it stands. A status outside 200...299 and a
// missing answer reach the delegate only as didNetworkError with {"serviceMethod",
// "request"}, and the cached reply of that address is dropped. Main thread.
class QKScoreApi : public QKBaseNetworkApi {
public:
    // With the framework points host as base.
    static std::shared_ptr<QKScoreApi> make();
    // The framework points host (the framework's mobile API host of the host table).
    static std::string defaultBaseUrl();

    const std::string& baseUrl() const { return baseUrl_; }
    void setBaseUrl(std::string url) { baseUrl_ = std::move(url); }

    // "userId".
    void getScoreOfUser(const platform::DictionaryPtr& params);
    // Sent only for a "pointKey" of 2, 3 or 5 to 19.
    void addUserScore(const platform::DictionaryPtr& params);
    // "product", "version" (only when not empty).
    void spendScore(const platform::DictionaryPtr& params);
    // "userId", "queryType" (0 all, 1 reduce, 2 add), and when given "pageNum",
    // "pageSize", "startTime" and "endTime" (dates).
    void billScore(const platform::DictionaryPtr& params);
    void voucherRedeem(const platform::DictionaryPtr& params);
    void voucherAll(const platform::DictionaryPtr& params);
    void scoreExchangeRecord(const platform::DictionaryPtr& params);
    void scoreExchangeRecordDetail(const platform::DictionaryPtr& params);
    // PUT with a JSON body: {"enable"} when given, else {"receiver_info": {...}}.
    void awardExchangeRecordAddReceiverInfo(const platform::DictionaryPtr& params);
    void AwardExchangeRecord(const platform::DictionaryPtr& params);
    void AwardExchangeRecordDetail(const platform::DictionaryPtr& params);
    // On the framework points host, whatever the base address.
    void inviteAward(const platform::DictionaryPtr& params);
    void scoreTaskToday(const platform::DictionaryPtr& params);
    // "pageNum", "pageSize", "type"; through the single-sign-on jump page "ssoUrl" when
    // one is given; on the framework points host.
    void getScoreHistory(const platform::DictionaryPtr& params);
    // The same for the points account. HTTPS requests carry the client certificates.
    void getScoreAccount(const platform::DictionaryPtr& params);
    // The points-account address on a host (the framework's points host by default),
    // wrapped in the jump page when "ssoUrl" is given.
    static std::string scoreAccountUrl(const platform::DictionaryPtr& params, std::string host = {});

    // The result a reply of that flag gives its delegate method.
    static platform::Value resultFor(
        std::int32_t flag, const platform::Value& reply, const platform::Value& params);

    void requestFinished(const QKASIFormDataRequestPtr& request) override;

private:
    QKASIFormDataRequestPtr get(
        const std::string& url, std::int32_t flag, const platform::DictionaryPtr& params);
    std::string baseUrl_;
};
