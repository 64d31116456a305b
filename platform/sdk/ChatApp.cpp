#include "platform/sdk/ChatApp.h"

#include "platform/foundation/Singleton.h"

namespace platform {

ChatApp& ChatApp::shared()
{
    return Singleton<ChatApp>::shared();
}

bool ChatApp::openApp()
{
    if (!installed_) return false;
    ++opened_;
    return true;
}

bool ChatApp::sendWebPage(const WebPageCard& card)
{
    if (!installed_ || !sendsSucceed_) return false;
    sent_.push_back(card);
    return true;
}

} // namespace platform
