#include "framework/Network/QKRequestTimeOut.h"

#include "framework/Network/QKASIFormDataRequest.h"

namespace {
constexpr const char* ownTimeOutKey = "QKRequestOwnTimeOut";
}

void setOwnTimeOutSeconds(QKASIFormDataRequest& request, double seconds)
{
    request.setTimeOutSeconds(seconds);
    platform::Value info = request.userInfo().isDictionary() ? request.userInfo().copy() : platform::Value::dictionary({});
    info.dictionaryPtr()->setObject(ownTimeOutKey, platform::Value(true));
    request.setUserInfo(std::move(info));
}

bool hasOwnTimeOut(const QKASIFormDataRequest& request)
{
    return request.userInfo().isDictionary() && request.userInfo()[ownTimeOutKey].boolValue();
}
