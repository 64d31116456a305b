#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

namespace platform {

// Status codes of the import, as the phone platform's security framework answers them.
inline constexpr int errSecSuccess = 0;
inline constexpr int errSecAuthFailed = -25293; // the pass phrase does not open the bundle
inline constexpr int errSecDecode = -26275; // not PKCS #12, or its contents do not decode

// A private key with its certificate, as read from a PKCS #12 bundle. The key and the
// certificate are kept as DER; whoever presents them (the HTTP client) reads them here.
class Identity : public Object {
public:
    Identity(Data privateKey, Data certificate)
        : privateKey_(std::move(privateKey))
        , certificate_(std::move(certificate))
    {
    }

    const Data& privateKeyData() const { return privateKey_; } // PKCS #8 DER
    const Data& certificateData() const { return certificate_; } // X.509 DER
    // The key and then the certificate in PEM, ready for a TLS client.
    std::string pem() const;
    // The certificate subject's common name (else the whole subject line).
    std::string subjectSummary() const;

private:
    Data privateKey_;
    Data certificate_;
};

// The certificate chain of an identity, leaf first, in DER.
class Trust : public Object {
public:
    explicit Trust(std::vector<Data> certificates)
        : certificates_(std::move(certificates))
    {
    }

    const std::vector<Data>& certificates() const { return certificates_; }
    std::size_t certificateCount() const { return certificates_.size(); }

private:
    std::vector<Data> certificates_;
};

// One imported item: identity (nullptr when the bundle holds no key for the certificate),
// its trust and the bundle's friendly name.
struct Pkcs12Item {
    std::shared_ptr<Identity> identity;
    std::shared_ptr<Trust> trust;
    std::optional<std::string> label;
};

// Imports PKCS #12 data. No pass phrase (nullopt) and an empty one both open bundles
// made without a pass phrase. Answers errSecSuccess and fills `items`, or a status above
// and leaves `items` empty.
int pkcs12Import(
    const Data& data, const std::optional<std::string>& passphrase, std::vector<Pkcs12Item>& items);

} // namespace platform
