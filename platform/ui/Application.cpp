/*
 * Drives the application's lifecycle, window list, status bar and the opening of addresses. Each
 * lifecycle step tells the delegate first and then posts the matching notification, while state_
 * decides which steps apply. Windows report their visibility here and are held weakly, so listing
 * them skips those already destroyed. An address goes to the handler when one is set, else http
 * and https go to a replaceable system opener, which by default starts a desktop command in a
 * child process.
 */
#include "platform/ui/Application.h"

#include <cstdlib>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "platform/device/Screen.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SignalStack.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/StorageSpace.h"
#include "platform/foundation/Text.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Window.h"

namespace platform {

Application& Application::sharedApplication()
{
    return Singleton<Application>::shared();
}

void Application::post(const char* name)
{
    NotificationCenter::defaultCenter().postNotificationName(name, Singleton<Application>::sharedPtr());
}

bool Application::launch(const Value& options)
{
    // The local copy keeps the delegate alive even if it replaces itself through setDelegate
    // during the callback.
    auto keep = delegate_;
    bool answer = keep ? keep->applicationDidFinishLaunchingWithOptions(*this, options) : true;
    post(ApplicationDidFinishLaunchingNotification);
    // Once the start's windows are up: a write that found no room, then or later, is told
    // once, as the phone's own system tells it; the stores keep their old files.
    setOutOfSpaceHandler([] {
        AlertView::make(std::string("存储空间不足"), std::string("部分内容未能保存，请清理手机存储空间后再试。"), {},
            std::string("确定"))
            ->show();
    });
    // Runs after the launch notification, so its observers act before the delegate hears that the
    // application is active.
    becomeActive();
    return answer;
}

void Application::becomeActive()
{
    if (state_ == ApplicationState::Active) return;
    // Set before the callbacks, so they already read Active; resignActive does the reverse and
    // changes the state after them.
    state_ = ApplicationState::Active;
    if (auto keep = delegate_) keep->applicationDidBecomeActive(*this);
    post(ApplicationDidBecomeActiveNotification);
}

void Application::resignActive()
{
    if (state_ != ApplicationState::Active) return;
    if (auto keep = delegate_) keep->applicationWillResignActive(*this);
    post(ApplicationWillResignActiveNotification);
    state_ = ApplicationState::Inactive;
}

void Application::enterBackground()
{
    if (state_ == ApplicationState::Background) return;
    // Does nothing when the application is already inactive, so the delegate isn't told twice that
    // it resigns.
    resignActive();
    state_ = ApplicationState::Background;
    if (auto keep = delegate_) keep->applicationDidEnterBackground(*this);
    post(ApplicationDidEnterBackgroundNotification);
}

void Application::enterForeground()
{
    if (state_ != ApplicationState::Background) return;
    // The delegate and the observers still read Background here; the state changes only after both
    // have been told.
    if (auto keep = delegate_) keep->applicationWillEnterForeground(*this);
    post(ApplicationWillEnterForegroundNotification);
    state_ = ApplicationState::Inactive;
    becomeActive();
}

void Application::terminate()
{
    if (auto keep = delegate_) keep->applicationWillTerminate(*this);
    post(ApplicationWillTerminateNotification);
}

void Application::receiveMemoryWarning()
{
    if (auto keep = delegate_) keep->applicationDidReceiveMemoryWarning(*this);
    post(ApplicationDidReceiveMemoryWarningNotification);
}

bool Application::receiveOpenURL(
    const std::string& url, const std::optional<std::string>& sourceApplication, const Value& annotation)
{
    auto keep = delegate_;
    return keep && keep->applicationOpenURL(*this, url, sourceApplication, annotation);
}

// Windows.

std::vector<std::shared_ptr<Window>> Application::windows() const
{
    std::vector<std::shared_ptr<Window>> result;
    for (const auto& weak : windows_) {
        if (auto window = weak.lock()) result.push_back(window);
    }
    // Stability keeps the shown order within a level: windows A, B and C at levels 0, 1 and 0 come
    // out as A, C, B.
    std::stable_sort(result.begin(), result.end(),
        [](const auto& a, const auto& b) { return a->windowLevel() < b->windowLevel(); });
    return result;
}

void Application::windowVisibilityChanged(Window& window)
{
    // Removes the window's own entry along with expired ones, so a window shown again is listed
    // once and moves behind its equals in the order.
    std::erase_if(windows_, [&](const auto& weak) {
        auto w = weak.lock();
        return !w || w.get() == &window;
    });
    if (window.isHidden()) {
        if (keyWindow_.lock().get() == &window) {
            // Cleared before the callback, so keyWindow() is already null inside it. No other
            // window is made key in its place.
            keyWindow_.reset();
            window.resignKeyWindow();
        }
        return;
    }
    // The lock gives null for a window that no shared_ptr owns, and such a window isn't listed.
    auto shared = std::static_pointer_cast<Window>(window.weak_from_this().lock());
    if (shared) windows_.push_back(shared);
}

void Application::setKeyWindow(const std::shared_ptr<Window>& window)
{
    auto old = keyWindow_.lock();
    if (old == window) return;
    // Replaced before either window is told, so both callbacks see the new key window. A null
    // window just clears it.
    keyWindow_ = window;
    if (old) old->resignKeyWindow();
    if (window) window->becomeKeyWindow();
}

// Status bar.

void Application::setStatusBarStyle(int style, bool)
{
    statusBarStyle_ = style;
}

bool Application::isStatusBarHidden() const
{
    return screen().statusBarHidden;
}

void Application::setStatusBarHidden(bool hidden, StatusBarAnimation)
{
    screen().statusBarHidden = hidden;
}

int Application::statusBarOrientation() const
{
    return screen().statusBarOrientation;
}

void Application::setStatusBarOrientation(int orientation, bool)
{
    // Setting the same orientation again posts no notification.
    if (screen().statusBarOrientation == orientation) return;
    screen().statusBarOrientation = orientation;
    post(ApplicationDidChangeStatusBarOrientationNotification);
}

Rect Application::statusBarFrame() const
{
    return platform::statusBarFrame();
}

// Addresses.

namespace {
std::string schemeOf(const std::string& url)
{
    auto colon = url.find(':');
    if (colon == std::string::npos) return {};
    return asciiLowercase(url.substr(0, colon));
}
} // namespace

namespace {

bool launchDetached(const std::vector<std::string>& command)
{
    if (command.empty()) return false;
    std::vector<char*> argv;
    // The pointers refer to the strings in command, which must stay unchanged until the spawn call
    // returns. The list has to end with a null pointer.
    for (const auto& part : command)
        argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    // Reaped off the main thread: the opener may take a while to hand over.
    std::thread([pid] {
        ensureAlternateSignalStack();
        // Without this wait the finished child would stay behind as a zombie process.
        waitpid(pid, nullptr, 0);
    }).detach();
    // True means only that the process started; its exit status is not looked at.
    return true;
}

bool openWithDesktop(const std::string& url)
{
    auto command = Application::systemOpenCommand(url);
    if (command.empty()) return false;
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    bool found = false;
    // Walks the PATH entries, skipping empty ones. For "/usr/bin::/bin" start goes 0, 9, 10; the
    // entry at 9 has end equal to start and is passed over. The last entry sets start past the
    // size, which ends the loop.
    for (std::size_t start = 0; start <= folders.size() && !found;) {
        auto end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::string candidate = folders.substr(start, end - start) + "/xdg-open";
        found = end > start && access(candidate.c_str(), X_OK) == 0;
        start = end + 1;
    }
    return found && launchDetached(command);
}

std::function<bool(const std::string&)>& systemOpener()
{
    static std::function<bool(const std::string&)> opener = openWithDesktop;
    return opener;
}

} // namespace

void Application::setSystemOpener(std::function<bool(const std::string&)> opener)
{
    // An empty function brings back the default opener, so systemOpener() always holds something
    // callable.
    systemOpener() = opener ? std::move(opener) : openWithDesktop;
}

std::vector<std::string> Application::systemOpenCommand(const std::string& url)
{
    std::string scheme = schemeOf(url);
    if (scheme != "http" && scheme != "https") return {};
    if (url.size() <= scheme.size() + 3 || url.compare(scheme.size(), 3, "://") != 0) return {};
    // The unsigned type matters: bytes of UTF-8 text above 0x7f would be negative in a signed char
    // and be refused as control characters. Spaces (0x20) are refused too.
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7f) return {};
    return {"xdg-open", url};
}

bool Application::openURL(const std::string& url)
{
    // Recorded before any decision, so refused addresses are kept as well.
    openedURLs_.push_back(url);
    // A handler gets every scheme, and its answer is final; the system opener is then not used.
    if (openURLHandler_) return openURLHandler_(url);
    std::string scheme = schemeOf(url);
    if (scheme != "http" && scheme != "https") return false;
    systemOpener()(url);
    return true; // the platform answers for the scheme, whether or not a browser shows it
}

bool Application::canOpenURL(const std::string& url) const
{
    std::string scheme = schemeOf(url);
    if (scheme.empty()) return false;
    if (scheme == "http" || scheme == "https") return true;
    return std::find(installedSchemes_.begin(), installedSchemes_.end(), scheme) != installedSchemes_.end();
}

void Application::registerInstalledScheme(std::string scheme)
{
    // Lowercased because canOpenURL compares with the lowercased result of schemeOf.
    installedSchemes_.push_back(asciiLowercase(scheme));
}

void Application::endIgnoringInteractionEvents()
{
    // An unmatched call stays at zero; a negative count would swallow the next
    // beginIgnoringInteractionEvents.
    if (ignoringEvents_ > 0) --ignoringEvents_;
}

} // namespace platform
