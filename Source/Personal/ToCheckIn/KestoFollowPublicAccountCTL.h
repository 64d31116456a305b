/*
 * Declares the modal follow page and the web page it can lead to. Both are created by name through
 * a storyboard, so registerClass has to run for each before it can be opened. The follow page
 * takes its type and code through settingParams, builds its views in viewDidLoad and from then on
 * reacts to buttons, service replies and the install alert. The view accessors return null until
 * viewDidLoad has run.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Common/Controllers/KestoVCL.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoSettingParamsTaker.h"
#include "platform/ui/AlertView.h"

class KestoBusinessDataService;
namespace platform {
class Button;
class Label;
class RichTextLabel;
class ScrollView;
class WebView;
} // namespace platform

// Set on the download alert and compared in the delegate callback, which ignores alerts with any
// other tag.
inline constexpr int KestoFollowInstallAlertTag = 1111;

// The follow-us page, shown modally: three illustrated steps, the user's invite code from
// the service with a copy button, and the way on to the chat app or the social zone.
class KestoFollowPublicAccountCTL : public KestoVCL,
                                    public KestoSettingParamsTaker,
                                    public platform::AlertViewDelegate {
public:
    static constexpr const char* storyboardName = "KestoAttentionPublicAccount";
    static constexpr const char* identifier = "KestoFollowPublicAccountCTL";

    explicit KestoFollowPublicAccountCTL(MakeKey key);
    static void registerClass();

    void settingParams(const platform::Value& params) override;
    // A forward segue hands the same dictionary as parameters.
    void setParameters(const platform::Value& params) override;
    const std::string& attentionType() const { return attentionType_; }
    // Empty until a code has been handed in or received.
    const std::string& followCode() const { return followCode_; }
    // Changes only when a service reply arrives, so false can also mean that nothing has been
    // asked yet.
    bool followed() const { return followed_; }
    const std::shared_ptr<platform::Label>& followCodeLabel() const { return followCodeLabel_; }
    const std::shared_ptr<platform::Button>& ccopyCodeButton() const { return ccopyCodeButton_; }
    const std::shared_ptr<platform::Label>& clickToDumplicateLabel() const { return clickToDumplicateLabel_; }
    const std::shared_ptr<platform::RichTextLabel>& firstExplainlabel() const { return firstExplainlabel_; }
    const std::shared_ptr<platform::RichTextLabel>& secondExplainLabel() const { return secondExplainLabel_; }
    const std::shared_ptr<platform::ScrollView>& cpMainScrollView() const { return cpMainScrollView_; }
    const std::shared_ptr<platform::Label>& thirdLabel() const { return thirdLabel_; }
    const std::shared_ptr<platform::Label>& userGetScoreLabel() const { return userGetScoreLabel_; }
    const std::shared_ptr<platform::Label>& qqSpecialLabel() const { return qqSpecialLabel_; }

    void viewDidLoad() override;
    platform::Rect getLoadingRect() override;
    // Needs the views and the service, so call it after viewDidLoad. It returns at once and the
    // result arrives in callbacks.
    void requestFollowingInformation();
    void copyCodeButtonEvent();
    // Needs a code; without one it just shows a tip and stays on the page.
    void attentionButtonEvent();
    void cancelButtonEvent();
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, int buttonIndex) override;

private:
    void hideCodeLoading();
    // Pass showCode as false to keep a code for copying without putting it in the label.
    void codeKnown(const std::string& code, bool showCode);
    void failed();

    // Compared with "weixin" and "qqzone". The texts are chosen once, in viewDidLoad, so a later
    // change affects the requests and the follow button but not what is displayed.
    std::string attentionType_;
    std::string followCode_;
    bool followed_ = false;
    // Created by settingParams, or by viewDidLoad if that was not called.
    std::shared_ptr<KestoBusinessDataService> checkInService_;
    // Holds the code button and hint, and is where the loading HUD is added and searched for.
    std::shared_ptr<platform::View> topBackgroundView_;
    std::shared_ptr<platform::ScrollView> cpMainScrollView_;
    std::shared_ptr<platform::RichTextLabel> firstExplainlabel_;
    std::shared_ptr<platform::RichTextLabel> secondExplainLabel_;
    std::shared_ptr<platform::RichTextLabel> qqArticleTitle_;
    std::shared_ptr<platform::Label> thirdLabel_;
    std::shared_ptr<platform::Label> followCodeLabel_;
    std::shared_ptr<platform::Button> ccopyCodeButton_;
    std::shared_ptr<platform::Label> clickToDumplicateLabel_;
    std::shared_ptr<platform::Button> goToFollowButton_;
    std::shared_ptr<platform::Label> userGetScoreLabel_;
    std::shared_ptr<platform::Label> qqSpecialLabel_;
    // Keeps the alert alive while the page waits for the user's answer.
    std::shared_ptr<platform::AlertView> installAlert_;
};

// The service's social-zone home page in a web view, pushed under the check-in page.
class KestoFollowUsOnQQZoneCTL : public KestoVCL {
public:
    static constexpr const char* storyboardName = "KestoFollowUsOnQQZoneCTL";
    static constexpr const char* identifier = "KestoFollowUsOnQQZoneCTL";

    explicit KestoFollowUsOnQQZoneCTL(MakeKey key);
    // Registers the page as its storyboard's initial controller, which is how the follow page
    // creates it.
    static void registerClass();
    // The home page's address.
    static std::string homePage();
    const std::shared_ptr<platform::WebView>& theWebView() const { return theWebView_; }
    void viewDidLoad() override;

private:
    std::shared_ptr<platform::WebView> theWebView_;
};
