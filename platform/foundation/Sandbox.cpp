/*
 * Works out the app's home folder and makes its standard folders when they are asked for. The
 * folder getters share one helper, which takes the root and creates the sub-folder on each call.
 * The root is shared state behind a mutex; while it is empty, root() fills in the default from the
 * environment and keeps it until setRoot changes it.
 */
#include "platform/foundation/Sandbox.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>

namespace platform {

namespace {

std::mutex& rootMutex()
{
    static std::mutex m;
    return m;
}

std::string& rootStorage()
{
    static std::string root;
    return root;
}

std::string defaultRoot()
{
    // A variable that is set but empty counts as missing, so the next choice applies.
    if (const char* home = std::getenv("KESTO_HOME"); home && *home) return home;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/kesto";
    return "/tmp/kesto-" + std::to_string(static_cast<unsigned long>(::getuid()));
}

std::string folder(const std::string& relative)
{
    std::string path = Sandbox::root();
    if (!relative.empty()) path += "/" + relative;
    Sandbox::createDirectory(path);
    return path;
}

} // namespace

void Sandbox::setRoot(std::string path)
{
    // "/data/app//" becomes "/data/app", while a lone "/" stays as it is.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    std::lock_guard lock(rootMutex());
    rootStorage() = std::move(path);
}

std::string Sandbox::root()
{
    // Copied under the lock, so that the file system calls below run without holding it.
    std::string path;
    {
        std::lock_guard lock(rootMutex());
        if (rootStorage().empty()) rootStorage() = defaultRoot();
        path = rootStorage();
    }
    createDirectory(path);
    return path;
}

std::string Sandbox::configuredRoot()
{
    std::lock_guard lock(rootMutex());
    return rootStorage();
}

std::string Sandbox::documentsPath()
{
    return folder("Documents");
}
std::string Sandbox::libraryPath()
{
    return folder("Library");
}
std::string Sandbox::cachesPath()
{
    return folder("Library/Caches");
}
std::string Sandbox::applicationSupportPath()
{
    return folder("Library/Application Support");
}
std::string Sandbox::preferencesPath()
{
    return folder("Library/Preferences");
}
std::string Sandbox::tmpPath()
{
    return folder("tmp");
}

bool Sandbox::createDirectory(const std::string& path)
{
    if (path.empty()) return false;
    struct stat st { };
    if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    // Parents first; the folders above the root (e.g. ~/.local/share) keep whatever
    // mode mkdir gives them, which is owner-only here too.
    const auto slash = path.find_last_of('/');
    // The check for slash > 0 ends the recursion below "/". A parent that can't be made shows up
    // as a failing mkdir here.
    if (slash != std::string::npos && slash > 0) createDirectory(path.substr(0, slash));
    // Another thread or process may create the folder after the stat above, so EEXIST is no
    // failure; the last stat then confirms that it is a directory.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace platform
