/*
 * Keeps the client's time-out and network status, handing each new value to
 * QKNetworkWrapperAdapter before storing its own copy.
 */
#include "framework/Network/QKNetworkApiAdapter.h"

#include "framework/Network/QKNetworkWrapperAdapter.h"
#include "platform/foundation/Singleton.h"

QKNetworkApiAdapter& QKNetworkApiAdapter::sharedInstance()
{
    return platform::Singleton<QKNetworkApiAdapter>::shared();
}

std::shared_ptr<QKNetworkApiAdapter> QKNetworkApiAdapter::makeSingleton()
{
    auto adapter = std::make_shared<QKNetworkApiAdapter>(Private {});
    // Going through the setter gives the wrapper's adapter the 15 s as well; writing the field
    // alone would not reach it.
    adapter->setRequestTimeOut(15);
    return adapter;
}

void QKNetworkApiAdapter::setRequestTimeOut(std::int32_t seconds)
{
    QKNetworkWrapperAdapter::sharedInstance().setRequestTimeOut(seconds);
    requestTimeOut_ = seconds;
}

void QKNetworkApiAdapter::setNetworkStatus(std::int32_t status)
{
    QKNetworkWrapperAdapter::sharedInstance().setNetworkStatus(status);
    networkStatus_ = status;
}
