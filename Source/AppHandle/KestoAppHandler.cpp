/*
 * Sorts each opened URL by its scheme and passes it to one of three handlers. Only the wallet's
 * handler acts on it; the other two inherit an empty handleOpenURL. The scheme is compared with
 * the two configured in the info plist values, and whatever matches neither goes to the own-scheme
 * handler.
 */
#include "Source/AppHandle/KestoAppHandler.h"

#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoInfoPlistVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentReturns.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"

KestoAppHandler::KestoAppHandler()
    : weixinHandler_(std::make_shared<KestoAppHandlerWeixin>())
    , morvelHandler_(std::make_shared<KestoAppHandlerSelf>())
    , alixPayHandler_(std::make_shared<KestoAppHandlerAlixPay>())
{
}

void KestoAppHandlerAlixPay::handleOpenURL(const std::string& url)
{
    KestoPaymentReturns::handleAlipayReturnURL(url);
}

void KestoAppHandler::handleOpenURL(const std::string& url)
{
    if (url.empty()) return;
    const auto scheme = KestoUtil::urlScheme(url);
    const auto& info = KestoDataModelSingleton::sharedInstance().infoPlistVo();
    const auto matches = [&](const std::optional<std::string>& own) {
        return scheme && own && !own->empty() && *scheme == platform::asciiLowercase(*own);
    };
    if (info && matches(info->weixin)) {
        weixinHandler_->handleOpenURL(url);
    } else if (info && matches(info->alixpay)) {
        // The payment app's own notices need no answer.
        const auto host = KestoUtil::urlHost(url);
        if (host == "FromAlixpay" || host == "FromChannel") return;
        alixPayHandler_->handleOpenURL(url);
    } else {
        morvelHandler_->handleOpenURL(url);
    }
}

void KestoAppHandler::applicationDidBecomeActive(platform::Application&)
{
    KestoUtil::saveAppStartDate();
    KestoDataModelSingleton::sharedInstance().resetUserState(false);
    auto& logger = KestoUGCSingleton::sharedInstance();
    logger.paramsLog("r", platform::Value::dictionary({{"n", platform::Value("launch")}}));
    // Taken once, after the launch event is logged, and shared by the two uploads below.
    const auto cpa = logger.getCpaOutParams();
    logger.uploadIntlog(cpa);
    logger.delayThreeMinuteUpInitLog(cpa);
    logger.commitLog(true);
}
