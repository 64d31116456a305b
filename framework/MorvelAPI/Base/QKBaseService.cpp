#include "framework/MorvelAPI/Base/QKBaseService.h"

#include <fstream>
#include <iterator>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Text.h"

namespace {

std::optional<platform::Data> readResource(const char* name)
{
    auto path = platform::Bundle::main().pathForResource(name, "cer");
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    platform::Data data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.empty()) return std::nullopt;
    return data;
}

} // namespace

std::vector<platform::Data> QKBaseService::clientCertificates()
{
    std::vector<platform::Data> certificates;
    for (const char* name : {"pass", "sso"}) {
        if (auto data = readResource(name)) certificates.push_back(std::move(*data));
    }
    return certificates;
}

void QKBaseService::send(const QKASIFormDataRequestPtr& request)
{
    if (!request) return;
    if (platform::hasPrefix(request->url(), "https")) {
        // Server certificates are always validated by the transport.
        request->setClientCertificates(clientCertificates());
    }
    sendWithRequestKey(request, true);
}
