#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"

namespace platform {
class Application;
}

// The common base of the open-URL handlers.
class KestoAppHandlerBase : public platform::Object {
public:
    virtual void handleOpenURL(const std::string& /*url*/) { }
};

// WeChat and Alipay returns: their share and payment results come with the payment
// work; until then a return only brings the app back.
class KestoAppHandlerWeixin : public KestoAppHandlerBase { };
class KestoAppHandlerAlixPay : public KestoAppHandlerBase { };
// The own scheme is acted on by the start queue and, in the foreground, by
// KestoUtil::tempMethodForAppDelegateOpenURL.
class KestoAppHandlerSelf : public KestoAppHandlerBase { };

// Hands every opened URL to the handler of its scheme, and does the bookkeeping of each
// activation. Main thread.
class KestoAppHandler : public KestoAppHandlerBase {
public:
    KestoAppHandler();

    void handleOpenURL(const std::string& url) override;
    // The day's start log, the user type, the "launch" event and the start logs.
    void applicationDidBecomeActive(platform::Application& application);

    const std::shared_ptr<KestoAppHandlerWeixin>& weixinHandler() const { return weixinHandler_; }
    const std::shared_ptr<KestoAppHandlerSelf>& morvelHandler() const { return morvelHandler_; }
    const std::shared_ptr<KestoAppHandlerAlixPay>& alixPayHandler() const { return alixPayHandler_; }

private:
    std::shared_ptr<KestoAppHandlerWeixin> weixinHandler_;
    std::shared_ptr<KestoAppHandlerSelf> morvelHandler_;
    std::shared_ptr<KestoAppHandlerAlixPay> alixPayHandler_;
};
