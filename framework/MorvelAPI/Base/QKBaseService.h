#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/MorvelAPI/Base/QKBaseNetworkApi.h"

// The framework service base: joins paths to a base address and attaches the bundle's two
// client certificates to HTTPS requests. Sends no User-Agent.
class QKBaseService : public QKBaseNetworkApi {
public:
    QKBaseService() = default;

    const std::optional<std::string>& baseUrlString() const { return baseUrlString_; }
    void setBaseUrlString(std::optional<std::string> url) { baseUrlString_ = std::move(url); }

    // HTTPS: the certificates "pass" then "sso" (DER resources of type "cer"), and the
    // server's certificate validated; then sent with the request key.
    void send(const QKASIFormDataRequestPtr& request) override;

    // pass.cer and sso.cer of the bundle; a missing or empty file is left out.
    static std::vector<platform::Data> clientCertificates();

private:
    std::optional<std::string> baseUrlString_;
};
