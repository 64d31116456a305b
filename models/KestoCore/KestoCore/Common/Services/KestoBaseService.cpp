#include "models/KestoCore/KestoCore/Common/Services/KestoBaseService.h"

void KestoBaseService::send(const QKASIFormDataRequestPtr& request)
{
    QKBaseNetworkApi::send(request);
}

platform::Value KestoBaseService::convertNSNullClass(const platform::Value& value) const
{
    return QKConvertNSNullClass(value);
}
