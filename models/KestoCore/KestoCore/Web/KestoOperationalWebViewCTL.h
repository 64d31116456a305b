#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/QKUI/Web/QKWebController.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "platform/sdk/MessageComposer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ScriptBridge.h"
#include "platform/ui/Window.h"

// The older web screen with the script bridge: one handler, "openShareDialog", which
// shares a deal from the screen's own sheet (chat, moments, text message). The page goes
// on loading while the screen is covered. Main thread.
class KestoOperationalWebViewCTL : public QKWebController, public platform::AlertViewDelegate {
public:
    static constexpr double sheetHeight = 270;

    using QKWebController::QKWebController;
    ~KestoOperationalWebViewCTL() override;

    void initWithParams(const platform::Value& params) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void registerLocalHandler();

    // The toolbar's action button: the share sheet for `deal`, shown or taken away.
    void shareAction() override;
    void createShareTipsView();
    void movedUpShareView();
    void cancelShare();
    void removeShareWindow();
    void removeShareTipsView();
    void shareByWeixin();
    void shareByWeixinFriend();
    void shareByMessage();

    // "%@ %@": the deal's title and its tracked link for the channel.
    std::string sharedMsg(const std::string& shareType) const;
    // The link with "source=kesto_app", the channel's "share_Type" and the user's invite
    // code, joined to a query the link already has with "&".
    static std::string outUrlString(
        const std::string& url, const std::string& dealId, const std::string& shareType);

    void alertViewClickedButtonAtIndex(platform::AlertView& alert, int buttonIndex) override;
    void messageComposeDidFinishWithResult(platform::MessageComposer::Result result);

    const std::shared_ptr<platform::ScriptBridge>& javascriptBridge() const { return javascriptBridge_; }
    bool creatingAnimate() const { return creatingAnimate_; }
    bool removingAnimate() const { return removingAnimate_; }
    bool isShareButtonClicked() const { return isShareButtonClicked_; }
    const std::shared_ptr<platform::Window>& shareWindow() const { return shareWindow_; }
    const std::shared_ptr<platform::View>& shareBottomView() const { return shareBottomView_; }
    const std::shared_ptr<KestoDealVo>& deal() const { return deal_; }
    void setDeal(std::shared_ptr<KestoDealVo> deal) { deal_ = std::move(deal); }
    const std::shared_ptr<platform::MessageComposer>& messageComposer() const { return composer_; }

    // The address with the pairs added as query items, each value escaped as a query
    // component; "&" joins them to a query the address already has.
    static std::string appendQueryItems(
        const std::string& url, const std::vector<std::pair<std::string, std::string>>& items);

protected:
    // Shares through the chat app to a chat or to the moments feed.
    void shareToChatApp(const std::string& shareType, bool moments);
    void recordShare(const char* channel) const;

private:
    std::shared_ptr<platform::ScriptBridge> javascriptBridge_;
    bool creatingAnimate_ = false;
    bool removingAnimate_ = false;
    bool isShareButtonClicked_ = false;
    std::shared_ptr<platform::Window> shareWindow_;
    std::shared_ptr<platform::View> shareBottomView_;
    std::shared_ptr<KestoDealVo> deal_;
    std::shared_ptr<platform::AlertView> installAlert_;
    std::shared_ptr<platform::AlertView> failedAlert_;
    std::shared_ptr<platform::MessageComposer> composer_;
};
