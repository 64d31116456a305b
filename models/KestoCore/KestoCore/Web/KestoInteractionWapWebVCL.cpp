/*
 * Shows the page loader from viewDidLoad or loadItems until the load finishes or fails. A failure
 * puts up the page tip unless a page is already loaded, and a tap on the tip starts over through
 * loadItems. The page-loaded mark decides both the tip and whether an appearance reloads.
 */
#include "models/KestoCore/KestoCore/Web/KestoInteractionWapWebVCL.h"

using namespace platform;

std::shared_ptr<KestoInteractionWapWebVCL> KestoInteractionWapWebVCL::make()
{
    return makeShared<KestoInteractionWapWebVCL>();
}

Rect KestoInteractionWapWebVCL::getLoadingRect()
{
    return webView() ? webView()->frame() : Rect {};
}

void KestoInteractionWapWebVCL::viewDidLoad()
{
    KestoOperationalWebVCL::viewDidLoad();
    addBackButtonToNavigator(*this);
    showPageLoading(*this, true);
}

void KestoInteractionWapWebVCL::viewWillAppear(bool animated)
{
    if (url()) {
        // An incomplete page is refreshed once per mark: the mark is cleared right away, so the
        // next appearance does not reload until it is set again.
        if (needReloadPage() && !pageLoaded()) {
            refreshAction();
            setNeedReloadPage(false);
        }
        // A complete page is never reloaded on return.
        if (pageLoaded() && needReloadPage()) setNeedReloadPage(false);
    }
    KestoOperationalWebVCL::viewWillAppear(animated);
}

bool KestoInteractionWapWebVCL::webViewShouldStartLoadWithRequest(
    WebView& webView, const URLRequest& request, WebViewNavigationType type)
{
    // As the base, but a page once loaded stays marked loaded.
    const bool loaded = pageLoaded();
    const bool allowed = KestoOperationalWebVCL::webViewShouldStartLoadWithRequest(webView, request, type);
    // Whatever the base call did to the mark is undone, so a later failure still finds the page
    // loaded and shows no tip over it.
    setPageLoaded(loaded);
    return allowed;
}

void KestoInteractionWapWebVCL::webViewDidFinishLoad(WebView& webView)
{
    KestoOperationalWebVCL::webViewDidFinishLoad(webView);
    showPageLoading(*this, false);
    hidePageTip(*this);
}

void KestoInteractionWapWebVCL::webViewDidFailLoadWithError(WebView&, const WebError&)
{
    showPageLoading(*this, false);
    if (!pageLoaded()) showPageTip(*this, std::string(), std::string(), 4);
}

void KestoInteractionWapWebVCL::loadItems()
{
    // The request wins when both are set; with neither, nothing is shown or loaded.
    if (request()) {
        showPageLoading(*this, true);
        openRequest(*request());
    } else if (url()) {
        showPageLoading(*this, true);
        setOriginalURL(url());
        openURL(*url());
    }
}

void KestoInteractionWapWebVCL::didClickScreenTipView(View&, View&)
{
    loadItems();
}
