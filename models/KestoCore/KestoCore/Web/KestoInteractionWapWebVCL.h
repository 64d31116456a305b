#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Web/KestoOperationalWebVCL.h"

// The interactive service page (the pages "loadpage" opens, orders, carts, gifts): the
// framework's page loader instead of the progress bar, the network-error tip instead of
// the error page, no reload of a complete page on return, and the back-reload mark the
// router reads when the screen is left. "QKVWebViewCTL@KestoInteractionWapWebVCL".
class KestoInteractionWapWebVCL : public KestoOperationalWebVCL {
public:
    using KestoOperationalWebVCL::KestoOperationalWebVCL;
    static std::shared_ptr<KestoInteractionWapWebVCL> make();

    bool backReload() const { return backReload_; }
    void setBackReload(bool reload) { backReload_ = reload; }
    const std::optional<std::string>& backReloadUrl() const { return backReloadUrl_; }
    void setBackReloadUrl(std::optional<std::string> url) { backReloadUrl_ = std::move(url); }

    // Reopens the page from the start behind the loader: the request, else url.
    void loadItems();

    platform::Rect getLoadingRect() override;
    void resetProcessBar() override { }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool webViewShouldStartLoadWithRequest(
        platform::WebView&, const platform::URLRequest&, platform::WebViewNavigationType) override;
    void webViewDidFinishLoad(platform::WebView&) override;
    void webViewDidFailLoadWithError(platform::WebView&, const platform::WebError&) override;
    void didClickScreenTipView(platform::View& tipView, platform::View& sender) override;

private:
    bool backReload_ = false;
    std::optional<std::string> backReloadUrl_;
};
