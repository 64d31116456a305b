/*
 * Shares a deal from a sheet that sits in a window of its own, opened by a message from the page
 * or by the toolbar. The message fills deal_, and shareAction then opens the sheet or takes it
 * away. A channel button slides the sheet out, logs the share and passes on a title and tracked
 * link built from deal_. The window lives in shareWindow_ from createShareTipsView until the fade
 * in removeShareTipsView ends. Callbacks hold the screen weakly, so the screen may go before they
 * run.
 */
#include "models/KestoCore/KestoCore/Web/KestoOperationalWebViewCTL.h"

#include "framework/Core/QKURLCache.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/H5Command/KestoH5BaseCommand.h"
#include "models/KestoCore/KestoCore/Web/KestoBaseWebVCL.h"
#include "models/KestoCore/KestoCore/Web/KestoOperationalWebVCL.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/sdk/ChatApp.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

using namespace platform;

namespace {

constexpr double sheetDuration = 0.5;
constexpr double panelGap = 44; // the panel's bottom above the window's bottom

// The share type's tracking value.
std::optional<std::string> shareTypeCode(const std::string& shareType)
{
    // The match is on the exact channel name, the same text the share methods pass: "微信" gives "0"
    // and "微信朋友圈" gives "10".
    static const std::pair<const char*, const char*> codes[] = {{"短信", "5"}, {"电子邮件", "6"},
        {"微信", "0"}, {"微信朋友圈", "10"}, {"新浪微博", "1"}, {"QQ空间", "8"}};
    for (const auto& [name, code] : codes)
        if (shareType == name) return std::string(code);
    // A name outside the table gives no code, and outUrlString then leaves "share_Type" out of the
    // link.
    return std::nullopt;
}

} // namespace

KestoOperationalWebViewCTL::~KestoOperationalWebViewCTL()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    // The sheet is a separate window, not a subview, and a running animation block may still hold
    // it, so dropping the pointer alone would not take it off the display.
    if (shareWindow_) shareWindow_->setHidden(true);
}

std::string KestoOperationalWebViewCTL::appendQueryItems(
    const std::string& url, const std::vector<std::pair<std::string, std::string>>& items)
{
    std::string out = url;
    // A value may hold anything: escaped, it stays one value of the query.
    constexpr const char* reserved = "!$&'()*+,/:;=?@";
    for (const auto& [name, value] : items) {
        // Tested anew for each item, because the one before may have added the "?": "page" with
        // a=1 and b=2 becomes "page?a=1&b=2", while "page?x=9" goes on with "&a=1".
        out += contains(out, "?") ? "&" : "?";
        // The name goes in as given and only the value is escaped, so callers must pass names
        // already fit for a query.
        out += name + "=" + percentEncode(value, reserved);
    }
    return out;
}

void KestoOperationalWebViewCTL::initWithParams(const Value& params)
{
    QKWebController::initWithParams(params);
    creatingAnimate_ = false;
    removingAnimate_ = false;
}

void KestoOperationalWebViewCTL::viewDidLoad()
{
    // Not the framework web screen's own step: the bridge takes the delegate role and the
    // subclass opens the page.
    QKBaseViewCTL::viewDidLoad();
    ScriptBridge::enableLogging(true);
    javascriptBridge_ = ScriptBridge::bridgeForWebView(webView(), weakAs<KestoOperationalWebViewCTL>(),
        [](const std::optional<std::string>&, ScriptBridge::ResponseCallback reply) {
            reply(Value(KestoOperationalWebVCL::defaultReply));
        });
    // The origin filter goes in before registerLocalHandler runs, so the share handler is not on
    // the bridge without it.
    javascriptBridge_->setOriginFilter(&KestoOperationalWebVCL::isServiceAddress);
    registerLocalHandler();
}

void KestoOperationalWebViewCTL::registerLocalHandler()
{
    // The screen owns the bridge and the bridge keeps the handler, so a strong pointer in it would
    // keep both alive for good.
    auto weak = weakAs<KestoOperationalWebViewCTL>();
    javascriptBridge_->registerHandler("openShareDialog",
        [weak](const std::optional<std::string>& data, ScriptBridge::ResponseCallback reply) {
            auto self = weak.lock();
            if (!self) return;
            const Value argument = KestoH5BaseCommand::argumentObject(data);
            auto deal = std::make_shared<KestoDealVo>();
            deal->dealId = argument.objectForKey("deal_id").intValue();
            deal->dealUrl = argument.objectForKey("out_url").optionalString();
            deal->title = argument.objectForKey("content").optionalString();
            deal->normalImageUrl = argument.objectForKey("pic_url").optionalString();
            // Must be set before shareAction, which does nothing without a deal. The share methods
            // read deal_ again when a button is tapped.
            self->deal_ = deal;
            self->shareAction();
            // The page is answered as soon as the sheet has been asked for, so the reply does not
            // tell whether the user shares.
            reply(Value("{'code':1, 'message':'message'}"));
        });
}

void KestoOperationalWebViewCTL::viewWillAppear(bool animated)
{
    QKWebController::viewWillAppear(animated);
}

void KestoOperationalWebViewCTL::viewWillDisappear(bool animated)
{
    // The page goes on loading while the screen is covered.
    NotificationCenter::defaultCenter().removeObserver(this);
    // Goes straight to the base screen's step and passes over QKWebController's, so that class's
    // own work on leaving does not run.
    QKBaseViewCTL::viewWillDisappear(animated);
}

// Works as a toggle: no window means open, a window means take away. While the sheet fades out the
// window is still held and removingAnimate_ is set, so neither branch matches and the call does
// nothing.
void KestoOperationalWebViewCTL::shareAction()
{
    if (!deal_) return;
    if (!shareWindow_ && !creatingAnimate_) {
        createShareTipsView();
        isShareButtonClicked_ = true;
    } else if (shareWindow_ && !removingAnimate_) {
        removeShareTipsView();
        isShareButtonClicked_ = false;
    }
}

void KestoOperationalWebViewCTL::createShareTipsView()
{
    if (shareWindow_) return;
    Rect bounds = view()->bounds();
    // The extra height is the distance the window will rise. For a view 568 high the window is 838
    // and the panel starts at 838 - 44 - 270 = 524. Once the window has moved up by 270 the panel
    // spans 254 to 524, and the window's lower edge still meets the view's at 568.
    bounds.size.height += sheetHeight;
    shareWindow_ = Window::make(bounds);
    shareWindow_->setBackgroundColor(Color {0, 0, 0, 0.7});
    shareWindow_->makeKeyAndVisible();
    shareBottomView_ = View::make(
        Rect::make(0, bounds.size.height - panelGap - sheetHeight, bounds.size.width, sheetHeight));
    shareBottomView_->setBackgroundColor(Color::white());
    auto weak = weakAs<KestoOperationalWebViewCTL>();
    // Positions are fixed for a panel 320 wide: three buttons of 50 with gaps of 42.5 fill it
    // exactly. The tap closure holds the screen weakly, since the screen owns the window that
    // holds these buttons.
    auto button = [&](const char* image, double x, double y, void (KestoOperationalWebViewCTL::*action)()) {
        auto made = Button::make(Rect::make(x, y, 50, 50));
        made->setImage(QKURLCache::sharedCache()->imageForURL(image), ControlStateNormal);
        if (action)
            made->addTarget(
                [weak, action](Control&) {
                    if (auto self = weak.lock()) (self.get()->*action)();
                },
                ControlEventTouchUpInside);
        shareBottomView_->addSubview(made);
        return made;
    };
    button("bundle://share_weixin@2x.png", 42.5, 30, &KestoOperationalWebViewCTL::shareByWeixin);
    button("bundle://share_friends@2x.png", 135, 30, &KestoOperationalWebViewCTL::shareByWeixinFriend);
    button("bundle://share_sina@2x.png", 227.5, 30, nullptr);
    button("bundle://share_tencent@2x.png", 42.5, 110, nullptr);
    button("bundle://share_message@2x.png", 135, 110, &KestoOperationalWebViewCTL::shareByMessage);
    auto cancel = Button::make(Rect::make(65, 195, 190, 35));
    // The 5 point edges keep their shape while the middle of the image stretches to the button's
    // 190 by 35.
    if (auto image = QKURLCache::sharedCache()->imageForURL("bundle://commonBtn@2x.png"))
        cancel->setBackgroundImage(
            image->resizableImageWithCapInsets(EdgeInsets {5, 5, 5, 5}), ControlStateNormal);
    cancel->layer()->setCornerRadius(10);
    cancel->setTitle(std::string("取消"), ControlStateNormal);
    cancel->setTitleColor(Color::white(), ControlStateNormal);
    cancel->addTarget(
        [weak](Control&) {
            if (auto self = weak.lock()) self->cancelShare();
        },
        ControlEventTouchUpInside);
    shareBottomView_->addSubview(cancel);
    shareBottomView_->setUserInteractionEnabled(true);
    shareWindow_->addSubview(shareBottomView_);
    movedUpShareView();
}

// Needs shareWindow_ to be set, as it is used without a test; createShareTipsView calls this last,
// once the panel is in the window.
void KestoOperationalWebViewCTL::movedUpShareView()
{
    creatingAnimate_ = true;
    shareWindow_->setWindowLevel(WindowLevelAlert);
    // The block holds the window itself, so it does not depend on shareWindow_ still being set.
    auto window = shareWindow_;
    View::animate(sheetDuration, 0, ViewAnimationOptionCurveEaseOut, [window] {
        Rect frame = window->frame();
        frame.origin.y -= sheetHeight;
        window->setFrame(frame);
    });
    creatingAnimate_ = false;
}

// Slides the sheet out and leaves the clean-up to the completion, which calls removeShareWindow.
// Each share method starts with this call; without a window it does nothing.
void KestoOperationalWebViewCTL::cancelShare()
{
    if (!shareWindow_) return;
    creatingAnimate_ = true;
    shareWindow_->setWindowLevel(WindowLevelNormal);
    auto window = shareWindow_;
    auto weak = weakAs<KestoOperationalWebViewCTL>();
    View::animate(
        sheetDuration, 0, ViewAnimationOptionCurveEaseInOut,
        [window] {
            Rect frame = window->frame();
            // Moves by the window's whole height, not only the panel's, so the dark backdrop
            // leaves the display too.
            frame.origin.y += frame.size.height;
            window->setFrame(frame);
        },
        [weak](bool) {
            if (auto self = weak.lock()) self->removeShareWindow();
        });
    creatingAnimate_ = false;
}

void KestoOperationalWebViewCTL::removeShareWindow()
{
    if (shareWindow_) shareWindow_->setWindowLevel(WindowLevelNormal);
    creatingAnimate_ = false;
    // A chat share starts the fade itself right after cancelShare, so by the time the slide ends
    // the removal may be under way or over; it must not start twice.
    if (shareWindow_ && !removingAnimate_) {
        removeShareTipsView();
        isShareButtonClicked_ = false;
    }
}

// Fades the window and lets go of it only when the fade ends. Until then shareWindow_ stays set,
// which keeps a second sheet from being made.
void KestoOperationalWebViewCTL::removeShareTipsView()
{
    if (!shareWindow_ || removingAnimate_) return;
    removingAnimate_ = true;
    auto weak = weakAs<KestoOperationalWebViewCTL>();
    auto window = shareWindow_;
    View::animate(
        sheetDuration, [window] { window->setAlpha(0); },
        [weak](bool) {
            auto self = weak.lock();
            if (!self) return;
            if (self->shareWindow_) self->shareWindow_->setHidden(true);
            self->shareWindow_.reset();
            self->shareBottomView_.reset();
            // The sheet became the key window when it was made, so that role is handed back to the
            // first of the application's windows, if there is one.
            if (auto key = Application::sharedApplication().windows().empty()
                    ? nullptr
                    : Application::sharedApplication().windows().front())
                key->makeKeyAndVisible();
            // Cleared last, after the window is released, so that the next shareAction finds no
            // window and opens a new sheet.
            self->removingAnimate_ = false;
        });
}

// The deal's id is not used in the link. For "page?id=7", "短信" and the invite code "ab" the result
// is "page?id=7&source=kesto_app&share_Type=5&mId=ab".
std::string KestoOperationalWebViewCTL::outUrlString(
    const std::string& url, const std::string& /*dealId*/, const std::string& shareType)
{
    std::vector<std::pair<std::string, std::string>> items {{"source", "kesto_app"}};
    if (auto code = shareTypeCode(shareType)) items.emplace_back("share_Type", *code);
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    // No user, no invite code or an empty one leaves "mId" out altogether, so the link never
    // carries a blank code.
    if (user && user->inviteCode && !user->inviteCode->empty()) items.emplace_back("mId", *user->inviteCode);
    return appendQueryItems(url, items);
}

std::string KestoOperationalWebViewCTL::sharedMsg(const std::string& shareType) const
{
    if (!deal_) return {};
    // A missing title or address counts as empty text, so without a title the message begins with
    // the space before the link.
    return stringWithFormat("%@ %@", deal_->title.value_or(""),
        outUrlString(deal_->dealUrl.value_or(""), std::to_string(deal_->dealId), shareType));
}

void KestoOperationalWebViewCTL::recordShare(const char* channel) const
{
    // Logs the id 0 when there is no deal, since the share methods call this before they look at
    // deal_.
    KestoUGCSingleton::sharedInstance().paramsLog("s",
        Value::dictionary({{"t", Value(channel)}, {"d", Value(std::to_string(deal_ ? deal_->dealId : 0))}}));
}

// The sheet is sent away and the share logged before anything is checked, so the log counts taps
// on the button, not cards sent.
void KestoOperationalWebViewCTL::shareToChatApp(const std::string& shareType, bool moments)
{
    cancelShare();
    recordShare("0");
    if (!deal_) return;
    auto& chat = ChatApp::shared();
    if (!chat.isInstalled()) {
        // The screen is the delegate, so the answer comes to alertViewClickedButtonAtIndex. The
        // alert is kept in a member and the share ends; it is not taken up again after the
        // download page.
        installAlert_ = AlertView::make(std::nullopt, std::string("您还没有安装微信，是否立即下载？"),
            weakAs<KestoOperationalWebViewCTL>(), std::string("取消"), {"立即下载"});
        installAlert_->setTag(1111);
        installAlert_->show();
        return;
    }
    ChatApp::WebPageCard card;
    card.title = deal_->title.value_or("");
    card.description = sharedMsg(shareType);
    card.thumbnailURL = deal_->normalImageUrl.value_or("");
    card.link = outUrlString(deal_->dealUrl.value_or(""), stringWithFormat("%i", deal_->dealId), shareType);
    card.scene = moments ? ChatApp::Scene::Moments : ChatApp::Scene::Chat;
    chat.sendWebPage(card);
    // Starts the fade while the slide from cancelShare is still running; its completion then finds
    // the removal flagged or done.
    if (!removingAnimate_) removeShareTipsView();
}

void KestoOperationalWebViewCTL::shareByWeixin()
{
    shareToChatApp("微信", false);
}

void KestoOperationalWebViewCTL::shareByWeixinFriend()
{
    shareToChatApp("微信朋友圈", true);
}

void KestoOperationalWebViewCTL::shareByMessage()
{
    cancelShare();
    recordShare("5");
    // The tap is already logged and the sheet leaving; a device that can't send text ends the
    // share without a message.
    if (!MessageComposer::canSendText()) return;
    // Kept in a member so the composer outlives this method; it is released when its result
    // arrives.
    composer_ = std::make_shared<MessageComposer>();
    composer_->setBody(sharedMsg("短信"));
    composer_->setRecipients({" "});
    auto weak = weakAs<KestoOperationalWebViewCTL>();
    composer_->present([weak](MessageComposer::Result result) {
        if (auto self = weak.lock()) self->messageComposeDidFinishWithResult(result);
    });
}

void KestoOperationalWebViewCTL::messageComposeDidFinishWithResult(MessageComposer::Result result)
{
    if (result == MessageComposer::Result::Sent) {
        showTextTip(*this, std::string("短信发送成功"));
    } else if (result == MessageComposer::Result::Failed) {
        // Given no delegate, so its button does not reach alertViewClickedButtonAtIndex and can't
        // open the download page.
        failedAlert_ = AlertView::make(std::string("发送失败"), std::string("网络有点问题，换个地方试试？"),
            std::weak_ptr<AlertViewDelegate>(), std::string("确定"));
        failedAlert_->show();
    }
    // Released for each result, including a cancelled one, which shows the user nothing.
    composer_.reset();
}

void KestoOperationalWebViewCTL::alertViewClickedButtonAtIndex(AlertView&, int buttonIndex)
{
    // Index 0 is the cancel button "取消"; 1 is the first other title, "立即下载".
    if (buttonIndex == 1) Application::sharedApplication().openURL(ChatApp::shared().installURL());
}
