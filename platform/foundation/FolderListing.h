#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct FolderEntry {
    std::string name;
    bool isFolder = false;
    // Absent when the entry's attributes cannot be read (a dangling link, a race with a
    // removal); a folder's own size, not its contents'.
    std::optional<std::uint64_t> size;
};

// The entries directly inside a folder, sub-folders not entered, "." and ".." left out, in
// the order the file system gives; nothing when the path cannot be listed as a folder.
std::optional<std::vector<FolderEntry>> listFolder(const std::string& path);

} // namespace platform
