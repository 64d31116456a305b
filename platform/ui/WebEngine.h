#pragma once

// The seam between the web view and the web engine. The engine (WebKitGTK with its
// libraries, a large share of a start's relocations) is a module of its own,
// platform/webengine, opened with dlopen when the first web view is made, so a run that
// shows no page never maps it. Only plain types cross the seam, and the module calls
// nothing of the platform: every decision (delegate, cookies, time-outs) stays with the
// web view.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/CookieStorage.h"
#include "platform/ui/WebView.h"

typedef struct _cairo_surface cairo_surface_t;

namespace platform::webengine {

// What one engine view tells its web view, on the main run loop, while the view lives.
class ViewClient {
public:
    enum class Policy { Default, Use, Ignore };

    virtual ~ViewClient() = default;
    // Before a navigation (newWindow: the page asked for a window of its own).
    virtual Policy decideNavigation(const URLRequest& request, WebViewNavigationType type, bool newWindow) = 0;
    virtual void loadStarted() = 0;
    virtual void loadFinished() = 0;
    // Before loadFinished of a failed load; failingURL is empty when the engine gave none.
    virtual void loadFailed(const WebError& error) = 0;
    virtual void resourceStarted(const std::string& url) = 0;
    virtual void resourceEnded(const std::string& url, bool failed) = 0;
};

// One page of the engine in its offscreen window. Completions are not called once the
// view is gone.
class View {
public:
    virtual ~View() = default;
    virtual void resize(int width, int height) = 0;
    // The engine's address of the page, empty before it has one.
    virtual std::string uri() const = 0;
    virtual std::string title() const = 0;
    virtual void load(const URLRequest& request) = 0;
    virtual void loadHTML(const std::string& html, const std::string& baseURL) = 0;
    virtual void reload() = 0;
    virtual void stop() = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    // The script's result as text (see WebView::evaluateJavaScript).
    virtual void evaluate(const std::string& script, std::function<void(std::string)> completion) = 0;
    // Replaces a handler of the same name.
    virtual void addMessageHandler(
        const std::string& name, const std::string& world, std::function<void(const std::string&)> handler)
        = 0;
    virtual void removeMessageHandler(const std::string& name) = 0;
    virtual void addUserScript(const std::string& source, bool topFrameOnly, const std::string& world) = 0;
    // The visible page as a 32-bit ARGB image surface, null when the engine gave none; the
    // surface lives for the call only.
    virtual void snapshot(std::function<void(cairo_surface_t*)> completion) = 0;
};

// The engine's process-wide part.
class Engine {
public:
    using SchemeHandler = std::function<std::optional<URLSchemeResponse>(const std::string&)>;

    virtual ~Engine() = default;
    // Starts the toolkit on the display and the engine's context; false when it cannot.
    virtual bool start() = 0;
    // Drops everything the engine kept (cookies, caches, storage).
    virtual void clearWebsiteData() = 0;
    virtual void addCookie(const HttpCookie& cookie, std::function<void()> done) = 0;
    virtual void cookiesFor(const std::string& url, std::function<void(std::vector<HttpCookie>)> done) = 0;
    // Once per scheme: its addresses are answered by handler.
    virtual void registerScheme(const std::string& scheme, SchemeHandler handler) = 0;
    virtual std::unique_ptr<View> makeView(ViewClient& client) = 0;
};

// The module's one entry point (extern "C", so dlsym finds it by this name).
inline constexpr const char* EntryPoint = "kestoWebEngine";
using EntryFunction = Engine* (*)();

} // namespace platform::webengine

#ifdef KESTO_WEB_ENGINE_LINKED
// Where the engine is linked with the program, its entry point is called directly.
extern "C" platform::webengine::Engine* kestoWebEngine();
#endif
