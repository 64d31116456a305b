#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/ScriptBridge.h"
#include "platform/ui/WebView.h"

// One table row of service HTML (a points-mall or lottery deal's description): its web
// view renders the fragment, fits the pictures with the application's script, measures
// the page and grows the row once to the page's height. The host observes `height` and
// re-lays out its table. Main thread.
class QKVEmbeddedWapItem : public platform::Object, public platform::WebViewDelegate {
public:
    // The text of a row without content; measured without scaling.
    static constexpr const char* noDataText = "暂无数据";

    static std::shared_ptr<QKVEmbeddedWapItem> make();
    QKVEmbeddedWapItem() = default;

    const std::string& htmlText() const { return htmlText_; }
    void setHtmlText(const std::string& text);
    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    std::int64_t height() const { return height_; }
    void setHeight(std::int64_t height);
    std::int64_t tag() const { return tag_; }
    void setTag(std::int64_t tag) { tag_ = tag; }
    bool refreshFlag() const { return refreshFlag_; }
    void setRefreshFlag(bool flag) { refreshFlag_ = flag; }
    const std::shared_ptr<platform::WebView>& webView() const { return webView_; }
    const std::shared_ptr<platform::ScriptBridge>& javascriptBridge() const { return javascriptBridge_; }

    // Observers of `height`, told after every change; an owner removes its own.
    void addHeightObserver(const void* owner, std::function<void(std::int64_t)> observer);
    void removeHeightObserver(const void* owner);

    // The measuring step with the page's width and height (what the page reports).
    void measure(std::int64_t pageWidth, std::int64_t pageHeight);

    void webViewDidFinishLoad(platform::WebView& webView) override;

private:
    void setUp();

    std::string htmlText_;
    std::string title_;
    std::int64_t height_ = 1;
    std::int64_t tag_ = 0;
    bool refreshFlag_ = true;
    std::shared_ptr<platform::WebView> webView_;
    std::shared_ptr<platform::ScriptBridge> javascriptBridge_;
    std::vector<std::pair<const void*, std::function<void(std::int64_t)>>> observers_;
};
