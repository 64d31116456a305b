/*
 * Hands out the one settings object and joins the static H5 host with the questions page's path.
 */
#include "framework/QKSDK/QKIM/Common/QKIMSettings.h"

#include "framework/Network/QKHostSettings.h"
#include "platform/foundation/Singleton.h"

QKIMSettings& QKIMSettings::shared()
{
    return platform::Singleton<QKIMSettings>::shared();
}

std::string QKIMSettings::questionPageAddress() const
{
    return QKHost(QKHostKey::StaticH5Host) + questionPagePath;
}
