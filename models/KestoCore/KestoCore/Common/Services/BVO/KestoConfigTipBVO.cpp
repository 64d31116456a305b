#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigTipBVO.h"

#include "platform/foundation/Text.h"

namespace {

const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<KestoConfigTipBVO>();
    return true;
}();

bool nonEmpty(const std::optional<std::string>& content)
{
    return content && !content->empty();
}

bool equals(const std::optional<std::string>& content, std::string_view text)
{
    return content && *content == text;
}

// The platform's boolean reading of a text; missing is NO.
bool boolReading(const std::optional<std::string>& content)
{
    return content && platform::Value(*content).boolValue();
}

// Texts kept only when non-empty: the field keeps its value otherwise.
void setIfNonEmpty(std::optional<std::string>& field, const std::optional<std::string>& content)
{
    if (nonEmpty(content)) field = content;
}

} // namespace

bool KestoConfigTipBVO::applyTip(std::string_view key, const std::optional<std::string>& content)
{
    if (key == "kesto.closelogin.url") {
        setIfNonEmpty(kestoCloseLoginUrl, content);
    } else if (key == "kesto.out.protocol") {
        if (nonEmpty(content)) {
            auto protocols = std::make_shared<platform::Dictionary>();
            for (std::string& piece : platform::split(*content, ","))
                protocols->setObject(std::move(piece), true);
            kestoOutProtocol = std::move(protocols);
        }
    } else if (key == "kesto.out.close") {
        kestoOutClose = equals(content, "0");
    } else if (key == "kesto.deals.comingsoon") {
        isShowPreviewDealButton = equals(content, "true");
    } else if (key == "kesto.deals.begintime") {
        setIfNonEmpty(showPreviewDealTime, content);
    } else if (key == "kesto.weixin.score") {
        setIfNonEmpty(weixinScore, content);
    } else if (key == "kesto.rechargelottery.switch") {
        setIfNonEmpty(isShowPhoneRechargeButton, content);
    } else if (key == "kesto.firstorder.rebate") {
        showFirstOrderEntry = equals(content, "true");
    } else if (key == "kesto.firstorder.rebate.url") {
        firstOrderUrl.reset();
        setIfNonEmpty(firstOrderUrl, content);
    } else if (key == "kesto.qq.score") {
        setIfNonEmpty(qqScore, content);
    } else if (key == "kesto.weixin.concern") {
        weixinConcernSwitch = equals(content, "true");
    } else if (key == "kesto.image.statistics") {
        if (nonEmpty(content)) baoguangSwitch = equals(content, "true");
    } else if (key == "kesto.signin.tips") {
        setIfNonEmpty(checkInRules, content);
    } else if (key == "kesto.invite.jifen") {
        setIfNonEmpty(inviteFriendsScoreReward, content);
    } else if (key == "kesto.deals.user.define.url") {
        isUserDefineUrl = equals(content, "true");
    } else if (key == "kesto.push.url") {
        setIfNonEmpty(pushToShareUrl, content);
    } else if (key == "kesto.push.switch") {
        if (nonEmpty(content)) pushToShareSwitchIsOnOrOff = equals(content, "true");
    } else if (key == "kesto.im.switch.new") {
        isDisplayIMSwitch = equals(content, "1");
    } else if (key == "kesto.clear.cookie") {
        isClearTaobaoCookie = equals(content, "true");
    } else if (key == "kesto.switch.taobao.login") {
        kestoSwitchTaobaoLogin = boolReading(content);
    } else if (key == "kesto.ios.cpa.number") {
        cpaOutNumber = content ? platform::Value(*content).intValue() : 0;
    } else if (key == "kesto.switch.taobao.tianmao.sale") {
        enableDisplayTaobaoSaleCount = !boolReading(content);
    } else if (key == "kesto.gift.switch") {
        displayGiftEntry = boolReading(content);
    } else {
        return false;
    }
    return true;
}

void KestoConfigTipBVO::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    // A "boolean number" is a boolean wrapped in a number object; plain booleans are not.
    const auto number
        = [&](bool flag, std::string_view key) { coder.encodeObject(platform::Value(flag), key); };
    coder.encodeString(kestoCloseLoginUrl, "kestoCloseLoginUrl");
    coder.encodeObject(
        kestoOutProtocol ? platform::Value(kestoOutProtocol) : platform::Value(), "kestoOutProtocol");
    number(kestoOutClose, "kestoOutClose");
    number(isShowPreviewDealButton, "isShowPreviewDealButton");
    coder.encodeString(showPreviewDealTime, "showPreviewDealTime");
    coder.encodeString(weixinScore, "weixinScore");
    coder.encodeString(isShowPhoneRechargeButton, "isShowPhoneRechargeButton");
    number(showFirstOrderEntry, "showFirstOrderEntry");
    coder.encodeString(firstOrderUrl, "firstOrderUrl");
    coder.encodeString(qqScore, "qqScore");
    coder.encodeString(checkInRules, "checkInRules");
    number(weixinConcernSwitch, "weixinConcernSwitch");
    number(baoguangSwitch, "baoguangSwitch");
    number(isUserDefineUrl, "isUserDefineUrl");
    coder.encodeString(inviteFriendsScoreReward, "inviteFriendsScoreReward");
    coder.encodeBool(pushToShareSwitchIsOnOrOff, "pushToShareSwitchIsOnOrOff");
    coder.encodeString(pushToShareUrl, "pushToShareUrl");
    coder.encodeBool(kestoSwitchTaobaoLogin, "kestoSwitchTaobaoLogin");
    number(isDisplayIMSwitch, "isDisplayIMSwitch");
    coder.encodeBool(enableDisplayTaobaoSaleCount, "enableDisplayTaobaoSaleCount");
    coder.encodeObject(platform::Value(static_cast<int>(cpaOutNumber)), "cpaOutNumber");
}

std::shared_ptr<KestoConfigTipBVO> KestoConfigTipBVO::initWithCoder(platform::KeyedUnarchiver& coder)
{
    (void)registered;
    auto tip = std::make_shared<KestoConfigTipBVO>();
    const auto number = [&](std::string_view key) { return coder.decodeObjectForKey(key).boolValue(); };
    tip->kestoCloseLoginUrl = coder.decodeStringForKey("kestoCloseLoginUrl");
    const platform::Value protocols = coder.decodeObjectForKey("kestoOutProtocol");
    // Restored as a mutable dictionary of its own.
    if (protocols.isDictionary()) tip->kestoOutProtocol = protocols.copy().dictionaryPtr();
    tip->kestoOutClose = number("kestoOutClose");
    tip->isShowPreviewDealButton = number("isShowPreviewDealButton");
    tip->showPreviewDealTime = coder.decodeStringForKey("showPreviewDealTime");
    tip->weixinScore = coder.decodeStringForKey("weixinScore");
    tip->isShowPhoneRechargeButton = coder.decodeStringForKey("isShowPhoneRechargeButton");
    tip->showFirstOrderEntry = number("showFirstOrderEntry");
    tip->firstOrderUrl = coder.decodeStringForKey("firstOrderUrl");
    tip->qqScore = coder.decodeStringForKey("qqScore");
    tip->checkInRules = coder.decodeStringForKey("checkInRules");
    tip->weixinConcernSwitch = number("weixinConcernSwitch");
    tip->baoguangSwitch = number("baoguangSwitch");
    tip->isUserDefineUrl = number("isUserDefineUrl");
    tip->inviteFriendsScoreReward = coder.decodeStringForKey("inviteFriendsScoreReward");
    tip->pushToShareSwitchIsOnOrOff = coder.decodeBoolForKey("pushToShareSwitchIsOnOrOff");
    tip->pushToShareUrl = coder.decodeStringForKey("pushToShareUrl");
    tip->kestoSwitchTaobaoLogin = coder.decodeBoolForKey("kestoSwitchTaobaoLogin");
    tip->isDisplayIMSwitch = number("isDisplayIMSwitch");
    tip->enableDisplayTaobaoSaleCount = coder.decodeBoolForKey("enableDisplayTaobaoSaleCount");
    tip->cpaOutNumber = coder.decodeObjectForKey("cpaOutNumber").intValue();
    return tip;
}
