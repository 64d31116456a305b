/*
 * Declares the browser screen and the delegate through which an owner can watch or refuse its
 * loads. The controller is itself the delegate of its web view, of that view's resource counter
 * and of its action sheet, so their callbacks all meet in one object and share its fields. It
 * passes load events on to its own delegate, held weakly. Much of the state is null or empty until
 * the view is loaded or a load starts, so callers should check what the accessors return.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "framework/QKUI/Web/QKProgressBarWebView.h"
#include "framework/QKUI/Web/QKWebViewProgressBar.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Toolbar.h"

// The delegate's signatures name the controller before it is defined.
class QKWebController;

// Every method has a default body, so a delegate overrides just the events it needs. The defaults
// allow each load and ignore the rest.
class QKWebControllerDelegate {
public:
    virtual ~QKWebControllerDelegate() = default;
    virtual bool webControllerShouldStartLoadWithRequest(
        QKWebController&, platform::WebView&, const platform::URLRequest&, platform::WebViewNavigationType)
    {
        return true;
    }
    virtual void webControllerWebViewDidStartLoad(QKWebController&, platform::WebView&) { }
    virtual void webControllerWebViewDidFinishLoad(QKWebController&, platform::WebView&) { }
    // The controller follows this call with webControllerWebViewDidFinishLoad, so code that counts
    // finishes counts failed loads as well.
    virtual void webControllerDidFailLoadWithError(
        QKWebController&, platform::WebView&, const platform::WebError&)
    {
    }
};

// The rectangle of the page above the bottom toolbar: the application frame at the
// origin, less twice the toolbar's height.
platform::Rect QKToolbarNavigationFrame();

// The in-app browser: the page above a toolbar with back, forward, refresh-or-stop and an
// action item offering the system browser; the title follows the page; a thin bar at the
// top grows as the page's resources arrive. Opened with "url" or "request".
class QKWebController : public QKBaseViewCTL,
                        public platform::WebViewDelegate,
                        public platform::ActionSheetDelegate,
                        public QKWebViewProgressDelegate {
public:
    using QKBaseViewCTL::QKBaseViewCTL;
    ~QKWebController() override;

    void initWithParams(const platform::Value& params) override;
    void setParameters(const platform::Value& params) override;
    // Loads the view as a side effect, because the page is opened at once.
    void initWithNavigatorURL(const std::string& url, const platform::Value& query);

    void openURL(const std::string& url);
    void openRequest(const platform::URLRequest& request);
    // This and the next three actions use the web view directly, so the view must be loaded before
    // they are called.
    void backAction();
    void forwardAction();
    void refreshAction();
    void stopAction();
    // Virtual so that a subclass can offer other actions. The toolbar item calls it through a
    // member pointer, which still reaches the override.
    virtual void shareAction();
    void hideToolBar(bool hidden);
    bool persistView(const platform::DictionaryPtr& state);
    void restoreView(const platform::Value& state);

    // The address being started, else the page's.
    std::string URL() const;

    // Null until loadView has run, as are the toolbar and its items.
    const std::shared_ptr<QKProgressBarWebView>& webView() const { return webView_; }
    const std::shared_ptr<platform::Toolbar>& toolbar() const { return toolbar_; }
    // Null until the first openRequest, which creates the bar.
    const std::shared_ptr<QKWebViewProgressBar>& progressBar() const { return progressBar_; }
    // Set from the moment the sheet is made until it has been dismissed.
    const std::shared_ptr<platform::ActionSheet>& actionSheet() const { return actionSheet_; }
    const platform::BarButtonItemPtr& backButton() const { return backButton_; }
    const platform::BarButtonItemPtr& forwardButton() const { return forwardButton_; }
    const platform::BarButtonItemPtr& refreshButton() const { return refreshButton_; }
    const platform::BarButtonItemPtr& stopButton() const { return stopButton_; }
    const platform::BarButtonItemPtr& actionButton() const { return actionButton_; }
    // The address the screen was first opened with. Following links or calling openURL does not
    // change it.
    const std::optional<std::string>& originalURL() const { return originalURL_; }
    void setOriginalURL(std::optional<std::string> url) { originalURL_ = std::move(url); }
    const std::optional<std::string>& loadingURL() const { return loadingURL_; }
    const std::optional<platform::URLRequest>& request() const { return request_; }
    // Storing a request loads nothing by itself; viewDidLoad picks it up. The same holds for
    // setUrl.
    void setRequest(std::optional<platform::URLRequest> request) { request_ = std::move(request); }
    const std::optional<std::string>& url() const { return url_; }
    void setUrl(std::optional<std::string> url) { url_ = std::move(url); }
    // Returns null once the delegate has been destroyed, so the result needs a check before use.
    std::shared_ptr<QKWebControllerDelegate> delegate() const { return delegate_.lock(); }
    // The caller must keep the delegate alive, since the controller does not own it.
    void setDelegate(std::weak_ptr<QKWebControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<platform::View>& headerView() const { return headerView_; }
    void setHeaderView(std::shared_ptr<platform::View> view);

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;

    // Returning false cancels the load.
    bool webViewShouldStartLoadWithRequest(
        platform::WebView&, const platform::URLRequest&, platform::WebViewNavigationType) override;
    void webViewDidStartLoad(platform::WebView&) override;
    void webViewDidFinishLoad(platform::WebView&) override;
    void webViewDidFailLoadWithError(platform::WebView&, const platform::WebError&) override;
    void webViewDidReceiveResourceNumber(
        QKProgressBarWebView&, int resourceNumber, int totalResources) override;
    void actionSheetClickedButtonAtIndex(platform::ActionSheet&, int buttonIndex) override;
    void actionSheetDidDismissWithButtonIndex(platform::ActionSheet&, int buttonIndex) override;

private:
    void resetProcessBar();
    void hideProcessBar();
    void updateToolbarWithOrientation();
    void updateBackForward();
    void takeParameters(const platform::Value& params);

    std::shared_ptr<QKProgressBarWebView> webView_;
    std::shared_ptr<platform::Toolbar> toolbar_;
    std::shared_ptr<platform::View> headerView_;
    // The controller keeps both refresh and stop, although the toolbar shows one of them at a
    // time.
    platform::BarButtonItemPtr backButton_, forwardButton_, refreshButton_, stopButton_, actionButton_;
    std::optional<std::string> originalURL_;
    // Set when a load is allowed to start and cleared when it finishes or fails; URL() prefers it
    // while it is set.
    std::optional<std::string> loadingURL_;
    std::shared_ptr<platform::ActionSheet> actionSheet_;
    std::shared_ptr<QKWebViewProgressBar> progressBar_;
    // When both this and url_ are set, viewDidLoad opens this one.
    std::optional<platform::URLRequest> request_;
    std::optional<std::string> url_;
    std::weak_ptr<QKWebControllerDelegate> delegate_;
};
