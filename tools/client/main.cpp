// The client's command-line driver: starts the global state in a sandbox and reports what
// the client knows about itself and the device.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Sandbox.h"

namespace {

void printLine(const char* key, const std::optional<std::string>& value)
{
    std::printf("%s: %s\n", key, value ? value->c_str() : "(null)");
}

void printLine(const char* key, const std::string& value)
{
    std::printf("%s: %s\n", key, value.c_str());
}

} // namespace

int main()
{
    // KESTO_HOME chooses the home folder; without it the platform's default is used.
    const char* home = std::getenv("KESTO_HOME");
    platform::Sandbox::setRoot(home && *home ? home : "");

    auto& model = KestoDataModelSingleton::sharedInstance();
    printLine("version", model.currentVersion());
    printLine("displayName",
        platform::Bundle::main().objectForInfoDictionaryKey("CFBundleDisplayName").optionalString());
    printLine("home", platform::Sandbox::root());
    printLine("Documents", platform::Sandbox::documentsPath());
    printLine("Library/Caches", platform::Sandbox::cachesPath());
    printLine("Library/Application Support", platform::Sandbox::applicationSupportPath());
    printLine("tmp", platform::Sandbox::tmpPath());

    const auto header = model.getHeaderVo();
    printLine("phoneModel", header->phoneModel);
    printLine("systemName", header->systemName);
    printLine("resolution", header->resolution);
    printLine("carrier", header->carrier ? header->carrier->carrierName : std::nullopt);
    printLine("appName", header->appName);
    printLine("deviceId", header->deviceId);
    printLine("partner", header->partner);
    printLine("telNum", header->telNum);
    printLine("phoneVersion", header->phoneVersion);
    printLine("appVersion", header->appVersion);
    printLine("networkStatus", std::to_string(header->networkStatus));
    printLine("macAddress", header->macAddress);
    printLine("platform", header->platform);
    return 0;
}
