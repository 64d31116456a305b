#include "framework/Network/QKNetworkWrapperAdapter.h"

#include "platform/foundation/Singleton.h"

QKNetworkWrapperAdapter& QKNetworkWrapperAdapter::sharedInstance()
{
    return platform::Singleton<QKNetworkWrapperAdapter>::shared();
}
