/*
 * Lists a folder's direct entries with readdir and asks fstatat for the kind and size of each.
 */
#include "platform/foundation/FolderListing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

namespace platform {

std::optional<std::vector<FolderEntry>> listFolder(const std::string& path)
{
    if (path.empty()) return std::nullopt;
    std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(path.c_str()), &::closedir);
    if (!folder) return std::nullopt;
    std::vector<FolderEntry> entries;
    while (const dirent* entry = ::readdir(folder.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        FolderEntry item {name};
        struct stat info { };
        // Flag 0 follows links, so a link to a folder counts as a folder. When this fails, as for
        // a dangling link, the entry is still listed, without a size.
        if (::fstatat(::dirfd(folder.get()), entry->d_name, &info, 0) == 0) {
            item.isFolder = S_ISDIR(info.st_mode);
            item.size = static_cast<std::uint64_t>(info.st_size);
        }
        entries.push_back(std::move(item));
    }
    return entries;
}

} // namespace platform
