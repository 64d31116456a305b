#include "framework/MorvelAPI/Base/QKErrorDescription.h"

#include "platform/foundation/Format.h"

std::string QKErrorDescription::description() const
{
    return platform::stringWithFormat("<QKErrorDescription errorCode=%d errorMessage=%@ isCancelled=%d>",
        errorCode_, platform::Value(errorMessage_), isCancelled_ ? 1 : 0);
}

platform::Value QKConvertNSNullClass(const platform::Value& value)
{
    return value.isNull() ? platform::Value() : value;
}
