#include "models/KestoCore/KestoCore/Common/Services/KestoNetworkManager.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "framework/Network/QKNetworkApiAdapter.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "platform/device/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/Reachability.h"

namespace {

constexpr const char* unsettledMacAddress = "02:00:00:00:00:00";

} // namespace

KestoNetworkManager::KestoNetworkManager(Private) { }

KestoNetworkManager::~KestoNetworkManager()
{
    if (internetReachability_) internetReachability_->stopNotifier();
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

std::shared_ptr<KestoNetworkManager> KestoNetworkManager::make()
{
    auto manager = std::make_shared<KestoNetworkManager>(Private {});
    manager->settleMacAddress();
    manager->internetReachability_ = platform::Reachability::reachabilityForInternetConnection();
    manager->internetReachability_->startNotifier();
    manager->internetReachabilityChange();
    std::weak_ptr<KestoNetworkManager> weak = manager;
    platform::NotificationCenter::defaultCenter().addObserver(manager,
        platform::kReachabilityChangedNotification, nullptr,
        [weak](const platform::Notification& notification) {
            if (auto self = weak.lock()) self->reachabilityChanged(notification);
        });
    return manager;
}

void KestoNetworkManager::settleMacAddress()
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    std::optional<std::string> mac = model.macAddress();
    if (!mac || *mac == unsettledMacAddress) {
        // From system 7 on the platform hides the MAC address; the device's identifier
        // stands in for it.
        if (QKSystemVersionGreaterThanOrEqualTo(7.0)) {
            mac = platform::device().identifierForVendor;
        } else {
            mac = GetWifiMacAddress();
        }
        model.setMacAddress(mac);
        model.archive();
    }
    if (auto header = model.headerVo()) {
        header->macAddress = mac;
        header->deviceId = mac;
    }
}

void KestoNetworkManager::internetReachabilityChange()
{
    std::int32_t status = internetReachability_ ? internetReachability_->currentReachabilityStatus() : 0;
    if (status == platform::ReachableViaWWAN && internetReachability_->connectionRequired()) status = 0;
    KestoDataModelSingleton::sharedInstance().setNetworkStatus(status);
    const std::int32_t previous = lastNetworkStatus_;
    lastNetworkStatus_ = status;
    auto& adapter = QKNetworkApiAdapter::sharedInstance();
    adapter.setRequestTimeOut(90);
    adapter.setNetworkStatus(status);
    if (networkStatusBlock_) networkStatusBlock_(status, previous);
}

void KestoNetworkManager::reachabilityChanged(const platform::Notification& notification)
{
    if (internetReachability_ && notification.object == internetReachability_) internetReachabilityChange();
}
