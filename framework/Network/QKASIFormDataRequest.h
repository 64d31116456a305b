#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/net/HttpClient.h"

inline constexpr const char* QKRequestMethodGet = "GET";
inline constexpr const char* QKRequestMethodPost = "POST";

class QKASIFormDataRequest;
using QKASIFormDataRequestPtr = std::shared_ptr<QKASIFormDataRequest>;

// What a request tells its delegate when it ends: finished (any HTTP status) or failed in
// transport. A cancelled request tells its delegate nothing.
class QKHTTPRequestDelegate {
public:
    virtual ~QKHTTPRequestDelegate() = default;
    virtual void requestFinished(const QKASIFormDataRequestPtr& request) = 0;
    virtual void requestFailed(const QKASIFormDataRequestPtr& request) = 0;
};

// One form request: the address, method, headers, form values and transport settings it
// goes out with, a service tag and payload, and the answer once it came back.
//
// Every started request ends exactly once, on the main run loop: finished (the delegate's
// requestFinished, then the completion block), failed in transport (requestFailed, then
// the failure block) or cancelled (the failure block only). The request keeps itself alive
// while it is out, so its blocks run even when nobody else holds it.
class QKASIFormDataRequest : public platform::Object {
    struct Private { };

public:
    using Block = std::function<void()>;

    explicit QKASIFormDataRequest(Private, std::string url);
    ~QKASIFormDataRequest() override;
    static QKASIFormDataRequestPtr requestWithURL(std::string url);

    const std::string& url() const { return url_; }
    void setURL(std::string url) { url_ = std::move(url); }
    // "GET" unless set; form values or a body turn a GET into a POST on the wire.
    const std::string& requestMethod() const { return requestMethod_; }
    void setRequestMethod(std::string method) { requestMethod_ = std::move(method); }

    // Replaces any earlier value of the header.
    void addRequestHeader(std::string name, std::string value);
    std::optional<std::string> requestHeader(std::string_view name) const;
    const platform::HttpHeaders& requestHeaders() const { return headers_; }

    // A form value; the value's text is sent (a number as its decimal text). Keys keep
    // their first place; setting a key again replaces its value.
    void setPostValue(const platform::Value& value, std::string key);
    const std::vector<std::pair<std::string, std::string>>& postValues() const { return postValues_; }
    // A file part of a multipart body.
    void addData(platform::Data data, std::string fileName, std::string contentType, std::string key);
    void setPostBody(platform::Data body, std::string contentType);

    double timeOutSeconds() const { return timeOutSeconds_; }
    void setTimeOutSeconds(double seconds) { timeOutSeconds_ = seconds; }
    int numberOfTimesToRetryOnTimeout() const { return retryCount_; }
    void setNumberOfTimesToRetryOnTimeout(int count) { retryCount_ = count; }
    bool allowCompressedResponse() const { return allowCompressedResponse_; }
    void setAllowCompressedResponse(bool allow) { allowCompressedResponse_ = allow; }
    bool useCookiePersistence() const { return useCookies_; }
    void setUseCookiePersistence(bool use) { useCookies_ = use; }
    bool shouldContinueWhenAppEntersBackground() const { return continueInBackground_; }
    void setShouldContinueWhenAppEntersBackground(bool on) { continueInBackground_ = on; }
    // How the request uses the shared download cache; off unless set.
    const platform::CachePolicy& cachePolicy() const { return cachePolicy_; }
    void setCachePolicy(platform::CachePolicy policy) { cachePolicy_ = policy; }

    // Certificates (DER) carried with the request, in order. The transport presents a
    // certificate only together with its private key; these have none, so they ride along
    // without being sent.
    const std::vector<platform::Data>& clientCertificates() const { return clientCertificates_; }
    void setClientCertificates(std::vector<platform::Data> certificates);
    // Server certificates are always validated; there is no way to turn it off.
    bool validatesSecureCertificate() const { return true; }

    // Anything the sender wants back at the end (usually the parameters).
    const platform::Value& serviceData() const { return serviceData_; }
    void setServiceData(platform::Value data) { serviceData_ = std::move(data); }
    std::int32_t serviceMethodFlag() const { return serviceMethodFlag_; }
    void setServiceMethodFlag(std::int32_t flag) { serviceMethodFlag_ = flag; }
    const platform::Value& userInfo() const { return userInfo_; }
    void setUserInfo(platform::Value info) { userInfo_ = std::move(info); }

    std::shared_ptr<QKHTTPRequestDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<QKHTTPRequestDelegate>& delegate) { delegate_ = delegate; }
    void clearDelegate() { delegate_.reset(); }
    void setCompletionBlock(Block block) { completionBlock_ = std::move(block); }
    void setFailedBlock(Block block) { failedBlock_ = std::move(block); }
    const Block& completionBlock() const { return completionBlock_; }
    const Block& failedBlock() const { return failedBlock_; }

    // Starts the transfer; a request starts once, later calls do nothing.
    void startAsynchronous();
    // Starts it and turns the main run loop until it has ended (main thread only).
    void startSynchronous();
    // Stops a request that is out; it then ends cancelled. No effect once it has ended.
    void cancel();

    bool isStarted() const { return started_; }
    bool isFinished() const { return ended_; }
    bool isCancelled() const { return cancelled_; }

    // The answer; status 0 and an error when none came.
    const platform::HttpResponse& response() const { return response_; }
    int responseStatusCode() const { return response_.status; }
    const platform::Data& responseData() const { return response_.body; }
    std::string responseString() const { return response_.bodyString(); }
    const platform::HttpHeaders& responseHeaders() const { return response_.headers; }
    // Describes why no answer came (transport failure or cancellation); nullopt otherwise.
    std::optional<std::string> error() const;

    // The transfer as the HTTP client takes it.
    platform::HttpRequest httpRequest() const;

    // Requests out and not ended yet, in the whole process (one the HTTP client let go of
    // unanswered, as it went, is not out any more).
    static std::size_t outstandingCount();

private:
    void deliver(platform::HttpResponse response);

    std::string url_;
    std::string requestMethod_ = QKRequestMethodGet;
    platform::HttpHeaders headers_;
    std::vector<std::pair<std::string, std::string>> postValues_;
    std::vector<platform::MultipartPart> parts_;
    platform::Data body_;
    std::string bodyContentType_;
    double timeOutSeconds_ = 10;
    int retryCount_ = 0;
    bool allowCompressedResponse_ = true;
    bool useCookies_ = true;
    bool continueInBackground_ = false;
    platform::CachePolicy cachePolicy_;
    std::vector<platform::Data> clientCertificates_;

    platform::Value serviceData_;
    std::int32_t serviceMethodFlag_ = 0;
    platform::Value userInfo_;
    std::weak_ptr<QKHTTPRequestDelegate> delegate_;
    Block completionBlock_;
    Block failedBlock_;

    bool started_ = false;
    bool ended_ = false;
    bool cancelled_ = false;
    platform::HttpRequestId requestId_;
    platform::HttpResponse response_;
};
