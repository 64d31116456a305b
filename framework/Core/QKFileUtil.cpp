/*
 * Locates and creates the framework's folders, puts shipped files into them, moves and deletes
 * files, and maps content types to file extensions. The folder paths are built anew on each call
 * from one shared base name, so setBaseDir takes effect with the next call but moves nothing
 * already on disk. Copying and lookup accept plain file names only and work inside the cache
 * folder.
 */
#include "framework/Core/QKFileUtil.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "framework/Core/QKURLCache.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/StorageSpace.h"
#include "platform/foundation/Text.h"

namespace fs = std::filesystem;

namespace {

// Held as a singleton, so there is one name for the whole process. Reads and writes go through the
// mutex, and readers get a copy.
struct BaseDirName {
    std::mutex mutex;
    std::string name = "morvel";
};

bool isDirectory(const std::string& path)
{
    // stat follows symbolic links, so a link to a folder counts as a folder.
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool existsAtAll(const std::string& path)
{
    // lstat looks at the name itself, so even a link that points nowhere counts as existing and
    // its name as taken.
    struct stat info { };
    return ::lstat(path.c_str(), &info) == 0;
}

std::string baseDirPath()
{
    return platform::Sandbox::cachesPath() + "/" + QKFileUtil::baseDirName();
}

// A file name, not a path: names the Part's callers pass are plain file names.
bool isPlainFileName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos
        && name.find('\0') == std::string_view::npos;
}

} // namespace

void QKFileUtil::setBaseDir(std::string name)
{
    auto& state = platform::Singleton<BaseDirName>::shared();
    std::lock_guard lock(state.mutex);
    state.name = std::move(name);
}

std::string QKFileUtil::baseDirName()
{
    auto& state = platform::Singleton<BaseDirName>::shared();
    std::lock_guard lock(state.mutex);
    return state.name;
}

std::string QKFileUtil::getBaseDir()
{
    const std::string path = baseDirPath();
    if (!isDirectory(path)) createDir(path);
    return path;
}

std::string QKFileUtil::getDocumentBaseDir()
{
    const std::string path = platform::Sandbox::documentsPath() + "/data/" + baseDirName();
    if (!isDirectory(path)) createDir(path);
    return path;
}

std::string QKFileUtil::getCacheDir(bool create)
{
    const std::string path = baseDirPath();
    if (isDirectory(path)) return path;
    if (!create) return "";
    createDir(path);
    return path;
}

bool QKFileUtil::copyAppDbFileToDocument(std::string_view fileName)
{
    if (!isPlainFileName(fileName)) return false;
    const auto shipped = platform::Bundle::main().pathForResource(fileName, "");
    // Decided before getBaseDir is called, so a missing resource does not create the folder.
    if (!shipped) return false;
    const std::string target = getBaseDir() + "/" + std::string(fileName);
    // Saves a needless copy; the link call below still decides if the target appears in the
    // meantime.
    if (existsAtAll(target)) return false;
    // Copied beside the target and linked into place without replacing, so two starts
    // racing never leave half a file under the name.
    const std::string temporary = target + ".copy-" + std::to_string(::getpid());
    std::error_code ec;
    const bool copied = fs::copy_file(*shipped, temporary, fs::copy_options::overwrite_existing, ec);
    if (!copied) platform::noteWriteFailure(ec.value());
    // link fails when the target exists, where rename would replace it. Removing the temporary
    // name afterwards leaves the data under the target name.
    const bool linked = copied && ::link(temporary.c_str(), target.c_str()) == 0;
    // A copy a full disk cut short goes too: nothing is left beside the target.
    fs::remove(temporary, ec);
    return linked;
}

std::optional<std::string> QKFileUtil::getDbFilePath(std::string_view fileName)
{
    if (!isPlainFileName(fileName)) return std::nullopt;
    // Uses the bare path and not getBaseDir, so asking for a file never creates the folder.
    const std::string path = baseDirPath() + "/" + std::string(fileName);
    if (!existsAtAll(path)) return std::nullopt;
    return path;
}

bool QKFileUtil::moveFile(const std::string& source, const std::string& target, bool forceMove)
{
    if (source.empty() || target.empty() || !existsAtAll(source)) return false;
    if (existsAtAll(target)) {
        if (!forceMove) return false;
        std::error_code ec;
        // remove takes a file or an empty folder. A target folder with contents stops the move
        // here, with the source untouched.
        if (!fs::remove(target, ec) || ec) return false;
    }
    if (::rename(source.c_str(), target.c_str()) == 0) return true;
    // rename can't cross file systems and then reports EXDEV; only that case goes on to copying.
    // The source is removed after a complete copy, so a failed one loses nothing of it.
    if (errno != EXDEV) return false;
    std::error_code ec;
    fs::copy(source, target, fs::copy_options::recursive, ec);
    if (ec) return false;
    fs::remove_all(source, ec);
    return true;
}

bool QKFileUtil::createDir(const std::string& path)
{
    if (path.empty()) return false;
    platform::Sandbox::createDirectory(path);
    // The folder's presence decides, so one that was already there also answers true.
    return isDirectory(path);
}

std::string QKFileUtil::getDefaultImgDir()
{
    return getBaseDir() + "/image";
}

void QKFileUtil::deleteFile(const std::string& path)
{
    if (path.empty() || !existsAtAll(path)) return;
    std::error_code ec;
    // Removes no folder that still has contents; that ends in the message below.
    fs::remove(path, ec);
    if (ec) std::fprintf(stderr, "Error: %s delete file:%s\n", ec.message().c_str(), path.c_str());
}

void QKFileUtil::deleteAllCachesImages()
{
    std::error_code ec;
    fs::remove_all(getDefaultImgDir(), ec);
}

std::optional<std::string> QKFileUtil::isImageContentType(std::string_view contentType)
{
    // Searches the whole header value, parameters included, and the first match wins: "image/png;
    // x=jpeg" gives "jpg".
    const std::string type = platform::asciiLowercase(contentType);
    if (platform::contains(type, "jpeg") || platform::contains(type, "pjpeg")) return "jpg";
    if (platform::contains(type, "gif")) return "gif";
    if (platform::contains(type, "png") || platform::contains(type, "x-png")) return "png";
    if (platform::contains(type, "x-ms-bmp")) return "bmp";
    return std::nullopt;
}

std::shared_ptr<platform::Image> QKFileUtil::qkImage(std::string_view url)
{
    return QKImage(url);
}
