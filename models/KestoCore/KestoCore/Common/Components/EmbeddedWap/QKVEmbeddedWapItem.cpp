/*
 * Loads an HTML fragment into a web view that starts one point high and grows the row when the
 * page turns out taller. setHtmlText starts the load; webViewDidFinishLoad then runs the picture
 * script and asks the page for its size, and measure turns the answer into a height. A growth
 * clears refreshFlag_, so later measurements change nothing until setRefreshFlag(true).
 */
#include "models/KestoCore/KestoCore/Common/Components/EmbeddedWap/QKVEmbeddedWapItem.h"

#include <cmath>
#include <cstdio>

#include "models/KestoCore/KestoCore/Web/KestoBaseWebVCL.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Value.h"

using namespace platform;

std::shared_ptr<QKVEmbeddedWapItem> QKVEmbeddedWapItem::make()
{
    // The script bridge takes a weak pointer to the item, so setUp has to wait until a shared
    // pointer owns it.
    auto item = std::make_shared<QKVEmbeddedWapItem>();
    item->setUp();
    return item;
}

void QKVEmbeddedWapItem::setUp()
{
    webView_ = WebView::make(Rect::make(0, 0, screenBounds().size.width - 40, 1));
    webView_->setUserInteractionEnabled(false);
    webView_->setScalesPageToFit(true);
    webView_->setAutoresizingMask(AutoresizingFlexibleWidth);
    javascriptBridge_ = ScriptBridge::bridgeForWebView(webView_, weakAs<QKVEmbeddedWapItem>(),
        [](const std::optional<std::string>& data, ScriptBridge::ResponseCallback reply) {
            if (ScriptBridge::loggingEnabled())
                std::fprintf(stderr, "embedded row message: %s\n", data.value_or("").c_str());
            reply(Value("Response for message from ObjC"));
        });
}

void QKVEmbeddedWapItem::setHtmlText(const std::string& text)
{
    htmlText_ = text;
    // The fragment is the service's own markup: it goes in as markup.
    webView_->loadHTMLString(
        stringWithFormat("<div style=\"color:#686868;font-size:40px\">%@</div>", text), "");
}

void QKVEmbeddedWapItem::setHeight(std::int64_t height)
{
    height_ = height;
    // Works on a copy, so an observer may add or remove entries while the loop runs; one removed
    // meanwhile is still called this time.
    auto observers = observers_;
    for (const auto& [owner, observer] : observers)
        observer(height_);
}

void QKVEmbeddedWapItem::addHeightObserver(const void* owner, std::function<void(std::int64_t)> observer)
{
    if (observer) observers_.emplace_back(owner, std::move(observer));
}

void QKVEmbeddedWapItem::removeHeightObserver(const void* owner)
{
    std::erase_if(observers_, [owner](const auto& entry) { return entry.first == owner; });
}

void QKVEmbeddedWapItem::measure(std::int64_t pageWidth, std::int64_t pageHeight)
{
    std::int64_t h = pageHeight;
    const bool noData = htmlText_ == noDataText;
    if (!noData) {
        // A page that reports no width cannot be scaled: the row keeps its height.
        if (pageWidth <= 0) return;
        // A page of 320 by 1000 in a view 280 wide gives 1000 * 280 / 320 = 875.
        h = static_cast<std::int64_t>(std::floor(
            static_cast<double>(pageHeight) * webView_->frame().size.width / static_cast<double>(pageWidth)));
    }
    // Growth of up to 2 points is ignored and the row never shrinks here: from 1, a height of 3 is
    // dropped and 4 is taken.
    if (h - height_ <= 2 || !refreshFlag_) return;
    setHeight(h);
    refreshFlag_ = false;
    Rect frame = webView_->frame();
    frame.size.height = static_cast<double>(h);
    webView_->setFrame(frame);
    if (noData) {
        webView_->setScalesPageToFit(false);
        webView_->setAutoresizingMask(AutoresizingNone);
    } else {
        webView_->setScalesPageToFit(true);
        webView_->setAutoresizingMask(AutoresizingFlexibleWidth);
    }
}

void QKVEmbeddedWapItem::webViewDidFinishLoad(WebView& webView)
{
    // Submitted before the size query, because changed picture widths also change the page's
    // height.
    if (auto script = KestoBundleText("modifyImageWidth.js", "txt")) webView.evaluateJavaScript(*script, {});
    std::weak_ptr<QKVEmbeddedWapItem> weak = weakAs<QKVEmbeddedWapItem>();
    webView.evaluateJavaScript(
        "[document.body.scrollWidth, document.body.scrollHeight].join(',')", [weak](std::string size) {
            // The answer comes through a callback that may outlive the item, hence the weak
            // pointer.
            auto self = weak.lock();
            if (!self) return;
            const auto comma = size.find(',');
            if (comma == std::string::npos) return;
            self->measure(
                Value(size.substr(0, comma)).longLongValue(), Value(size.substr(comma + 1)).longLongValue());
        });
}
