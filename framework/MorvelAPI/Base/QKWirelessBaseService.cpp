#include "framework/MorvelAPI/Base/QKWirelessBaseService.h"

#include "framework/Network/QKHostSettings.h"

QKWirelessBaseService::QKWirelessBaseService()
{
    setBaseUrlString(QKHost(QKHostKey::WirelessBaseUrl));
}
