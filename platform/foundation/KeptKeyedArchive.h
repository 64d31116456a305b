#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace platform {

namespace archive {
struct KeptState;
}

// Archives one root object again and again, byte for byte as
// KeyedArchiver::archivedDataWithRootObject and archiveRootObject do, keeping the
// property-list nodes of the last archive between archives: the next one changes only the
// nodes of what changed. For a large state written at every change of it. Archives
// through one instance take turns.
class KeptKeyedArchive {
public:
    KeptKeyedArchive();
    ~KeptKeyedArchive();
    KeptKeyedArchive(const KeptKeyedArchive&) = delete;
    KeptKeyedArchive& operator=(const KeptKeyedArchive&) = delete;

    // nullopt when the root cannot be archived; the kept nodes then stay as they were.
    std::optional<Data> archivedData(const Value& root);
    // Written atomically, as writeDataAtomicallyToFile writes.
    bool archiveRootObject(const Value& root, const std::string& path);

private:
    std::unique_ptr<archive::KeptState> state_;
};

} // namespace platform
