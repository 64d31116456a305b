#include "platform/ui/ScriptBridge.h"

#include <atomic>
#include <cstdio>

#include "platform/foundation/Assert.h"
#include "platform/foundation/Json.h"

namespace platform {

namespace {

std::atomic<bool> logging {false};

// Page world: keeps the callbacks and hands each call to the bridge's world as a document
// event holding text (texts cross worlds; objects do not).
constexpr const char* kPageScript = R"JS((function () {
  if (window.KestoJSBridge) return;
  var callbacks = {}, next = 0;
  function callHandler(name, data, callback) {
    if (typeof data === 'function') { callback = data; data = undefined; }
    var message = {};
    if (name !== undefined && name !== null) message.name = String(name);
    if (data !== undefined && data !== null)
      message.data = typeof data === 'string' ? data : JSON.stringify(data);
    if (typeof callback === 'function') { message.id = ++next; callbacks[message.id] = callback; }
    document.dispatchEvent(new CustomEvent('kestobridgemessage', {detail: JSON.stringify(message)}));
  }
  function reply(id, value) {
    var callback = callbacks[id];
    if (!callback) return;
    delete callbacks[id];
    callback(value);
  }
  window.KestoJSBridge = {
    callHandler: callHandler,
    send: function (data, callback) { callHandler(null, data, callback); },
    _reply: reply
  };
  document.addEventListener('DOMContentLoaded', function () {
    document.dispatchEvent(new Event('KestoJSBridgeReady'));
  });
})();)JS";

// The bridge's own world, top frame only: the page cannot post to the handler directly,
// and the address it adds is read here, out of the page's reach.
constexpr const char* kWorldScript = R"JS((function () {
  document.addEventListener('kestobridgemessage', function (event) {
    if (typeof event.detail !== 'string') return;
    window.webkit.messageHandlers.kestoBridge.postMessage(
      JSON.stringify({message: event.detail, href: window.location.href}));
  });
})();)JS";

// Arguments and replies carry pay keys, signatures and the device's address: the log shows
// which handler ran and the status its reply reported, nothing of the bodies.
void log(const char* what, const std::string& text)
{
    if (!logging) return;
    constexpr std::size_t shown = 200;
    std::fprintf(stderr, "script bridge %s: %s%s\n", what, text.substr(0, shown).c_str(),
        text.size() > shown ? "..." : "");
}

std::string handlerName(const Value& name)
{
    return name.isString() ? name.stringValue() : std::string("(default)");
}

// The "status" a reply reports, when it is a JSON object (or a text holding one) that has one.
std::string replyStatus(const Value& reply)
{
    const Value object = reply.isString() ? jsonDecode(reply.stringValue()) : reply;
    if (!object.isDictionary()) return "none";
    const Value status = object.objectForKey("status");
    if (status.isString()) return status.stringValue();
    if (status.isNumber()) return std::to_string(status.longLongValue());
    return "none";
}

} // namespace

const char* ScriptBridge::pageScript()
{
    return kPageScript;
}

const char* ScriptBridge::worldScript()
{
    return kWorldScript;
}

void ScriptBridge::enableLogging(bool enabled)
{
    logging = enabled;
}

bool ScriptBridge::loggingEnabled()
{
    return logging;
}

std::shared_ptr<ScriptBridge> ScriptBridge::bridgeForWebView(
    const std::shared_ptr<WebView>& webView, std::weak_ptr<WebViewDelegate> receiver, Handler defaultHandler)
{
    assertMainThread();
    auto bridge = makeShared<ScriptBridge>();
    bridge->defaultHandler_ = std::move(defaultHandler);
    if (!webView) return bridge;
    bridge->webView_ = webView;
    webView->setDelegate(std::move(receiver));
    webView->addUserScript(kPageScript, true);
    webView->addUserScript(kWorldScript, true, worldName);
    std::weak_ptr<ScriptBridge> weak = bridge;
    webView->addScriptMessageHandler(
        messageName,
        [weak](const std::string& json) {
            if (auto self = weak.lock()) self->receive(json);
        },
        worldName);
    return bridge;
}

void ScriptBridge::registerHandler(const std::string& name, Handler handler)
{
    if (name.empty()) return;
    if (handler)
        handlers_[name] = std::move(handler);
    else
        handlers_.erase(name);
}

void ScriptBridge::removeHandler(const std::string& name)
{
    handlers_.erase(name);
}

bool ScriptBridge::allowed(const std::string& address) const
{
    return !originFilter_ || originFilter_(address);
}

void ScriptBridge::receive(const std::string& json)
{
    auto view = webView_.lock();
    if (!view) return;
    // The handler receives the posted text as JSON: a JSON string holding the envelope.
    const Value posted = jsonDecode(json);
    const Value envelope = posted.isString() ? jsonDecode(posted.stringValue()) : Value();
    if (!envelope.isDictionary()) return;
    const std::string href = envelope.objectForKey("href").optionalString().value_or("");
    if (!allowed(href) || !allowed(view->request().url)) {
        log("refused a message of", href);
        return;
    }
    const Value message = jsonDecode(envelope.objectForKey("message").optionalString().value_or(""));
    if (!message.isDictionary()) return;
    const Value name = message.objectForKey("name");
    log("received", handlerName(name));
    const Value data = message.objectForKey("data");
    std::optional<std::string> argument;
    if (data.isString()) argument = data.stringValue();
    const Value id = message.objectForKey("id");
    const std::int64_t callbackId = id.isNumber() ? id.longLongValue() : 0;

    Handler handler;
    if (name.isString()) {
        auto found = handlers_.find(name.stringValue());
        if (found == handlers_.end()) return; // a name outside the table: no handler, no reply
        handler = found->second;
    } else {
        handler = defaultHandler_;
    }
    if (!handler) return;
    auto answered = std::make_shared<bool>(false);
    std::weak_ptr<ScriptBridge> weak = weakAs<ScriptBridge>();
    handler(argument, [weak, answered, callbackId, called = handlerName(name)](const Value& reply) {
        if (*answered) return;
        *answered = true;
        if (auto self = weak.lock()) self->respond(callbackId, called, reply);
    });
}

void ScriptBridge::respond(std::int64_t callbackId, const std::string& name, const Value& reply)
{
    auto view = webView_.lock();
    if (!view || callbackId <= 0) return;
    // A page that took the place of the caller meanwhile gets nothing.
    if (!allowed(view->request().url)) return;
    const std::string value = jsonEncode(reply).value_or("null");
    log("replied", name + ", status " + replyStatus(reply));
    view->evaluateJavaScript("window.KestoJSBridge && window.KestoJSBridge._reply("
            + std::to_string(callbackId) + ", " + value + ");",
        {});
}

} // namespace platform
