#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/MorvelAPI/HistoricalLegacy/Score/QKScoreApi.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"
#include "platform/ui/AlertView.h"

class QKScoreConsume;
namespace platform {
class Button;
class Label;
} // namespace platform

// The earn-points guide: the service's points rules; a tap explains a rule in an alert
// whose button starts its task (check in, invite friends, go shopping on the home tab).
// The bar's button opens the points explanation. Loads once per opening. Main thread.
class KestoPointRuleCTL : public KestoTableVCL,
                          public QKScoreApiDelegate,
                          public platform::AlertViewDelegate {
public:
    static constexpr const char* className = "KestoPointRuleCTL";
    static constexpr int invitationShareType = 100;
    static std::shared_ptr<KestoPointRuleCTL> make();
    static void registerClass();
    explicit KestoPointRuleCTL(MakeKey key);

    const std::shared_ptr<QKScoreApi>& service() const { return service_; }
    const std::shared_ptr<QKScoreConsume>& scoreVo() const { return scoreVo_; }
    const std::shared_ptr<platform::Label>& headBar() const { return headBar_; }
    const std::shared_ptr<platform::Button>& explanationButton() const { return explanationButton_; }
    const std::shared_ptr<platform::AlertView>& ruleAlert() const { return ruleAlert_; }

    void initWithParams(const platform::Value& params) override;
    void viewDidLoad() override;
    platform::Rect getLoadingRect() override;
    void loadItems() override;
    void getScoreRule();
    void spendScoreFinish(const platform::Value& result) override;
    void didNetworkError(const platform::DictionaryPtr& info) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView&, int) override { return 0.005; }
    std::optional<double> heightForFooterInSection(platform::TableView&, int) override { return 0.005; }

    // The button of a rule id ("立刻签到", ...), none for an id the client does not know.
    static std::optional<std::string> buttonTitleForRule(int ruleId);
    // "赚积分"'s message: the button title, "+points\n", the explanation.
    static std::string alertMessage(const QKScoreConsume& rule);
    void showRuleAlert(const std::shared_ptr<QKScoreConsume>& rule);
    // Before system 7 the rule alert is laid out anew: heading, rule title, points and
    // explanation in white, the buttons under them, 280 wide and centred.
    void willPresentAlertView(platform::AlertView& alert) override;
    void alertViewDidDismissWithButtonIndex(platform::AlertView& alert, int buttonIndex) override;
    void runRuleAction(int ruleId);

    void gotoJifenshuoming();
    void AdviseFriendsLoadAction();
    std::shared_ptr<KestoShareVo> getShareVo(int channel);
    void openSharePage(int channel);
    static std::string sharedMsg();
    static std::string sharedMsgForWeiXin();
    static std::string convactScale(std::int64_t value, std::int64_t base);

    // The invitation by text message and by mail, through the platform's composers.
    void sendSMS();
    void sendEmail();
    // Index 0 the text message, 1 the mail, 3 the chat app; the message is copied first.
    void actionSheetClickedButtonAtIndex(int buttonIndex);
    // The chat app's invitation goes through the share sheet (AdviseFriendsLoadAction); from
    // the action sheet it sends nothing.
    void shareByWeixin() { sendWeixinShare(); }
    void sendWeixinShare() { }
    // The microblog shares' success tips.
    void sinaWeiboSuccessNotifyCation();
    void tencentWeiboSuccessNotifyCation();

private:
    void goHomeTab();
    std::shared_ptr<QKScoreApi> service_;
    std::shared_ptr<QKScoreConsume> scoreVo_;
    std::shared_ptr<platform::Label> headBar_;
    std::shared_ptr<platform::Label> titleView_;
    std::shared_ptr<platform::Button> explanationButton_;
    std::shared_ptr<platform::AlertView> ruleAlert_;
};
