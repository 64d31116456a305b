#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/MorvelAPI/Base/QKBaseNetworkApi.h"
#include "platform/foundation/Value.h"

namespace QKPaymentFlag {
inline constexpr std::int32_t historyDealOrder = 10014;
inline constexpr std::int32_t createOrder = 10017;
inline constexpr std::int32_t orders = 10018;
inline constexpr std::int32_t ordersV6 = 10019;
inline constexpr std::int32_t orderDetail = 10020;
inline constexpr std::int32_t couponCode = 10021;
inline constexpr std::int32_t couponIntro = 10022;
inline constexpr std::int32_t walletParams = 10023;
inline constexpr std::int32_t unionPayParams = 10024;
inline constexpr std::int32_t walletWebParams = 10025;
inline constexpr std::int32_t walletWebGateway = 10026;
inline constexpr std::int32_t tenpayParams = 10027;
inline constexpr std::int32_t weixinParams = 10028;
inline constexpr std::int32_t deleteOrder = 10029;
inline constexpr std::int32_t refundOrder = 10030;
inline constexpr std::int32_t payResult = 10031;
inline constexpr std::int32_t paymentSuits = 10032;
inline constexpr std::int32_t validCoupons = 10033;
inline constexpr std::int32_t setOrderUsed = 10034;
inline constexpr std::int32_t deleteOrderV55 = 10035;
inline constexpr std::int32_t uploadPayResult = 10036;
inline constexpr std::int32_t payMethodByDealId = 10037;
} // namespace QKPaymentFlag

// The finish methods; each is optional. Results as QKPaymentApi::resultFor describes.
class QKPaymentApiDelegate : public QKBaseNetworkDelegate {
public:
    virtual void createOrderFinish(const platform::Value&) { }
    virtual void getOrdersFinish(const platform::Value&) { }
    virtual void getCouponCodeFinish(const platform::Value&) { }
    virtual void getPaymentParamsFinish(const platform::Value&) { }
    virtual void deleteOrderFinish(const platform::Value&) { }
    virtual void getPayResultFinish(const platform::Value&) { }
    virtual void getCouponIntroFinish(const platform::Value&) { }
    virtual void refundOrderFinish(const platform::Value&) { }
    virtual void getPaymentSuitsFinish(const platform::Value&) { }
    virtual void getValidCouponsFinish(const platform::Value&) { }
    virtual void setOrderUsedFinish(const platform::Value&) { }
    virtual void deleteOrderV55Finish(const platform::Value&) { }
    virtual void getOrderDetailFinish(const platform::Value&) { }
    virtual void getPayMethodByDealIdFinish(const platform::Value&) { }
    virtual void showOrderLoading() { }
    virtual void preLoadItems(const platform::Value&) { }
    virtual void uploadPayResultFinish(const platform::Value&) { }
};

// The delegate-style order and payment client of the framework. Every value from the
// caller goes into an address escaped as one query value. A status outside 200...299
// reaches the delegate only as didNetworkError with {"serviceMethod", "request"}, and
// the cached reply of that address is dropped. Main thread.
class QKPaymentApi : public QKBaseNetworkApi {
public:
    // The framework API host.
    static std::shared_ptr<QKPaymentApi> make();
    static std::string defaultBaseUrl();
    const std::string& baseUrl() const { return baseUrl_; }
    void setBaseUrl(std::string url) { baseUrl_ = std::move(url); }

    // The word the device-id sign starts with: a setting, no built-in value.
    static constexpr const char* signingPrefixVariable = "KESTO_DEVICE_SIGNING_PREFIX";
    static std::string signingPrefix();
    static void setSigningPrefix(std::string prefix);
    // MD5 of prefix + base64(id), written twice.
    static std::string deviceIdSign(const std::string& deviceId);
    // "device_id" and "mac" the device id; "device_id_sign" too without a user.
    platform::DictionaryPtr addNoLoginParams(const platform::DictionaryPtr& params) const;
    // The device id the no-login values carry (the Wi-Fi MAC address); tests set theirs.
    static void setDeviceIdForTesting(std::optional<std::string> id);

    // Orders.
    void createOrderV2(const platform::DictionaryPtr& params);
    void createOrder(const platform::DictionaryPtr& params);
    void getOrders(const platform::DictionaryPtr& params);
    void getHistoryDealOrder(const platform::DictionaryPtr& params);
    // The cached first page, or nil.
    platform::Value getOrdersV6(const platform::DictionaryPtr& params);
    // The cached detail, or nil.
    platform::Value getOrderDetail(const platform::DictionaryPtr& params);
    void deleteOrder(const platform::DictionaryPtr& params);
    void deleteOrderV55(const platform::DictionaryPtr& params);
    void setOrderUsed(const platform::DictionaryPtr& params);
    void refundOrder(const platform::DictionaryPtr& params);
    // Payment.
    void getPaymentParamsV2(const platform::DictionaryPtr& params);
    void getPaymentParams(const platform::DictionaryPtr& params);
    void getPayResult(const platform::DictionaryPtr& params);
    void uploadPayResult(const platform::DictionaryPtr& params);
    void getPayMethodByDealId(const platform::DictionaryPtr& params);
    void getPaymentSuits(const platform::DictionaryPtr& params);
    void getValidCoupons(const platform::DictionaryPtr& params);
    void getCouponCode(const platform::DictionaryPtr& params);
    void getCouponIntro(const platform::DictionaryPtr& params);

    // The ten "|_|"-joined fields of the version-2 create's "client_info".
    static std::string clientInfoV2(const platform::Value& info);
    // The wallet web gateway: "/service/rest.htm" on its host.
    static std::string walletWebGatewayUrl();

    void requestFinished(const QKASIFormDataRequestPtr& request) override;

private:
    QKASIFormDataRequestPtr request(const std::string& url, std::int32_t flag, bool get);
    std::string orderServiceBase(const platform::DictionaryPtr& params) const;
    // Reads the cached first page of an order list and tells the delegate.
    void preloadOrders(const std::string& url, bool firstPage);
    void startWalletWebGateway(const platform::Value& reply);
    platform::Value finishWalletWebGateway(const QKASIFormDataRequestPtr& request) const;
    void dispatch(std::int32_t flag, const platform::Value& result);
    std::string baseUrl_;
};
