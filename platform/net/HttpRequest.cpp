/*
 * Builds the client certificate and the form text of a request; formEncodedBody escapes each key
 * and value, so a bare & or = in its result is a separator.
 */
#include "platform/net/HttpRequest.h"

#include "platform/foundation/Pkcs12.h"

namespace platform {

ClientCertificate ClientCertificate::fromIdentity(const Identity& identity)
{
    // pem() holds the key and then the certificate; each reader takes the block it needs.
    Data pem = dataFromString(identity.pem());
    return ClientCertificate {pem, pem, CertificateFormat::PEM};
}

std::string formComponentEscaped(std::string_view text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, so bytes from 0x80 up cannot give a negative index into hex. '/' (0x2F) splits
    // into 2 and 15: %2F.
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
            || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string formEncodedBody(const std::vector<std::pair<std::string, std::string>>& values)
{
    std::string out;
    for (const auto& [key, value] : values) {
        // Even an empty pair leaves "=" behind, so two empty pairs give =&=.
        if (!out.empty()) out += '&';
        out += formComponentEscaped(key);
        out += '=';
        out += formComponentEscaped(value);
    }
    return out;
}

} // namespace platform
