/*
 * Logs in to the chat service, asks for an agent and sends the shopper's rating. The login's
 * result function also writes the connection data into QKIMManage, so it must finish before anyone
 * reads the token there; sendIMRequest ensures this by converting before it completes.
 */
#include "framework/QKSDK/QKIM/Common/Service/QKIMUserService.h"

#include "framework/Core/QKAdditions.h"
#include "framework/QKSDK/QKIM/Common/QKIMManage.h"
#include "framework/QKSDK/QKIM/Common/QKIMSettings.h"

void QKIMUserService::login(const platform::DictionaryPtr& params, QKIMCompletion completion, QKIMFailure failure)
{
    sendIMRequest(QKImUrlLogin() + "/com.morvel.im.userCenter/im/thrift/loginUser", params, &loginResult,
        std::move(completion), std::move(failure));
}

void QKIMUserService::getServerJidAndQueueStateContacts(
    const platform::DictionaryPtr& params, QKIMCompletion completion, QKIMFailure failure)
{
    sendIMRequest(QKImUrlLogin() + "/com.morvel.im.userCenter/im/allocation/servedallocation", params,
        &allocationResult, std::move(completion), std::move(failure));
}

void QKIMUserService::insertUserComments(
    const platform::DictionaryPtr& params, QKIMCompletion completion, QKIMFailure failure)
{
    // The empty convert hands the raw reply to the completion.
    sendIMRequest(QKImUrlBase() + "/com.morvel.im.userCenter/im/statistics/insertUserComments", params, {},
        std::move(completion), std::move(failure));
}

platform::Value QKIMUserService::loginResult(const platform::Value& reply)
{
    const platform::Value data = objectForKey(reply, "data");
    auto& manager = QKIMManage::sharedInstance();
    // Without a host in the reply the stream keeps its host and port.
    if (auto host = objectForKey(data, "tigasehost").optionalString())
        manager.setHostName(*host, QKIMSettings::shared().xmppPort);
    // Set even when absent: a reply without these fields clears the earlier values, so credentials
    // of two logins never mix.
    manager.setToken(objectForKey(data, "token").optionalString());
    manager.setFromJidString(objectForKey(data, "userjid").optionalString());
    manager.setPassword(objectForKey(data, "userpass").optionalString());
    return reply;
}

platform::Value QKIMUserService::allocationResult(const platform::Value& reply)
{
    const platform::Value data = objectForKey(reply, "data");
    const platform::Value status = objectForKey(data, "status");
    // A missing status becomes empty text and is handled as still waiting.
    const std::string statusText = status.optionalString().value_or("");
    if (statusText == "success")
        return platform::Value::dictionary({{"status", statusText},
            {"kefuJid", objectForKey(data, "server").optionalString().value_or("")}, {"index", -100}});
    const platform::Value station = objectForKey(data, "station");
    // Other kinds, such as a missing field or an object, count as 0; a "station" of 3 gives index
    // 3.
    const int index = station.isNumber() || station.isString() ? station.intValue() : 0;
    return platform::Value::dictionary({{"status", statusText}, {"kefuJid", ""}, {"index", index}});
}
