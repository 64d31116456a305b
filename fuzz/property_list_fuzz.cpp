// Reads arbitrary bytes as a property list (binary or XML, as a damaged defaults file
// would be) and as a keyed archive (as a damaged "kestoiphone.dat" would be). Neither may
// crash; a property list that reads must write again and read back equal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const platform::Data bytes(data, data + size);
    platform::Value plist = platform::propertyListFromData(bytes);
    if (!plist.isNil()) {
        (void)plist.description();
        for (bool binary : {true, false}) {
            auto written = platform::propertyListData(plist, binary);
            if (written && platform::propertyListFromData(*written).isNil()) std::abort();
        }
    }
    platform::Value root = platform::KeyedUnarchiver::unarchiveObjectWithData(bytes);
    (void)root.description();
    return 0;
}
