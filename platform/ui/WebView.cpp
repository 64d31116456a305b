#include "platform/ui/WebView.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <unordered_map>

#include <cairo.h>
#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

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

namespace platform {

namespace {

using SchemeHandler = std::function<std::optional<URLSchemeResponse>(const std::string&)>;

// The engine's process-wide part: GTK, one ephemeral context (the engine keeps nothing
// on disk; cookies live in the CookieStorage), the custom schemes, and a view that never
// loads: every web view is made related to it, so all share one web process, which
// starts once (seconds on a busy machine) instead of once per view.
struct EngineProcess {
    bool available = false;
    WebKitWebContext* context = nullptr;
    WebKitWebView* anchor = nullptr;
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
        if (!ensureDisplay() || !gtk_init_check(nullptr, nullptr)) return made;
        WebKitWebsiteDataManager* data = webkit_website_data_manager_new_ephemeral();
        made->context = webkit_web_context_new_with_website_data_manager(data);
        g_object_unref(data);
        webkit_cookie_manager_set_accept_policy(
            webkit_website_data_manager_get_cookie_manager(
                webkit_web_context_get_website_data_manager(made->context)),
            WEBKIT_COOKIE_POLICY_ACCEPT_ALWAYS);
        made->anchor = WEBKIT_WEB_VIEW(g_object_ref_sink(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", made->context, nullptr)));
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
    EngineSession()
    {
        webkit_website_data_manager_clear(webkit_web_context_get_website_data_manager(engineProcess().context),
            WEBKIT_WEBSITE_DATA_ALL, 0, nullptr, nullptr, nullptr);
    }
};

WebKitCookieManager* cookieManager()
{
    return webkit_website_data_manager_get_cookie_manager(
        webkit_web_context_get_website_data_manager(engineProcess().context));
}

std::string schemeOf(const std::string& url)
{
    auto colon = url.find(':');
    if (colon == std::string::npos) return {};
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

WebError errorFromGError(const GError* error, const std::string& url)
{
    WebError result;
    result.failingURL = url;
    result.description = error && error->message ? error->message : "";
    if (!error) return result;
    if (error->domain == WEBKIT_NETWORK_ERROR) {
        switch (error->code) {
        case WEBKIT_NETWORK_ERROR_CANCELLED:
            result.code = URLErrorCancelled;
            break;
        case WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL:
            result.code = URLErrorUnsupportedURL;
            break;
        case WEBKIT_NETWORK_ERROR_FILE_DOES_NOT_EXIST:
            result.code = URLErrorFileDoesNotExist;
            break;
        case WEBKIT_NETWORK_ERROR_TRANSPORT:
            result.code = URLErrorNetworkConnectionLost;
            break;
        default:
            result.code = URLErrorUnknown;
            break;
        }
    } else if (error->domain == WEBKIT_POLICY_ERROR) {
        if (error->code == WEBKIT_POLICY_ERROR_CANNOT_SHOW_URI) {
            result.code = URLErrorUnsupportedURL;
        } else {
            result.domain = WebKitErrorDomain;
            result.code = error->code; // 100 and up, as the platform numbers them
        }
    } else if (error->domain == G_RESOLVER_ERROR) {
        result.code = URLErrorCannotFindHost;
    } else if (error->domain == G_TLS_ERROR) {
        result.code = URLErrorSecureConnectionFailed;
    } else if (error->domain == G_IO_ERROR) {
        switch (error->code) {
        case G_IO_ERROR_CANCELLED:
            result.code = URLErrorCancelled;
            break;
        case G_IO_ERROR_TIMED_OUT:
            result.code = URLErrorTimedOut;
            break;
        case G_IO_ERROR_CONNECTION_REFUSED:
        case G_IO_ERROR_HOST_UNREACHABLE:
        case G_IO_ERROR_NETWORK_UNREACHABLE:
            result.code = URLErrorCannotConnectToHost;
            break;
        case G_IO_ERROR_CONNECTION_CLOSED:
            result.code = URLErrorNetworkConnectionLost;
            break;
        case G_IO_ERROR_NOT_FOUND:
            result.code = URLErrorCannotFindHost;
            break;
        default:
            result.code = URLErrorUnknown;
            break;
        }
    }
    return result;
}

WebViewNavigationType navigationType(WebKitNavigationType type)
{
    switch (type) {
    case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED:
        return WebViewNavigationType::LinkClicked;
    case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED:
        return WebViewNavigationType::FormSubmitted;
    case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD:
        return WebViewNavigationType::BackForward;
    case WEBKIT_NAVIGATION_TYPE_RELOAD:
        return WebViewNavigationType::Reload;
    case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED:
        return WebViewNavigationType::FormResubmitted;
    default:
        return WebViewNavigationType::Other;
    }
}

SoupCookie* soupCookieFrom(const HttpCookie& cookie)
{
    std::string domain = cookie.hostOnly ? cookie.domain : "." + cookie.domain;
    SoupCookie* made = soup_cookie_new(cookie.name.c_str(), cookie.value.c_str(), domain.c_str(),
        cookie.path.empty() ? "/" : cookie.path.c_str(), -1);
    if (!cookie.isSessionOnly()) {
        GDateTime* expires = g_date_time_new_from_unix_utc(static_cast<gint64>(cookie.expires));
        soup_cookie_set_expires(made, expires);
        g_date_time_unref(expires);
    }
    soup_cookie_set_secure(made, cookie.secure);
    soup_cookie_set_http_only(made, cookie.httpOnly);
    return made;
}

HttpCookie httpCookieFrom(SoupCookie* cookie)
{
    HttpCookie made;
    made.name = soup_cookie_get_name(cookie);
    made.value = soup_cookie_get_value(cookie);
    std::string domain = soup_cookie_get_domain(cookie) ? soup_cookie_get_domain(cookie) : "";
    made.hostOnly = domain.empty() || domain[0] != '.';
    if (!made.hostOnly) domain.erase(0, 1);
    for (char& c : domain)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    made.domain = domain;
    made.path = soup_cookie_get_path(cookie) ? soup_cookie_get_path(cookie) : "/";
    made.secure = soup_cookie_get_secure(cookie);
    made.httpOnly = soup_cookie_get_http_only(cookie);
    if (GDateTime* expires = soup_cookie_get_expires(cookie))
        made.expires = static_cast<double>(g_date_time_to_unix(expires));
    return made;
}

std::string textOfValue(JSCValue* value)
{
    if (!value || jsc_value_is_undefined(value) || jsc_value_is_null(value)) return {};
    char* text = nullptr;
    if (jsc_value_is_string(value) || jsc_value_is_number(value) || jsc_value_is_boolean(value)) {
        text = jsc_value_to_string(value);
    } else {
        text = jsc_value_to_json(value, 0);
        if (!text) text = jsc_value_to_string(value);
    }
    std::string result = text ? text : "";
    g_free(text);
    return result;
}

void answerScheme(WebKitURISchemeRequest* request, gpointer)
{
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    std::string address = uri ? uri : "";
    auto& schemes = engineProcess().schemes;
    auto found = schemes.find(schemeOf(address));
    std::optional<URLSchemeResponse> response;
    if (found != schemes.end() && found->second) response = found->second(address);
    if (!response) {
        GError* error = g_error_new(
            WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL, "No answer for %s", address.c_str());
        webkit_uri_scheme_request_finish_error(request, error);
        g_error_free(error);
        return;
    }
    GBytes* bytes = g_bytes_new(response->data.data(), response->data.size());
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    webkit_uri_scheme_request_finish(
        request, stream, static_cast<gint64>(response->data.size()), response->mimeType.c_str());
    g_object_unref(stream);
    g_bytes_unref(bytes);
}

} // namespace

// The engine's objects of one web view. Asynchronous answers carry a shared token, so one
// that arrives after the view is gone does nothing.
struct WebView::Engine {
    struct Token {
        Engine* engine;
    };

    WebView* owner;
    std::shared_ptr<Token> token = std::make_shared<Token>(Token {this});
    GtkWidget* window = nullptr;
    WebKitWebView* view = nullptr;
    WebKitUserContentManager* content = nullptr;
    GCancellable* cancellable = g_cancellable_new();
    std::vector<gulong> signals;
    struct MessageHandler {
        gulong signal = 0;
        std::string world;
    };
    std::map<std::string, MessageHandler> messageHandlers;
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
        content = webkit_user_content_manager_new();
        view = WEBKIT_WEB_VIEW(g_object_new(
            WEBKIT_TYPE_WEB_VIEW, "related-view", process.anchor, "user-content-manager", content, nullptr));
        WebKitSettings* settings = webkit_web_view_get_settings(view);
        webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
        webkit_settings_set_enable_developer_extras(settings, FALSE);
        window = gtk_offscreen_window_new();
        gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
        resize(owner->bounds().size);
        gtk_widget_show_all(window);
        signals.push_back(g_signal_connect(view, "decide-policy", G_CALLBACK(&Engine::onDecidePolicy), this));
        signals.push_back(g_signal_connect(view, "load-changed", G_CALLBACK(&Engine::onLoadChanged), this));
        signals.push_back(g_signal_connect(view, "load-failed", G_CALLBACK(&Engine::onLoadFailed), this));
        signals.push_back(
            g_signal_connect(view, "resource-load-started", G_CALLBACK(&Engine::onResourceStarted), this));
    }

    ~Engine()
    {
        token->engine = nullptr;
        RunLoop::main().cancel(timeout);
        g_cancellable_cancel(cancellable);
        g_object_unref(cancellable);
        if (!view) return;
        for (gulong id : signals)
            g_signal_handler_disconnect(view, id);
        for (auto& [name, handler] : messageHandlers)
            unregisterMessageHandler(name, handler);
        webkit_web_view_stop_loading(view);
        gtk_widget_destroy(window); // takes the view with it
        g_object_unref(content);
    }

    void unregisterMessageHandler(const std::string& name, const MessageHandler& handler)
    {
        g_signal_handler_disconnect(content, handler.signal);
        if (handler.world.empty())
            webkit_user_content_manager_unregister_script_message_handler(content, name.c_str());
        else
            webkit_user_content_manager_unregister_script_message_handler_in_world(
                content, name.c_str(), handler.world.c_str());
    }

    void resize(Size size)
    {
        int w = std::max(1, static_cast<int>(std::ceil(size.width)));
        int h = std::max(1, static_cast<int>(std::ceil(size.height)));
        if (w == width && h == height) return;
        width = w;
        height = h;
        gtk_widget_set_size_request(GTK_WIDGET(view), w, h);
        gtk_window_resize(GTK_WINDOW(window), w, h);
    }

    std::string uri() const
    {
        const char* address = view ? webkit_web_view_get_uri(view) : nullptr;
        return address ? address : current.url;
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
        auto* pending = new Pending {token, cookies.size(), loadGeneration, std::move(start)};
        for (const auto& cookie : cookies) {
            SoupCookie* soup = soupCookieFrom(cookie);
            webkit_cookie_manager_add_cookie(
                cookieManager(), soup, nullptr,
                [](GObject* source, GAsyncResult* result, gpointer data) {
                    auto* pending = static_cast<Pending*>(data);
                    webkit_cookie_manager_add_cookie_finish(WEBKIT_COOKIE_MANAGER(source), result, nullptr);
                    if (--pending->left != 0) return;
                    auto token = pending->token.lock();
                    if (token && token->engine && token->engine->loadGeneration == pending->generation)
                        pending->start();
                    delete pending;
                },
                pending);
            soup_cookie_free(soup);
        }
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
        struct Pending {
            std::weak_ptr<Token> token;
            std::function<void()> done;
        };
        webkit_cookie_manager_get_cookies(
            cookieManager(), url.c_str(), nullptr,
            [](GObject* source, GAsyncResult* result, gpointer data) {
                std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
                GList* cookies = webkit_cookie_manager_get_cookies_finish(
                    WEBKIT_COOKIE_MANAGER(source), result, nullptr);
                auto token = pending->token.lock();
                if (token && token->engine) {
                    auto& storage = token->engine->owner->cookieStorage_;
                    for (GList* item = cookies; item; item = item->next)
                        if (storage) storage->setCookie(httpCookieFrom(static_cast<SoupCookie*>(item->data)));
                }
                g_list_free_full(cookies, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
                if (token && token->engine) pending->done();
            },
            new Pending {token, std::move(done)});
    }

    void load(const URLRequest& request)
    {
        ++loadGeneration;
        current = request;
        if (!view) {
            failLater(request.url, "The web engine could not start: no display");
            return;
        }
        withCookiesFor(request.url, [this, request] {
            WebKitURIRequest* uriRequest = webkit_uri_request_new(request.url.c_str());
            if (!request.headers.empty()) {
                SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(uriRequest);
                for (const auto& [name, value] : request.headers)
                    if (headers) soup_message_headers_replace(headers, name.c_str(), value.c_str());
            }
            webkit_web_view_load_request(view, uriRequest);
            g_object_unref(uriRequest);
        });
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
        withCookiesFor(
            base, [this, html, base] { webkit_web_view_load_html(view, html.c_str(), base.c_str()); });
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

    static gboolean onDecidePolicy(
        WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, Engine* self)
    {
        if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
        if (!self->reportPendingEnd()) return FALSE;
        WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
            WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        URLRequest request;
        if (WebKitURIRequest* asked = webkit_navigation_action_get_request(action)) {
            const char* address = webkit_uri_request_get_uri(asked);
            request.url = address ? address : "";
            if (SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(asked)) {
                SoupMessageHeadersIter iter;
                soup_message_headers_iter_init(&iter, headers);
                const char* name;
                const char* value;
                while (soup_message_headers_iter_next(&iter, &name, &value))
                    request.headers.emplace_back(name, value);
            }
        }
        auto kind = navigationType(webkit_navigation_action_get_navigation_type(action));
        auto delegate = self->owner->delegate();
        if (delegate && !delegate->webViewShouldStartLoadWithRequest(*self->owner, request, kind)) {
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
            // No second window here: the page opens in this view.
            webkit_policy_decision_ignore(decision);
            if (!request.url.empty()) self->load(request);
            return TRUE;
        }
        webkit_policy_decision_use(decision);
        return TRUE;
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
            webkit_web_view_stop_loading(token->engine->view);
        });
    }

    static void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, Engine* self)
    {
        if (!self->reportPendingEnd()) return;
        WebView& webView = *self->owner;
        if (event == WEBKIT_LOAD_STARTED) {
            self->loading = true;
            self->failure.reset();
            self->armTimeout(self->current.timeoutInterval);
            if (auto delegate = webView.delegate()) delegate->webViewDidStartLoad(webView);
            return;
        }
        if (event != WEBKIT_LOAD_FINISHED) return;
        self->loading = false;
        RunLoop::main().cancel(self->timeout);
        auto failure = std::move(self->failure);
        self->failure.reset();
        if (failure && self->timedOut) {
            failure->code = URLErrorTimedOut;
            failure->domain = URLErrorDomain;
            failure->description = "The request timed out.";
        }
        self->timedOut = false;
        std::uint64_t generation = self->loadGeneration;
        self->pendingEnd = [self, failure, generation] {
            WebView& webView = *self->owner;
            if (auto delegate = webView.delegate()) {
                if (failure)
                    delegate->webViewDidFailLoadWithError(webView, *failure);
                else
                    delegate->webViewDidFinishLoad(webView);
            }
            if (failure) return;
            // Taken on the next turn, so a load begun from the delegate (or a redirect by
            // script) does not pay for a picture of the page it is leaving.
            RunLoop::main().post([token = std::weak_ptr<Token>(self->token), generation] {
                auto held = token.lock();
                if (!held || !held->engine) return;
                if (held->engine->loadGeneration != generation || held->engine->loading) return;
                held->engine->owner->updateSnapshot();
            });
        };
        const std::uint64_t serial = ++self->endSerial;
        self->storeCookies([self, serial] {
            if (self->endSerial == serial) self->reportPendingEnd();
        });
    }

    static gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, Engine* self)
    {
        if (!self->reportPendingEnd()) return TRUE;
        self->failure = errorFromGError(error, uri ? uri : self->current.url);
        return TRUE; // no error page of the engine's own
    }

    static void onResourceStarted(
        WebKitWebView*, WebKitWebResource* resource, WebKitURIRequest*, Engine* self)
    {
        if (!self->reportPendingEnd()) return;
        const char* address = webkit_web_resource_get_uri(resource);
        std::string url = address ? address : "";
        auto* state = new ResourceState {self->token, url, false, 0, 0};
        state->failedId = g_signal_connect(resource, "failed", G_CALLBACK(&Engine::onResourceFailed), state);
        state->finishedId = g_signal_connect_data(
            resource, "finished", G_CALLBACK(&Engine::onResourceFinished), state,
            [](gpointer data, GClosure*) { delete static_cast<ResourceState*>(data); }, GConnectFlags(0));
        self->owner->resourceDidStart(url);
    }

    struct ResourceState {
        std::weak_ptr<Token> token;
        std::string url;
        bool failed;
        gulong failedId;
        gulong finishedId;
    };

    static void onResourceFailed(WebKitWebResource*, GError*, ResourceState* state) { state->failed = true; }

    static void onResourceFinished(WebKitWebResource* resource, ResourceState* state)
    {
        auto token = state->token.lock();
        std::string url = state->url;
        bool failed = state->failed;
        g_signal_handler_disconnect(resource, state->failedId);
        g_signal_handler_disconnect(resource, state->finishedId); // deletes state
        if (token && token->engine) token->engine->owner->resourceDidEnd(url, failed);
    }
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
    if (engine_->view) webkit_web_view_reload(engine_->view);
}

void WebView::stopLoading()
{
    if (engine_->view) webkit_web_view_stop_loading(engine_->view);
}

void WebView::goBack()
{
    if (engine_->view && webkit_web_view_can_go_back(engine_->view)) webkit_web_view_go_back(engine_->view);
}

void WebView::goForward()
{
    if (engine_->view && webkit_web_view_can_go_forward(engine_->view))
        webkit_web_view_go_forward(engine_->view);
}

bool WebView::canGoBack() const
{
    return engine_->view && webkit_web_view_can_go_back(engine_->view);
}

bool WebView::canGoForward() const
{
    return engine_->view && webkit_web_view_can_go_forward(engine_->view);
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
    const char* text = engine_->view ? webkit_web_view_get_title(engine_->view) : nullptr;
    return text ? text : "";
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
    struct Pending {
        std::weak_ptr<Engine::Token> token;
        std::function<void(std::string)> completion;
    };
    webkit_web_view_evaluate_javascript(
        engine_->view, script.data(), static_cast<gssize>(script.size()), nullptr, nullptr,
        engine_->cancellable,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
            GError* error = nullptr;
            JSCValue* value
                = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
            std::string text = value ? textOfValue(value) : std::string();
            if (value) g_object_unref(value);
            if (error) g_error_free(error);
            auto token = pending->token.lock();
            if (token && token->engine && pending->completion) pending->completion(text);
        },
        new Pending {engine_->token, std::move(completion)});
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
    removeScriptMessageHandler(name);
    using Handler = std::function<void(const std::string&)>;
    std::string signal = "script-message-received::" + name;
    gulong id = g_signal_connect_data(
        engine_->content, signal.c_str(),
        G_CALLBACK(+[](WebKitUserContentManager*, WebKitJavascriptResult* result, Handler* handler) {
            JSCValue* value = webkit_javascript_result_get_js_value(result);
            std::string json;
            if (value && !jsc_value_is_undefined(value)) {
                char* text = jsc_value_to_json(value, 0);
                json = text ? text : "";
                g_free(text);
            }
            (*handler)(json);
        }),
        new Handler(std::move(handler)), [](gpointer data, GClosure*) { delete static_cast<Handler*>(data); },
        GConnectFlags(0));
    if (world.empty())
        webkit_user_content_manager_register_script_message_handler(engine_->content, name.c_str());
    else
        webkit_user_content_manager_register_script_message_handler_in_world(
            engine_->content, name.c_str(), world.c_str());
    engine_->messageHandlers[name] = {id, world};
}

void WebView::removeScriptMessageHandler(const std::string& name)
{
    auto found = engine_->messageHandlers.find(name);
    if (found == engine_->messageHandlers.end()) return;
    engine_->unregisterMessageHandler(found->first, found->second);
    engine_->messageHandlers.erase(found);
}

void WebView::addUserScript(const std::string& source, bool topFrameOnly, const std::string& world)
{
    assertMainThread();
    if (!engine_->view || source.empty()) return;
    const auto frames = topFrameOnly ? WEBKIT_USER_CONTENT_INJECT_TOP_FRAME : WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES;
    WebKitUserScript* script = world.empty()
        ? webkit_user_script_new(source.c_str(), frames, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr)
        : webkit_user_script_new_for_world(source.c_str(), frames, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
              world.c_str(), nullptr, nullptr);
    webkit_user_content_manager_add_script(engine_->content, script);
    webkit_user_script_unref(script);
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
        webkit_web_context_register_uri_scheme(process.context, name.c_str(), answerScheme, nullptr, nullptr);
    return true;
}

void WebView::updateSnapshot(std::function<void(bool)> completion)
{
    assertMainThread();
    if (!engine_->view) {
        if (completion) RunLoop::main().post([completion] { completion(false); });
        return;
    }
    struct Pending {
        std::weak_ptr<Engine::Token> token;
        std::function<void(bool)> completion;
    };
    webkit_web_view_get_snapshot(
        engine_->view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, engine_->cancellable,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
            cairo_surface_t* surface
                = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
            auto token = pending->token.lock();
            bool ok = false;
            if (surface && token && token->engine) {
                // The engine may answer with any kind of surface: copy it into an image one.
                cairo_surface_t* image = surface;
                if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE
                    || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
                    double x1, y1, x2, y2;
                    cairo_t* probe = cairo_create(surface);
                    cairo_clip_extents(probe, &x1, &y1, &x2, &y2);
                    cairo_destroy(probe);
                    image = cairo_image_surface_create(
                        CAIRO_FORMAT_ARGB32, static_cast<int>(x2 - x1), static_cast<int>(y2 - y1));
                    cairo_t* copy = cairo_create(image);
                    cairo_set_source_surface(copy, surface, -x1, -y1);
                    cairo_paint(copy);
                    cairo_destroy(copy);
                }
                cairo_surface_flush(image);
                if (auto picture = detail::imageFromSurface(image, 1)) {
                    WebView& webView = *token->engine->owner;
                    webView.snapshot_ = std::move(picture);
                    webView.setNeedsDisplay();
                    ok = true;
                }
                if (image != surface) cairo_surface_destroy(image);
            }
            if (surface) cairo_surface_destroy(surface);
            if (token && token->engine && pending->completion) pending->completion(ok);
        },
        new Pending {engine_->token, std::move(completion)});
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
