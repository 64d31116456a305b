#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/QKUI/Web/QKProgressBarWebView.h"
#include "framework/QKUI/Web/QKWebViewProgressBar.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoVCL.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/WebView.h"

// The storyboard of the newer line of web screens.
inline constexpr const char* QKVWebViewCTLStoryboard = "QKVWebViewCTL";
// The tag of the alert that offers the chat app's installation when it is missing.
inline constexpr int KestoChatAppInstallAlertTag = 1111;

// The text of the application's resource name.type; nullopt when it is missing.
std::optional<std::string> KestoBundleText(std::string_view name, std::string_view type);

// The base of the newer web screens: the page (a web view that counts its resources),
// a thin progress bar over it, a bottom toolbar (back, forward; refresh on the bar;
// a stop button that stays hidden), the page title as the screen's title, a short
// error page when the network fails, and a reload on return when the page was
// interrupted. Opened with "request" or "url". Main thread.
class KestoBaseWebVCL : public KestoVCL,
                        public platform::WebViewDelegate,
                        public QKWebViewProgressDelegate,
                        public platform::AlertViewDelegate {
public:
    explicit KestoBaseWebVCL(MakeKey key);
    ~KestoBaseWebVCL() override;

    void initWithParams(const platform::Value& params) override;
    void setParameters(const platform::Value& params) override;

    void openURL(const std::string& url);
    void openRequest(const platform::URLRequest& request);
    // The address being started, else the page's.
    std::string URL() const;

    void backAction();
    void forwardAction();
    void stopAction();
    // Loads originalURL afresh (nothing when the screen was opened with a request).
    void refreshAction();
    virtual void resetProcessBar();
    void hideProcessBar();

    bool persistView(const platform::DictionaryPtr& state);
    void restoreView(const platform::Value& state);

    const std::optional<std::string>& originalURL() const { return originalURL_; }
    void setOriginalURL(std::optional<std::string> url) { originalURL_ = std::move(url); }
    const std::optional<std::string>& loadingURL() const { return loadingURL_; }
    const std::optional<platform::URLRequest>& request() const { return request_; }
    void setRequest(std::optional<platform::URLRequest> request) { request_ = std::move(request); }
    const std::optional<std::string>& url() const { return url_; }
    void setUrl(std::optional<std::string> url) { url_ = std::move(url); }
    bool needReloadPage() const { return needReloadPage_; }
    void setNeedReloadPage(bool need) { needReloadPage_ = need; }
    bool pageLoaded() const { return pageLoaded_; }
    void setPageLoaded(bool loaded) { pageLoaded_ = loaded; }

    const std::shared_ptr<QKProgressBarWebView>& webView() const { return webView_; }
    const std::shared_ptr<QKWebViewProgressBar>& progressBar() const { return progressBar_; }
    const std::shared_ptr<platform::View>& toolbar() const { return toolbar_; }
    const std::shared_ptr<platform::Button>& backButton() const { return backButton_; }
    const std::shared_ptr<platform::Button>& forwardButton() const { return forwardButton_; }
    const std::shared_ptr<platform::Button>& refreshButton() const { return refreshButton_; }
    const std::shared_ptr<platform::Button>& stopButton() const { return stopButton_; }

    // The error page shown for a failed load, its description escaped.
    static std::string errorPageHTML(const std::string& description);

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;
    bool shouldAutorotate() const override;
    unsigned supportedInterfaceOrientations() const override;

    bool webViewShouldStartLoadWithRequest(
        platform::WebView&, const platform::URLRequest&, platform::WebViewNavigationType) override;
    void webViewDidStartLoad(platform::WebView&) override;
    void webViewDidFinishLoad(platform::WebView&) override;
    void webViewDidFailLoadWithError(platform::WebView&, const platform::WebError&) override;
    void webViewDidReceiveResourceNumber(
        QKProgressBarWebView&, int resourceNumber, int totalResources) override;
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, int buttonIndex) override;

protected:
    void updateBackForward();
    // Gives the bar buttons their pictures, read off the main thread.
    virtual void resetBottomButtonImage();
    // Whether the failure gets the error page: every failed exchange, not a load given up.
    static bool isNetworkFailure(const platform::WebError& error);

private:
    void takeParameters(const platform::Value& params, bool urlAsText);
    // Stops the page; its resources that end afterwards do not make it loaded.
    void stopPage();

    std::optional<std::string> originalURL_;
    std::optional<std::string> loadingURL_;
    std::optional<platform::URLRequest> request_;
    std::optional<std::string> url_;
    bool needReloadPage_ = false;
    bool pageLoaded_ = false;
    // The page was stopped while loading and no navigation began since.
    bool stoppedLoad_ = false;
    std::shared_ptr<QKProgressBarWebView> webView_;
    std::shared_ptr<QKWebViewProgressBar> progressBar_;
    std::shared_ptr<platform::View> toolbar_;
    std::shared_ptr<platform::Button> backButton_, forwardButton_, refreshButton_, stopButton_;
};
