#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/WebView.h"

class QKProgressBarWebView;

class QKWebViewProgressDelegate {
public:
    virtual ~QKWebViewProgressDelegate() = default;
    virtual void webViewDidReceiveResourceNumber(
        QKProgressBarWebView&, int /*resourceNumber*/, int /*totalResources*/)
    {
    }
};

// A web view that counts the resources of the page being loaded (the page itself, its
// pictures, scripts and style sheets) and tells its progress delegate after each one ends.
class QKProgressBarWebView : public platform::WebView {
public:
    using platform::WebView::WebView;

    std::int32_t resourceCount() const { return resourceCount_; }
    void setResourceCount(std::int32_t count) { resourceCount_ = count; }
    std::int32_t resourceCompletedCount() const { return resourceCompletedCount_; }
    void setResourceCompletedCount(std::int32_t count) { resourceCompletedCount_ = count; }
    std::shared_ptr<QKWebViewProgressDelegate> progressDelegate() const { return progressDelegate_.lock(); }
    void setProgressDelegate(std::weak_ptr<QKWebViewProgressDelegate> delegate)
    {
        progressDelegate_ = std::move(delegate);
    }

protected:
    void resourceDidStart(const std::string& url) override;
    void resourceDidEnd(const std::string& url, bool failed) override;

private:
    std::int32_t resourceCount_ = 0;
    std::int32_t resourceCompletedCount_ = 0;
    std::weak_ptr<QKWebViewProgressDelegate> progressDelegate_;
};
