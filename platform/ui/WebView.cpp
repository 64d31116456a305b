#include "platform/ui/WebView.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include <dlfcn.h>

#include "platform/foundation/Assert.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/RunLoopGlib.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/VirtualDisplay.h"
#include "platform/graphics/CairoSupport.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Image.h"
#include "platform/net/CookieStorage.h"
#include "platform/ui/Touch.h"
#include "platform/ui/WebEngine.h"

namespace platform {

namespace {

using SchemeHandler = std::function<std::optional<URLSchemeResponse>(const std::string&)>;

// The engine module, opened the first time a web view needs it; null when it cannot be.
webengine::Engine* openEngineModule()
{
#ifdef KESTO_WEB_ENGINE_LINKED
    return kestoWebEngine();
#else
    void* module = dlopen(KESTO_WEB_ENGINE_MODULE, RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "The web engine could not be loaded: %s\n", dlerror());
        return nullptr;
    }
    auto entry = reinterpret_cast<webengine::EntryFunction>(dlsym(module, webengine::EntryPoint));
    return entry ? entry() : nullptr;
#endif
}

// The engine's process-wide part: the module, started on a display, and the custom
// schemes' handlers.
struct EngineProcess {
    bool available = false;
    webengine::Engine* engine = nullptr;
    std::map<std::string, SchemeHandler> schemes;
};

EngineProcess& engineProcess()
{
    static EngineProcess* process = [] {
        auto* made = new EngineProcess; // lives until exit: the engine's objects may outlive any owner
        assertMainThread();
        // Software drawing: snapshots must work on a virtual X server without GL.
        setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);
        // Without a display the pages would neither load nor draw: a virtual one is started.
        if (!ensureDisplay()) return made;
        made->engine = openEngineModule();
        if (!made->engine || !made->engine->start()) return made;
        made->available = true;
        driveGlibMainContext();
        return made;
    }();
    return *process;
}

// One session of the web views: made with the first view, and again with the first view
// after the process's singletons were reset (a test's start), it begins with nothing the
// engine kept from an earlier session (cookies, caches, storage), so a session sees only
// the cookies of its own CookieStorage.
struct EngineSession {
    EngineSession() { engineProcess().engine->clearWebsiteData(); }
};

std::string schemeOf(const std::string& url)
{
    auto colon = url.find(':');
    if (colon == std::string::npos) return {};
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

} // namespace

// The engine's view of one web view and what it tells. Asynchronous answers carry a
// shared token, so one that arrives after the web view is gone does nothing.
struct WebView::Engine final : webengine::ViewClient {
    struct Token {
        Engine* engine;
    };

    WebView* owner;
    std::shared_ptr<Token> token = std::make_shared<Token>(Token {this});
    std::unique_ptr<webengine::View> view;
    int width = 0, height = 0;
    // The finger on the page: where it went down and was last, and whether it dragged.
    Point touchStart, touchLast;
    bool dragged = false;

    URLRequest current; // the address asked for, before the engine knows it
    bool loading = false;
    std::optional<WebError> failure; // of the load under way
    std::uint64_t loadGeneration = 0;
    TimerId timeout;
    bool timedOut = false;
    // The end of the last load, told once its cookies are in the storage; the next load's
    // first event (a navigation, its start or failure, a resource starting) tells it first,
    // so the delegate never hears of a load's end after the next one has begun. The ends
    // of the ended load's own resources may still come before it.
    std::function<void()> pendingEnd;
    std::uint64_t endSerial = 0;

    explicit Engine(WebView* webView)
        : owner(webView)
    {
        EngineProcess& process = engineProcess();
        if (!process.available) return;
        Singleton<EngineSession>::shared();
        view = process.engine->makeView(*this);
        resize(owner->bounds().size);
    }

    ~Engine() override
    {
        token->engine = nullptr;
        RunLoop::main().cancel(timeout);
        view.reset();
    }

    void resize(Size size)
    {
        if (!view) return;
        int w = std::max(1, static_cast<int>(std::ceil(size.width)));
        int h = std::max(1, static_cast<int>(std::ceil(size.height)));
        if (w == width && h == height) return;
        width = w;
        height = h;
        view->resize(w, h);
    }

    std::string uri() const
    {
        std::string address = view ? view->uri() : std::string();
        return address.empty() ? current.url : address;
    }

    // Hands the storage's cookies for url to the engine, then calls start (at once when
    // there are none).
    void withCookiesFor(const std::string& url, std::function<void()> start)
    {
        std::vector<HttpCookie> cookies;
        if (owner->cookieStorage_) cookies = owner->cookieStorage_->cookiesForURL(url);
        if (cookies.empty()) {
            start();
            return;
        }
        struct Pending {
            std::weak_ptr<Token> token;
            std::size_t left;
            std::uint64_t generation;
            std::function<void()> start;
        };
        auto pending = std::make_shared<Pending>(Pending {token, cookies.size(), loadGeneration, std::move(start)});
        for (const auto& cookie : cookies)
            engineProcess().engine->addCookie(cookie, [pending] {
                if (--pending->left != 0) return;
                auto token = pending->token.lock();
                if (token && token->engine && token->engine->loadGeneration == pending->generation)
                    pending->start();
            });
    }

    // Tells the load end still waiting for its cookies; false when the view went meanwhile.
    bool reportPendingEnd()
    {
        if (!pendingEnd) return true;
        auto report = std::move(pendingEnd);
        pendingEnd = nullptr;
        std::shared_ptr<Token> held = token;
        report();
        return held->engine != nullptr;
    }

    // Writes the engine's cookies for the page back into the storage, then calls done.
    void storeCookies(std::function<void()> done)
    {
        std::string url = uri();
        if (!owner->cookieStorage_ || (schemeOf(url) != "http" && schemeOf(url) != "https")) {
            done();
            return;
        }
        engineProcess().engine->cookiesFor(url,
            [weak = std::weak_ptr<Token>(token), done = std::move(done)](std::vector<HttpCookie> cookies) {
                auto token = weak.lock();
                if (!token || !token->engine) return;
                if (auto& storage = token->engine->owner->cookieStorage_) {
                    // The storage writes its file at every change: cookies it already
                    // holds as they are (most of a page's, on every load) are left alone.
                    const std::vector<HttpCookie> held
                        = cookies.empty() ? std::vector<HttpCookie>() : storage->cookies();
                    for (auto& cookie : cookies)
                        if (std::find(held.begin(), held.end(), cookie) == held.end())
                            storage->setCookie(std::move(cookie));
                }
                done();
            });
    }

    void load(const URLRequest& request)
    {
        ++loadGeneration;
        current = request;
        if (!view) {
            failLater(request.url, "The web engine could not start: no display");
            return;
        }
        withCookiesFor(request.url, [this, request] { view->load(request); });
    }

    void loadHTML(const std::string& html, const std::string& baseURL)
    {
        ++loadGeneration;
        current = URLRequest(baseURL.empty() ? "about:blank" : baseURL);
        if (!view) {
            failLater(current.url, "The web engine could not start: no display");
            return;
        }
        std::string base = current.url;
        withCookiesFor(base, [this, html, base] { view->loadHTML(html, base); });
    }

    void failLater(const std::string& url, std::string why)
    {
        std::weak_ptr<Token> weak = token;
        RunLoop::main().post([weak, url, why] {
            auto token = weak.lock();
            if (!token || !token->engine) return;
            WebView& webView = *token->engine->owner;
            WebError error;
            error.description = why;
            error.failingURL = url;
            if (auto delegate = webView.delegate()) delegate->webViewDidFailLoadWithError(webView, error);
        });
    }

    Policy decideNavigation(const URLRequest& request, WebViewNavigationType kind, bool newWindow) override
    {
        if (!reportPendingEnd()) return Policy::Default;
        auto delegate = owner->delegate();
        if (delegate && !delegate->webViewShouldStartLoadWithRequest(*owner, request, kind)) return Policy::Ignore;
        if (newWindow) {
            // No second window here: the page opens in this view.
            if (!request.url.empty()) load(request);
            return Policy::Ignore;
        }
        return Policy::Use;
    }

    void armTimeout(double seconds)
    {
        RunLoop::main().cancel(timeout);
        timedOut = false;
        if (seconds <= 0) return;
        std::weak_ptr<Token> weak = token;
        timeout = RunLoop::main().postDelayed(seconds, [weak] {
            auto token = weak.lock();
            if (!token || !token->engine || !token->engine->loading) return;
            token->engine->timedOut = true;
            token->engine->view->stop();
        });
    }

    void loadStarted() override
    {
        if (!reportPendingEnd()) return;
        loading = true;
        failure.reset();
        armTimeout(current.timeoutInterval);
        if (auto delegate = owner->delegate()) delegate->webViewDidStartLoad(*owner);
    }

    void loadFinished() override
    {
        if (!reportPendingEnd()) return;
        loading = false;
        RunLoop::main().cancel(timeout);
        auto ended = std::move(failure);
        failure.reset();
        if (ended && timedOut) {
            ended->code = URLErrorTimedOut;
            ended->domain = URLErrorDomain;
            ended->description = "The request timed out.";
        }
        timedOut = false;
        std::uint64_t generation = loadGeneration;
        pendingEnd = [this, ended, generation] {
            WebView& webView = *owner;
            if (auto delegate = webView.delegate()) {
                if (ended)
                    delegate->webViewDidFailLoadWithError(webView, *ended);
                else
                    delegate->webViewDidFinishLoad(webView);
            }
            if (ended) return;
            // Taken on the next turn, so a load begun from the delegate (or a redirect by
            // script) does not pay for a picture of the page it is leaving.
            RunLoop::main().post([weak = std::weak_ptr<Token>(token), generation] {
                auto held = weak.lock();
                if (!held || !held->engine) return;
                if (held->engine->loadGeneration != generation || held->engine->loading) return;
                held->engine->owner->updateSnapshot();
            });
        };
        const std::uint64_t serial = ++endSerial;
        storeCookies([this, serial] {
            if (endSerial == serial) reportPendingEnd();
        });
    }

    void loadFailed(const WebError& error) override
    {
        if (!reportPendingEnd()) return;
        failure = error;
        if (failure->failingURL.empty()) failure->failingURL = current.url;
    }

    void resourceStarted(const std::string& url) override
    {
        if (!reportPendingEnd()) return;
        owner->resourceDidStart(url);
    }

    void resourceEnded(const std::string& url, bool failed) override { owner->resourceDidEnd(url, failed); }
};

std::shared_ptr<WebView> WebView::make(const Rect& frame)
{
    return makeShared<WebView>(frame);
}

WebView::WebView(MakeKey key, const Rect& frame)
    : View(key, frame)
    , cookieStorage_(CookieStorage::sharedPtr())
{
    engine_ = std::make_unique<Engine>(this);
}

WebView::~WebView() = default;

bool WebView::isAvailable()
{
    return engineProcess().available;
}

void WebView::setCookieStorage(std::shared_ptr<CookieStorage> storage)
{
    cookieStorage_ = std::move(storage);
}

void WebView::loadRequest(const URLRequest& request)
{
    assertMainThread();
    engine_->resize(bounds().size);
    engine_->load(request);
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL)
{
    assertMainThread();
    engine_->resize(bounds().size);
    engine_->loadHTML(html, baseURL);
}

void WebView::reload()
{
    if (engine_->view) engine_->view->reload();
}

void WebView::stopLoading()
{
    if (engine_->view) engine_->view->stop();
}

void WebView::goBack()
{
    if (engine_->view && engine_->view->canGoBack()) engine_->view->goBack();
}

void WebView::goForward()
{
    if (engine_->view && engine_->view->canGoForward()) engine_->view->goForward();
}

bool WebView::canGoBack() const
{
    return engine_->view && engine_->view->canGoBack();
}

bool WebView::canGoForward() const
{
    return engine_->view && engine_->view->canGoForward();
}

bool WebView::isLoading() const
{
    return engine_->loading;
}

URLRequest WebView::request() const
{
    URLRequest shown = engine_->current;
    shown.url = engine_->uri();
    return shown;
}

std::string WebView::title() const
{
    return engine_->view ? engine_->view->title() : std::string();
}

void WebView::touchesBegan(const TouchSet& touches)
{
    if (touches.empty() || !engine_) return;
    engine_->touchStart = engine_->touchLast = touches.front()->locationInView(this);
    engine_->dragged = false;
}

void WebView::touchesMoved(const TouchSet& touches)
{
    if (touches.empty() || !engine_) return;
    const Point at = touches.front()->locationInView(this);
    // Past a small slop the finger drags the page instead of tapping it.
    if (std::abs(at.x - engine_->touchStart.x) > 8 || std::abs(at.y - engine_->touchStart.y) > 8)
        engine_->dragged = true;
    if (engine_->dragged) {
        const double dx = engine_->touchLast.x - at.x, dy = engine_->touchLast.y - at.y;
        evaluateJavaScript("window.scrollBy(" + std::to_string(dx) + "," + std::to_string(dy) + ")", {});
    }
    engine_->touchLast = at;
}

void WebView::touchesEnded(const TouchSet& touches)
{
    if (touches.empty() || !engine_ || engine_->dragged) return;
    const Point at = touches.front()->locationInView(this);
    // Numbers only go into the script.
    evaluateJavaScript("(function () { var e = document.elementFromPoint(" + std::to_string(at.x) + ", "
            + std::to_string(at.y) + "); if (e) e.click(); })()",
        {});
}

void WebView::evaluateJavaScript(const std::string& script, std::function<void(std::string)> completion)
{
    assertMainThread();
    if (!engine_->view) {
        if (completion) RunLoop::main().post([completion] { completion({}); });
        return;
    }
    engine_->view->evaluate(script,
        [weak = std::weak_ptr<Engine::Token>(engine_->token), completion = std::move(completion)](std::string text) {
            auto token = weak.lock();
            if (token && token->engine && completion) completion(std::move(text));
        });
}

std::string WebView::stringByEvaluatingJavaScriptFromString(const std::string& script, double timeoutSeconds)
{
    auto answer = std::make_shared<std::optional<std::string>>();
    evaluateJavaScript(script, [answer](std::string text) { *answer = std::move(text); });
    RunLoop::main().runUntil([&] { return answer->has_value(); }, timeoutSeconds);
    return answer->value_or(std::string());
}

void WebView::addScriptMessageHandler(
    const std::string& name, std::function<void(const std::string&)> handler, const std::string& world)
{
    assertMainThread();
    if (!engine_->view || name.empty()) return;
    engine_->view->addMessageHandler(name, world, std::move(handler));
}

void WebView::removeScriptMessageHandler(const std::string& name)
{
    if (engine_->view) engine_->view->removeMessageHandler(name);
}

void WebView::addUserScript(const std::string& source, bool topFrameOnly, const std::string& world)
{
    assertMainThread();
    if (!engine_->view || source.empty()) return;
    engine_->view->addUserScript(source, topFrameOnly, world);
}

bool WebView::registerURLScheme(const std::string& scheme, SchemeHandler handler)
{
    assertMainThread();
    EngineProcess& process = engineProcess();
    std::string name = schemeOf(scheme + ":");
    static const char* reserved[]
        = {"http", "https", "file", "data", "about", "blob", "javascript", "ws", "wss"};
    if (!process.available || name.empty() || !handler) return false;
    for (const char* taken : reserved)
        if (name == taken) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    bool known = process.schemes.count(name) != 0;
    process.schemes[name] = std::move(handler);
    if (!known)
        process.engine->registerScheme(name, [name](const std::string& address) -> std::optional<URLSchemeResponse> {
            auto& schemes = engineProcess().schemes;
            auto found = schemes.find(name);
            if (found == schemes.end() || !found->second) return std::nullopt;
            return found->second(address);
        });
    return true;
}

void WebView::updateSnapshot(std::function<void(bool)> completion)
{
    assertMainThread();
    if (!engine_->view) {
        if (completion) RunLoop::main().post([completion] { completion(false); });
        return;
    }
    engine_->view->snapshot([weak = std::weak_ptr<Engine::Token>(engine_->token),
                                completion = std::move(completion)](cairo_surface_t* image) {
        auto token = weak.lock();
        if (!token || !token->engine) return;
        bool ok = false;
        if (image) {
            if (auto picture = detail::imageFromSurface(image, 1)) {
                WebView& webView = *token->engine->owner;
                webView.snapshot_ = std::move(picture);
                webView.setNeedsDisplay();
                ok = true;
            }
        }
        if (completion) completion(ok);
    });
}

void WebView::drawRect(Canvas& canvas, const Rect& rect)
{
    View::drawRect(canvas, rect);
    if (snapshot_) canvas.drawImage(*snapshot_, Rect {0, 0, bounds().size.width, bounds().size.height});
}

void WebView::layoutSubviews()
{
    View::layoutSubviews();
    if (engine_->view) engine_->resize(bounds().size);
}

} // namespace platform
