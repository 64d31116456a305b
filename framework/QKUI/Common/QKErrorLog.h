#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/MorvelAPI/Base/QKBaseNetworkApi.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"

inline constexpr const char* QKUncaughtExceptionHandlerSignalKey = "QKUncaughtExceptionHandlerSignalKey";
inline constexpr const char* QKUncaughtExceptionHandlerSignalExceptionName
    = "QKUncaughtExceptionHandlerSignalExceptionName";

namespace QKErrorLogFlag {
inline constexpr std::int32_t errorLog = 10003;
} // namespace QKErrorLogFlag

// A failure nobody caught: its name, its reason and the values that came with it (a
// fault turned into one carries its signal number under the signal key).
class QKException : public std::runtime_error {
public:
    QKException(std::string name, const std::string& reason, platform::DictionaryPtr userInfo = nullptr);
    const std::string& name() const { return name_; }
    const platform::DictionaryPtr& userInfo() const { return userInfo_; }

private:
    std::string name_;
    platform::DictionaryPtr userInfo_;
};

// The older reporter of uncaught failures: asks the user, sends the error log when
// allowed, offers to quit, and then lets the failure end the process. The client does not
// install it. Main thread.
class QKErrorLog : public QKBaseNetworkApi, public platform::AlertViewDelegate {
public:
    static std::shared_ptr<QKErrorLog> make();

    bool dismissed() const { return dismissed_; }
    void setDismissed(bool dismissed) { dismissed_ = dismissed; }
    const std::string& errorMsg() const { return errorMsg_; }
    void setErrorMsg(std::string message) { errorMsg_ = std::move(message); }

    // Shows the dialog and keeps the main run loop turning until the user quits, then
    // ends the process with the failure's signal or throws it again. A second failure
    // while the dialog runs (a fault, an uncaught exception, another call) ends the
    // process at once instead of nesting another dialog.
    void handleException(const QKException& exception);
    // Sends the error log form to the mobile API host.
    void errorInfo(const platform::Value& serviceData);
    // The caller's stack: at most n (and 64) frames, each cut to its "[address]".
    static std::vector<std::string> backtrace(int n);

    void alertViewClickedButtonAtIndex(platform::AlertView& alert, int buttonIndex) override;
    void requestFinished(const QKASIFormDataRequestPtr& request) override;

private:
    bool dismissed_ = false;
    std::string errorMsg_;
};
