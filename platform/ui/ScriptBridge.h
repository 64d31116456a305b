#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/ui/WebView.h"

namespace platform {

// Page script's way to the client's named handlers. The bridge gives every top-frame page
// of its web view
//     window.KestoJSBridge.callHandler(name, data, callback)   // data: a text (or none)
//     window.KestoJSBridge.send(data, callback)                // the default handler
// and fires the document event "KestoJSBridgeReady" once the document has been read.
// A handler answers at most once, with a text or a number, which reaches the page's
// callback. Messages travel through a script world of the bridge's own, injected into the
// top frame only: sub-frames cannot send, and each message carries the top frame's
// address as that world read it when the message was sent. Everything arrives on the
// main run loop.
class ScriptBridge : public Object {
public:
    // A text (Value string) or a number; anything else is sent as its JSON.
    using ResponseCallback = std::function<void(const Value& reply)>;
    // data: the text the page sent, nullopt when it sent none.
    using Handler = std::function<void(const std::optional<std::string>& data, ResponseCallback reply)>;
    // Whether a page at this address may reach the handlers at all.
    using OriginFilter = std::function<bool(const std::string& address)>;

    // The web view's delegate calls all go to receiver (the bridge's own traffic is not
    // navigation, so nothing is held back); messages sent without a name go to
    // defaultHandler.
    static std::shared_ptr<ScriptBridge> bridgeForWebView(const std::shared_ptr<WebView>& webView,
        std::weak_ptr<WebViewDelegate> receiver, Handler defaultHandler);
    // Every bridge prints the names of the handlers it calls and the status of their replies
    // to standard error; never the arguments or the reply bodies.
    static void enableLogging(bool enabled);
    static bool loggingEnabled();

    // A second registration of a name replaces the first.
    void registerHandler(const std::string& name, Handler handler);
    void removeHandler(const std::string& name);
    bool hasHandler(const std::string& name) const { return handlers_.count(name) != 0; }
    // Messages from a page the filter refuses (judged by the address they carry and by the
    // address the view shows when they arrive) reach no handler and get no reply; without
    // a filter every page may call.
    void setOriginFilter(OriginFilter filter) { originFilter_ = std::move(filter); }

    std::shared_ptr<WebView> webView() const { return webView_.lock(); }

    // The page-side scripts, for tests and benchmarks that build a bare view.
    static const char* pageScript();
    static const char* worldScript();
    static constexpr const char* worldName = "kesto-bridge";
    static constexpr const char* messageName = "kestoBridge";

    explicit ScriptBridge(MakeKey) { }

private:
    void receive(const std::string& envelope);
    bool allowed(const std::string& address) const;
    void respond(std::int64_t callbackId, const std::string& name, const Value& reply);

    std::weak_ptr<WebView> webView_;
    Handler defaultHandler_;
    std::map<std::string, Handler> handlers_;
    OriginFilter originFilter_;
};

} // namespace platform
