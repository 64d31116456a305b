#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Web/KestoBaseWebVCL.h"

namespace platform {
class ImageView;
class Label;
} // namespace platform
class QKImageView;

// The user's marketplace pages (orders, cart, logistics) inside the client. When a loaded
// page holds the marketplace's login form, a tip over the bottom of the page asks the user
// to log in with the marketplace account; the next page without a form hides it, and once
// closed it stays away for the page's life. "QKVWebViewCTL@KestoTaobaoWebVCL". Main thread.
class KestoTaobaoWebVCL : public KestoBaseWebVCL {
public:
    static constexpr const char* loginTip = "亲，用淘宝账号登录哦~";

    using KestoBaseWebVCL::KestoBaseWebVCL;
    static std::shared_ptr<KestoTaobaoWebVCL> make();

    void loadView() override;
    void viewDidLoad() override;
    void webViewDidFinishLoad(platform::WebView& webView) override;

    void displayBottomTips(const std::string& text);
    // Takes the tip out of the view tree for good.
    void removeTipFromWebView();

    std::shared_ptr<platform::View> cheapenView() const { return cheapenView_.lock(); }
    std::shared_ptr<platform::ImageView> cheapenBGImageView() const { return cheapenBGImageView_.lock(); }
    std::shared_ptr<QKImageView> cheapenIcon() const { return cheapenIcon_.lock(); }
    std::shared_ptr<platform::Label> cheapLabel() const { return cheapLabel_.lock(); }
    std::shared_ptr<platform::Button> cheapenButton() const { return cheapenButton_.lock(); }

private:
    std::weak_ptr<platform::View> cheapenView_;
    std::weak_ptr<platform::ImageView> cheapenBGImageView_;
    std::weak_ptr<QKImageView> cheapenIcon_;
    std::weak_ptr<platform::Label> cheapLabel_;
    std::weak_ptr<platform::Button> cheapenButton_;
    std::shared_ptr<platform::View> removedTip_;
};
