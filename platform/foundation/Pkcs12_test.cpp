#include "platform/foundation/Pkcs12.h"

#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <gtest/gtest.h>

namespace platform {
namespace {

// A key and a certificate for `commonName`, signed by `issuerKey` (itself when null).
struct Credential {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;

    Credential(const char* commonName, const Credential* issuer = nullptr)
    {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), issuer ? 2 : 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(
            name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
        X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer->cert) : name);
        X509_sign(cert, issuer ? issuer->key : key, EVP_sha256());
    }
    ~Credential()
    {
        X509_free(cert);
        EVP_PKEY_free(key);
    }

    Data der() const
    {
        unsigned char* out = nullptr;
        const int length = i2d_X509(cert, &out);
        Data bytes(out, out + length);
        OPENSSL_free(out);
        return bytes;
    }
};

Data bundle(const Credential& leaf, const char* pass, const Credential* ca = nullptr)
{
    STACK_OF(X509)* chain = nullptr;
    if (ca) {
        chain = sk_X509_new_null();
        sk_X509_push(chain, ca->cert);
    }
    PKCS12* p12 = PKCS12_create(pass, "client", leaf.key, leaf.cert, chain, 0, 0, 0, 0, 0);
    sk_X509_free(chain);
    unsigned char* out = nullptr;
    const int length = i2d_PKCS12(p12, &out);
    Data bytes(out, out + length);
    OPENSSL_free(out);
    PKCS12_free(p12);
    return bytes;
}

TEST(Pkcs12Test, ImportsIdentityAndChainWithTheRightPassPhrase)
{
    Credential ca("Test CA");
    Credential leaf("client.kesto.test", &ca);
    const Data data = bundle(leaf, "s3cret", &ca);

    std::vector<Pkcs12Item> items;
    ASSERT_EQ(pkcs12Import(data, std::string("s3cret"), items), errSecSuccess);
    ASSERT_EQ(items.size(), 1u);
    const auto& item = items.front();
    ASSERT_TRUE(item.identity);
    EXPECT_EQ(item.identity->certificateData(), leaf.der());
    EXPECT_FALSE(item.identity->privateKeyData().empty());
    EXPECT_EQ(item.identity->subjectSummary(), "client.kesto.test");
    EXPECT_NE(item.identity->pem().find("-----BEGIN PRIVATE KEY-----"), std::string::npos);
    EXPECT_NE(item.identity->pem().find("-----BEGIN CERTIFICATE-----"), std::string::npos);
    ASSERT_TRUE(item.trust);
    ASSERT_EQ(item.trust->certificateCount(), 2u);
    EXPECT_EQ(item.trust->certificates()[0], leaf.der());
    EXPECT_EQ(item.trust->certificates()[1], ca.der());
    EXPECT_EQ(item.label, "client");
}

TEST(Pkcs12Test, AnswersStatusCodesForWrongPassPhrasesAndBadData)
{
    Credential leaf("client");
    const Data locked = bundle(leaf, "s3cret");
    const Data open = bundle(leaf, "");

    struct Case {
        const char* what;
        Data data;
        std::optional<std::string> pass;
        int status;
    };
    Data truncated(locked.begin(), locked.begin() + static_cast<long>(locked.size() / 2));
    const std::vector<Case> cases = {
        {"wrong pass phrase", locked, std::string("wrong"), errSecAuthFailed},
        {"no pass phrase for a locked bundle", locked, std::nullopt, errSecAuthFailed},
        {"empty pass phrase for a locked bundle", locked, std::string(), errSecAuthFailed},
        {"no pass phrase", open, std::nullopt, errSecSuccess},
        {"empty pass phrase", open, std::string(), errSecSuccess},
        {"a pass phrase for an open bundle", open, std::string("s3cret"), errSecAuthFailed},
        {"garbage", dataFromString("this is not a certificate bundle"), std::string("s3cret"), errSecDecode},
        {"empty data", Data {}, std::nullopt, errSecDecode},
        {"truncated", truncated, std::string("s3cret"), errSecDecode},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Pkcs12Item> items;
        EXPECT_EQ(pkcs12Import(c.data, c.pass, items), c.status);
        EXPECT_EQ(items.size(), c.status == errSecSuccess ? 1u : 0u);
    }
}

} // namespace
} // namespace platform
