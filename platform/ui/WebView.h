#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/View.h"

namespace platform {

class CookieStorage;
class Image;
class WebView;

// What a web view is asked to load: an address and extra header fields.
struct URLRequest {
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    // Seconds the page may take to finish loading before the load fails as timed out.
    double timeoutInterval = 60;

    URLRequest() = default;
    explicit URLRequest(std::string address)
        : url(std::move(address))
    {
    }
};

enum class WebViewNavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

// Codes of a failed load, as the phone platform reports them.
inline constexpr const char* URLErrorDomain = "NSURLErrorDomain";
inline constexpr const char* WebKitErrorDomain = "WebKitErrorDomain";
inline constexpr int URLErrorUnknown = -1;
inline constexpr int URLErrorCancelled = -999;
inline constexpr int URLErrorBadURL = -1000;
inline constexpr int URLErrorTimedOut = -1001;
inline constexpr int URLErrorUnsupportedURL = -1002;
inline constexpr int URLErrorCannotFindHost = -1003;
inline constexpr int URLErrorCannotConnectToHost = -1004;
inline constexpr int URLErrorNetworkConnectionLost = -1005;
inline constexpr int URLErrorBadServerResponse = -1011;
inline constexpr int URLErrorFileDoesNotExist = -1100;
inline constexpr int URLErrorSecureConnectionFailed = -1200;
// A navigation the delegate refused ended the load of the frame.
inline constexpr int WebKitErrorFrameLoadInterrupted = 102;

struct WebError {
    std::string domain = URLErrorDomain;
    int code = URLErrorUnknown;
    std::string description;
    std::string failingURL;
};

// What a custom URL scheme handler answers for one address; nullopt fails the load
// (unsupported address).
struct URLSchemeResponse {
    std::string mimeType = "text/html";
    std::string data;
};

// What a web view asks and tells its delegate; every call has a default. All calls come
// on the main run loop.
class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    // Before every navigation (the first load included); false refuses it.
    virtual bool webViewShouldStartLoadWithRequest(WebView&, const URLRequest&, WebViewNavigationType)
    {
        return true;
    }
    virtual void webViewDidStartLoad(WebView&) { }
    virtual void webViewDidFinishLoad(WebView&) { }
    virtual void webViewDidFailLoadWithError(WebView&, const WebError&) { }
};

// A page in the real web engine, drawn at the view's frame. The engine runs in an
// offscreen window the size of the view's bounds; its callbacks arrive on the main run
// loop, which drives the engine's events (RunLoop::driveGlibMainContext) once the first
// web view is made. Main thread only; the engine needs a display (an X server, Xvfb in
// tests): without one isAvailable() is false and loads fail at once with
// URLErrorUnknown.
//
// Cookies are shared with a CookieStorage (the shared one by default): its cookies for an
// address are handed to the engine before the address loads, and the engine's cookies for
// the page are written back after every navigation ends.
class WebView : public View {
public:
    static std::shared_ptr<WebView> make(const Rect& frame = {});
    explicit WebView(MakeKey key, const Rect& frame = {});
    ~WebView() override;

    // Whether the engine can run here (a display could be opened).
    static bool isAvailable();

    // A finger on the page: a tap clicks what lies under it, a drag scrolls the page.
    void touchesBegan(const TouchSet& touches) override;
    void touchesMoved(const TouchSet& touches) override;
    void touchesEnded(const TouchSet& touches) override;

    std::shared_ptr<WebViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<WebViewDelegate> delegate) { delegate_ = std::move(delegate); }

    void loadRequest(const URLRequest& request);
    // The page's relative addresses resolve against baseURL ("about:blank" when empty).
    void loadHTMLString(const std::string& html, const std::string& baseURL);
    void reload();
    void stopLoading();
    void goBack();
    void goForward();
    bool canGoBack() const;
    bool canGoForward() const;
    bool isLoading() const;
    // The address of the page shown or being loaded, empty before the first load.
    URLRequest request() const;
    // The title the engine last reported; it may follow did-finish by a moment, while
    // "document.title" through evaluateJavaScript answers from the page itself.
    std::string title() const;

    // Pages scaled to the view's width (the engine lays them out at that width anyway).
    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool scales) { scalesPageToFit_ = scales; }

    // Runs a script in the page; the completion receives its result as text: a text as it
    // stands, a number or boolean as JavaScript prints it, an object as JSON, and an empty
    // text when the script throws, yields undefined or null, or no page is loaded.
    void evaluateJavaScript(const std::string& script, std::function<void(std::string)> completion);
    // The same, waiting on the main run loop for the answer (at most timeoutSeconds of
    // real time). Re-entrant: work posted to the loop runs while it waits.
    std::string stringByEvaluatingJavaScriptFromString(const std::string& script, double timeoutSeconds = 10);

    // Scripts call window.webkit.messageHandlers.<name>.postMessage(value); the handler
    // receives the value as JSON. Registering a name again replaces its handler. With a
    // world name only scripts of that world (see addUserScript) see the handler.
    void addScriptMessageHandler(const std::string& name, std::function<void(const std::string&)> handler,
        const std::string& world = {});
    void removeScriptMessageHandler(const std::string& name);
    // A script the engine runs in every document of this view before the page's own
    // scripts, in the top frame only or in every frame. An empty world is the page's own;
    // a named world shares the document (its DOM and events) but none of the page's
    // script globals, so the page cannot reach what lives there.
    void addUserScript(const std::string& source, bool topFrameOnly, const std::string& world = {});
    // Addresses of the scheme ("kesto") are answered by handler, in every web view of the
    // process that loads them. Not for http, https, file, data or about.
    static bool registerURLScheme(const std::string& scheme,
        std::function<std::optional<URLSchemeResponse>(const std::string&)> handler);

    const std::shared_ptr<CookieStorage>& cookieStorage() const { return cookieStorage_; }
    void setCookieStorage(std::shared_ptr<CookieStorage> storage);

    // The page's picture, taken on the turn after a finished load (unless another load
    // has begun by then) and by updateSnapshot; drawn by drawRect. Null until the first
    // one arrives.
    const std::shared_ptr<Image>& snapshot() const { return snapshot_; }
    void updateSnapshot(std::function<void(bool)> completion = {});

    void drawRect(Canvas& canvas, const Rect& rect) override;
    void layoutSubviews() override;

protected:
    // Resource loads of the page (the page itself, pictures, scripts, style sheets), for
    // progress: each started one ends exactly once, finished or failed.
    virtual void resourceDidStart(const std::string& /*url*/) { }
    virtual void resourceDidEnd(const std::string& /*url*/, bool /*failed*/) { }

private:
    struct Engine;
    std::unique_ptr<Engine> engine_;
    std::weak_ptr<WebViewDelegate> delegate_;
    std::shared_ptr<CookieStorage> cookieStorage_;
    std::shared_ptr<Image> snapshot_;
    bool scalesPageToFit_ = false;
};

} // namespace platform
