#include "framework/QKSDK/QKIM/Common/QKIMSettings.h"

#include "platform/foundation/Singleton.h"

QKIMSettings& QKIMSettings::shared()
{
    return platform::Singleton<QKIMSettings>::shared();
}
