#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "framework/Network/QKNetworkWrapper.h"

class QKLogAnalysisBaseHeader;

// The framework API base: sends with the "User-Agent" built from the device header, and
// builds the error record of failure blocks.
class QKBaseNetworkApi : public QKNetworkWrapper {
public:
    QKBaseNetworkApi() = default;

    // Keeps a copy of the header; later changes to the caller's record reach the
    // User-Agent only when it is handed over again. nullptr clears it.
    static void setLLogAnalysisBaseHeader(const std::shared_ptr<QKLogAnalysisBaseHeader>& header);
    static std::shared_ptr<const QKLogAnalysisBaseHeader> lLogAnalysisBaseHeader();
    // "qkvm|appName|macAddress|platform|appVersion|partner" ("kesto" and "iPad" on a pad,
    // "(null)" for an absent field); nullopt while no header is held.
    static std::optional<std::string> userAgent();

    // Adds the User-Agent when a header is held, then sends with the request key.
    void send(const QKASIFormDataRequestPtr& request) override;
    // Status, transport error text, cancellation, and for 4xx the body as JSON.
    QKErrorDescriptionPtr getErrorDescription(const QKASIFormDataRequestPtr& request) const;

    template <class Service>
    using EndBlock = std::function<void(Service& service, const QKASIFormDataRequestPtr& request)>;
    using JsonCompletion = std::function<void(const platform::Value& result)>;
    using ErrorFailure = std::function<void(const QKErrorDescriptionPtr& error)>;
    template <class Service>
    using JsonDecode = std::function<platform::Value(
        Service& service, const platform::Value& json, const QKASIFormDataRequestPtr& request)>;

    // How a service sends with blocks. The blocks hold the service and the request weakly
    // (neither is kept alive by a request that is out) and take the request out of the list
    // when it ends; then `answered` runs when an answer came, whatever its status, or
    // `failed` when the transport failed or the request was cancelled. Once the service or
    // the request has gone, `gone` runs instead.
    template <class Service>
    void sendWithBlocks(const QKASIFormDataRequestPtr& request, EndBlock<Service> answered,
        EndBlock<Service> failed, std::function<void()> gone = {});

    // The usual service call: an answer with a status in 200...299 goes, decoded as
    // getResponseJsonResult decodes it and then through `decode` when one is given, to
    // `completion`; every other end goes to `failure` with the error record, or with nullptr
    // once the service has gone.
    template <class Service>
    void sendForJson(const QKASIFormDataRequestPtr& request, JsonCompletion completion, ErrorFailure failure,
        JsonDecode<Service> decode = {});

    // The same for a decode that reads records straight from the parsed answer
    // (getResponseJsonDocument) instead of from decoded values.
    template <class Service>
    using JsonViewDecode = std::function<platform::Value(
        Service& service, const platform::JsonView& json, const QKASIFormDataRequestPtr& request)>;
    template <class Service>
    void sendForJsonView(const QKASIFormDataRequestPtr& request, JsonCompletion completion,
        ErrorFailure failure, JsonViewDecode<Service> decode);

private:
    template <class Service, class Answer, class Handle>
    void sendForAnswer(
        const QKASIFormDataRequestPtr& request, ErrorFailure failure, Answer answer, Handle handle);
};

template <class Service>
void QKBaseNetworkApi::sendWithBlocks(const QKASIFormDataRequestPtr& request, EndBlock<Service> answered,
    EndBlock<Service> failed, std::function<void()> gone)
{
    std::weak_ptr<Service> weakSelf = sharedAs<Service>();
    std::weak_ptr<QKASIFormDataRequest> weakRequest = request;
    auto end = [weakSelf, weakRequest, gone = std::move(gone)](const EndBlock<Service>& step) {
        auto self = weakSelf.lock();
        auto ended = weakRequest.lock();
        if (!self || !ended) {
            if (gone) gone();
            return;
        }
        self->removeRequestFromArray(ended);
        if (step) step(*self, ended);
    };
    request->setCompletionBlock([end, answered = std::move(answered)] { end(answered); });
    request->setFailedBlock([end, failed = std::move(failed)] { end(failed); });
    send(request);
}

template <class Service, class Answer, class Handle>
void QKBaseNetworkApi::sendForAnswer(
    const QKASIFormDataRequestPtr& request, ErrorFailure failure, Answer answer, Handle handle)
{
    auto fail = [failure = std::move(failure)](const QKErrorDescriptionPtr& error) {
        if (failure) failure(error);
    };
    sendWithBlocks<Service>(
        request,
        [fail, answer = std::move(answer), handle = std::move(handle)](
            Service& self, const QKASIFormDataRequestPtr& ended) {
            const auto json = answer(self, ended);
            if (!json) return fail(self.getErrorDescription(ended));
            handle(self, json, ended);
        },
        [fail](
            Service& self, const QKASIFormDataRequestPtr& ended) { fail(self.getErrorDescription(ended)); },
        [fail] { fail(nullptr); });
}

template <class Service>
void QKBaseNetworkApi::sendForJson(const QKASIFormDataRequestPtr& request, JsonCompletion completion,
    ErrorFailure failure, JsonDecode<Service> decode)
{
    sendForAnswer<Service>(
        request, std::move(failure),
        [](Service& self, const QKASIFormDataRequestPtr& ended) { return self.getResponseJsonResult(ended); },
        [completion = std::move(completion), decode = std::move(decode)](
            Service& self, const platform::Value& json, const QKASIFormDataRequestPtr& ended) {
            if (completion) completion(decode ? decode(self, json, ended) : json);
        });
}

template <class Service>
void QKBaseNetworkApi::sendForJsonView(const QKASIFormDataRequestPtr& request, JsonCompletion completion,
    ErrorFailure failure, JsonViewDecode<Service> decode)
{
    sendForAnswer<Service>(
        request, std::move(failure),
        [](Service& self, const QKASIFormDataRequestPtr& ended) {
            return self.getResponseJsonDocument(ended);
        },
        [completion = std::move(completion), decode = std::move(decode)](Service& self,
            const std::optional<platform::JsonDocument>& document, const QKASIFormDataRequestPtr& ended) {
            const platform::Value result = decode(self, document->root(), ended);
            if (completion) completion(result);
        });
}
