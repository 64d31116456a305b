#pragma once

#include <memory>
#include <string>

#include "platform/ui/ScriptBridge.h"
#include "platform/ui/WebView.h"

// A web view for screen layouts of the chat: page script of the service's own pages gets a
// fixed acknowledgement for every message it sends; pages of other hosts reach nothing.
class QKIMMessageView : public platform::WebView, public platform::WebViewDelegate {
public:
    static constexpr const char* acknowledgement = "Response for message from ObjC";
    static std::shared_ptr<QKIMMessageView> make(const platform::Rect& frame = {});
    explicit QKIMMessageView(MakeKey key, const platform::Rect& frame = {});

    const std::shared_ptr<platform::ScriptBridge>& bridge() const { return bridge_; }
    void setText(const std::string&) { }
    // An empty page, so a reused view shows nothing of its last one.
    void prepareForReuse();

private:
    std::shared_ptr<platform::ScriptBridge> bridge_;
};
