#include "framework/QKUI/Common/QKErrorLog.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <exception>

#include "framework/Network/QKHostSettings.h"
#include "platform/device/CrashReporter.h"
#include "platform/device/Device.h"
#include "platform/foundation/Assert.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"

namespace {

constexpr int sendAlertTag = 0;
constexpr int quitAlertTag = 1;
constexpr int maxBacktraceFrames = 64;
constexpr int faultSignals[] = {SIGABRT, SIGILL, SIGSEGV, SIGFPE, SIGBUS};

// Set while a dialog runs; only ever set once per process.
std::atomic<bool> handling {false};

void defaultSignalHandlers(bool withPipe)
{
    for (int signal : faultSignals)
        ::signal(signal, SIG_DFL);
    if (withPipe) ::signal(SIGPIPE, SIG_DFL);
}

// Ends the process with the signal, whatever handler it had; signal-safe. The signal goes
// to this thread, let through: it is taken before raise returns, even where this thread had
// it blocked (inside that signal's handler). Sent to the process it could go to another
// thread while this one went on to the exit below.
[[noreturn]] void endWithSignal(int signal)
{
    if (signal <= 0 || signal >= NSIG) signal = SIGABRT;
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    // Again if another thread put a handler back in between.
    for (int tries = 0; tries < 3; ++tries) {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
    }
    ::_exit(128 + signal);
}

[[noreturn]] void endOnTerminate()
{
    endWithSignal(SIGABRT);
}

std::string infoText(const char* key)
{
    const platform::Value value = platform::Bundle::main().objectForInfoDictionaryKey(key);
    return value.isNilOrNull() ? std::string() : value.description();
}

} // namespace

QKException::QKException(std::string name, const std::string& reason, platform::DictionaryPtr userInfo)
    : std::runtime_error(reason)
    , name_(std::move(name))
    , userInfo_(std::move(userInfo))
{
}

std::shared_ptr<QKErrorLog> QKErrorLog::make()
{
    return std::make_shared<QKErrorLog>();
}

void QKErrorLog::handleException(const QKException& exception)
{
    const platform::Value signalValue = exception.userInfo()
        ? exception.userInfo()->objectForKey(QKUncaughtExceptionHandlerSignalKey)
        : platform::Value();
    const int signal = signalValue.isNilOrNull() ? 0 : signalValue.intValue();
    // The dialog turns the run loop inside a failure: a fault or failure in there must end
    // the process, not stack another dialog on this one or be caught by a handler that
    // would bring it back here.
    if (handling.exchange(true)) endWithSignal(signal);
    defaultSignalHandlers(false);
    const std::terminate_handler previousTerminate = std::set_terminate(endOnTerminate);

    platform::assertMainThread();
    errorMsg_ = signalValue.isNilOrNull() ? std::string() : signalValue.description();
    auto alert = platform::AlertView::make("异常崩溃提示",
        "软件产生严重错误，对给您造成的不便深感抱歉，如您允许可以把错误日志发送给我们，我们会尽快解决！",
        std::static_pointer_cast<platform::AlertViewDelegate>(sharedAs<QKErrorLog>()), "忽略",
        {"发送错误报告"});
    alert->setTag(sendAlertTag);
    alert->show();
    while (!dismissed_)
        platform::RunLoop::main().runUntil([this] { return dismissed_; }, 0.001);

    std::set_terminate(previousTerminate);
    defaultSignalHandlers(true);
    if (exception.name() == QKUncaughtExceptionHandlerSignalExceptionName) {
        ::kill(::getpid(), signal);
        handling = false;
        return;
    }
    handling = false;
    throw exception;
}

void QKErrorLog::errorInfo(const platform::Value&)
{
    std::string host = QKHost(QKHostKey::MobileApiHost);
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    auto params = platform::makeDictionary({
        {"platform", "iphone"},
        {"os_version", platform::device().systemVersion},
        {"product", infoText("CFBundleDisplayName")},
        {"app_version", infoText("CFBundleVersion")},
        {"trackid", "moniqudao"},
        {"contact", ""},
        {"errorType", QKUncaughtExceptionHandlerSignalExceptionName},
        {"errorDetail", errorMsg_},
    });
    sendRequest(host + "/mobilelog/errorlog/ios", params, QKErrorLogFlag::errorLog, true, "POST", nullptr);
}

std::vector<std::string> QKErrorLog::backtrace(int n)
{
    const int wanted = std::clamp(n, 0, maxBacktraceFrames);
    // One more for this function's own frame, which is left out.
    const std::vector<std::string> lines = platform::CrashReporter::callStackSymbols(wanted + 1);
    std::vector<std::string> frames;
    for (std::size_t i = 1; i < lines.size() && int(frames.size()) < wanted; ++i) {
        const std::string& line = lines[i];
        if (line.empty()) continue;
        const std::size_t open = line.find('[');
        const std::size_t close = line.find(']', open == std::string::npos ? 0 : open);
        if (open != std::string::npos && close != std::string::npos)
            frames.push_back(line.substr(open, close - open + 1));
        else
            frames.push_back(line);
    }
    return frames;
}

void QKErrorLog::alertViewClickedButtonAtIndex(platform::AlertView& alert, int buttonIndex)
{
    if (buttonIndex != alert.firstOtherButtonIndex()) return; // "忽略" and "继续" run on
    if (alert.tag() == sendAlertTag)
        errorInfo(platform::Value());
    else if (alert.tag() == quitAlertTag)
        dismissed_ = true;
}

void QKErrorLog::requestFinished(const QKASIFormDataRequestPtr& request)
{
    QKBaseNetworkApi::requestFinished(request);
    auto alert = platform::AlertView::make("异常崩溃提示",
        "日志发送成功，感谢您的反馈，您的软件如果继续运行可能不稳定，是否退出?",
        std::static_pointer_cast<platform::AlertViewDelegate>(sharedAs<QKErrorLog>()), "继续", {"退出"});
    alert->setTag(quitAlertTag);
    alert->show();
}
