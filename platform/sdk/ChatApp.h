#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/sdk/PaymentApps.h"

namespace platform {

// The chat app's SDK as the client sees it: whether the app is installed (a setting),
// opening it, its installation address, web-page cards sent to a chat or to the
// moments feed, and pay requests. It records what was sent; the run command sets it
// installed and every send done. The app's answers (a pay request's result) reach the
// response handler the client sets, as the SDK's delegate hears them on return; a test
// answers with respond, and with automatic answers on (PaymentAppSettings) a pay
// request is answered after the delay. Main thread.
class ChatApp : public Object {
public:
    enum class Scene { Chat = 0, Moments = 1 };
    struct WebPageCard {
        std::string title;
        std::string description;
        std::string thumbnailURL; // the picture the card was built with
        std::vector<std::uint8_t> thumbnailData; // the thumbnail's bytes; empty: none
        std::string link;
        Scene scene = Scene::Chat;
    };

    // What the app hands back on return.
    class Response : public Object {
    public:
        int errCode = 0; // 0 done, -2 cancelled by the user
        std::string errStr;
    };
    class PayResponse : public Response {
    public:
        std::string returnKey;
    };
    // The answer to a card sent.
    class SendMessageResponse : public Response { };
    class AuthResponse : public Response { };
    struct PayRequest {
        std::string partnerId;
        std::string prepayId;
        std::string nonceStr;
        std::uint32_t timeStamp = 0;
        std::string package;
        std::string sign;
    };
    using ResponseHandler = std::function<void(const std::shared_ptr<Response>&)>;

    static ChatApp& shared();

    // The client registers its app id once at start; an empty id is refused.
    bool registerApp(const std::string& appId);
    const std::optional<std::string>& registeredAppId() const { return registeredAppId_; }

    bool isInstalled() const { return installed_; }
    void setInstalled(bool installed) { installed_ = installed; }
    const std::string& installURL() const { return installURL_; }
    void setInstallURL(std::string url) { installURL_ = std::move(url); }

    // False when the app is not installed.
    bool openApp();
    int openedCount() const { return opened_; }
    // Whether the card was handed over: false when the app is not installed or sends are
    // set to fail. With automatic answers on (PaymentAppSettings) a card handed over is
    // answered sent (or as the outcome chooses) after the delay.
    bool sendWebPage(const WebPageCard& card);
    void setSendsSucceed(bool succeed) { sendsSucceed_ = succeed; }
    const std::vector<WebPageCard>& sentCards() const { return sent_; }

    // False when the app is not installed.
    bool sendPayRequest(const PayRequest& request);
    const std::vector<PayRequest>& payRequests() const { return payRequests_; }
    void setResponseHandler(ResponseHandler handler) { responseHandler_ = std::move(handler); }
    // Hands a response to the response handler, as the app's return does.
    void respond(const std::shared_ptr<Response>& response);
    static std::shared_ptr<PayResponse> payResponseFor(PaymentAppSettings::Outcome outcome);

private:
    std::optional<std::string> registeredAppId_;
    bool installed_ = false;
    bool sendsSucceed_ = true;
    int opened_ = 0;
    std::string installURL_ = "https://chat.example.com/download";
    std::vector<WebPageCard> sent_;
    std::vector<PayRequest> payRequests_;
    ResponseHandler responseHandler_;
};

} // namespace platform
