#include "models/KestoCore/KestoCore/Web/KestoSSOWebViewCTL.h"

#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "platform/net/CookieStorage.h"

using namespace platform;

void KestoSSOWebViewCTL::ssoLogin()
{
    const auto& address = originalURL();
    if (!address) return;
    if (!KestoDataModelSingleton::sharedInstance().isLoggedIn()) {
        openURL(*address);
        return;
    }
    // The storage's own host, path and secure rules choose the cookies: they go only to
    // the page being opened, and only with this first request.
    URLRequest request(*address);
    auto storage = webView()->cookieStorage();
    const std::string cookies = storage ? storage->cookieHeaderForURL(*address)
                                        : CookieStorage::shared().cookieHeaderForURL(*address);
    if (!cookies.empty()) request.headers = {{"Cookie", cookies}};
    webView()->loadRequest(request);
}
