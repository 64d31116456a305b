#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/PropertyList.h"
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

// The keys the archive of an object stores its root object's values under, sorted ("$class"
// left out): what another reader of the archive finds, whatever names the code uses.
inline std::vector<std::string> archivedKeys(const platform::Value& object)
{
    auto data = platform::KeyedArchiver::archivedDataWithRootObject(object);
    if (!data) return {};
    const platform::Value plist = platform::propertyListFromData(*data);
    const auto root = platform::propertyListUIDValue(plist["$top"]["root"]);
    const platform::Value objects = plist["$objects"];
    if (!root || !objects.isArray() || *root >= objects.count()) return {};
    const platform::Value record = objects[static_cast<std::size_t>(*root)];
    if (!record.isDictionary()) return {};
    std::vector<std::string> keys;
    for (const auto& key : record.dictionaryPtr()->allKeys())
        if (key != "$class") keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}
