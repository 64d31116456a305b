#pragma once

#include <memory>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Value.h"

// The value as it comes back from a keyed archive of it; nil when it did not archive.
inline platform::Value archiveRoundTrip(const platform::Value& value)
{
    auto data = platform::KeyedArchiver::archivedDataWithRootObject(value);
    if (!data) return platform::Value();
    return platform::KeyedUnarchiver::unarchiveObjectWithData(*data);
}

// An archived object read back as its own class; nullptr when either step failed.
template <typename T> std::shared_ptr<T> archiveRoundTrip(const std::shared_ptr<T>& object)
{
    return archiveRoundTrip(platform::Value(object)).template objectAs<T>();
}
