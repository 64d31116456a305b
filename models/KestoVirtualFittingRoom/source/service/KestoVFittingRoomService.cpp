#include "models/KestoVirtualFittingRoom/source/service/KestoVFittingRoomService.h"

#include <cstdlib>

#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "framework/Network/QKHostSettings.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomDealVo.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomTopicListVo.h"
#include "platform/foundation/Crypto.h"
#include "platform/sdk/ObjectStorageUploader.h"

using namespace platform;

namespace {

// Null and absent read as nothing; a number reads as its decimal text.
std::optional<std::string> textOf(const Value& value)
{
    if (value.isString()) return value.stringValue();
    if (value.isNumber()) return value.stringValue();
    return std::nullopt;
}

bool flagOf(const Value& value)
{
    return !value.isNilOrNull() && value.boolValue();
}

std::string replyText(const Value& reply, const char* key)
{
    const Value value = reply[key];
    return value.isString() ? value.stringValue() : std::string();
}

template <class Record> Value recordsValue(const std::vector<std::shared_ptr<Record>>& records)
{
    auto array = makeArray();
    for (const auto& record : records)
        array->addObject(Value(record));
    return Value(array);
}

} // namespace

KestoVFittingRoomService::KestoVFittingRoomService()
    : baseAddress_(UrlBase())
{
}

std::string KestoVFittingRoomService::signingKey()
{
    const char* key = std::getenv(signingKeyVariable);
    return key ? std::string(key) : std::string();
}

QKASIFormDataRequestPtr KestoVFittingRoomService::getRequest(const char* path, const DictionaryPtr& params)
{
    auto query = params ? std::make_shared<Dictionary>(*params) : nullptr;
    auto request
        = QKASIFormDataRequest::requestWithURL(wrapperUrlForRequestMethodGet(baseAddress_ + path, query));
    request->setDelegate(requestDelegate());
    request->setAllowCompressedResponse(true);
    request->setRequestMethod(QKRequestMethodGet);
    return request;
}

void KestoVFittingRoomService::sendList(const char* path, const DictionaryPtr& params,
    std::function<Value(const Value& objects)> wrap, KestoServiceCompletion completion,
    KestoServiceFailure failure)
{
    sendForJson<KestoVFittingRoomService>(getRequest(path, params), std::move(completion), std::move(failure),
        [wrap](KestoVFittingRoomService&, const Value& json, const QKASIFormDataRequestPtr&) {
            Value objects;
            Value meta;
            if (json.isDictionary()) {
                objects = json["objects"];
                meta = json["meta"];
            }
            if (meta.isNilOrNull()) meta = Value::dictionary({{"has_next", Value(0)}});
            return Value::dictionary({{"items", wrap(objects)}, {"meta", meta}});
        });
}

void KestoVFittingRoomService::getVFittingRoomTopicList(
    const DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    sendList(
        "/dressroom/collection", params,
        [](const Value& objects) { return recordsValue(wrapperVFittingRoomTopicList(objects)); },
        std::move(completion), std::move(failure));
}

void KestoVFittingRoomService::getVFittingRoomTopicContentDealList(
    const DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    sendList(
        "/dressroom/collection/deals", params,
        [](const Value& objects) { return recordsValue(wrapperVFittingRoomTopicContentDealList(objects)); },
        std::move(completion), std::move(failure));
}

void KestoVFittingRoomService::getVFittingRoomQiNiuToken(
    const DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    sendForJson<KestoVFittingRoomService>(
        getRequest("/qiniu/uptoken", params), std::move(completion), std::move(failure));
}

void KestoVFittingRoomService::getShareURLWith(
    const DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    const std::string key = signingKey();
    if (key.empty()) {
        // A signature under an empty key is no signature: nothing goes out without the key.
        auto error = std::make_shared<QKErrorDescription>();
        error->setErrorMessage(std::string(missingKeyMessage));
        if (failure) failure(error);
        return;
    }
    const std::string timestamp = timestampText();
    const std::string sign = hmacsha1(timestamp, key);
    Value image = params ? params->objectForKey("imageData") : Value();
    const Data bytes = image.isData() ? *image.data() : Data();
    const std::string uploadHost = QKHost(QKHostKey::ObjectStorageUploadHost);
    getVFittingRoomQiNiuToken(
        makeDictionary({{"sign", Value(sign)}, {"timestamp", Value(timestamp)}}),
        [completion, bytes, uploadHost](const Value& reply) {
            const std::string token = replyText(reply, "token");
            if (token.empty()) {
                if (completion) completion(Value::dictionary({{"uploadstatus", Value("NO")}}));
                return;
            }
            // The uploader keeps itself until it reports; only the blocks and bytes are held.
            ObjectStorageUploader::make(uploadHost)
                ->put(bytes, token, [completion](int status, const Value& stored) {
                    if (!completion) return;
                    completion(Value::dictionary({{"share_url", Value(replyText(stored, "share_url"))},
                        {"hash", Value(replyText(stored, "hash"))},
                        {"error", Value(replyText(stored, "error"))},
                        {"uploadstatus", Value(status == 200 ? "YES" : "NO")}}));
                });
        },
        std::move(failure));
}

std::vector<std::shared_ptr<KestoVFittingRoomTopicListVo>>
KestoVFittingRoomService::wrapperVFittingRoomTopicList(const Value& objects)
{
    std::vector<std::shared_ptr<KestoVFittingRoomTopicListVo>> topics;
    const Array* array = objects.array();
    if (!array) return topics;
    for (const Value& object : *array) {
        auto topic = std::make_shared<KestoVFittingRoomTopicListVo>();
        topic->topicId = object["id"].isNilOrNull() ? 0 : object["id"].intValue();
        topic->topicName = textOf(object["name"]);
        topic->unlock_info = textOf(object["unlock_info"]);
        topic->unlock_share_info = textOf(object["unlock_share_info"]);
        topic->upload_share_info = textOf(object["upload_share_info"]);
        topic->urlOfTopicImage = textOf(object["pic"]);
        topic->urlOfWeiXin_Pic = textOf(object["weixin_pic"]);
        topic->is_today = flagOf(object["today"]);
        topics.push_back(std::move(topic));
    }
    return topics;
}

std::vector<std::shared_ptr<KestoVFittingRoomDealVo>>
KestoVFittingRoomService::wrapperVFittingRoomTopicContentDealList(const Value& objects)
{
    std::vector<std::shared_ptr<KestoVFittingRoomDealVo>> deals;
    const Array* array = objects.array();
    if (!array) return deals;
    for (const Value& object : *array) {
        auto deal = std::make_shared<KestoVFittingRoomDealVo>();
        deal->topicDealId = textOf(object["deal_id"]);
        deal->topicDealName = textOf(object["title"]);
        deal->topicDealBigImageUrl = textOf(object["list_pic_big"]);
        deal->topicDealSmallImageUrl = textOf(object["list_pic_small"]);
        deal->topicDealNormalImageUrl = textOf(object["list_pic_normal"]);
        deal->faceBigImageUrl = textOf(object["face_pic_big"]);
        deal->faceSmallImageUrl = textOf(object["face_pic_small"]);
        deal->shareLock = flagOf(object["share_lock"]);
        deal->showRedDot = flagOf(object["today"]);
        deals.push_back(std::move(deal));
    }
    return deals;
}

std::string KestoVFittingRoomService::hmacsha1(const std::string& text, const std::string& secret)
{
    return encodeData(hmacSha1(std::string_view(secret), std::string_view(text)));
}

std::string KestoVFittingRoomService::encodeData(const Data& data)
{
    return base64UrlEncode(data);
}

std::string KestoVFittingRoomService::timestampText()
{
    return std::to_string(static_cast<long long>(Date::now().timeIntervalSince1970));
}
