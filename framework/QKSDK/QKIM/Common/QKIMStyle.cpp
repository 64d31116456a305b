/*
 * Keeps the chat's palette as one object shared by its callers.
 */
#include "framework/QKSDK/QKIM/Common/QKIMStyle.h"

#include "platform/foundation/Singleton.h"

QKIMStyle& QKIMStyle::sharedInstance()
{
    return platform::Singleton<QKIMStyle>::shared();
}
