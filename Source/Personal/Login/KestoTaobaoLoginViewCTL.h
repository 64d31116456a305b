#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/MorvelAPI/HistoricalLegacy/Passport/QKPassportApi.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoVCL.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/WebView.h"

class KestoDealService;

namespace platform {
class ActivityIndicatorView;
}

// What the login screen does when a login it started has ended well: it closes and hands
// back to whoever asked for the login.
class KestoLoginBackOperation {
public:
    virtual ~KestoLoginBackOperation() = default;
    virtual void backOperation() = 0;
};

// Login through a partner's page (Taobao, QQ or Sina Weibo) that the passport serves:
// when the page goes on to the passport's ticket address, the ticket logs the user in,
// and the user record and the partner token are stored. A marketplace account that was
// merged into a phone account, or that needs a bound phone, is sent on from here.
class KestoTaobaoLoginViewCTL : public KestoVCL,
                                public platform::WebViewDelegate,
                                public QKPassportApiDelegate,
                                public platform::AlertViewDelegate {
public:
    static constexpr const char* className = "KestoTaobaoLoginViewCTL";
    // Makes the class known to the router.
    static void registerClass();

    explicit KestoTaobaoLoginViewCTL(MakeKey key);

    // "AccountType": "taobaoAcount", "QQAcount" or "SinaAcount"; "myself": the login
    // screen that opened this one.
    void initWithParams(const platform::Value& params) override;

    const std::optional<std::string>& accountType() const { return accountType_; }
    const std::shared_ptr<QKPassportApi>& passportApi() const { return passportApi_; }
    const std::shared_ptr<platform::WebView>& webView() const { return webView_; }
    const std::optional<std::string>& mergePhoneNumber() const { return mergePhoneNumber_; }

    // The passport's partner-login page of a partner (empty for an unknown one), over the
    // scheme of the passport host setting.
    static std::string partnerLoginURL(const std::optional<std::string>& accountType);
    // The ticket of a passport ticket address: only an address on the passport host
    // itself whose path begins with the ticket path; nullopt for any other address.
    static std::optional<std::string> ticketFromURL(const std::string& url);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void loadRequestWithURL(const std::string& url);
    void thirdAccountLogin(const std::string& ticket);
    void saveFavoriteDealIds(const platform::Value& ids);
    // "feedback" of page script: {"status", "phone_number"}.
    void feedback(const std::string& message);

    bool webViewShouldStartLoadWithRequest(platform::WebView& webView, const platform::URLRequest& request,
        platform::WebViewNavigationType type) override;
    void webViewDidStartLoad(platform::WebView& webView) override;
    void webViewDidFinishLoad(platform::WebView& webView) override;
    void webViewDidFailLoadWithError(platform::WebView& webView, const platform::WebError& error) override;

    void loginSuccessFinish(const platform::Value& reply) override;
    void didNetworkError(const platform::DictionaryPtr& info) override;
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, int buttonIndex) override;

private:
    void closeModal();
    void finishLogin();

    std::optional<std::string> accountType_;
    std::shared_ptr<QKPassportApi> passportApi_;
    std::shared_ptr<platform::ActivityIndicatorView> indicatorView_;
    std::shared_ptr<platform::WebView> webView_;
    std::optional<std::string> mergePhoneNumber_;
    std::weak_ptr<QKBaseViewCTL> loginCtl_;
    std::shared_ptr<KestoDealService> dealService_;
    bool loggingIn_ = false;
};
