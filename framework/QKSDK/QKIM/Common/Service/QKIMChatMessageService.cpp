/*
 * Fetches chat history and recent contacts and turns the JSON lists into value objects. Both
 * requests hand a static result function to sendIMRequest, which runs it on successful replies
 * before the completion.
 */
#include "framework/QKSDK/QKIM/Common/Service/QKIMChatMessageService.h"

#include "framework/Core/QKAdditions.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMMessageVO.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMRecentContactsVO.h"

namespace {

// Anything but an array, including a missing field, gives an empty array, so callers can always
// iterate over "items". Order and count of a real array are kept.
template <typename Convert> platform::Value convertEach(const platform::Value& list, Convert convert)
{
    platform::Value items = platform::Value::array({});
    if (const platform::Array* array = list.array())
        for (std::size_t i = 0; i < array->count(); ++i)
            items.array()->addObject(platform::Value(convert(list[i])));
    return items;
}

} // namespace

void QKIMChatMessageService::getGroupMessages(
    const platform::DictionaryPtr& params, QKIMCompletion completion, QKIMFailure failure)
{
    sendIMRequest(QKImUrlBase() + "/com.morvel.im.userCenter/im/chatMessage/queryGroupMessage", params,
        &historyResult, std::move(completion), std::move(failure));
}

void QKIMChatMessageService::getRecentContacts(
    const platform::DictionaryPtr& params, QKIMCompletion completion, QKIMFailure failure)
{
    sendIMRequest(QKImUrlBase() + "/com.morvel.im.userCenter/im/recentContacts/findRecentContacts", params,
        &recentContactsResult, std::move(completion), std::move(failure));
}

platform::Value QKIMChatMessageService::historyResult(const platform::Value& reply)
{
    const platform::Value data = objectForKey(reply, "data");
    // A missing flag reads as false and so reports another page: {"results": "x"} gives no items
    // but "hasNext" true. An empty page alone is thus no sign of the end.
    const bool isLastPage = objectForKey(data, "isLastPage").boolValue();
    return platform::Value::dictionary(
        {{"items", convertEach(objectForKey(data, "results"), &QKIMMessageVO::convertJSONT)},
            {"hasNext", !isLastPage}});
}

platform::Value QKIMChatMessageService::recentContactsResult(const platform::Value& reply)
{
    // Here "data" is itself the list, unlike the history reply, which nests it under "results".
    return platform::Value::dictionary(
        {{"items", convertEach(objectForKey(reply, "data"), &QKIMRecentContactsVO::convertJSON)}});
}
