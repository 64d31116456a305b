#pragma once

#include <memory>
#include <string>

#include "models/KestoCore/KestoCore/Web/KestoSSOWebViewCTL.h"

// Posted, with no object, when a page asks for the password change ("quilla://repwd").
inline constexpr const char* KestoMainAppDelegateChangePasswordNotification
    = "KestoMainAppDelegateChangePasswordNotification";

// The common web screen of the older line, created by class with "url" (and "sso",
// "request", "title"): the address carries the client's parameters, the single-sign-on
// load when asked, application-store links go to the system, the password-change link
// is caught. Main thread.
class KestoCommonWebViewCTL : public KestoSSOWebViewCTL {
public:
    using KestoSSOWebViewCTL::KestoSSOWebViewCTL;
    static constexpr const char* className = "KestoCommonWebViewCTL";
    static std::shared_ptr<KestoCommonWebViewCTL> make();
    // Known to the router by its class name, which its common web page opener gives.
    static void registerClass();

    // The address with "platform", "source", "version", "channelId", "deviceId" and, for
    // a user, "userId" and "mId"; each value escaped, joined with "&" to a query the
    // address already has.
    static std::string decoratedAddress(const std::string& url);

    void initWithParams(const platform::Value& params) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool webViewShouldStartLoadWithRequest(
        platform::WebView&, const platform::URLRequest&, platform::WebViewNavigationType) override;

    const platform::Value& fromParams() const { return fromParams_; }

protected:
    // The page between the bar at the top and the toolbar: the framework's screen sizes it
    // from the view's top, where the bar lies over its first line.
    void placePageUnderBar();

private:
    platform::Value fromParams_;
};
