// The web engine module: WebKitGTK behind platform/ui/WebEngine.h. Built as a shared
// module and opened by the web view on first use; it calls nothing of the platform.

#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <cairo.h>
#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include "platform/ui/WebEngine.h"

namespace platform::webengine {

namespace {

// Maps an engine error to the codes the client knows, going by domain first and then by code. The
// address and description are filled in before the null check, so a null error still yields its
// URL. A domain with no branch here leaves the result's code as WebError initializes it.
WebError errorFromGError(const GError* error, const char* url)
{
    WebError result;
    result.failingURL = url ? url : "";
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
            // The one branch that changes the domain. A policy error keeps its own number, so code
            // 102 goes out as 102 in WebKitErrorDomain, and a reader of the result has to look at
            // domain and code together.
            result.domain = WebKitErrorDomain;
            result.code = error->code; // 100 and up, as the platform numbers them
        }
    } else if (error->domain == G_RESOLVER_ERROR) {
        result.code = URLErrorCannotFindHost;
    } else if (error->domain == G_TLS_ERROR) {
        result.code = URLErrorSecureConnectionFailed;
    } else if (error->domain == G_IO_ERROR) {
        switch (error->code) {
        // A cancelled load can be reported by the I/O layer or by WebKit's network domain. Both
        // give URLErrorCancelled, so the client has one code to recognize.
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

// Builds a libsoup cookie that the caller owns and must release with soup_cookie_free, as
// addCookie does. httpCookieFrom is the way back, and the two must agree on how a host-only cookie
// is marked.
SoupCookie* soupCookieFrom(const HttpCookie& cookie)
{
    // libsoup tells the two kinds of cookie apart by a leading dot: "example.com" with hostOnly
    // stays as it is, while without hostOnly it becomes ".example.com" and also matches
    // subdomains.
    std::string domain = cookie.hostOnly ? cookie.domain : "." + cookie.domain;
    SoupCookie* made = soup_cookie_new(cookie.name.c_str(), cookie.value.c_str(), domain.c_str(),
        cookie.path.empty() ? "/" : cookie.path.c_str(), -1);
    // The max age of -1 above makes a session cookie. One with an expiry gets its date here, in
    // whole seconds, as the cast drops any fraction.
    if (!cookie.isSessionOnly()) {
        GDateTime* expires = g_date_time_new_from_unix_utc(static_cast<gint64>(cookie.expires));
        soup_cookie_set_expires(made, expires);
        g_date_time_unref(expires);
    }
    soup_cookie_set_secure(made, cookie.secure);
    soup_cookie_set_http_only(made, cookie.httpOnly);
    return made;
}

// Copies everything out of the libsoup cookie and takes no ownership, so cookiesFor can free its
// list once the conversion is done.
HttpCookie httpCookieFrom(SoupCookie* cookie)
{
    HttpCookie made;
    made.name = soup_cookie_get_name(cookie);
    made.value = soup_cookie_get_value(cookie);
    std::string domain = soup_cookie_get_domain(cookie) ? soup_cookie_get_domain(cookie) : "";
    // The dot becomes the hostOnly flag and is then cut off: ".Example.com" gives hostOnly false
    // and domain "example.com". An empty domain counts as host-only, which also keeps the erase
    // below from running on an empty string.
    made.hostOnly = domain.empty() || domain[0] != '.';
    if (!made.hostOnly) domain.erase(0, 1);
    for (char& c : domain)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    made.domain = domain;
    made.path = soup_cookie_get_path(cookie) ? soup_cookie_get_path(cookie) : "/";
    made.secure = soup_cookie_get_secure(cookie);
    made.httpOnly = soup_cookie_get_http_only(cookie);
    // A session cookie has no date here, so expires keeps the value HttpCookie starts with.
    if (GDateTime* expires = soup_cookie_get_expires(cookie))
        made.expires = static_cast<double>(g_date_time_to_unix(expires));
    return made;
}

// Gives a script's result as text. Undefined and null become the empty string, so the receiver
// can't tell them from an empty string result.
std::string textOfValue(JSCValue* value)
{
    if (!value || jsc_value_is_undefined(value) || jsc_value_is_null(value)) return {};
    char* text = nullptr;
    // Plain values are converted without JSON, so the string hi arrives as hi and not in quotes,
    // and the number 5 and the string "5" both arrive as 5. An object such as {a: 1} arrives as
    // {"a":1}.
    if (jsc_value_is_string(value) || jsc_value_is_number(value) || jsc_value_is_boolean(value)) {
        text = jsc_value_to_string(value);
    } else {
        text = jsc_value_to_json(value, 0);
        // Some values, such as functions, have no JSON form and give null here; their ordinary
        // string form is used instead.
        if (!text) text = jsc_value_to_string(value);
    }
    std::string result = text ? text : "";
    g_free(text);
    return result;
}

// Answers a request for a custom scheme. The data pointer is the SchemeHandler that registerScheme
// allocated for that scheme. The handler runs synchronously, and the request is finished before
// this returns, with either an error or the whole body.
void answerScheme(WebKitURISchemeRequest* request, gpointer data)
{
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    std::string address = uri ? uri : "";
    auto& handler = *static_cast<Engine::SchemeHandler*>(data);
    std::optional<URLSchemeResponse> response;
    // An empty handler and a handler that returns nothing end the same way, in the error below.
    if (handler) response = handler(address);
    if (!response) {
        // This is the domain and code that errorFromGError turns into URLErrorUnsupportedURL. The
        // request doesn't take over the error, so it is freed here.
        GError* error = g_error_new(
            WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL, "No answer for %s", address.c_str());
        webkit_uri_scheme_request_finish_error(request, error);
        g_error_free(error);
        return;
    }
    // g_bytes_new copies the data, which matters because the response is a local and WebKit may
    // read the stream after this function has returned.
    GBytes* bytes = g_bytes_new(response->data.data(), response->data.size());
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    webkit_uri_scheme_request_finish(
        request, stream, static_cast<gint64>(response->data.size()), response->mimeType.c_str());
    // The request holds its own reference to the stream, and the stream holds one to the bytes, so
    // dropping ours here leaves the body readable.
    g_object_unref(stream);
    g_bytes_unref(bytes);
}

// Asynchronous answers carry a shared token, so one that arrives after the view is gone
// does nothing.
struct Token {
    // Cleared first thing in the view's destructor. Callbacks hold the token weakly and test both
    // the lock and this flag: the flag covers the time when the destructor is running but the
    // token still exists.
    bool alive = true;
};

// A web view inside an offscreen window, reporting to a ViewClient. The signal handlers are static
// functions that get the view as their last argument; asynchronous calls carry a Pending with a
// weak token instead. The client is held by reference and has to outlive this object.
class GtkView final : public View {
public:
    GtkView(WebKitWebView* anchor, ViewClient& client)
        : client_(client)
    {
        // Each view has its own content manager, so user scripts and message handlers added to one
        // view don't appear in the others, although they share a web process. The reference made
        // here is released in the destructor.
        content_ = webkit_user_content_manager_new();
        // The related view decides the web context and process, so the context isn't passed here.
        // Both it and the content manager can be set only while the object is being constructed.
        view_ = WEBKIT_WEB_VIEW(g_object_new(
            WEBKIT_TYPE_WEB_VIEW, "related-view", anchor, "user-content-manager", content_, nullptr));
        WebKitSettings* settings = webkit_web_view_get_settings(view_);
        webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
        webkit_settings_set_enable_developer_extras(settings, FALSE);
        window_ = gtk_offscreen_window_new();
        // The window takes over the new widget's floating reference. No separate one is kept, so
        // view_ is valid only as long as window_ is.
        gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
        // The ids are kept because these handlers receive a raw pointer to this object and must be
        // disconnected before it goes away.
        signals_.push_back(g_signal_connect(view_, "decide-policy", G_CALLBACK(&GtkView::onDecidePolicy), this));
        signals_.push_back(g_signal_connect(view_, "load-changed", G_CALLBACK(&GtkView::onLoadChanged), this));
        signals_.push_back(g_signal_connect(view_, "load-failed", G_CALLBACK(&GtkView::onLoadFailed), this));
        signals_.push_back(
            g_signal_connect(view_, "resource-load-started", G_CALLBACK(&GtkView::onResourceStarted), this));
    }

    ~GtkView() override
    {
        // Comes before the cancel and the stop, so an answer that either of them brings about
        // finds a dead token and leaves the client alone.
        token_->alive = false;
        g_cancellable_cancel(cancellable_);
        g_object_unref(cancellable_);
        // Done before stop_loading, which could otherwise emit a load failure into a client that
        // is being torn down. It also needs view_, so it can't wait until the window is destroyed.
        for (gulong id : signals_)
            g_signal_handler_disconnect(view_, id);
        // Calls the helper and not removeMessageHandler, which would erase entries from the map
        // during the loop.
        for (auto& [name, handler] : messageHandlers_)
            unregisterMessageHandler(name, handler);
        webkit_web_view_stop_loading(view_);
        gtk_widget_destroy(window_); // takes the view with it
        g_object_unref(content_);
    }

    void resize(int width, int height) override
    {
        // The size request makes the widget itself take the size, and the window is then resized
        // to match.
        gtk_widget_set_size_request(GTK_WIDGET(view_), width, height);
        gtk_window_resize(GTK_WINDOW(window_), width, height);
        // The window is first shown here and not in the constructor, so it appears with a real
        // size. Later calls only resize it.
        if (!shown_) {
            shown_ = true;
            gtk_widget_show_all(window_);
        }
    }

    std::string uri() const override
    {
        const char* address = webkit_web_view_get_uri(view_);
        return address ? address : "";
    }

    std::string title() const override
    {
        const char* text = webkit_web_view_get_title(view_);
        return text ? text : "";
    }

    void load(const URLRequest& request) override
    {
        WebKitURIRequest* uriRequest = webkit_uri_request_new(request.url.c_str());
        if (!request.headers.empty()) {
            // WebKit can return null headers for a request that isn't HTTP, hence the test in the
            // loop. Each header replaces an earlier one of the same name, so if a name is listed
            // twice the last value is sent.
            SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(uriRequest);
            for (const auto& [name, value] : request.headers)
                if (headers) soup_message_headers_replace(headers, name.c_str(), value.c_str());
        }
        webkit_web_view_load_request(view_, uriRequest);
        g_object_unref(uriRequest);
    }

    void loadHTML(const std::string& html, const std::string& baseURL) override
    {
        webkit_web_view_load_html(view_, html.c_str(), baseURL.c_str());
    }

    void reload() override { webkit_web_view_reload(view_); }
    void stop() override { webkit_web_view_stop_loading(view_); }
    bool canGoBack() const override { return webkit_web_view_can_go_back(view_); }
    bool canGoForward() const override { return webkit_web_view_can_go_forward(view_); }
    void goBack() override { webkit_web_view_go_back(view_); }
    void goForward() override { webkit_web_view_go_forward(view_); }

    // Runs the script in the page's own world and hands its result over as text. A script that
    // throws gives an empty string, the same as one that returns undefined. The completion is
    // dropped without a call if the view is destroyed first.
    void evaluate(const std::string& script, std::function<void(std::string)> completion) override
    {
        struct Pending {
            std::weak_ptr<Token> token;
            std::function<void(std::string)> completion;
        };
        webkit_web_view_evaluate_javascript(
            view_, script.data(), static_cast<gssize>(script.size()), nullptr, nullptr, cancellable_,
            [](GObject* source, GAsyncResult* result, gpointer data) {
                // The callback runs once for each call, also after a cancel, so taking ownership
                // here frees Pending on every path.
                std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
                GError* error = nullptr;
                JSCValue* value
                    = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
                // The finish call returns either a value or an error, and both belong to us. They
                // are released before the token is checked, so nothing leaks when the view is
                // gone.
                std::string text = value ? textOfValue(value) : std::string();
                if (value) g_object_unref(value);
                if (error) g_error_free(error);
                auto token = pending->token.lock();
                if (token && token->alive && pending->completion) pending->completion(text);
            },
            new Pending {token_, std::move(completion)});
    }

    void addMessageHandler(
        const std::string& name, const std::string& world, std::function<void(const std::string&)> handler) override
    {
        // Handlers are keyed by name alone, so adding a name again replaces the old handler even
        // if that one was registered in another world.
        removeMessageHandler(name);
        using Handler = std::function<void(const std::string&)>;
        std::string signal = "script-message-received::" + name;
        // Connected before the name is registered below, so that no message can arrive while
        // nobody listens. The signal's detail after "::" limits the handler to messages sent to
        // this name.
        gulong id = g_signal_connect_data(
            content_, signal.c_str(),
            G_CALLBACK(+[](WebKitUserContentManager*, WebKitJavascriptResult* result, Handler* handler) {
                JSCValue* value = webkit_javascript_result_get_js_value(result);
                std::string json;
                // Messages go out as JSON, unlike the results of evaluate: the string hi arrives
                // with its quotes and null arrives as null. Undefined gives an empty string.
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
            webkit_user_content_manager_register_script_message_handler(content_, name.c_str());
        else
            webkit_user_content_manager_register_script_message_handler_in_world(
                content_, name.c_str(), world.c_str());
        // The world is stored with the signal id because unregistering must name the same world as
        // registering did.
        messageHandlers_[name] = {id, world};
    }

    void removeMessageHandler(const std::string& name) override
    {
        auto found = messageHandlers_.find(name);
        if (found == messageHandlers_.end()) return;
        unregisterMessageHandler(found->first, found->second);
        messageHandlers_.erase(found);
    }

    void addUserScript(const std::string& source, bool topFrameOnly, const std::string& world) override
    {
        const auto frames
            = topFrameOnly ? WEBKIT_USER_CONTENT_INJECT_TOP_FRAME : WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES;
        // The script runs at document start, before the page's own scripts. The two null arguments
        // are the allow and block lists, so it is injected whatever the page's address.
        WebKitUserScript* script = world.empty()
            ? webkit_user_script_new(
                  source.c_str(), frames, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr)
            : webkit_user_script_new_for_world(source.c_str(), frames, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
                  world.c_str(), nullptr, nullptr);
        // The manager keeps its own reference to the script, so ours is dropped straight away.
        webkit_user_content_manager_add_script(content_, script);
        webkit_user_script_unref(script);
    }

    // Gives the visible part of the page as an ARGB32 image surface, or null if the snapshot
    // failed. The surface is destroyed as soon as the completion returns, so a completion that
    // wants to keep it must take a reference or copy the pixels.
    void snapshot(std::function<void(cairo_surface_t*)> completion) override
    {
        struct Pending {
            std::weak_ptr<Token> token;
            std::function<void(cairo_surface_t*)> completion;
        };
        webkit_web_view_get_snapshot(
            view_, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, cancellable_,
            [](GObject* source, GAsyncResult* result, gpointer data) {
                std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
                cairo_surface_t* surface
                    = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
                auto token = pending->token.lock();
                // The finished surface belongs to us even when nobody wants it any more, so it is
                // released on this path too.
                if (!token || !token->alive) {
                    if (surface) cairo_surface_destroy(surface);
                    return;
                }
                // The engine may answer with any kind of surface: copy it into an image one.
                cairo_surface_t* image = surface;
                if (surface
                    && (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE
                        || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)) {
                    // A general cairo surface has no call that tells its size, so the clip of a
                    // fresh context is measured instead. Extents from (0, 0) to (320, 480) give an
                    // image of 320 by 480.
                    double x1, y1, x2, y2;
                    cairo_t* probe = cairo_create(surface);
                    cairo_clip_extents(probe, &x1, &y1, &x2, &y2);
                    cairo_destroy(probe);
                    image = cairo_image_surface_create(
                        CAIRO_FORMAT_ARGB32, static_cast<int>(x2 - x1), static_cast<int>(y2 - y1));
                    cairo_t* copy = cairo_create(image);
                    // Shifts the source so that its top left corner lands on the image's origin,
                    // even if the extents don't start at zero.
                    cairo_set_source_surface(copy, surface, -x1, -y1);
                    cairo_paint(copy);
                    cairo_destroy(copy);
                }
                // Finishes pending drawing, so that a completion reading the pixels directly sees
                // all of it.
                if (image) cairo_surface_flush(image);
                if (pending->completion) pending->completion(image);
                // Without a copy, image and surface are the same pointer; the comparison keeps it
                // from being destroyed twice.
                if (image && image != surface) cairo_surface_destroy(image);
                if (surface) cairo_surface_destroy(surface);
            },
            new Pending {token_, std::move(completion)});
    }

private:
    struct MessageHandler {
        gulong signal = 0;
        std::string world;
    };

    // What the two handlers of one resource share. A resource can outlast the view, so this holds
    // no pointer to the view, and client may be followed only after the token has been found
    // alive.
    struct ResourceState {
        std::weak_ptr<Token> token;
        ViewClient* client;
        std::string url;
        bool failed;
        gulong failedId;
        gulong finishedId;
    };

    // Undoes addMessageHandler but leaves the map alone, so that both the destructor's loop and
    // removeMessageHandler can use it.
    void unregisterMessageHandler(const std::string& name, const MessageHandler& handler)
    {
        g_signal_handler_disconnect(content_, handler.signal);
        if (handler.world.empty())
            webkit_user_content_manager_unregister_script_message_handler(content_, name.c_str());
        else
            webkit_user_content_manager_unregister_script_message_handler_in_world(
                content_, name.c_str(), handler.world.c_str());
    }

    // Puts a navigation to the client before it happens. TRUE tells WebKit that the decision has
    // been made here; FALSE leaves it to WebKit's default handling.
    static gboolean onDecidePolicy(
        WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, GtkView* self)
    {
        // A response decision is another type than a navigation decision, so the cast below would
        // not fit it. The other two types, navigation and new window, both carry an action.
        if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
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
        const auto kind = navigationType(webkit_navigation_action_get_navigation_type(action));
        switch (self->client_.decideNavigation(request, kind, type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)) {
        case ViewClient::Policy::Default:
            return FALSE;
        case ViewClient::Policy::Ignore:
            webkit_policy_decision_ignore(decision);
            return TRUE;
        case ViewClient::Policy::Use:
            webkit_policy_decision_use(decision);
            return TRUE;
        }
        return FALSE;
    }

    // A page the server answered with 5xx (a proxy's "502 Bad Gateway") failed to load, as a
    // missing answer does: the screen shows its own error state, not the server's page.
    static std::optional<WebError> serverFailure(WebKitWebView* view)
    {
        WebKitWebResource* main = webkit_web_view_get_main_resource(view);
        WebKitURIResponse* response = main ? webkit_web_resource_get_response(main) : nullptr;
        const guint status = response ? webkit_uri_response_get_status_code(response) : 0;
        // A missing resource or response counts as status 0 and so isn't a failure. 404 passes too
        // and shows the server's page, while 502 is reported as "HTTP 502".
        if (status < 500 || status > 599) return std::nullopt;
        WebError error;
        error.code = URLErrorBadServerResponse;
        error.description = "HTTP " + std::to_string(status);
        const char* address = webkit_web_resource_get_uri(main);
        error.failingURL = address ? address : "";
        return error;
    }

    static void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, GtkView* self)
    {
        if (event == WEBKIT_LOAD_STARTED) {
            self->client_.loadStarted();
        } else if (event == WEBKIT_LOAD_FINISHED) {
            // WebKit regards a 5xx page as loaded, so the failure is raised here. The client gets
            // loadFailed first and then loadFinished for the same load.
            if (auto failed = serverFailure(view)) self->client_.loadFailed(*failed);
            self->client_.loadFinished();
        }
    }

    static gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, GtkView* self)
    {
        self->client_.loadFailed(errorFromGError(error, uri));
        return TRUE; // no error page of the engine's own
    }

    static void onResourceStarted(WebKitWebView*, WebKitWebResource* resource, WebKitURIRequest*, GtkView* self)
    {
        const char* address = webkit_web_resource_get_uri(resource);
        std::string url = address ? address : "";
        // The state is freed with the closure of the finished signal, which alone has a destroy
        // function; the failed signal merely borrows it.
        auto* state = new ResourceState {self->token_, &self->client_, url, false, 0, 0};
        state->failedId = g_signal_connect(resource, "failed", G_CALLBACK(&GtkView::onResourceFailed), state);
        state->finishedId = g_signal_connect_data(
            resource, "finished", G_CALLBACK(&GtkView::onResourceFinished), state,
            [](gpointer data, GClosure*) { delete static_cast<ResourceState*>(data); }, GConnectFlags(0));
        self->client_.resourceStarted(url);
    }

    // Just records the failure. The client hears of it from onResourceFinished, so it gets one
    // resourceEnded for a resource and not two.
    static void onResourceFailed(WebKitWebResource*, GError*, ResourceState* state) { state->failed = true; }

    static void onResourceFinished(WebKitWebResource* resource, ResourceState* state)
    {
        // Everything needed is copied out first, because disconnecting the finished handler gives
        // up state, and the client is called after that.
        auto token = state->token.lock();
        std::string url = state->url;
        bool failed = state->failed;
        ViewClient* client = state->client;
        g_signal_handler_disconnect(resource, state->failedId);
        g_signal_handler_disconnect(resource, state->finishedId); // deletes state
        if (token && token->alive) client->resourceEnded(url, failed);
    }

    ViewClient& client_;
    std::shared_ptr<Token> token_ = std::make_shared<Token>();
    GtkWidget* window_ = nullptr;
    WebKitWebView* view_ = nullptr;
    WebKitUserContentManager* content_ = nullptr;
    // Shared by all scripts and snapshots in progress, so the destructor can cancel them together.
    // Once cancelled it is not reused.
    GCancellable* cancellable_ = g_cancellable_new();
    // Holds just the handlers on view_. Those on content_ are in messageHandlers_, and those on a
    // resource are in its ResourceState.
    std::vector<gulong> signals_;
    std::map<std::string, MessageHandler> messageHandlers_;
    bool shown_ = false;
};

// GTK, one ephemeral context (the engine keeps nothing on disk; cookies live in the
// platform's CookieStorage), the custom schemes, and a view that never loads: every view
// is made related to it, so all share one web process, which starts once (seconds on a
// busy machine) instead of once per view.
class GtkEngine final : public Engine {
public:
    // Must succeed before the other methods are used, since they rely on context_ and anchor_. It
    // returns false when GTK can't be initialized, for example without a display, and then both
    // stay null.
    bool start() override
    {
        if (!gtk_init_check(nullptr, nullptr)) return false;
        WebKitWebsiteDataManager* data = webkit_website_data_manager_new_ephemeral();
        context_ = webkit_web_context_new_with_website_data_manager(data);
        g_object_unref(data);
        // Needs context_, because cookieManager reaches the manager through it.
        webkit_cookie_manager_set_accept_policy(cookieManager(), WEBKIT_COOKIE_POLICY_ACCEPT_ALWAYS);
        // The anchor is never put in a container that would own it, so its floating reference is
        // sunk here to keep it alive.
        anchor_ = WEBKIT_WEB_VIEW(
            g_object_ref_sink(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_, nullptr)));
        return true;
    }

    void clearWebsiteData() override
    {
        // A timespan of 0 clears data of any age, cookies included. The clearing is asynchronous
        // and nobody is told when it ends.
        webkit_website_data_manager_clear(webkit_web_context_get_website_data_manager(context_),
            WEBKIT_WEBSITE_DATA_ALL, 0, nullptr, nullptr, nullptr);
    }

    // Calls done once the store has answered, whether or not the cookie was accepted, as the error
    // is not asked for.
    void addCookie(const HttpCookie& cookie, std::function<void()> done) override
    {
        SoupCookie* soup = soupCookieFrom(cookie);
        webkit_cookie_manager_add_cookie(
            cookieManager(), soup, nullptr,
            [](GObject* source, GAsyncResult* result, gpointer data) {
                // The callback outlives the call, so the function was moved to the heap; it is
                // freed here. No token is needed, as the engine lives until exit.
                std::unique_ptr<std::function<void()>> done(static_cast<std::function<void()>*>(data));
                webkit_cookie_manager_add_cookie_finish(WEBKIT_COOKIE_MANAGER(source), result, nullptr);
                if (*done) (*done)();
            },
            new std::function<void()>(std::move(done)));
        soup_cookie_free(soup);
    }

    void cookiesFor(const std::string& url, std::function<void(std::vector<HttpCookie>)> done) override
    {
        using Done = std::function<void(std::vector<HttpCookie>)>;
        webkit_cookie_manager_get_cookies(
            cookieManager(), url.c_str(), nullptr,
            [](GObject* source, GAsyncResult* result, gpointer data) {
                std::unique_ptr<Done> done(static_cast<Done*>(data));
                GList* cookies
                    = webkit_cookie_manager_get_cookies_finish(WEBKIT_COOKIE_MANAGER(source), result, nullptr);
                std::vector<HttpCookie> found;
                for (GList* item = cookies; item; item = item->next)
                    found.push_back(httpCookieFrom(static_cast<SoupCookie*>(item->data)));
                // The list and its cookies are ours to free. A failed lookup gives a null list, so
                // done still runs, with an empty vector.
                g_list_free_full(cookies, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
                if (*done) (*done)(std::move(found));
            },
            new Done(std::move(done)));
    }

    void registerScheme(const std::string& scheme, SchemeHandler handler) override
    {
        // Lives until exit, as the context that calls it.
        webkit_web_context_register_uri_scheme(
            context_, scheme.c_str(), answerScheme, new SchemeHandler(std::move(handler)), nullptr);
    }

    std::unique_ptr<View> makeView(ViewClient& client) override
    {
        // The anchor is what ties the new view to the shared context and process, so start has to
        // come first.
        return std::make_unique<GtkView>(anchor_, client);
    }

private:
    WebKitCookieManager* cookieManager()
    {
        return webkit_website_data_manager_get_cookie_manager(webkit_web_context_get_website_data_manager(context_));
    }

    WebKitWebContext* context_ = nullptr;
    WebKitWebView* anchor_ = nullptr;
};

} // namespace

} // namespace platform::webengine

// C linkage gives the entry point a plain name that can be looked up in the opened module, and the
// visibility attribute exports it even if the build hides symbols by default. Each call returns
// the same engine, which the caller must not delete. The engine is not started here; that is left
// to the caller.
extern "C" __attribute__((visibility("default"))) platform::webengine::Engine* kestoWebEngine()
{
    // Lives until exit: the engine's objects may outlive any owner.
    static auto* engine = new platform::webengine::GtkEngine;
    return engine;
}
