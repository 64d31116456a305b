/*
 * Runs a web screen from its opening parameters to its reload on return. Parameters are stored
 * first; loadView builds the page and its buttons, and viewDidLoad connects the delegates and
 * opens the stored request or address. From then on the web view's callbacks drive the title, the
 * buttons, the progress bar and the flags for a loaded, stopped or interrupted page.
 * viewWillDisappear marks an unfinished page, and viewWillAppear reads that mark together with the
 * loaded flag to choose how to load it again.
 */
#include "models/KestoCore/KestoCore/Web/KestoBaseWebVCL.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "framework/Core/QKLocalizedString.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Common/QKUIFunctions.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Queues.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/sdk/ChatApp.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

constexpr double toolbarHeight = 44;
constexpr double buttonSize = 44;

// "request" as a ready request (its address), "url" as an address text.
std::optional<URLRequest> requestFrom(const Value& value)
{
    // A request comes as address text or as a dictionary holding "url". An empty address counts as
    // no request, so the caller keeps what it had.
    if (auto text = value.optionalString(); text && !text->empty()) return URLRequest(*text);
    if (value.isDictionary())
        if (auto address = value.objectForKey("url").optionalString(); address && !address->empty())
            return URLRequest(*address);
    return std::nullopt;
}

} // namespace

// The bytes are read unchanged in binary mode. An empty resource gives an empty string, while one
// that is missing or cannot be opened gives nullopt.
std::optional<std::string> KestoBundleText(std::string_view name, std::string_view type)
{
    const auto path = Bundle::main().pathForResource(name, type);
    if (!path) return std::nullopt;
    std::ifstream file(*path, std::ios::binary);
    if (!file) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

KestoBaseWebVCL::KestoBaseWebVCL(MakeKey key)
    : KestoVCL(key)
{
    setHidesBottomBarWhenPushed(true);
}

KestoBaseWebVCL::~KestoBaseWebVCL()
{
    // The web view exists only once loadView has run. Its delegates are cleared before the load is
    // stopped, so that the stop does not report to a screen being destroyed.
    if (webView_) {
        webView_->setDelegate({});
        webView_->setProgressDelegate({});
        webView_->stopLoading();
    }
}

// Absent values leave the stored ones as they are. The flag matters for an empty "url":
// setParameters stores the empty text, while initWithParams ignores it and leaves url_ unchanged.
void KestoBaseWebVCL::takeParameters(const Value& params, bool urlAsText)
{
    if (!params.isDictionary()) return;
    if (auto request = requestFrom(params.objectForKey("request"))) request_ = request;
    const Value url = params.objectForKey("url");
    // The storyboard route converts a text; a value of any other kind is ignored.
    if (auto text = url.optionalString(); text && (urlAsText || !text->empty())) url_ = *text;
}

void KestoBaseWebVCL::initWithParams(const Value& params)
{
    KestoVCL::initWithParams(params);
    takeParameters(params, false);
}

void KestoBaseWebVCL::setParameters(const Value& params)
{
    KestoVCL::setParameters(params);
    takeParameters(params, true);
}

void KestoBaseWebVCL::loadView()
{
    KestoVCL::loadView();
    auto root = view();
    const Size size = root->bounds().size;
    // The page fills the space between the navigator bar and the toolbar. On a 375 by 667 screen
    // with a bar ending at 64 it is 667 - 64 - 44 = 559 high; the maximum with 0 prevents a
    // negative height on a very small view.
    const double top = qkNavigatorView() ? qkNavigatorView()->frame().maxY() : 0;
    webView_ = makeShared<QKProgressBarWebView>(
        Rect::make(0, top, size.width, std::max(0.0, size.height - top - toolbarHeight)));
    // Sized with the screen from the start: the view takes its final size before
    // viewDidLoad, and a page fixed at the first size left a band above the toolbar.
    webView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    root->addSubview(webView_);

    toolbar_ = View::make(Rect::make(0, size.height - toolbarHeight, size.width, toolbarHeight));
    toolbar_->setBackgroundColor(Color {0.97, 0.97, 0.97, 1});
    toolbar_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
    root->addSubview(toolbar_);

    // The buttons keep their handlers and the screen keeps the buttons, so a strong pointer here
    // would form a cycle and the screen would never be freed.
    auto weak = weakAs<KestoBaseWebVCL>();
    auto button = [&](double x, void (KestoBaseWebVCL::*action)()) {
        auto made = Button::make(Rect::make(x, 0, buttonSize, buttonSize));
        made->addTarget(
            [weak, action](Control&) {
                if (auto self = weak.lock()) (self.get()->*action)();
            },
            ControlEventTouchUpInside);
        return made;
    };
    backButton_ = button(20, &KestoBaseWebVCL::backAction);
    // The offset is the left margin, the back button and a gap: 20 + 44 + 20 = 84.
    forwardButton_ = button(20 + buttonSize + 20, &KestoBaseWebVCL::forwardAction);
    stopButton_ = button(size.width - buttonSize - 20, &KestoBaseWebVCL::stopAction);
    toolbar_->addSubview(backButton_);
    toolbar_->addSubview(forwardButton_);
    toolbar_->addSubview(stopButton_);
    // This frame serves the toolbar. When there is a navigator bar the button is placed afresh in
    // it, for example at (64 - 44) / 2 = 10 from the top of a bar 64 high.
    refreshButton_ = button(size.width - buttonSize, &KestoBaseWebVCL::refreshAction);
    refreshButton_->setAutoresizingMask(AutoresizingFlexibleLeftMargin);
    if (auto bar = qkNavigatorView()) {
        // Centred in the bar and kept there when the bar loses its status strip's height
        // later: at the bar's foot it was cut in half.
        refreshButton_->setFrame(Rect::make(size.width - buttonSize,
            std::max(0.0, (bar->frame().size.height - buttonSize) / 2), buttonSize, buttonSize));
        refreshButton_->setAutoresizingMask(
            AutoresizingFlexibleLeftMargin | AutoresizingFlexibleTopMargin | AutoresizingFlexibleBottomMargin);
        bar->addSubview(refreshButton_);
    } else {
        toolbar_->addSubview(refreshButton_);
    }
}

void KestoBaseWebVCL::viewDidLoad()
{
    KestoVCL::viewDidLoad();
    // The base class's viewDidLoad has run since the button was added, so it is raised again above
    // whatever else the bar holds.
    if (auto bar = qkNavigatorView()) bar->bringSubviewToFront(refreshButton_.get());
    stopButton_->setHidden(true);
    for (const auto& item : {backButton_, forwardButton_, refreshButton_, stopButton_})
        item->setBackgroundColor(Color::clear());
    // Both delegates are set before the first load below, or its early callbacks would be missed.
    webView_->setDelegate(weakAs<KestoBaseWebVCL>());
    webView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    webView_->setScalesPageToFit(true);
    webView_->setProgressDelegate(weakAs<KestoBaseWebVCL>());
    // A request wins over an address. Only the address branch records originalURL_, the address
    // that refreshAction loads.
    if (request_) {
        openRequest(*request_);
    } else if (url_) {
        originalURL_ = url_;
        openURL(*url_);
    }
    resetBottomButtonImage();
}

// The pictures are read on the global queue and set on the main one. The weak pointer is locked
// only on the main queue, so the background work neither keeps the screen alive nor releases it
// off the main thread.
void KestoBaseWebVCL::resetBottomButtonImage()
{
    auto weak = weakAs<KestoBaseWebVCL>();
    dispatchAsync(DispatchQueue::global(), [weak] {
        auto cache = QKURLCache::sharedCache();
        auto back = cache->imageForURL("bundle://common_webbar_back_gray_btn@2x.png");
        auto forward = cache->imageForURL("bundle://common_webbar_forward_gray_btn@2x.png");
        auto refresh = cache->imageForURL("bundle://common_webbar_refresh_gray_btn@2x.png");
        dispatchMainAsync([weak, back, forward, refresh] {
            auto self = weak.lock();
            if (!self) return;
            self->backButton_->setImage(back, ControlStateNormal);
            self->forwardButton_->setImage(forward, ControlStateNormal);
            self->refreshButton_->setImage(refresh, ControlStateNormal);
        });
    });
}

void KestoBaseWebVCL::openURL(const std::string& url)
{
    pageLoaded_ = false;
    openRequest(URLRequest(url));
}

void KestoBaseWebVCL::openRequest(const URLRequest& request)
{
    // The web view must exist before the bar is added to it and the request is loaded. If this
    // call creates the view, viewDidLoad first opens any stored request or address, and this
    // request follows it.
    loadViewIfNeeded();
    pageLoaded_ = false;
    resetProcessBar();
    webView_->loadRequest(request);
}

// While a navigation is starting, the web view's own request may still be the previous page's, so
// the recorded address comes first. Before the view is loaded the result is empty.
std::string KestoBaseWebVCL::URL() const
{
    if (loadingURL_) return *loadingURL_;
    return webView_ ? webView_->request().url : std::string();
}

void KestoBaseWebVCL::backAction()
{
    webView_->goBack();
}

void KestoBaseWebVCL::forwardAction()
{
    webView_->goForward();
}

void KestoBaseWebVCL::stopAction()
{
    stopPage();
}

// The loading state has to be read before the stop ends it. The mark stays until the next
// navigation begins in webViewShouldStartLoadWithRequest.
void KestoBaseWebVCL::stopPage()
{
    // The engine ends a stopped load's resources as failed, and may do so after the
    // screen has gone and come back: they count, but no such page is loaded.
    if (webView_->isLoading()) stoppedLoad_ = true;
    webView_->stopLoading();
}

// This goes back to the opening address, not to the page now shown: after following a link from A
// to B, a refresh loads A.
void KestoBaseWebVCL::refreshAction()
{
    if (!webView_) return;
    if (originalURL_) webView_->loadRequest(URLRequest(*originalURL_));
}

// Returns false and leaves the state untouched when there is no real address to keep. restoreView
// applies the same test to what it reads.
bool KestoBaseWebVCL::persistView(const DictionaryPtr& state)
{
    const std::string address = URL();
    if (address.empty() || address == "about:blank" || !state) return false;
    state->setObject("URL", Value(address));
    return true;
}

void KestoBaseWebVCL::restoreView(const Value& state)
{
    if (!state.isDictionary()) return;
    auto address = state.objectForKey("URL").optionalString();
    if (address && !address->empty() && *address != "about:blank") openURL(*address);
}

void KestoBaseWebVCL::resetProcessBar()
{
    // The bar is made once and reused by later loads. The delayed first step holds it weakly, so
    // it does nothing if the bar is gone by then.
    if (progressBar_) return;
    progressBar_ = makeShared<QKWebViewProgressBar>(Rect::make(0, 0, view()->bounds().size.width, 4.0));
    webView_->addSubview(progressBar_);
    std::weak_ptr<QKWebViewProgressBar> bar = progressBar_;
    RunLoop::main().postDelayed(0.3, [bar] {
        if (auto self = bar.lock()) self->setProgress2(0.01);
    });
}

void KestoBaseWebVCL::hideProcessBar()
{
    // The bar's fade ends hidden, opaque again and at 0.
    if (progressBar_) progressBar_->hideWithFadeOut();
}

void KestoBaseWebVCL::webViewDidReceiveResourceNumber(
    QKProgressBarWebView& webView, int resourceNumber, int totalResources)
{
    // The bar shows the share of resources that have ended, so 3 of 4 gives 0.75. A total of 0 is
    // skipped, as it would divide by zero.
    if (progressBar_) {
        if (webView.resourceCount() > 0) progressBar_->setHidden(false);
        if (totalResources > 0)
            progressBar_->setProgress(static_cast<double>(resourceNumber) / totalResources, false);
    }
    if (resourceNumber != totalResources) return;
    // With every known resource ended, the counters go back to zero so that the next load counts
    // from the start. The bar stays 0.3 seconds longer, so its full state can be seen before it
    // fades.
    webView.setResourceCount(0);
    webView.setResourceCompletedCount(0);
    auto weak = weakAs<KestoBaseWebVCL>();
    RunLoop::main().postDelayed(0.3, [weak] {
        if (auto self = weak.lock()) self->hideProcessBar();
    });
    refreshButton_->setEnabled(true);
    // Resources of a stopped load end too and reach this point, so the count alone does not prove
    // that the page loaded.
    if (!stoppedLoad_) pageLoaded_ = true;
}

void KestoBaseWebVCL::updateBackForward()
{
    backButton_->setEnabled(webView_->canGoBack());
    forwardButton_->setEnabled(webView_->canGoForward());
}

// No navigation is refused here. Each one clears the loaded and stopped marks and disables
// refresh, which is enabled again once the resource count completes.
bool KestoBaseWebVCL::webViewShouldStartLoadWithRequest(
    WebView&, const URLRequest& request, WebViewNavigationType)
{
    pageLoaded_ = false;
    stoppedLoad_ = false;
    refreshButton_->setEnabled(false);
    loadingURL_ = request.url;
    updateBackForward();
    return true;
}

void KestoBaseWebVCL::webViewDidStartLoad(WebView&)
{
    setTitle(QKSourceLocalizedString("Loading...", "正在载入..."));
    updateBackForward();
}

void KestoBaseWebVCL::webViewDidFinishLoad(WebView&)
{
    // With the starting address cleared, URL() answers from the web view again. The title arrives
    // later through a callback, which may outlive the screen and so holds it weakly.
    loadingURL_.reset();
    auto weak = weakAs<KestoBaseWebVCL>();
    webView_->evaluateJavaScript("document.title", [weak](std::string title) {
        if (auto self = weak.lock()) self->setTitle(title);
    });
    updateBackForward();
}

bool KestoBaseWebVCL::isNetworkFailure(const WebError& error)
{
    // Every failure of the exchange: a reset, a refused certificate or a server's 5xx shows
    // the error page too, never a blank page or the server's own. Not a load given up (a
    // new one, a stop), nor a navigation refused or an address handed elsewhere.
    if (error.domain == WebKitErrorDomain) return false;
    return error.code != URLErrorCancelled && error.code != URLErrorUnsupportedURL;
}

std::string KestoBaseWebVCL::errorPageHTML(const std::string& description)
{
    // Eleven line breaks push the message down the page. A description such as "<b>" is shown
    // literally, as "&lt;b&gt;" in the markup.
    std::string page;
    for (int i = 0; i < 11; ++i)
        page += "<br/>";
    // The description is outside text: it goes in as text, never as markup.
    page += stringWithFormat("<font size=\"25\">\n页面加载失败 %@</font>", htmlEscape(description));
    return page;
}

// Only a network failure replaces the page with the error text. In each case the finish handler
// runs afterwards, so the title no longer says that the page is loading and the back and forward
// buttons are brought up to date.
void KestoBaseWebVCL::webViewDidFailLoadWithError(WebView& webView, const WebError& error)
{
    pageLoaded_ = false;
    if (isNetworkFailure(error)) webView_->loadHTMLString(errorPageHTML(error.description), "");
    loadingURL_.reset();
    webViewDidFinishLoad(webView);
}

// On the first appearance needReloadPage_ is still false and nothing more is loaded. On return, a
// marked page that never finished starts again from originalURL_, while a marked one that counts
// as loaded is reloaded in place. A screen without url_ does neither.
void KestoBaseWebVCL::viewWillAppear(bool animated)
{
    KestoVCL::viewWillAppear(animated);
    if (!url_) return;
    if (needReloadPage_ && !pageLoaded_) {
        refreshAction();
        needReloadPage_ = false;
    }
    if (pageLoaded_ && needReloadPage_) webView_->reload();
}

void KestoBaseWebVCL::viewWillDisappear(bool animated)
{
    // A running load is stopped and marked for the return; a page that ended without loading, as
    // after a failure, is marked too. A loaded page is left alone.
    if (webView_->isLoading()) {
        stopPage();
        needReloadPage_ = true;
    } else if (!pageLoaded_) {
        needReloadPage_ = true;
    }
    if (Window* window = view()->window()) window->makeKeyWindow();
    KestoVCL::viewWillDisappear(animated);
}

void KestoBaseWebVCL::didReceiveMemoryWarning()
{
    KestoVCL::didReceiveMemoryWarning();
    // The warning can come before the view is loaded, when there is no web view to stop.
    if (webView_) stopPage();
}

bool KestoBaseWebVCL::shouldAutorotate() const
{
    return QKIsPad();
}

// This has to agree with shouldAutorotate: a pad turns to any orientation, and other devices stay
// upright.
unsigned KestoBaseWebVCL::supportedInterfaceOrientations() const
{
    return QKIsPad() ? InterfaceOrientationMaskAll : InterfaceOrientationMaskPortrait;
}

void KestoBaseWebVCL::alertViewClickedButtonAtIndex(AlertView& alert, int buttonIndex)
{
    // The screen may be the delegate of other alerts, so both the tag and the button are checked;
    // button 0 opens nothing.
    if (alert.tag() == KestoChatAppInstallAlertTag && buttonIndex == 1)
        Application::sharedApplication().openURL(ChatApp::shared().installURL());
}
