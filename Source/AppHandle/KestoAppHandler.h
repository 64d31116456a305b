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

// The chat app's answers (shares and payments) reach the models through its stand-in's
// response handler, set when a pay model is made; its return address only brings the app back.
class KestoAppHandlerWeixin : public KestoAppHandlerBase { };
// The wallet's return: an address with host "safepay" carries the payment result to the
// waiting pay road; other hosts are ignored.
class KestoAppHandlerAlixPay : public KestoAppHandlerBase {
public:
    void handleOpenURL(const std::string& url) override;
};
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
