#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// The switches and texts of the remote configuration, one field per tip key the client
// knows. A new record has every switch NO, every text absent and cpaOutNumber 0.
class KestoConfigTipBVO : public platform::Object, public platform::Coding {
public:
    KestoConfigTipBVO() = default;

    // The page the login screen opens to log in with a marketplace account.
    std::optional<std::string> kestoCloseLoginUrl;
    // Protocol names, each mapped to YES.
    platform::DictionaryPtr kestoOutProtocol;
    bool kestoOutClose = false;
    // Show the coming-soon deals button.
    bool isShowPreviewDealButton = false;
    std::optional<std::string> showPreviewDealTime;
    // Points for following the WeChat public account.
    std::optional<std::string> weixinScore;
    // Phone top-up entry switch, kept as text.
    std::optional<std::string> isShowPhoneRechargeButton;
    bool showFirstOrderEntry = false;
    std::optional<std::string> firstOrderUrl;
    // Points for following the QQ public account.
    std::optional<std::string> qqScore;
    std::optional<std::string> checkInRules;
    // Check-in asks the user to follow the WeChat account first.
    bool weixinConcernSwitch = false;
    // Deal-exposure logging in the strolling and mother-and-baby lists.
    bool baoguangSwitch = false;
    // Deal detail opens the configured address instead of the marketplace page.
    bool isUserDefineUrl = false;
    std::optional<std::string> inviteFriendsScoreReward;
    // The invitation to share after leaving the app.
    bool pushToShareSwitchIsOnOrOff = false;
    std::optional<std::string> pushToShareUrl;
    // Not archived.
    bool isClearTaobaoCookie = false;
    bool kestoSwitchTaobaoLogin = false;
    bool isDisplayIMSwitch = false;
    bool enableDisplayTaobaoSaleCount = false;
    // Jumps out to the marketplace after which the out activation log is sent.
    std::int32_t cpaOutNumber = 0;
    // Not archived.
    bool displayGiftEntry = false;

    // Applies one "tips" entry of the configuration reply. content is the entry's text
    // (nullopt when missing or null). Returns false for a key this record does not hold
    // (the marketplace rules, "kesto.shangcheng.checkconfig", and unknown keys).
    bool applyTip(std::string_view key, const std::optional<std::string>& content);

    static constexpr const char* codingClassName() { return "KestoConfigTipBVO"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<KestoConfigTipBVO> initWithCoder(platform::KeyedUnarchiver& coder);
};
