/*
 * Sets up a web view whose script bridge answers a page's message with one fixed text, after an
 * origin filter has asked the host settings about the address.
 */
#include "framework/QKSDK/QKIM/iphone/Views/QKIMMessageView.h"

#include "framework/Network/QKHostSettings.h"

using namespace platform;

std::shared_ptr<QKIMMessageView> QKIMMessageView::make(const Rect& frame)
{
    auto view = makeShared<QKIMMessageView>(frame);
    ScriptBridge::enableLogging(true);
    // The bridge takes a shared pointer to the view, which does not exist yet inside the
    // constructor.
    view->bridge_ = ScriptBridge::bridgeForWebView(view, std::static_pointer_cast<WebViewDelegate>(view),
        [](const std::optional<std::string>&, ScriptBridge::ResponseCallback reply) {
            reply(Value(std::string(acknowledgement)));
        });
    view->bridge_->setOriginFilter(
        [](const std::string& address) { return QKHostSettings::sharedInstance().isServiceAddress(address); });
    return view;
}

QKIMMessageView::QKIMMessageView(MakeKey key, const Rect& frame)
    : WebView(key, frame)
{
    setBackgroundColor(Color::blue());
}

void QKIMMessageView::prepareForReuse()
{
    loadHTMLString("", "");
}
