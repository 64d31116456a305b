#pragma once

#include <string>

#include "platform/foundation/Value.h"
#include "platform/net/HttpHeaders.h"

namespace platform {

// Why a request got no answer from the server.
enum class HttpError {
    none = 0, // an answer came (any status)
    cancelled,
    timedOut,
    cannotConnect, // refused, unreachable, name not found
    connectionLost, // dropped before the answer was complete
    tooManyRedirects, // more than HttpClient::maxRedirects, or a loop
    responseTooLarge, // body over HttpClient::maxResponseSize
    badServerCertificate, // server certificate not trusted or not for the host
    clientCertificateRejected, // the client certificate could not be used or was refused
    badURL, // not an http or https address
    other,
};

// What came back. `status` is 0 whenever `error` is not none.
struct HttpResponse {
    int status = 0;
    HttpHeaders headers; // of the last answer (after redirects)
    Data body;
    std::string finalUrl; // after redirects
    HttpError error = HttpError::none;
    int transportCode = 0; // the transfer library's code, for logs
    std::string errorText;
    bool cancelled = false; // same as error == cancelled
    bool fromCache = false; // served from the download cache
    int attempts = 0; // transfers made (retries included)

    bool isTransportError() const { return error != HttpError::none; }
    bool isStatusOk() const { return status >= 200 && status <= 299; }
    std::string bodyString() const { return stringFromData(body); }
};

} // namespace platform
