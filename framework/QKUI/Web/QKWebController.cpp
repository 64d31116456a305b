/*
 * Runs a browser screen around one web view and one toolbar. Parameters are stored first and
 * opened in viewDidLoad; navigator addresses, restored state and later calls go straight through
 * openURL to openRequest, which builds the view if needed. From there the web view's callbacks
 * drive the screen: the should-start callback shows the stop item and records loadingURL_,
 * finishing clears it and fetches the title, and the resource counts move the progress bar and
 * bring the refresh item back. Closures handed to buttons, timers and scripts hold weak pointers,
 * so none of them keeps the controller alive.
 */
#include "framework/QKUI/Web/QKWebController.h"

#include "framework/Core/QKLocalizedString.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Additions/UIToolbar+QKCategory.h"
#include "framework/QKUI/Common/QKUIFunctions.h"
#include "platform/device/Screen.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

// Refresh and stop share this tag, so replaceItemWithTag can find whichever of them is on the
// toolbar and put the other in its slot.
constexpr int RefreshStopTag = 3;

// A "request" entry is the address of the request to open.
std::optional<URLRequest> requestFrom(const Value& value)
{
    // Empty text counts as no request, so the caller can fall back to an address or keep what it
    // has.
    if (auto text = value.optionalString(); text && !text->empty()) return URLRequest(*text);
    return std::nullopt;
}

} // namespace

// With a 320 by 460 application frame and a toolbar 44 high, this gives a rectangle 320 wide and
// 372 high.
Rect QKToolbarNavigationFrame()
{
    Rect frame = applicationFrame();
    return Rect::make(0, 0, frame.size.width, frame.size.height - 2 * QKToolbarHeight());
}

// The web view does not exist if the view was never loaded. The delegate is cleared before the
// stop, so stopping reports nothing to a controller that is being destroyed.
QKWebController::~QKWebController()
{
    if (webView_) {
        webView_->setDelegate({});
        webView_->stopLoading();
    }
}

// Merges instead of replacing: an entry that is absent or empty leaves the stored value as it was,
// and a value that is not a dictionary changes nothing.
void QKWebController::takeParameters(const Value& params)
{
    if (!params.isDictionary()) return;
    if (auto request = requestFrom(params.objectForKey("request"))) request_ = request;
    if (auto url = params.objectForKey("url").optionalString(); url && !url->empty()) url_ = url;
}

void QKWebController::initWithParams(const Value& params)
{
    setHidesBottomBarWhenPushed(true);
    QKBaseViewCTL::initWithParams(params);
    takeParameters(params);
}

// Stores the new values without loading them. They take effect when viewDidLoad runs, so on a
// screen already loaded a new page needs openURL or openRequest.
void QKWebController::setParameters(const Value& params)
{
    QKBaseViewCTL::setParameters(params);
    takeParameters(params);
}

// Opens at once instead of storing the address in url_ or request_, so viewDidLoad finds neither
// and does not start a second load. A "request" entry in the query wins over the url, and then
// originalURL_ stays unset.
void QKWebController::initWithNavigatorURL(const std::string& url, const Value& query)
{
    setHidesBottomBarWhenPushed(true);
    if (auto request = query.isDictionary() ? requestFrom(query.objectForKey("request")) : std::nullopt) {
        openRequest(*request);
        return;
    }
    originalURL_ = url;
    openURL(url);
}

void QKWebController::openURL(const std::string& url)
{
    openRequest(URLRequest(url));
}

// The common way in for loads started by this class. The order matters: the view must exist before
// the progress bar can be added to webView_, and the bar must exist before resource counts arrive.
void QKWebController::openRequest(const URLRequest& request)
{
    loadViewIfNeeded();
    resetProcessBar();
    webView_->loadRequest(request);
}

void QKWebController::backAction()
{
    webView_->goBack();
}

void QKWebController::forwardAction()
{
    webView_->goForward();
}

void QKWebController::refreshAction()
{
    webView_->reload();
}

void QKWebController::stopAction()
{
    webView_->stopLoading();
}

void QKWebController::hideToolBar(bool hidden)
{
    if (toolbar_) toolbar_->setHidden(hidden);
}

// During a load this is the address being started, even while the web view still holds the
// previous one. Before the view is loaded the result is empty.
std::string QKWebController::URL() const
{
    if (loadingURL_) return *loadingURL_;
    return webView_ ? webView_->request().url : std::string();
}

// Returns false and writes nothing when there is no page worth restoring or no dictionary to write
// to. The "URL" key must match the one restoreView reads.
bool QKWebController::persistView(const DictionaryPtr& state)
{
    std::string address = URL();
    if (address.empty() || address == "about:blank" || !state) return false;
    state->setObject("URL", Value(address));
    return true;
}

void QKWebController::restoreView(const Value& state)
{
    if (!state.isDictionary()) return;
    auto address = state.objectForKey("URL").optionalString();
    if (address && !address->empty() && *address != "about:blank") openURL(*address);
}

// Builds the page first and the toolbar after it, so the toolbar lies on top where the two
// overlap. Loading is left to viewDidLoad.
void QKWebController::loadView()
{
    QKBaseViewCTL::loadView();
    auto root = view();
    webView_ = platform::makeShared<QKProgressBarWebView>(QKToolbarNavigationFrame());
    webView_->setDelegate(weakAs<QKWebController>());
    webView_->setProgressDelegate(weakAs<QKWebController>());
    webView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    webView_->setScalesPageToFit(true);
    root->addSubview(webView_);

    // The controller owns the items and the items own these closures, so a strong pointer here
    // would form a cycle and the controller would never be freed.
    auto weak = weakAs<QKWebController>();
    auto call = [weak](void (QKWebController::*step)()) {
        return [weak, step] {
            if (auto self = weak.lock()) (self.get()->*step)();
        };
    };
    backButton_ = BarButtonItem::makeWithImage(
        QKImage("bundle://backIcon.png"), BarButtonItemStyle::Plain, call(&QKWebController::backAction));
    backButton_->tag = 2;
    backButton_->enabled = false;
    forwardButton_ = BarButtonItem::makeWithImage(QKImage("bundle://forwardIcon.png"),
        BarButtonItemStyle::Plain, call(&QKWebController::forwardAction));
    forwardButton_->tag = 1;
    forwardButton_->enabled = false;
    refreshButton_ = BarButtonItem::makeWithSystemItem(
        BarButtonSystemItem::Refresh, call(&QKWebController::refreshAction));
    refreshButton_->tag = RefreshStopTag;
    // Not placed on the toolbar here: it waits until a load is allowed to start and then takes the
    // refresh item's slot.
    stopButton_
        = BarButtonItem::makeWithSystemItem(BarButtonSystemItem::Stop, call(&QKWebController::stopAction));
    stopButton_->tag = RefreshStopTag;
    actionButton_
        = BarButtonItem::makeWithSystemItem(BarButtonSystemItem::Action, call(&QKWebController::shareAction));
    // Makes a new item on each call, so the three gaps are separate objects that share the free
    // width.
    auto space = [] { return BarButtonItem::makeWithSystemItem(BarButtonSystemItem::FlexibleSpace); };

    Size size = root->bounds().size;
    toolbar_ = Toolbar::make(Rect::make(0, size.height - QKToolbarHeight(), size.width, QKToolbarHeight()));
    toolbar_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
    toolbar_->setItems(
        {backButton_, space(), forwardButton_, space(), refreshButton_, space(), actionButton_});
    root->addSubview(toolbar_);
}

// A stored request has priority over a stored address. Only the address case records originalURL_.
void QKWebController::viewDidLoad()
{
    QKBaseViewCTL::viewDidLoad();
    webView_->setDelegate(weakAs<QKWebController>());
    if (request_) {
        openRequest(*request_);
    } else if (url_) {
        originalURL_ = url_;
        openURL(*url_);
    }
}

// Pins the toolbar to the bottom edge and gives the page the height above it. In a view 416 high
// with a toolbar of 44, the toolbar starts at 372 and the page is 372 high.
void QKWebController::updateToolbarWithOrientation()
{
    Size size = view()->bounds().size;
    double height = QKToolbarHeight();
    Rect bar = toolbar_->frame();
    bar.size.height = height;
    bar.origin.y = size.height - height;
    toolbar_->setFrame(bar);
    Rect page = webView_->frame();
    page.size.height = size.height - height;
    webView_->setFrame(page);
    toolbar_->setItems(toolbar_->items());
}

void QKWebController::viewWillAppear(bool animated)
{
    QKBaseViewCTL::viewWillAppear(animated);
    updateToolbarWithOrientation();
}

// Loading stops while the view is still in place. The window is checked because a view outside a
// window has none.
void QKWebController::viewWillDisappear(bool animated)
{
    webView_->stopLoading();
    if (Window* window = view()->window()) window->makeKeyWindow();
    QKBaseViewCTL::viewWillDisappear(animated);
}

void QKWebController::didReceiveMemoryWarning()
{
    QKBaseViewCTL::didReceiveMemoryWarning();
    if (webView_) webView_->stopLoading();
}

void QKWebController::updateBackForward()
{
    backButton_->enabled = webView_->canGoBack();
    forwardButton_->enabled = webView_->canGoForward();
    toolbar_->setNeedsDisplay();
}

// The delegate is asked before anything changes, so a refused load leaves the toolbar item,
// loadingURL_ and the history buttons as they were. With no delegate each load is allowed.
bool QKWebController::webViewShouldStartLoadWithRequest(
    WebView& webView, const URLRequest& request, WebViewNavigationType type)
{
    if (auto delegate = this->delegate())
        if (!delegate->webControllerShouldStartLoadWithRequest(*this, webView, request, type)) return false;
    replaceItemWithTag(toolbar_, RefreshStopTag, stopButton_);
    loadingURL_ = request.url;
    updateBackForward();
    return true;
}

void QKWebController::webViewDidStartLoad(WebView& webView)
{
    if (auto delegate = this->delegate()) delegate->webControllerWebViewDidStartLoad(*this, webView);
    setTitle(QKSourceLocalizedString("Loading...", "正在载入..."));
    updateBackForward();
}

void QKWebController::webViewDidFinishLoad(WebView& webView)
{
    if (auto delegate = this->delegate()) delegate->webControllerWebViewDidFinishLoad(*this, webView);
    // From here URL() answers with the web view's own request again.
    loadingURL_.reset();
    auto weak = weakAs<QKWebController>();
    // The title comes back through a callback, possibly after this method has returned and the
    // controller is gone, hence the weak pointer. The loading title stays until then.
    webView_->evaluateJavaScript("document.title", [weak](std::string title) {
        if (auto self = weak.lock()) self->setTitle(title);
    });
    updateBackForward();
}

// A failure also runs the finish path, which restores the title and buttons. The delegate
// therefore hears the failure first and then a finish for the same load.
void QKWebController::webViewDidFailLoadWithError(WebView& webView, const WebError& error)
{
    if (auto delegate = this->delegate()) delegate->webControllerDidFailLoadWithError(*this, webView, error);
    loadingURL_.reset();
    webViewDidFinishLoad(webView);
}

// Creates the bar on the first load; later loads reuse it. The delayed step holds the bar weakly
// and does nothing if it has gone after 0.3 seconds.
void QKWebController::resetProcessBar()
{
    if (progressBar_) return;
    progressBar_ = platform::makeShared<QKWebViewProgressBar>(Rect::make(0, 0, view()->bounds().size.width, 4));
    webView_->addSubview(progressBar_);
    auto bar = std::weak_ptr<QKWebViewProgressBar>(progressBar_);
    RunLoop::main().postDelayed(0.3, [bar] {
        if (auto self = bar.lock()) self->setProgress2(0.01);
    });
}

void QKWebController::hideProcessBar()
{
    if (progressBar_) progressBar_->hideWithFadeOut();
}

// Called after each resource ends. With 3 of 5 ended the bar stands at 0.6; the check for a
// positive total avoids dividing by zero.
void QKWebController::webViewDidReceiveResourceNumber(
    QKProgressBarWebView& webView, int resourceNumber, int totalResources)
{
    if (!progressBar_) return;
    if (webView.resourceCount() > 0) progressBar_->setHidden(false);
    if (totalResources > 0) progressBar_->setProgress(double(resourceNumber) / totalResources, false);
    if (resourceNumber == totalResources) {
        // Both counts restart together for the next page. Left at 5 of 5, another page of five
        // would show 6 of 10 after its first resource instead of 1 of 5.
        webView.setResourceCount(0);
        webView.setResourceCompletedCount(0);
        auto weak = weakAs<QKWebController>();
        // The short delay leaves the full bar visible before it fades.
        RunLoop::main().postDelayed(0.3, [weak] {
            if (auto self = weak.lock()) self->hideProcessBar();
        });
        replaceItemWithTag(toolbar_, RefreshStopTag, refreshButton_);
    }
}

// actionSheet_ stays set until the sheet reports its dismissal, so a second tap closes the visible
// sheet instead of stacking another on it.
void QKWebController::shareAction()
{
    if (actionSheet_) {
        if (actionSheet_->isVisible()) actionSheet_->dismissWithClickedButtonIndex(-1, true);
        return;
    }
    actionSheet_ = ActionSheet::make(
        std::nullopt, weakAs<QKWebController>(), std::string("取消"), std::nullopt, {"在浏览器中查看"});
    actionSheet_->showInView(view());
}

// Cancel is ruled out first; index 0 is then the single other button, which hands the current
// address to the system.
void QKWebController::actionSheetClickedButtonAtIndex(ActionSheet& sheet, int buttonIndex)
{
    if (buttonIndex == sheet.cancelButtonIndex()) return;
    if (buttonIndex == 0) Application::sharedApplication().openURL(URL());
}

void QKWebController::actionSheetDidDismissWithButtonIndex(ActionSheet&, int)
{
    actionSheet_.reset();
}

// Undoes the old header's shift before applying the new one, so heights do not add up. A page at 0
// with height 400 goes to 50 and 350 under a header of 50; changing to one of 30 first restores 0
// and 400, then gives 30 and 370. Passing null just gives the page its space back.
void QKWebController::setHeaderView(std::shared_ptr<View> view)
{
    if (view == headerView_) return;
    // The engine's page has no inner scroll view of ours to hold a header: it sits over the
    // page's top and the page moves down by its height.
    double oldHeight = headerView_ ? headerView_->frame().size.height : 0;
    if (headerView_) headerView_->removeFromSuperview();
    headerView_ = std::move(view);
    if (!webView_) return;
    Rect page = webView_->frame();
    page.origin.y -= oldHeight;
    page.size.height += oldHeight;
    if (headerView_) {
        double height = headerView_->frame().size.height;
        headerView_->setFrame(Rect::make(page.origin.x, page.origin.y, page.size.width, height));
        webView_->superview()->addSubview(headerView_);
        page.origin.y += height;
        page.size.height -= height;
    }
    webView_->setFrame(page);
}
