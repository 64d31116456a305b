/*
 * Counts resource starts and ends on top of the base web view's own handling and reports both
 * totals to the progress delegate.
 */
#include "framework/QKUI/Web/QKProgressBarWebView.h"

void QKProgressBarWebView::resourceDidStart(const std::string& url)
{
    platform::WebView::resourceDidStart(url);
    ++resourceCount_;
}

void QKProgressBarWebView::resourceDidEnd(const std::string& url, bool failed)
{
    platform::WebView::resourceDidEnd(url, failed);
    // A failed resource counts as completed too, or the two counts could never meet.
    ++resourceCompletedCount_;
    if (auto delegate = progressDelegate())
        delegate->webViewDidReceiveResourceNumber(*this, resourceCompletedCount_, resourceCount_);
}
