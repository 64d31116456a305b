#include "framework/MorvelAPI/HistoricalLegacy/Score/QKScoreApi.h"

#include "framework/Core/QKCoreString.h"
#include "framework/MorvelAPI/Base/QKBaseService.h"
#include "framework/MorvelAPI/HistoricalLegacy/Score/vo/QKScoreConsume.h"
#include "framework/MorvelAPI/HistoricalLegacy/Score/vo/QKScoreExchangeRecordVo.h"
#include "framework/MorvelAPI/HistoricalLegacy/Score/vo/QKVoucherVo.h"
#include "framework/Network/QKHostSettings.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Text.h"
#include "platform/net/DownloadCache.h"

using platform::Value;

namespace {

std::string textOf(const platform::DictionaryPtr& params, std::string_view key)
{
    const Value value = params ? params->objectForKey(key) : Value();
    return value.isNilOrNull() ? std::string() : value.stringValue();
}

bool given(const platform::DictionaryPtr& params, std::string_view key)
{
    return params && !params->objectForKey(key).isNilOrNull();
}

// The entry as a query value, escaped so that it cannot add parameters.
std::string queryText(const platform::DictionaryPtr& params, std::string_view key)
{
    return platform::percentEncode(textOf(params, key), "!$&'()*+,/:;=?@#");
}

// The entry as one path segment.
std::string segmentText(const platform::DictionaryPtr& params, std::string_view key)
{
    return platform::percentEncode(textOf(params, key), "!$&'()*+,/:;=?@#");
}

std::string withoutSlash(std::string host)
{
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    return host;
}

// The address wrapped in the single-sign-on jump page when "ssoUrl" is given.
std::string signedOn(const platform::DictionaryPtr& params, const std::string& inner)
{
    const std::string jump = textOf(params, "ssoUrl");
    return jump.empty() ? inner : jump + "?return_to=" + encoded(inner);
}

Value member(const Value& reply, const char* key)
{
    return reply.isDictionary() ? reply[key] : Value();
}

} // namespace

std::string ScoreShortDateString(platform::Date date)
{
    const std::string text = platform::DateFormatter("yyyy-MM-dd zzz").stringFromDate(date);
    return platform::utf16Substring(text, 0, std::min<std::size_t>(10, platform::utf16Length(text)));
}

std::shared_ptr<QKScoreApi> QKScoreApi::make()
{
    auto api = std::make_shared<QKScoreApi>();
    api->setBaseUrl(defaultBaseUrl());
    return api;
}

std::string QKScoreApi::defaultBaseUrl()
{
    return withoutSlash(QKHost(QKHostKey::WirelessBaseUrl));
}

QKASIFormDataRequestPtr QKScoreApi::get(
    const std::string& url, std::int32_t flag, const platform::DictionaryPtr& params)
{
    auto request = QKASIFormDataRequest::requestWithURL(url);
    request->setRequestMethod(QKRequestMethodGet);
    request->setAllowCompressedResponse(true);
    request->setDelegate(requestDelegate());
    request->setServiceMethodFlag(flag);
    request->setServiceData(params ? Value(params) : Value());
    return request;
}

void QKScoreApi::getScoreOfUser(const platform::DictionaryPtr& params)
{
    send(get(baseUrl_ + "/integral/user?user_id=" + queryText(params, "userId"), QKScoreFlag::scoreOfUser,
        params));
}

void QKScoreApi::addUserScore(const platform::DictionaryPtr& params)
{
    const int key = params ? params->objectForKey("pointKey").intValue() : 0;
    if (!(key == 2 || key == 3 || (key >= 5 && key <= 19))) return;
    const std::string url = baseUrl_ + "/recommendv2/downloadApp?id=" + queryText(params, "appId")
        + "&user_id=" + queryText(params, "userId") + "&deviceid=" + queryText(params, "deviceId")
        + "&mac=" + queryText(params, "macAddress") + "&idfa=" + queryText(params, "fdid")
        + "&openudid=" + queryText(params, "openudid") + "&platform=" + queryText(params, "plarform")
        + "&product=" + queryText(params, "product") + "&cityid=" + queryText(params, "cityId")
        + "&osversion=" + queryText(params, "osversion") + "&trackid=" + queryText(params, "partner");
    send(get(url, QKScoreFlag::addUserScore, params));
}

void QKScoreApi::spendScore(const platform::DictionaryPtr& params)
{
    std::string url = baseUrl_ + "/integral/rule?product=" + queryText(params, "product");
    if (!textOf(params, "version").empty()) url += "&version=" + queryText(params, "version");
    send(get(url, QKScoreFlag::spendScore, params));
}

void QKScoreApi::billScore(const platform::DictionaryPtr& params)
{
    static const char* const kinds[] = {"all", "reduce", "add"};
    const int kind = params ? params->objectForKey("queryType").intValue() : 0;
    std::string url = baseUrl_ + "/integral/bill?&user_id=" + queryText(params, "userId")
        + "&query_type=" + (kind >= 0 && kind <= 2 ? kinds[kind] : "all");
    if (given(params, "pageNum")) url += "&page=" + queryText(params, "pageNum");
    if (given(params, "pageSize")) url += "&per_page=" + queryText(params, "pageSize");
    for (const auto& [key, name] :
        {std::pair {"startTime", "&start_time="}, std::pair {"endTime", "&end_time="}}) {
        if (!given(params, key)) continue;
        const Value when = params->objectForKey(key);
        const std::string text = when.isDate() ? ScoreShortDateString(*when.date()) : when.stringValue();
        url += name + platform::percentEncode(text, "!$&'()*+,/:;=?@#");
    }
    send(get(url, QKScoreFlag::billScore, params));
}

void QKScoreApi::voucherRedeem(const platform::DictionaryPtr& params)
{
    send(get(baseUrl_ + "/voucher/redeem?user_id=" + queryText(params, "userId")
            + "&id=" + queryText(params, "id") + "&num=" + queryText(params, "num")
            + "&mobile=" + queryText(params, "mobile"),
        QKScoreFlag::voucherRedeem, params));
}

void QKScoreApi::voucherAll(const platform::DictionaryPtr& params)
{
    send(get(baseUrl_ + "/voucher/all", QKScoreFlag::voucherAll, params));
}

void QKScoreApi::scoreExchangeRecord(const platform::DictionaryPtr& params)
{
    const std::string next = textOf(params, "nextUrl");
    send(get(next.empty() ? baseUrl_ + "/integral/api/pointmall/PointMallExchangeRecord/?format=json&user_id="
                + queryText(params, "userId")
                          : baseUrl_ + next,
        QKScoreFlag::exchangeRecord, params));
}

void QKScoreApi::scoreExchangeRecordDetail(const platform::DictionaryPtr& params)
{
    send(get(baseUrl_ + "/integral/api/pointmall/PointMallExchangeRecord/" + segmentText(params, "recordId")
            + "/?format=json&user_id=" + queryText(params, "userId"),
        QKScoreFlag::exchangeRecordDetail, params));
}

void QKScoreApi::awardExchangeRecordAddReceiverInfo(const platform::DictionaryPtr& params)
{
    auto request = get(baseUrl_ + "/integral/api/lottery/LotteryWinRecord/" + segmentText(params, "recordId")
            + "/?format=json&user_id=" + queryText(params, "userId"),
        QKScoreFlag::addReceiverInfo, params);
    request->setRequestMethod("PUT");
    Value body;
    if (given(params, "enable")) {
        body = Value::dictionary({{"enable", params->objectForKey("enable")}});
    } else {
        auto receiver = platform::makeDictionary();
        for (const char* key : {"mobile", "receiver_postcode", "receiver_address", "receiver_name"})
            if (given(params, key)) receiver->setObject(key, params->objectForKey(key));
        body = Value::dictionary({{"receiver_info", Value(receiver)}});
    }
    request->setPostBody(
        platform::dataFromString(platform::jsonEncode(body).value_or("{}")), "application/json");
    send(request);
}

void QKScoreApi::AwardExchangeRecord(const platform::DictionaryPtr& params)
{
    const std::string next = textOf(params, "nextUrl");
    send(get(next.empty() ? baseUrl_
                + "/integral/api/lottery/LotteryWinRecord/?format=json&user_id=" + queryText(params, "userId")
                          : baseUrl_ + next,
        QKScoreFlag::awardRecord, params));
}

void QKScoreApi::AwardExchangeRecordDetail(const platform::DictionaryPtr& params)
{
    send(get(baseUrl_ + "/integral/api/lottery/LotteryWinRecord/" + segmentText(params, "recordId")
            + "/?format=json&user_id=" + queryText(params, "userId"),
        QKScoreFlag::awardRecordDetail, params));
}

void QKScoreApi::inviteAward(const platform::DictionaryPtr& params)
{
    const std::string url = defaultBaseUrl() + "/integral/invite_award?format=" + queryText(params, "format")
        + "&platform=" + queryText(params, "platform") + "&product=" + queryText(params, "product")
        + "&cityid=" + queryText(params, "cityId") + "&trackid=" + queryText(params, "trackId")
        + "&inviter_uid=" + queryText(params, "inviterId") + "&invitee_uid=" + queryText(params, "inviteeId")
        + "&device_id=" + queryText(params, "deviceId");
    send(get(url, QKScoreFlag::inviteAward, params));
}

void QKScoreApi::scoreTaskToday(const platform::DictionaryPtr& params)
{
    send(get(
        baseUrl_ + "/integral/today?user_id=" + queryText(params, "userId"), QKScoreFlag::taskToday, params));
}

void QKScoreApi::getScoreHistory(const platform::DictionaryPtr& params)
{
    const std::string inner = defaultBaseUrl()
        + "/mobile_api/v3/score_histories?page=" + queryText(params, "pageNum")
        + "&per_page=" + queryText(params, "pageSize") + "&type=" + queryText(params, "type");
    send(get(signedOn(params, inner), QKScoreFlag::scoreHistory, params));
}

std::string QKScoreApi::scoreAccountUrl(const platform::DictionaryPtr& params, std::string host)
{
    if (host.empty()) host = defaultBaseUrl();
    return signedOn(params,
        host + "/mobile_api/v3/score_accounts?page=" + queryText(params, "pageNum")
            + "&per_page=" + queryText(params, "pageSize") + "&type=" + queryText(params, "type"));
}

void QKScoreApi::getScoreAccount(const platform::DictionaryPtr& params)
{
    auto request = get(scoreAccountUrl(params), QKScoreFlag::scoreAccount, params);
    if (platform::hasPrefix(request->url(), "https"))
        request->setClientCertificates(QKBaseService::clientCertificates());
    send(request);
}

Value QKScoreApi::resultFor(std::int32_t flag, const Value& reply, const Value& params)
{
    const auto present = [&](platform::Dictionary& into, const char* key, const Value& value) {
        if (!value.isNil()) into.setObject(key, value);
    };
    switch (flag) {
    case QKScoreFlag::scoreOfUser:
    case QKScoreFlag::taskToday:
        return reply;
    case QKScoreFlag::addUserScore:
    case QKScoreFlag::inviteAward:
        return Value::dictionary({{"result", reply}, {"params", params}});
    case QKScoreFlag::spendScore:
        return Value::dictionary({{"items", Value(QKScoreConsume::rules(reply))}});
    case QKScoreFlag::billScore: {
        auto result = platform::makeDictionary(
            {{"items", Value(QKScoreConsume::rules(member(reply, "score_histories")))}});
        present(*result, "status", member(reply, "status"));
        present(*result, "total_score_histories", member(reply, "total_score_histories"));
        return Value(result);
    }
    case QKScoreFlag::voucherRedeem: {
        auto result = platform::makeDictionary();
        present(*result, "code", member(member(reply, "data"), "code"));
        for (const char* key : {"status", "endTime", "result"})
            present(*result, key, member(reply, key));
        return Value(result);
    }
    case QKScoreFlag::voucherAll:
        return Value::dictionary({{"items", Value(QKVoucherVo::vouchers(reply))}});
    case QKScoreFlag::exchangeRecord:
    case QKScoreFlag::awardRecord: {
        auto result = platform::makeDictionary(
            {{"items", Value(QKScoreExchangeRecordVo::listRecords(member(reply, "objects")))}});
        present(*result, "meta", member(reply, "meta"));
        return Value(result);
    }
    case QKScoreFlag::exchangeRecordDetail:
    case QKScoreFlag::addReceiverInfo:
    case QKScoreFlag::awardRecordDetail:
        if (reply.isDictionary() && reply.dictionary()->count() > 0)
            return Value::dictionary({{"items", Value(QKScoreExchangeRecordVo::detailRecord(reply))}});
        return reply;
    case QKScoreFlag::scoreHistory:
        return QKScoreConsume::scoreHistoryResult(
            reply.isDictionary() ? reply : Value(platform::makeDictionary()));
    case QKScoreFlag::scoreAccount: {
        // The screens tell a missing or null score from a real one, so it stays as it came.
        const Value source = reply.isDictionary() ? reply : Value(platform::makeDictionary());
        Value result = QKScoreConsume::scoreAccountResult(source);
        result.dictionary()->removeObjectForKey("score");
        if (!source["score"].isNil()) result.dictionary()->setObject("score", source["score"]);
        return result;
    }
    default:
        return Value();
    }
}

void QKScoreApi::requestFinished(const QKASIFormDataRequestPtr& request)
{
    if (!request) return;
    if (!isHttpStatusOk(request)) {
        platform::DownloadCache::shared().removeCachedDataForURL(request->url());
        QKNetworkWrapper::requestFinished(request);
        tellNetworkError(request);
        return;
    }
    Value reply;
    try {
        reply = JSONValue(trim(request->responseString()));
    } catch (const std::exception&) {
        reply = Value();
    }
    if (reply.isNil() || reply.isNull() || reply.isString() || reply.isNumber() || reply.isBool())
        reply = Value(platform::makeDictionary());
    const std::int32_t flag = request->serviceMethodFlag();
    const Value result = resultFor(flag, reply, request->serviceData());
    QKNetworkWrapper::requestFinished(request);
    auto delegate = std::dynamic_pointer_cast<QKScoreApiDelegate>(this->delegate());
    if (!delegate || result.isNil()) return;
    switch (flag) {
    case QKScoreFlag::scoreOfUser:
        delegate->getScoreOfUserFinish(result);
        break;
    case QKScoreFlag::addUserScore:
        delegate->addUserScoreFinish(result);
        break;
    case QKScoreFlag::spendScore:
        delegate->spendScoreFinish(result);
        break;
    case QKScoreFlag::billScore:
        delegate->billScoreFinish(result);
        break;
    case QKScoreFlag::voucherRedeem:
        delegate->scoreVoucherRedeemFinish(result);
        break;
    case QKScoreFlag::voucherAll:
        delegate->scoreVoucherAllFinish(result);
        break;
    case QKScoreFlag::exchangeRecord:
        delegate->scoreExchangeRecordFinish(result);
        break;
    case QKScoreFlag::exchangeRecordDetail:
        delegate->scoreExchangeRecordDetailFinish(result);
        break;
    case QKScoreFlag::addReceiverInfo:
        delegate->awardExchangeRecordAddReceiverInfoFinish(result);
        break;
    case QKScoreFlag::awardRecord:
        delegate->AwardExchangeRecordFinish(result);
        break;
    case QKScoreFlag::awardRecordDetail:
        delegate->AwardExchangeRecordDetailFinish(result);
        break;
    case QKScoreFlag::inviteAward:
        delegate->inviteAwardFinish(result);
        break;
    case QKScoreFlag::taskToday:
        delegate->scoreTaskTodayFinish(result);
        break;
    case QKScoreFlag::scoreHistory:
        delegate->getScoreHistoryFinish(result);
        break;
    case QKScoreFlag::scoreAccount:
        delegate->getScoreAccountFinish(result);
        break;
    default:
        break;
    }
}
