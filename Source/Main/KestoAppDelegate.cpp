#include "Source/Main/KestoAppDelegate.h"

#include "framework/QKSDK/QKIM/Common/QKIMManage.h"
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoNetworkNotReachableTipView.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoNetworkManager.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

KestoAppDelegate::KestoAppDelegate()
{
    networkManager_ = KestoNetworkManager::make();
    // The block needs nothing of the delegate, so it holds no reference to it.
    networkManager_->setNetworkStatusBlock(&KestoAppDelegate::networkStatusChanged);
}

KestoAppDelegate::~KestoAppDelegate() = default;

void KestoAppDelegate::networkStatusChanged(std::int32_t status, std::int32_t /*previous*/)
{
    if (status == 0) {
        QKIMManage::sharedInstance().disconnect(nullptr);
        return;
    }
    if (auto window = platform::Application::sharedApplication().keyWindow()) {
        // Another kind of view may carry the tag; only the banner is dismissed.
        if (auto banner = std::dynamic_pointer_cast<KestoNetworkNotReachableTipView>(
                window->viewWithTag(KestoNetworkNotReachableTipViewTag))) {
            banner->dismissMessageView();
        }
    }
    QKIMManage::sharedInstance().autoConnect();
}
