#pragma once

#include <functional>
#include <string>

#include "models/KestoCore/KestoCore/Common/Services/KestoBaseService.h"
#include "platform/foundation/JsonView.h"
#include "platform/foundation/Value.h"

// Blocks of the app's block-style services: the completion takes the result, the failure
// the error record (nullptr when the service is gone or the request names none).
using KestoServiceCompletion = std::function<void(const platform::Value& result)>;
using KestoServiceFailure = std::function<void(const QKErrorDescriptionPtr& error)>;

// The app's general request service on the app API host: remote configuration, start
// banners and the web-address strategy; banners, promotions, activities and entrances;
// rules, wish words, share content, the public address and error reports. Keep the
// service while its replies are awaited; blocks run on the main thread.
class KestoWirelessService : public KestoBaseService {
public:
    // Settings of the single-sign-on test request.
    static constexpr const char* ssoTicketVariable = "KESTO_SSO_TICKET";
    static std::string ssoTicket();
    static void setSsoTicket(std::string ticket);

    // {"item": KestoConfigBVO}
    void getConfigs(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // {"items": KestoStartInfoVo...}
    void getBannersOfStart(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // The decoded reply.
    void getTaoBaoURLFilterStrategy(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);

    // {"items": KestoBannerVo...}
    void getBanners(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // {"items": KestoPromotionEntranceItem...}
    void getPromotionItem(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // {"items": KestoActivityVo...}
    void getHotActivityList(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // {"items": KestoSaunterVo...}
    void getSaunterCategory(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // The decoded reply.
    void getZaoJiuWanBa(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // {"items": one KestoBannerVo, "dic": the decoded reply}
    void getVirtualFittingEntrance(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);

    // Parsers, public so models can run them again on cached JSON.
    static std::shared_ptr<class KestoConfigBVO> wrapperConfigBVO(const platform::Value& json);
    static platform::ArrayPtr wrapperStartInfoVo(const platform::Value& json);
    static platform::ArrayPtr wrapperBanners(const platform::Value& json);
    static platform::ArrayPtr wrapperBanners(const platform::JsonView& json);
    static platform::ArrayPtr wrapperPromotion(const platform::Value& json);
    // Stops at the first element that is not a dictionary, keeping those before it.
    static platform::ArrayPtr wrapperHotActivityList(const platform::Value& json);
    static platform::ArrayPtr wrapperSaunterCategory(const platform::Value& json);
    static platform::ArrayPtr wrapperVirtualFittingEntrance(const platform::Value& json);

    // The decoded reply.
    void getCheckInRules(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void uploadWishWord(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void testSSOQuilla(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // {"ipAddress": the reply text trimmed}; failures give nullptr.
    void getIpAddress(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // {"item": KestoShareSocialBVO}
    void getSocialShareContent(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // Completion with nil; failures give nullptr.
    void uploadErrorInfo(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // The address of a wish-word upload (escaped as a whole).
    std::string wishWordUrl(const platform::DictionaryPtr& params) const;
    // Today as "yyyy-MM-dd".
    static std::string getShortDateString();

private:
    struct Call;
    void start(const Call& call, KestoServiceCompletion completion, KestoServiceFailure failure);
};
