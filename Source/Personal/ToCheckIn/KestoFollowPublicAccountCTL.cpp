/*
 * Runs a modal page that gets an invite code for the user, copies it to the pasteboard and sends
 * the user on to follow the account, plus a web page for the social zone. The attention type,
 * "weixin" or "qqzone", selects the texts, the service call and the way out, so it has to be set
 * before the view loads. An empty followCode_ means the code is still to be fetched: the view load
 * then asks the service, the copy button asks again, and the follow button refuses. Service
 * replies come back through weak pointers and update followCode_, followed_ and the labels.
 */
#include "Source/Personal/ToCheckIn/KestoFollowPublicAccountCTL.h"

#include "framework/Core/QKURLCache.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigTipBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBusinessDataService.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "platform/foundation/Format.h"
#include "platform/graphics/Font.h"
#include "platform/sdk/ChatApp.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/WebView.h"

using namespace platform;

namespace {

const Color pageRed = Color::fromRGB(0xE63955);

// Null when no configuration is present, so the caller must test the result before reading a score
// from it.
std::shared_ptr<KestoConfigTipBVO> tips()
{
    const auto& config = KestoDataModelSingleton::sharedInstance().configBVO();
    return config ? config->configTipBVO : nullptr;
}

std::shared_ptr<ImageView> picture(const char* name, const Rect& frame)
{
    auto view = ImageView::make(frame);
    view->setImage(QKURLCache::sharedCache()->imageForURL(name));
    view->setContentMode(ContentMode::ScaleAspectFit);
    return view;
}

} // namespace

void KestoFollowPublicAccountCTL::registerClass()
{
    Storyboard::registerFactory(
        storyboardName, identifier, [] { return makeShared<KestoFollowPublicAccountCTL>(); });
    Storyboard::registerInitialViewController(storyboardName, identifier);
}

KestoFollowPublicAccountCTL::KestoFollowPublicAccountCTL(MakeKey key)
    : KestoVCL(key)
{
}

// A missing type becomes an empty string, which matches neither variant. A missing or null code
// also becomes empty, and that is what makes viewDidLoad request one.
void KestoFollowPublicAccountCTL::settingParams(const Value& params)
{
    attentionType_ = params["attentionType"].optionalString().value_or("");
    followCode_ = params["followCode"].isNilOrNull() ? std::string() : params["followCode"].stringValue();
    checkInService_ = std::make_shared<KestoBusinessDataService>();
}

void KestoFollowPublicAccountCTL::setParameters(const Value& params)
{
    KestoVCL::setParameters(params);
    // A dictionary without a type is not passed on, because settingParams would then overwrite the
    // type and code already set with empty strings.
    if (!params["attentionType"].isNilOrNull()) settingParams(params);
}

Rect KestoFollowPublicAccountCTL::getLoadingRect()
{
    // The rectangle lies at negative coordinates, outside the visible page. Progress for the code
    // request is shown by a HUD over the code panel, see requestFollowingInformation.
    return Rect {-100, -100, -50, -50};
}

void KestoFollowPublicAccountCTL::viewDidLoad()
{
    KestoVCL::viewDidLoad();
    // settingParams normally creates the service. A page loaded without parameters gets one here,
    // since requestFollowingInformation uses the pointer without a test.
    if (!checkInService_) checkInService_ = std::make_shared<KestoBusinessDataService>();
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
    const Rect bounds = view()->bounds();
    const double width = bounds.size.width;
    // With the navigation bar hidden, this strip colours the top 20 points, which the scroll view
    // below leaves free by starting at y 20.
    auto strip = View::make(Rect {0, 0, width, 20});
    strip->setBackgroundColor(pageRed);
    view()->addSubview(strip);
    cpMainScrollView_ = ScrollView::make(Rect {0, 20, width, bounds.size.height - 20});
    cpMainScrollView_->setBackgroundColor(Color::white());
    // The height is fixed and does not depend on the screen. In a view 480 points high the scroll
    // view gets 460, so 541 - 460 = 81 points can be scrolled. Controls added further down than
    // 541 would need a larger value here.
    cpMainScrollView_->setContentSize(Size {width, 541});
    // The view is sized under the hidden bar while it loads and grows once shown.
    cpMainScrollView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    view()->addSubview(cpMainScrollView_);
    topBackgroundView_ = View::make(Rect {0, 0, width, 150});
    topBackgroundView_->setBackgroundColor(Color::fromRGB(0xFEF8ED));
    cpMainScrollView_->addSubview(topBackgroundView_);

    // Both flags are false for any other type, and the block at the end of this method then writes
    // no explanations and no score.
    const bool weixin = attentionType_ == "weixin";
    const bool zone = attentionType_ == "qqzone";
    // Step one.
    cpMainScrollView_->addSubview(picture("bundle://follow_us_first_step@2x.png", Rect {20, 170, 40, 40}));
    // The one-line weixin text sits 5 points lower, at y 181 instead of 176.
    firstExplainlabel_ = RichTextLabel::make(Rect {70, 176 + (weixin ? 5 : 0), width - 90, 30});
    firstExplainlabel_->setBackgroundColor(Color::clear());
    cpMainScrollView_->addSubview(firstExplainlabel_);
    // Step two.
    cpMainScrollView_->addSubview(picture(
        zone ? "bundle://follow_us_second_step_qq@2x.png" : "bundle://follow_us_second_step_weixin@2x.png",
        Rect {20, 230, 40, 40}));
    // Here the shift is 10 points, y 246 instead of 236. The zone variant needs the higher
    // position because the article title follows at y 262 as a second line.
    secondExplainLabel_ = RichTextLabel::make(Rect {70, 236 + (weixin ? 10 : 0), width - 90, 30});
    secondExplainLabel_->setBackgroundColor(Color::clear());
    cpMainScrollView_->addSubview(secondExplainLabel_);
    qqArticleTitle_ = RichTextLabel::make(Rect {80, 262, width - 100, 20});
    qqArticleTitle_->setBackgroundColor(Color::clear());
    cpMainScrollView_->addSubview(qqArticleTitle_);
    // Step three.
    cpMainScrollView_->addSubview(picture(
        zone ? "bundle://follow_us_third_step_qq@2x.png" : "bundle://follow_us_third_step_weixin@2x.png",
        Rect {20, 295, 40, 40}));
    cpMainScrollView_->addSubview(picture("bundle://follow_us_small_arrow@2x.png", Rect {34, 212, 12, 14}));
    thirdLabel_ = Label::make(Rect {70, 300, width - 90, 30});
    thirdLabel_->setFont(Font::systemFont(16));
    thirdLabel_->setBackgroundColor(Color::clear());
    cpMainScrollView_->addSubview(thirdLabel_);

    // The code, its copy button and hint.
    ccopyCodeButton_ = Button::make(Rect {(width - 200) / 2, 30, 200, 50});
    ccopyCodeButton_->setBackgroundColor(Color::white());
    ccopyCodeButton_->layer()->setBorderWidth(1.5);
    ccopyCodeButton_->layer()->setBorderColor(pageRed);
    ccopyCodeButton_->layer()->setCornerRadius(2);
    ccopyCodeButton_->setTitleColor(Color::fromRGB(0x666666), ControlStateNormal);
    ccopyCodeButton_->titleLabel()->setFont(Font::systemFont(18));
    ccopyCodeButton_->setTitle(std::string(), ControlStateNormal);
    // The page owns its buttons, so the handlers capture it weakly. A strong capture would form a
    // cycle of page, button and handler, and the page would never be released.
    auto weakSelf = weakAs<KestoFollowPublicAccountCTL>();
    ccopyCodeButton_->addTarget(
        [weakSelf](Control&) {
            if (auto self = weakSelf.lock()) self->copyCodeButtonEvent();
        },
        ControlEventTouchUpInside, this);
    topBackgroundView_->addSubview(ccopyCodeButton_);
    // The code is drawn by this label on top of the button, not as the button's title. The title
    // carries only the prompts to fetch a code and is emptied once a code is known, as both occupy
    // the same area.
    followCodeLabel_ = Label::make(Rect {0, 0, 200, 50});
    followCodeLabel_->setTextAlignment(TextAlignment::Center);
    followCodeLabel_->setFont(Font::boldSystemFont(22));
    followCodeLabel_->setTextColor(Color::fromRGB(0x333333));
    followCodeLabel_->setBackgroundColor(Color::clear());
    followCodeLabel_->setText(followCode_);
    // Lets a touch on the code pass to the button underneath; otherwise the label, which covers
    // the whole 200 by 50 button, would take it.
    followCodeLabel_->setUserInteractionEnabled(false);
    ccopyCodeButton_->addSubview(followCodeLabel_);
    clickToDumplicateLabel_ = Label::make(Rect {0, 90, width, 20});
    clickToDumplicateLabel_->setTextAlignment(TextAlignment::Center);
    clickToDumplicateLabel_->setFont(Font::systemFont(13));
    clickToDumplicateLabel_->setTextColor(pageRed);
    clickToDumplicateLabel_->setBackgroundColor(Color::clear());
    clickToDumplicateLabel_->setText(std::string("复制邀请码"));
    topBackgroundView_->addSubview(clickToDumplicateLabel_);

    // The follow button, the points and the way out.
    goToFollowButton_ = Button::make(Rect {20, 360, width - 40, 44});
    goToFollowButton_->setTitle(std::string(weixin ? "去微信关注" : "去QQ空间关注"), ControlStateNormal);
    goToFollowButton_->setTitleColor(Color::white(), ControlStateNormal);
    goToFollowButton_->setBackgroundImage(
        KestoUtil::imageWithColor(pageRed, Rect {0, 0, 1, 1}), ControlStateNormal);
    goToFollowButton_->setBackgroundColor(pageRed);
    goToFollowButton_->layer()->setCornerRadius(2);
    // The background image is a plain rectangle, so without clipping it would paint over the
    // rounded corners.
    goToFollowButton_->setClipsToBounds(true);
    goToFollowButton_->addTarget(
        [weakSelf](Control&) {
            if (auto self = weakSelf.lock()) self->attentionButtonEvent();
        },
        ControlEventTouchUpInside, this);
    cpMainScrollView_->addSubview(goToFollowButton_);
    userGetScoreLabel_ = Label::make(Rect {0, 412, width, 20});
    userGetScoreLabel_->setTextAlignment(TextAlignment::Center);
    userGetScoreLabel_->setFont(Font::systemFont(14));
    userGetScoreLabel_->setTextColor(pageRed);
    userGetScoreLabel_->setBackgroundColor(Color::clear());
    cpMainScrollView_->addSubview(userGetScoreLabel_);
    qqSpecialLabel_ = Label::make(Rect {0, 432, width, 20});
    qqSpecialLabel_->setTextAlignment(TextAlignment::Center);
    qqSpecialLabel_->setFont(Font::systemFont(12));
    qqSpecialLabel_->setTextColor(Color::fromRGB(0x9E9E9E));
    qqSpecialLabel_->setBackgroundColor(Color::clear());
    cpMainScrollView_->addSubview(qqSpecialLabel_);
    auto cancel = Button::make(Rect {(width - 80) / 2, 470, 80, 30});
    cancel->setTitle(std::string("取消"), ControlStateNormal);
    cancel->setTitleColor(Color::fromRGB(0x9E9E9E), ControlStateNormal);
    cancel->addTarget(
        [weakSelf](Control&) {
            if (auto self = weakSelf.lock()) self->cancelButtonEvent();
        },
        ControlEventTouchUpInside, this);
    cpMainScrollView_->addSubview(cancel);
    auto underline = Label::make(Rect {(width - 80) / 2, 488, 80, 14});
    underline->setText(std::string("____"));
    underline->setTextAlignment(TextAlignment::Center);
    underline->setTextColor(Color::fromRGB(0x9E9E9E));
    underline->setBackgroundColor(Color::clear());
    cpMainScrollView_->addSubview(underline);

    // The variant's texts.
    auto tip = tips();
    std::string score;
    if (weixin) {
        firstExplainlabel_->setMarkup(std::string(
            "<font face='System' size=18 color='#000000' alignment='center'>微信里关注 \"奎拉\"</font>"));
        secondExplainLabel_->setMarkup(stringWithFormat(
            "<font face='System' size=18 color='#E63955' alignment='center'>(微信号:%@)</font>",
            QKHost(QKHostKey::WeixinPublicAccountId)));
        // The alignment is set on the labels after their markup, for this variant alone; the zone
        // texts start with a bullet and keep the default alignment.
        for (const auto& centred : {firstExplainlabel_, secondExplainLabel_})
            centred->setTextAlignment(TextAlignment::Center);
        thirdLabel_->setText(std::string("微信里向奎拉发送上面的邀请码"));
        score = tip && tip->weixinScore && !tip->weixinScore->empty() ? *tip->weixinScore : "10";
        qqSpecialLabel_->setText(std::string());
    } else if (zone) {
        firstExplainlabel_->setMarkup(
            std::string("<font face='System' size=13 color='#FF899F'>• </font><font "
                        "face='System' size=18 color='#000000'>关注 \"奎拉\" QQ空间</font>"));
        secondExplainLabel_->setMarkup(
            std::string("<font face='System' size=13 color='#FF899F'>• </font><font "
                        "face='System' size=18 color='#000000'>在 \"日志\" 里找到</font>"));
        qqArticleTitle_->setMarkup(std::string(
            "<font face='System' size=10 color='#000000'>《奎拉官方空间新手任务签到专用帖》</font>"));
        thirdLabel_->setText(std::string("在该日志的评论里发表该邀请码"));
        score = tip && tip->qqScore && !tip->qqScore->empty() ? *tip->qqScore : "10";
        qqSpecialLabel_->setText(std::string("一个工作日内到账"));
    }
    // For another type the score is still empty, and the sentence would have a gap where the
    // number belongs.
    if (weixin || zone) userGetScoreLabel_->setText(stringWithFormat("即可获得%@积分", score));

    // This comes last because the request puts its HUD in the code panel and its reply writes to
    // the button and labels made above. A code handed in with the parameters skips the request,
    // and followed_ then keeps its initial false.
    if (followCode_.empty()) {
        ccopyCodeButton_->setTitle(std::string("获取邀请码"), ControlStateNormal);
        clickToDumplicateLabel_->setText(std::string());
        requestFollowingInformation();
    }
}

// Finds the HUD by its tag, so no member has to track it. Does nothing if the panel has not been
// built or no HUD is showing, which lets every reply path call it without a check.
void KestoFollowPublicAccountCTL::hideCodeLoading()
{
    if (auto hud = topBackgroundView_ ? topBackgroundView_->viewWithTag(kQKLoadingViewTag) : nullptr)
        hud->removeFromSuperview();
}

// Stores the code and turns the button from fetching to copying. With showCode false the code can
// still be copied, but the label keeps its previous text.
void KestoFollowPublicAccountCTL::codeKnown(const std::string& code, bool showCode)
{
    followCode_ = code;
    if (showCode) followCodeLabel_->setText(code);
    ccopyCodeButton_->setTitle(std::string(), ControlStateNormal);
    clickToDumplicateLabel_->setText(std::string("复制邀请码"));
}

// Shared by the error callbacks of both variants. It leaves followCode_ untouched, so if that is
// still empty the next tap on the code button sends a new request.
void KestoFollowPublicAccountCTL::failed()
{
    hideCodeLoading();
    hidePageTip(*this);
    showErrorTip(*this, std::string("当前网络不稳定，请稍后再试~"));
}

void KestoFollowPublicAccountCTL::requestFollowingInformation()
{
    // The button can start another request while one is running. Removing the earlier HUD first
    // keeps a single one in the panel, which matters because hideCodeLoading removes just one per
    // call.
    hideCodeLoading();
    auto hud = ProgressHUD::makeWithView(topBackgroundView_);
    hud->setMode(ProgressHUDMode::Indeterminate);
    hud->setTag(kQKLoadingViewTag);
    hud->setLabelText(std::string("正在获取邀请码"));
    topBackgroundView_->addSubview(hud);
    hud->show(true);
    // A reply may arrive after the page has been dismissed and released; lock() then yields null
    // and the reply is dropped.
    auto weakSelf = weakAs<KestoFollowPublicAccountCTL>();
    // A null code turns into an empty string, which the button handlers treat as not fetched yet.
    const auto text = [](const Value& v) { return v.isNilOrNull() ? std::string() : v.stringValue(); };
    if (attentionType_ == "weixin") {
        checkInService_->checkWeiXinFollowStatus(
            nullptr,
            [weakSelf, text](const Value& reply) {
                auto self = weakSelf.lock();
                if (!self) return;
                self->hideCodeLoading();
                // Any ret other than 1 means no code was given. followCode_ is not changed, the
                // button offers a retry and the copy hint is cleared.
                if (reply["ret"].intValue() != 1) {
                    self->ccopyCodeButton_->setTitle(std::string("重新获取邀请码"), ControlStateNormal);
                    self->clickToDumplicateLabel_->setText(std::string());
                    return;
                }
                self->followed_ = reply["followed"].boolValue();
                if (self->followed_) showSuccessTip(*self, std::string("您已经关注过微信了"));
                self->codeKnown(text(reply["code"]), true);
            },
            [weakSelf](const QKErrorDescriptionPtr&) {
                if (auto self = weakSelf.lock()) self->failed();
            });
        return;
    }
    // Every type other than "weixin" ends up here, not just "qqzone".
    checkInService_->checkQQZoneFollowStatus(
        nullptr,
        [weakSelf, text](const Value& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            hidePageTip(*self);
            self->hideCodeLoading();
            // Just the value 1 counts as followed. Unlike the weixin reply, this one is not tested
            // for a ret value.
            self->followed_ = reply["followed"].intValue() == 1;
            // A user who already follows has the code stored but not shown: with followed 1 and
            // code "A1", followCode_ becomes "A1" and the label stays as it was. With followed 0
            // the label shows "A1".
            self->codeKnown(text(reply["code"]), !self->followed_);
            if (self->followed_) showTextTip(*self, std::string("您已经关注过QQ空间了"));
        },
        [weakSelf](const QKErrorDescriptionPtr&) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->failed();
            // Done after failed(), which does not touch the button. The weixin error path leaves
            // the title as it stands.
            self->ccopyCodeButton_->setTitle(std::string("获取邀请码"), ControlStateNormal);
            self->clickToDumplicateLabel_->setText(std::string());
        });
}

void KestoFollowPublicAccountCTL::copyCodeButtonEvent()
{
    // One button has two roles, chosen by whether a code is known: fetch it, or copy it.
    if (followCode_.empty()) {
        requestFollowingInformation();
        return;
    }
    Pasteboard::generalPasteboard().setString(followCode_);
    showSuccessTip(*this, std::string("复制邀请码成功"));
}

void KestoFollowPublicAccountCTL::attentionButtonEvent()
{
    if (followCode_.empty()) {
        showTextTip(*this, std::string("请先点击获取邀请码"));
        return;
    }
    // Copied before the type and followed_ are looked at, so the code is ready to paste in the
    // place the user is sent to, and is copied even when the method stops at the already-followed
    // tip.
    Pasteboard::generalPasteboard().setString(followCode_);
    if (attentionType_ == "weixin") {
        if (followed_) {
            showSuccessTip(*this, std::string("您已经关注过微信了"));
            return;
        }
        // Logged before the installation check, so taps that lead to the download alert are
        // counted too.
        KestoUGCSingleton::sharedInstance().paramsLog(Event_Wx, Value());
        if (ChatApp::shared().isInstalled()) {
            Application::sharedApplication().openURL("weixin://");
            dismissViewController(false);
        } else {
            // The page stays open behind the alert, since alertViewClickedButtonAtIndex is what
            // opens the download and dismisses it. The delegate is passed weakly because this page
            // holds the alert.
            installAlert_ = AlertView::make(std::nullopt, std::string("您还没有安装微信，是否立即下载？"),
                weakAs<AlertViewDelegate>(), std::string("取消"), {"立即下载"});
            installAlert_->setTag(KestoFollowInstallAlertTag);
            installAlert_->show();
        }
        return;
    }
    if (attentionType_ == "qqzone") {
        if (followed_) {
            showSuccessTip(*this, std::string("您已经关注过QQ空间了."));
            return;
        }
        auto zone = Storyboard::storyboardWithName(KestoFollowUsOnQQZoneCTL::storyboardName);
        auto page = zone ? zone->instantiateInitialViewController() : nullptr;
        // The zone page must go on the navigation stack beneath this modal, so the presenter is
        // looked up while the modal is still up. The presenter of the enclosing navigation
        // controller comes first, then the page's own.
        auto modal = navigationController();
        auto presenter = modal && modal->presentingViewController() ? modal->presentingViewController()
                                                                    : presentingViewController();
        // The presenter may itself be a navigation controller; if it is not, the one that contains
        // it is used.
        auto under = std::dynamic_pointer_cast<NavigationController>(presenter);
        if (!under && presenter) under = presenter->navigationController();
        // Pushed without animation and before the dismissal, so the zone page is already in place
        // when the modal goes away. If the page or the stack is missing, the modal is just
        // dismissed.
        if (page && under) under->pushViewController(page, false);
        dismissViewController(false);
    }
}

void KestoFollowPublicAccountCTL::cancelButtonEvent()
{
    dismissViewController(true);
}

void KestoFollowPublicAccountCTL::alertViewClickedButtonAtIndex(AlertView& alert, int buttonIndex)
{
    // Index 0 is the cancel button and 1 the download button. Cancelling returns here and leaves
    // the page open, so the user can still copy the code.
    if (alert.tag() != KestoFollowInstallAlertTag || buttonIndex != 1) return;
    Application::sharedApplication().openURL(ChatApp::shared().installURL());
    dismissViewController(false);
}

// ---------------------------------------------------------------------------------------

void KestoFollowUsOnQQZoneCTL::registerClass()
{
    Storyboard::registerFactory(
        storyboardName, identifier, [] { return makeShared<KestoFollowUsOnQQZoneCTL>(); });
    // attentionButtonEvent asks the storyboard for its initial controller and not for an
    // identifier, so the factory alone would not be enough.
    Storyboard::registerInitialViewController(storyboardName, identifier);
}

KestoFollowUsOnQQZoneCTL::KestoFollowUsOnQQZoneCTL(MakeKey key)
    : KestoVCL(key)
{
}

// A configured address wins. If it is empty, the path is appended to the mobile host: a host "H"
// gives "H/qzone/home".
std::string KestoFollowUsOnQQZoneCTL::homePage()
{
    const std::string set = QKHost(QKHostKey::SocialZoneHomePage);
    return set.empty() ? QKHost(QKHostKey::MobileSiteHost) + "/qzone/home" : set;
}

void KestoFollowUsOnQQZoneCTL::viewDidLoad()
{
    setTitle(std::string("关注QQ空间"));
    KestoVCL::viewDidLoad();
    view()->setBackgroundColor(pageRed);
    addBackButtonToNavigator(*this);
    auto bar = qkNavigatorView();
    // The web view starts at the bar's lower edge. A bar at y 20 with height 44 gives 64, leaving
    // 504 points of a 568-point view; without a bar the web view fills everything.
    const double top = bar ? bar->frame().origin.y + bar->frame().size.height : 0;
    const Rect bounds = view()->bounds();
    theWebView_ = WebView::make(Rect {0, top, bounds.size.width, bounds.size.height - top});
    theWebView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    view()->addSubview(theWebView_);
    theWebView_->loadRequest(URLRequest(homePage()));
}
