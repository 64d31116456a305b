#pragma once

#include <memory>
#include <string>
#include <vector>

#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"

class KestoVFittingRoomDealVo;
class KestoVFittingRoomTopicListVo;

// The fitting room's requests on the mobile API host: the topics, the outfits of a topic
// and the upload token, and the upload of a composed picture to the object storage that
// hands back its share address. The caller's parameters go as the query string as they
// are. Exactly one block runs, once, on the main thread. The service keeps its own copy of
// the base address, taken when it is made.
class KestoVFittingRoomService : public KestoDealService {
public:
    // The setting that holds the upload signing key; none is built in, and it is never
    // logged. Without it no token is asked for: the upload fails at once with
    // missingKeyMessage.
    static constexpr const char* signingKeyVariable = "KESTO_FITTING_SIGN_KEY";
    // The failure's message when the signing key is not set: the upload is not attempted.
    static constexpr const char* missingKeyMessage = "upload signing key not set (KESTO_FITTING_SIGN_KEY)";

    KestoVFittingRoomService();

    const std::string& baseAddress() const { return baseAddress_; }

    // {"items": topic records, "meta"}; a reply without "meta" gives {"has_next": 0}.
    void getVFittingRoomTopicList(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // {"items": deal records, "meta"}.
    void getVFittingRoomTopicContentDealList(const platform::DictionaryPtr& params,
        KestoServiceCompletion completion, KestoServiceFailure failure);
    // The decoded reply as it is.
    void getVFittingRoomQiNiuToken(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // Signs, asks for a token and uploads the "imageData" bytes; completion gets
    // {"share_url", "hash", "error", "uploadstatus"} ("YES" exactly for status 200), or
    // {"uploadstatus": "NO"} alone without a usable token. Failure only for the token
    // request. The upload finishes even when the service has gone meanwhile.
    void getShareURLWith(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);

    static std::vector<std::shared_ptr<KestoVFittingRoomTopicListVo>> wrapperVFittingRoomTopicList(
        const platform::Value& objects);
    static std::vector<std::shared_ptr<KestoVFittingRoomDealVo>> wrapperVFittingRoomTopicContentDealList(
        const platform::Value& objects);
    // URL-safe base64 of the HMAC-SHA1: 28 characters ending in "=".
    static std::string hmacsha1(const std::string& text, const std::string& secret);
    static std::string encodeData(const platform::Data& data);
    // The current Unix time in whole seconds, in decimal.
    static std::string timestampText();
    static std::string signingKey();

private:
    QKASIFormDataRequestPtr getRequest(const char* path, const platform::DictionaryPtr& params);
    void sendList(const char* path, const platform::DictionaryPtr& params,
        std::function<platform::Value(const platform::Value& objects)> wrap,
        KestoServiceCompletion completion, KestoServiceFailure failure);

    std::string baseAddress_;
};
