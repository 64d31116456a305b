/*
 * Reads a PKCS#12 bundle with OpenSSL and turns its certificate, private key and chain into DER
 * bytes. pkcs12Import checks the MAC, parses the bundle and fills one item with an Identity and a
 * Trust. Identity keeps just the DER, so pem() and subjectSummary() decode it again at each call.
 * OpenSSL objects live inside single functions, owned by unique_ptr with the deleters below; the
 * legacy provider is the one thing kept for the whole process.
 */
#include "platform/foundation/Pkcs12.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>

#include <climits>

namespace platform {

namespace {

struct Pkcs12Free {
    void operator()(PKCS12* p) const { PKCS12_free(p); }
};
struct KeyFree {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct CertFree {
    void operator()(X509* p) const { X509_free(p); }
};
// Frees the certificates along with the stack; sk_X509_free would release the stack alone.
struct ChainFree {
    void operator()(STACK_OF(X509) * p) const { sk_X509_pop_free(p, X509_free); }
};
struct BioFree {
    void operator()(BIO* p) const { BIO_free(p); }
};

// Bundles of older tools encrypt with RC2 or 3DES, which OpenSSL 3 keeps in its legacy
// provider. Loading it keeps the default provider in place; it is unloaded at exit, while
// OpenSSL is still up, so nothing of it is left behind.
class LegacyAlgorithms {
public:
    LegacyAlgorithms()
        : provider_(OSSL_PROVIDER_try_load(nullptr, "legacy", 1))
    {
    }
    ~LegacyAlgorithms()
    {
        // Null when the provider could not be loaded; imports that do not need its algorithms can
        // still work.
        if (provider_) OSSL_PROVIDER_unload(provider_);
    }
    LegacyAlgorithms(const LegacyAlgorithms&) = delete;
    LegacyAlgorithms& operator=(const LegacyAlgorithms&) = delete;

private:
    OSSL_PROVIDER* provider_;
};

void loadLegacyAlgorithms()
{
    // A function-local static, so the first import loads the provider and later ones, from
    // whatever thread, reuse it.
    static LegacyAlgorithms legacy;
}

Data derOfCertificate(X509* cert)
{
    // The first call, without a buffer, just measures; the second writes. Empty data stands for a
    // certificate that cannot be encoded.
    const int length = i2d_X509(cert, nullptr);
    if (length <= 0) return {};
    Data der(static_cast<std::size_t>(length));
    // i2d_X509 moves the pointer past what it wrote, so it gets a copy of the address.
    unsigned char* out = der.data();
    i2d_X509(cert, &out);
    return der;
}

Data derOfPrivateKey(EVP_PKEY* key)
{
    const int length = i2d_PrivateKey(key, nullptr);
    if (length <= 0) return {};
    Data der(static_cast<std::size_t>(length));
    unsigned char* out = der.data();
    i2d_PrivateKey(key, &out);
    return der;
}

std::unique_ptr<X509, CertFree> certificateFromDer(const Data& der)
{
    const unsigned char* in = der.data();
    return std::unique_ptr<X509, CertFree>(d2i_X509(nullptr, &in, static_cast<long>(der.size())));
}

std::string bioText(BIO* bio)
{
    char* bytes = nullptr;
    // The bytes belong to the BIO, so they are copied before the caller frees it.
    const long length = BIO_get_mem_data(bio, &bytes);
    return length > 0 ? std::string(bytes, static_cast<std::size_t>(length)) : std::string();
}

} // namespace

// Writes the key first, then the certificate. A part whose DER does not decode is left out, and
// the null cipher means the key is written unencrypted.
std::string Identity::pem() const
{
    std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
    if (!bio) return {};
    const unsigned char* in = privateKey_.data();
    std::unique_ptr<EVP_PKEY, KeyFree> key(
        d2i_AutoPrivateKey(nullptr, &in, static_cast<long>(privateKey_.size())));
    auto cert = certificateFromDer(certificate_);
    if (key) PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    if (cert) PEM_write_bio_X509(bio.get(), cert.get());
    return bioText(bio.get());
}

std::string Identity::subjectSummary() const
{
    auto cert = certificateFromDer(certificate_);
    if (!cert) return {};
    X509_NAME* subject = X509_get_subject_name(cert.get());
    char commonName[256] = {};
    // A missing common name gives -1 and an empty one 0; both fall through to the whole subject on
    // one line. A name longer than 255 bytes is cut to fit the buffer.
    if (X509_NAME_get_text_by_NID(subject, NID_commonName, commonName, sizeof commonName) > 0)
        return commonName;
    std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
    if (!bio) return {};
    X509_NAME_print_ex(bio.get(), subject, 0, XN_FLAG_ONELINE);
    return bioText(bio.get());
}

int pkcs12Import(
    const Data& data, const std::optional<std::string>& passphrase, std::vector<Pkcs12Item>& items)
{
    // Cleared first, so every failing return leaves the list empty.
    items.clear();
    // d2i_PKCS12 takes the length as a long, so a larger size must be turned away before the cast.
    if (data.empty() || data.size() > static_cast<std::size_t>(LONG_MAX)) return errSecDecode;
    loadLegacyAlgorithms();

    const unsigned char* in = data.data();
    std::unique_ptr<PKCS12, Pkcs12Free> bundle(d2i_PKCS12(nullptr, &in, static_cast<long>(data.size())));
    if (!bundle) {
        // The error queue belongs to the thread; entries left in it could be taken for the failure
        // of a later OpenSSL call.
        ERR_clear_error();
        return errSecDecode;
    }

    // The MAC tells a wrong pass phrase from damaged contents.
    const char* pass = passphrase && !passphrase->empty() ? passphrase->c_str() : nullptr;
    if (PKCS12_mac_present(bundle.get())) {
        // "No pass phrase" has two encodings in PKCS#12, an absent one and an empty string, and
        // tools differ in which they use, so both are tried.
        const bool opens = pass
            ? PKCS12_verify_mac(bundle.get(), pass, -1)
            : (PKCS12_verify_mac(bundle.get(), nullptr, 0) || PKCS12_verify_mac(bundle.get(), "", 0));
        if (!opens) {
            ERR_clear_error();
            return errSecAuthFailed;
        }
    }

    EVP_PKEY* rawKey = nullptr;
    X509* rawCert = nullptr;
    STACK_OF(X509)* rawChain = nullptr;
    const int parsed = PKCS12_parse(bundle.get(), pass, &rawKey, &rawCert, &rawChain);
    // The raw results get their owners before the outcome is checked, so the return below frees
    // whatever was produced.
    std::unique_ptr<EVP_PKEY, KeyFree> key(rawKey);
    std::unique_ptr<X509, CertFree> cert(rawCert);
    std::unique_ptr<STACK_OF(X509), ChainFree> chain(rawChain);
    ERR_clear_error();
    // Success without a certificate also counts as undecodable, since the item is built around
    // one.
    if (!parsed || !cert) return errSecDecode;

    // The bundle's own certificate comes first, followed by the chain in the order OpenSSL returns
    // it.
    std::vector<Data> certificates {derOfCertificate(cert.get())};
    for (int i = 0; chain && i < sk_X509_num(chain.get()); ++i) {
        certificates.push_back(derOfCertificate(sk_X509_value(chain.get(), i)));
    }

    Pkcs12Item item;
    // Copies the first certificate, so this has to come before the vector is moved into the Trust.
    if (key) item.identity = std::make_shared<Identity>(derOfPrivateKey(key.get()), certificates.front());
    item.trust = std::make_shared<Trust>(std::move(certificates));
    int aliasLength = 0;
    // The alias points into the certificate and comes with its own length, so it is copied by
    // length while cert is alive.
    if (const unsigned char* alias = X509_alias_get0(cert.get(), &aliasLength); alias && aliasLength > 0) {
        item.label = std::string(reinterpret_cast<const char*>(alias), static_cast<std::size_t>(aliasLength));
    }
    items.push_back(std::move(item));
    return errSecSuccess;
}

} // namespace platform
