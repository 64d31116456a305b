/*
 * Sends three GET requests to the app host and turns the configuration reply into shared state.
 * getRequest builds each request; the smash and the phone number hand their decoded replies to the
 * caller, while the configuration passes through applyConfiguration, which writes to
 * KestoSmashEggMgr before the completion runs. Callers therefore read the activity from that state
 * and not from the completion's value.
 */
#include "models/KestoSmashEgg/KestoSmashEggService.h"

#include "framework/Network/QKHostSettings.h"
#include "models/KestoSmashEgg/KestoSmashEggMgr.h"

#include <algorithm>
#include <cstdint>

using namespace platform;

QKASIFormDataRequestPtr KestoSmashEggService::getRequest(const char* path, const DictionaryPtr& params)
{
    // Works on a copy, so nothing done to the query while the URL is built can add or remove keys
    // in the caller's dictionary; null params stay null.
    auto query = params ? std::make_shared<Dictionary>(*params) : nullptr;
    auto request
        = QKASIFormDataRequest::requestWithURL(wrapperUrlForRequestMethodGet(UrlBase() + path, query));
    request->setDelegate(requestDelegate());
    request->setAllowCompressedResponse(true);
    request->setRequestMethod(QKRequestMethodGet);
    return request;
}

void KestoSmashEggService::applyConfiguration(const Value& reply)
{
    auto& state = KestoSmashEggMgr::sharedInstance();
    // An object in place of the array names no activity either.
    const Value config = reply.isArray() && reply.count() > 0 ? reply[0] : Value();
    if (!config.isDictionary() || config.count() == 0) {
        // Only the flag changes: the id, the list and the counts keep their former values, and
        // nothing is archived.
        state.setShowActivity(false);
        return;
    }
    const Value list = config["outlist"];
    state.setActivityId(config["id"].intValue());
    state.setShowActivity(config["switch"].intValue() != 0);
    state.setConfigList(list.isArray() ? list : Value(makeArray()));
    // The smashes left are held to the thresholds there are, so no reply's number can
    // overflow the difference or point past the list.
    const auto thresholds = static_cast<std::int64_t>(state.thresholdCount());
    // With outlist [3,5,8], hit_count 1 gives a smash count of 3 - 1 = 2; 9 is held to 3 and gives
    // 0; -5 is held to 0 and gives 3.
    const std::int64_t left = std::clamp<std::int64_t>(config["hit_count"].longLongValue(), 0, thresholds);
    state.setSmashCount(static_cast<std::int32_t>(std::min<std::int64_t>(thresholds - left, INT32_MAX)));
    state.archive();
}

void KestoSmashEggService::getUserSmashConfigInfo(
    const DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    auto request = getRequest("/hitegg/geteggconfig.json", params);
    sendWithBlocks<KestoSmashEggService>(
        request,
        [completion](KestoSmashEggService& self, const QKASIFormDataRequestPtr& ended) {
            applyConfiguration(self.getResponseJsonResult(ended));
            if (completion) completion(Value());
        },
        [failure](KestoSmashEggService& self, const QKASIFormDataRequestPtr& ended) {
            KestoSmashEggMgr::sharedInstance().setShowActivity(false);
            if (failure) failure(self.getErrorDescription(ended));
        },
        [failure] {
            // The description is null here, so a failure handler must test it before use.
            if (failure) failure(nullptr);
        });
}

void KestoSmashEggService::startSmash(
    const DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    sendForJson<KestoSmashEggService>(
        getRequest("/hitegg/geteggprize.json", params), std::move(completion), std::move(failure));
}

void KestoSmashEggService::uploadPhoneNumber(
    const DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    sendForJson<KestoSmashEggService>(
        getRequest("/hitegg/setprizemobile.json", params), std::move(completion), std::move(failure));
}
