#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Network/QKASIFormDataRequest.h"
#include "framework/Network/QKBaseNetworkDelegate.h"
#include "platform/foundation/JsonView.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// The base of every service: builds request addresses, keeps its requests until they end
// so they can be cancelled together, applies the common time-out and retry policy, and
// decodes answers into JSON containers. Main thread only.
class QKNetworkWrapper : public platform::Object, public QKHTTPRequestDelegate {
public:
    QKNetworkWrapper();
    // Cancels every request still out.
    ~QKNetworkWrapper() override;

    // The address with the parameters as a query: "?" or, when the address already holds
    // one, "&"; keys and values escaped as query components (an already escaped value
    // comes through unchanged). No parameters: the address unchanged.
    std::string wrapperUrlForRequestMethodGet(
        const std::optional<std::string>& url, const platform::DictionaryPtr& params) const;
    // Every entry as a form value of the request, in the dictionary's order.
    void wrapperPostRequest(
        const platform::DictionaryPtr& params, const QKASIFormDataRequestPtr& request) const;
    // Builds, configures (through setRequestProperty) and sends one request; parameters go
    // in the query for GET, DELETE and HEAD and as form values otherwise.
    void sendRequest(const std::string& url, const platform::DictionaryPtr& params, std::int32_t methodFlag,
        bool needAppendParams, const std::string& requestMethod,
        const std::function<void(const QKASIFormDataRequestPtr&)>& setRequestProperty);

    // With the request key; subclasses add headers or certificates and call up.
    virtual void send(const QKASIFormDataRequestPtr& request);
    void sendWithoutRequestKey(const QKASIFormDataRequestPtr& request);
    void sendWithRequestKey(const QKASIFormDataRequestPtr& request, bool withRequestKey);
    // "requestKey=<key>" appended when the adapter holds a key and the address has none.
    std::optional<std::string> appendRequestKeyWithUrl(const std::optional<std::string>& url) const;

    // Cancels the request, clears its delegate and takes it out of the list.
    void removeRequestFromArray(const QKASIFormDataRequestPtr& request);
    void removeAllRequestFromArray();

    void requestFinished(const QKASIFormDataRequestPtr& request) override;
    void requestFailed(const QKASIFormDataRequestPtr& request) override;
    // Takes the request out and tells the delegate didNetworkError.
    void destroyRequestWithErrorCallback(const QKASIFormDataRequestPtr& request);

    bool isHttpStatusOk(const QKASIFormDataRequestPtr& request) const;
    // Status outside 200...299 (0 included): true, after telling the delegate.
    bool isResponseDidNetworkError(const QKASIFormDataRequestPtr& request);
    // nil for a status outside 200...299 (the address's cached answer is dropped); else
    // the trimmed body decoded as JSON with mutable containers, or an empty dictionary
    // when it does not decode.
    platform::Value getResponseJsonResult(const QKASIFormDataRequestPtr& request);
    // The same answer as a parsed document for parsers that read records straight from it:
    // nullopt where getResponseJsonResult gives nil, a document of an empty dictionary
    // where it gives one.
    std::optional<platform::JsonDocument> getResponseJsonDocument(const QKASIFormDataRequestPtr& request);
    // The download cache's stored answer for the address as UTF-8; nullopt when none.
    std::optional<std::string> cachedResponseJSonStringForURL(std::string_view url) const;

    const std::optional<std::string>& requestKey() const { return requestKey_; }
    void setRequestKey(std::optional<std::string> key) { requestKey_ = std::move(key); }
    bool syn() const { return syn_; }
    void setSyn(bool syn) { syn_ = syn; }
    const std::vector<QKASIFormDataRequestPtr>& requestArray() const { return requestArray_; }
    std::shared_ptr<QKBaseNetworkDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<QKBaseNetworkDelegate>& delegate) { delegate_ = delegate; }

protected:
    // This wrapper as a request's delegate.
    std::shared_ptr<QKHTTPRequestDelegate> requestDelegate();
    void tellNetworkError(const QKASIFormDataRequestPtr& request);

private:
    // False for a status outside 200...299 (the address's cached answer dropped then).
    bool answeredForJson(const QKASIFormDataRequestPtr& request);

    std::optional<std::string> requestKey_;
    bool syn_ = false;
    std::vector<QKASIFormDataRequestPtr> requestArray_;
    std::weak_ptr<QKBaseNetworkDelegate> delegate_;
};
