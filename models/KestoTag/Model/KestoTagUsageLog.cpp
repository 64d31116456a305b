/*
 * Passes an event code to the shared usage logger, with an empty value for its parameters.
 */
#include "models/KestoTag/Model/KestoTagUsageLog.h"

#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"

void KestoTagLogEvent(const char* code)
{
    KestoUGCSingleton::sharedInstance().paramsLog(code, platform::Value());
}
