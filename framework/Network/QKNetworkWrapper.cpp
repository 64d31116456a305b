/*
 * Builds requests, sends them and reads their replies as JSON. sendRequest fills in a request; all
 * sends then pass through sendWithRequestKey, which adds the request key, enters the request in
 * requestArray_ and starts it. The two end callbacks take it out of that list again, and the
 * destructor cancels what is left in it. Failures, and replies read with a status that is not OK,
 * reach the delegate through tellNetworkError. The time-out and the key come from
 * QKNetworkWrapperAdapter.
 */
#include "framework/Network/QKNetworkWrapper.h"
#include "framework/Network/QKRequestTimeOut.h"

#include <algorithm>
#include <exception>

#include "framework/Core/QKCoreString.h"
#include "framework/Network/QKNetworkWrapperAdapter.h"
#include "platform/foundation/Assert.h"
#include "platform/foundation/Text.h"
#include "platform/net/DownloadCache.h"
#include "platform/net/HttpRequest.h"

namespace {

// Decoding first keeps an escaped text as it is; a text that does not decode ("50%") is
// taken as it stands.
std::string queryComponent(std::string_view text)
{
    // Without this step "a%20b" would have its percent sign escaped again and become "a%2520b". It
    // also means that a value meant literally as "%20" is sent as a space.
    const std::optional<std::string> decoded = platform::percentDecode(text);
    return platform::formComponentEscaped(decoded ? *decoded : text);
}

// Methods whose parameters go into the address; others get them as post values. The comparison is
// exact, so "get" in small letters counts as one of the others.
bool isQueryMethod(const std::string& method)
{
    return method == "GET" || method == "DELETE" || method == "HEAD";
}

bool isAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The reply's JSON, read where the body lies: a body that starts and ends on a visible
// ASCII character (every JSON reply does) needs no trimmed copy.
template <class Read> auto replyJson(const platform::Data& body, Read read)
{
    const std::string_view text(reinterpret_cast<const char*>(body.data()), body.size());
    // The cast matters where char is signed: a byte such as 0xE3 would be negative there and pass
    // as less than 0x80. Such bytes are left to trim.
    const auto visibleAscii = [](char c) { return static_cast<unsigned char>(c) < 0x80 && !isAsciiSpace(c); };
    if (!text.empty() && visibleAscii(text.front()) && visibleAscii(text.back())) return read(text);
    return read(trim(text));
}

platform::Value replyJson(const platform::Data& body)
{
    return replyJson(body, [](std::string_view text) { return JSONValue(text); });
}

// As JSONValue reads: only an array or an object at the top is JSON here.
std::optional<platform::JsonDocument> replyDocument(const platform::Data& body)
{
    return replyJson(body, [](std::string_view text) -> std::optional<platform::JsonDocument> {
        platform::JsonDocument document(text);
        const platform::JsonView root = document.root();
        // A bare number or string at the top, such as 12, gives no document here;
        // getResponseJsonDocument turns that into an empty object.
        if (!root.isArray() && !root.isDictionary()) return std::nullopt;
        return std::optional<platform::JsonDocument>(std::move(document));
    });
}

} // namespace

QKNetworkWrapper::QKNetworkWrapper()
    : requestKey_(QKNetworkWrapperAdapter::sharedInstance().requestKey())
{
    // Room for five to begin with, not a limit.
    requestArray_.reserve(5);
}

QKNetworkWrapper::~QKNetworkWrapper()
{
    removeAllRequestFromArray();
}

std::string QKNetworkWrapper::wrapperUrlForRequestMethodGet(
    const std::optional<std::string>& url, const platform::DictionaryPtr& params) const
{
    const std::string address = urlEncoded(url.value_or(std::string()));
    if (!params || params->empty()) return address;
    std::string query;
    for (const auto& [key, value] : *params) {
        if (!query.empty()) query += '&';
        query += queryComponent(key);
        query += '=';
        query += queryComponent(value.stringValue());
    }
    const bool hasQuery = url && url->find('?') != std::string::npos;
    return address + (hasQuery ? "&" : "?") + query;
}

void QKNetworkWrapper::wrapperPostRequest(
    const platform::DictionaryPtr& params, const QKASIFormDataRequestPtr& request) const
{
    if (!params || params->empty() || !request) return;
    for (const auto& [key, value] : *params)
        request->setPostValue(value, key);
}

// Parameters travel in one of two ways, chosen by the method: in the address, which must be ready
// before the request is made, or as post values added last. With needAppendParams false they are
// not sent by either way, but the request still carries them as its service data.
void QKNetworkWrapper::sendRequest(const std::string& url, const platform::DictionaryPtr& params,
    std::int32_t methodFlag, bool needAppendParams, const std::string& requestMethod,
    const std::function<void(const QKASIFormDataRequestPtr&)>& setRequestProperty)
{
    const bool inQuery = isQueryMethod(requestMethod);
    const std::string address
        = needAppendParams && inQuery ? wrapperUrlForRequestMethodGet(url, params) : url;
    auto request = QKASIFormDataRequest::requestWithURL(address);
    request->setDelegate(requestDelegate());
    request->setServiceMethodFlag(methodFlag);
    request->setRequestMethod(requestMethod);
    request->setServiceData(params ? platform::Value(params) : platform::Value());
    request->setAllowCompressedResponse(true);
    // Runs after the defaults above, so the caller can replace them or set a time-out of its own.
    // Where the parameters go was settled earlier by requestMethod, so changing the method here
    // does not move them.
    if (setRequestProperty) setRequestProperty(request);
    if (needAppendParams && !inQuery) wrapperPostRequest(params, request);
    send(request);
}

void QKNetworkWrapper::send(const QKASIFormDataRequestPtr& request)
{
    sendWithRequestKey(request, true);
}

void QKNetworkWrapper::sendWithoutRequestKey(const QKASIFormDataRequestPtr& request)
{
    sendWithRequestKey(request, false);
}

void QKNetworkWrapper::sendWithRequestKey(const QKASIFormDataRequestPtr& request, bool withRequestKey)
{
    platform::assertMainThread();
    if (!request) return;
    if (withRequestKey) {
        if (auto url = appendRequestKeyWithUrl(request->url())) request->setURL(*url);
    }
    // Entered before the start, because a synchronous request can end inside startSynchronous, and
    // its end callback looks for it in this list.
    requestArray_.push_back(request);
    // The adapter's time-out is only a default, read at each send: a change there applies from the
    // next request on.
    if (!hasOwnTimeOut(*request))
        request->setTimeOutSeconds(QKNetworkWrapperAdapter::sharedInstance().requestTimeOut());
    request->setNumberOfTimesToRetryOnTimeout(0);
    if (syn_) {
        request->startSynchronous();
    } else {
        request->startAsynchronous();
    }
}

std::optional<std::string> QKNetworkWrapper::appendRequestKeyWithUrl(
    const std::optional<std::string>& url) const
{
    // Read from the adapter on each call, not from the member set in the constructor, so a key
    // changed later is the one used.
    const auto& key = QKNetworkWrapperAdapter::sharedInstance().requestKey();
    if (!key || !url || url->find("requestKey") != std::string::npos) return url;
    const bool hasQuery = url->find('?') != std::string::npos;
    return *url + (hasQuery ? "&requestKey=" : "?requestKey=") + *key;
}

void QKNetworkWrapper::removeRequestFromArray(const QKASIFormDataRequestPtr& request)
{
    auto it = std::find(requestArray_.begin(), requestArray_.end(), request);
    if (it == requestArray_.end()) return;
    // This copy keeps the request alive after the list lets go of it. Erasing comes before
    // cancelling, so a cancel that calls back into this method finds nothing and returns at once.
    QKASIFormDataRequestPtr found = *it;
    requestArray_.erase(it);
    found->cancel();
    found->clearDelegate();
}

void QKNetworkWrapper::removeAllRequestFromArray()
{
    std::vector<QKASIFormDataRequestPtr> requests;
    // The member is empty before the first cancel, so callbacks that remove requests cannot
    // disturb the loop below.
    requests.swap(requestArray_);
    for (const auto& request : requests) {
        request->cancel();
        request->clearDelegate();
    }
}

void QKNetworkWrapper::requestFinished(const QKASIFormDataRequestPtr& request)
{
    platform::assertMainThread();
    try {
        removeRequestFromArray(request);
    } catch (const std::exception&) {
    }
}

void QKNetworkWrapper::requestFailed(const QKASIFormDataRequestPtr& request)
{
    platform::assertMainThread();
    // A standard exception thrown by the delegate's handler stops here; by then the request has
    // already left the list.
    try {
        destroyRequestWithErrorCallback(request);
    } catch (const std::exception&) {
    }
}

void QKNetworkWrapper::destroyRequestWithErrorCallback(const QKASIFormDataRequestPtr& request)
{
    // Removed before the delegate hears of it, so a delegate that sends again or clears the
    // requests meets a list without this one.
    removeRequestFromArray(request);
    tellNetworkError(request);
}

bool QKNetworkWrapper::isHttpStatusOk(const QKASIFormDataRequestPtr& request) const
{
    return request && request->response().isStatusOk();
}

// More than a question: each call for a status that is not OK also tells the delegate, so asking
// twice reports twice. A null request counts as an error too, but nothing is reported for it.
bool QKNetworkWrapper::isResponseDidNetworkError(const QKASIFormDataRequestPtr& request)
{
    if (isHttpStatusOk(request)) return false;
    tellNetworkError(request);
    return true;
}

bool QKNetworkWrapper::answeredForJson(const QKASIFormDataRequestPtr& request)
{
    if (!request) return false;
    if (isResponseDidNetworkError(request)) {
        // Drops what the cache holds for this address, so that a later cache lookup does not take
        // the failed reply for a good one.
        platform::DownloadCache::shared().removeCachedDataForURL(request->url());
        return false;
    }
    return true;
}

// The two empty results differ. No document means there was no usable answer: a null request, or a
// bad status already reported to the delegate. An empty object means that the status was OK but
// the body held no array or object.
std::optional<platform::JsonDocument> QKNetworkWrapper::getResponseJsonDocument(
    const QKASIFormDataRequestPtr& request)
{
    if (!answeredForJson(request)) return std::nullopt;
    std::optional<platform::JsonDocument> document;
    try {
        document = replyDocument(request->responseData());
    } catch (const std::exception&) {
        platform::DownloadCache::shared().removeCachedDataForURL(request->url());
    }
    // Reached both by a body whose reading threw and by one with something else at the top; only
    // the first has lost its cache entry.
    if (!document) return platform::JsonDocument("{}");
    return document;
}

// Same contract as getResponseJsonDocument, with a nil value in place of no document. Callers can
// thus tell a failed request (nil) from an OK reply without usable JSON (an empty dictionary).
platform::Value QKNetworkWrapper::getResponseJsonResult(const QKASIFormDataRequestPtr& request)
{
    if (!answeredForJson(request)) return {};
    platform::Value result;
    try {
        result = replyJson(request->responseData());
    } catch (const std::exception&) {
        platform::DownloadCache::shared().removeCachedDataForURL(request->url());
        return platform::Value(platform::makeDictionary());
    }
    if (result.isNil()) return platform::Value(platform::makeDictionary());
    return result;
}

std::optional<std::string> QKNetworkWrapper::cachedResponseJSonStringForURL(std::string_view url) const
{
    // Looks in the cache only and sends nothing; a miss gives no string, which differs from an
    // empty cached body.
    auto data = platform::DownloadCache::shared().cachedResponseDataForURL(url);
    if (!data) return std::nullopt;
    return platform::stringFromData(*data);
}

std::shared_ptr<QKHTTPRequestDelegate> QKNetworkWrapper::requestDelegate()
{
    // The wrapper must already be owned by a shared_ptr, so sendRequest cannot be called from a
    // constructor. If the object's class is not a QKHTTPRequestDelegate the cast gives null, and
    // the request is handed a null delegate.
    return std::dynamic_pointer_cast<QKHTTPRequestDelegate>(shared_from_this());
}

void QKNetworkWrapper::tellNetworkError(const QKASIFormDataRequestPtr& request)
{
    // Locked once and held, so the delegate stays alive through the call. If it is already gone,
    // the error is dropped without a report.
    auto delegate = delegate_.lock();
    if (!delegate || !request) return;
    auto info = platform::makeDictionary();
    // The flag given to sendRequest comes back here, so one delegate can tell which service call
    // failed.
    info->setObject("serviceMethod", platform::Value(request->serviceMethodFlag()));
    info->setObject("request", platform::Value(request));
    delegate->didNetworkError(info);
}
