#include "framework/Network/QKASIFormDataRequest.h"

#include <atomic>

#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpResponse.h"

namespace {

std::atomic<std::size_t> outstanding {0};

} // namespace

QKASIFormDataRequest::QKASIFormDataRequest(Private, std::string url)
    : url_(std::move(url))
{
}

QKASIFormDataRequest::~QKASIFormDataRequest()
{
    if (started_ && !ended_) --outstanding;
}

QKASIFormDataRequestPtr QKASIFormDataRequest::requestWithURL(std::string url)
{
    return std::make_shared<QKASIFormDataRequest>(Private {}, std::move(url));
}

void QKASIFormDataRequest::addRequestHeader(std::string name, std::string value)
{
    headers_.set(std::move(name), std::move(value));
}

std::optional<std::string> QKASIFormDataRequest::requestHeader(std::string_view name) const
{
    return headers_.value(name);
}

void QKASIFormDataRequest::setPostValue(const platform::Value& value, std::string key)
{
    std::string text = value.isNilOrNull() ? std::string() : value.stringValue();
    for (auto& entry : postValues_) {
        if (entry.first == key) {
            entry.second = std::move(text);
            return;
        }
    }
    postValues_.emplace_back(std::move(key), std::move(text));
}

void QKASIFormDataRequest::addData(
    platform::Data data, std::string fileName, std::string contentType, std::string key)
{
    parts_.push_back({std::move(key), std::move(fileName), std::move(contentType), std::move(data)});
}

void QKASIFormDataRequest::setPostBody(platform::Data body, std::string contentType)
{
    body_ = std::move(body);
    bodyContentType_ = std::move(contentType);
}

void QKASIFormDataRequest::setClientCertificates(std::vector<platform::Data> certificates)
{
    clientCertificates_ = std::move(certificates);
}

platform::HttpRequest QKASIFormDataRequest::httpRequest() const
{
    platform::HttpRequest request;
    request.url = url_;
    request.method = requestMethod_;
    request.headers = headers_;
    request.formValues = postValues_;
    request.multipartParts = parts_;
    request.body = body_;
    request.bodyContentType = bodyContentType_;
    request.timeoutSeconds = timeOutSeconds_;
    request.retryCount = retryCount_;
    request.allowCompressedResponse = allowCompressedResponse_;
    request.useCookies = useCookies_;
    request.shouldContinueWhenAppEntersBackground = continueInBackground_;
    request.cachePolicy = cachePolicy_;
    if (!clientCertificates_.empty()) {
        // The transport takes one certificate; without a key it is carried, not presented.
        platform::ClientCertificate certificate;
        certificate.certificate = clientCertificates_.front();
        certificate.format = platform::CertificateFormat::DER;
        request.clientCertificate = std::move(certificate);
    }
    return request;
}

void QKASIFormDataRequest::startAsynchronous()
{
    if (started_) return;
    started_ = true;
    ++outstanding;
    // The completion holds the request until its one callback has run.
    auto self = std::static_pointer_cast<QKASIFormDataRequest>(shared_from_this());
    requestId_ = platform::HttpClient::shared().start(
        httpRequest(), [self](platform::HttpResponse response) { self->deliver(std::move(response)); });
}

void QKASIFormDataRequest::startSynchronous()
{
    startAsynchronous();
    platform::RunLoop::main().runUntil([this] { return ended_; }, timeOutSeconds_ + 30);
}

void QKASIFormDataRequest::cancel()
{
    if (!started_ || ended_ || cancelled_) return;
    cancelled_ = true;
    platform::HttpClient::shared().cancel(requestId_);
}

std::optional<std::string> QKASIFormDataRequest::error() const
{
    if (!ended_ || !response_.isTransportError()) return std::nullopt;
    return response_.errorText.empty() ? std::string("The request failed") : response_.errorText;
}

std::size_t QKASIFormDataRequest::outstandingCount()
{
    return outstanding.load();
}

void QKASIFormDataRequest::deliver(platform::HttpResponse response)
{
    if (ended_) return;
    ended_ = true;
    --outstanding;
    response_ = std::move(response);
    if (response_.cancelled) cancelled_ = true;
    if (cancelled_) {
        response_.cancelled = true;
        response_.error = platform::HttpError::cancelled;
        response_.status = 0;
        if (response_.errorText.empty()) response_.errorText = "The request was cancelled";
    }

    auto self = std::static_pointer_cast<QKASIFormDataRequest>(shared_from_this());
    // The blocks are taken out first: whatever they hold is let go once they have run.
    Block completion = std::move(completionBlock_);
    Block failure = std::move(failedBlock_);
    completionBlock_ = nullptr;
    failedBlock_ = nullptr;

    if (cancelled_) {
        if (failure) failure();
        return;
    }
    auto delegate = delegate_.lock();
    if (response_.isTransportError()) {
        if (delegate) delegate->requestFailed(self);
        if (failure) failure();
    } else {
        if (delegate) delegate->requestFinished(self);
        if (completion) completion();
    }
}
