/*
 * Finds pictures by file name through a folder walk, and reads bytes or pictures from file, bundle
 * and web addresses. The name lookups share one depth-first walk that a visitor can end early,
 * while the camera-roll listing lets it run through the whole tree. Web addresses go through
 * fetchData, which turns the HTTP client's callback into a blocking wait and therefore refuses the
 * main thread. Failures come back as nullopt, nullptr or an empty list.
 */
#include "framework/Core/ImageHelper.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>

#include "framework/Core/QKURLCache.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/net/HttpClient.h"

namespace fs = std::filesystem;

namespace {

// Depth-first, each folder's entries in name order; links to folders are not entered,
// so a loop of links cannot trap the walk. visit answers false to stop.
void walk(const fs::path& folder, const std::string& prefix,
    const std::function<bool(const std::string& relative, const std::string& name)>& visit, bool& stop)
{
    std::error_code ec;
    std::vector<fs::directory_entry> entries;
    // The error_code forms do not throw for a missing or unreadable folder: the iterator becomes
    // the end one, and the walk goes on with whatever was read so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(*it);
    // The file system lists entries in no fixed order; sorting makes the first match the same on
    // each run.
    std::sort(entries.begin(), entries.end(),
        [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        const std::string relative = prefix.empty() ? name : prefix + "/" + name;
        // An entry is shown before its contents, so a folder can match too. The relative path
        // grows on the way down: "100APPLE", then "100APPLE/IMG_0001.JPG".
        if (!visit(relative, name)) {
            stop = true;
            return;
        }
        // is_directory follows links, so a link to a folder needs the second test to be kept out.
        if (entry.is_directory(ec) && !entry.is_symlink(ec)) {
            walk(entry.path(), relative, visit, stop);
            // Each outer level returns as well; without this the walk would carry on with the
            // parent's next entry after a match.
            if (stop) return;
        }
    }
}

} // namespace

std::string documentsFolder()
{
    return platform::Sandbox::documentsPath();
}

std::string bundleFolder()
{
    return platform::Bundle::main().bundlePath();
}

std::string DCIMFolder()
{
    return platform::Sandbox::root() + "/../../Media/DCIM";
}

std::optional<std::string> ImageHelper::pathForItemNamed(std::string_view name, const std::string& folder)
{
    std::optional<std::string> found;
    bool stop = false;
    walk(
        folder, "",
        [&](const std::string& relative, const std::string& entry) {
            // The comparison is with a single path component, so a name containing "/" never
            // matches.
            if (entry != name) return true;
            found = folder + "/" + relative;
            return false;
        },
        stop);
    return found;
}

std::shared_ptr<platform::Image> ImageHelper::imageNamed(std::string_view name)
{
    // No entry has an empty name, so this saves walking both trees for nothing.
    if (name.empty()) return nullptr;
    auto path = pathForItemNamed(name, bundleFolder());
    if (!path) path = pathForItemNamed(name, documentsFolder());
    if (!path) return nullptr;
    return QKImageWithContentsOfFile(*path);
}

namespace {

std::optional<platform::Data> fetchData(std::string_view url)
{
    if (platform::isMainThread()) {
        std::fprintf(stderr,
            "ImageHelper: %.*s is not fetched on the main thread, whose run loop "
            "brings the answer\n",
            int(url.size()), url.data());
        return std::nullopt;
    }
    struct Answer {
        std::mutex mutex;
        std::condition_variable changed;
        bool done = false;
        platform::HttpResponse response;
    };
    // Shared with the callback, because after a timeout this function returns while the callback
    // may still run; a record on the stack would be gone by then.
    auto answer = std::make_shared<Answer>();
    platform::HttpRequest request;
    request.url.assign(url);
    // Read before the request is moved away, since it is needed for the wait.
    const double timeout = request.timeoutSeconds;
    const auto id
        = platform::HttpClient::shared().start(std::move(request), [answer](platform::HttpResponse r) {
              std::lock_guard lock(answer->mutex);
              answer->response = std::move(r);
              answer->done = true;
              answer->changed.notify_all();
          });
    // The wait tests done under this mutex before it sleeps, so an answer that came in earlier is
    // not missed. The limit is the request's own timeout plus five seconds: 60 would wait for up
    // to 65.
    std::unique_lock lock(answer->mutex);
    // Bounded: a main loop that stops turning must not hold this thread for ever.
    if (!answer->changed.wait_for(
            lock, std::chrono::duration<double>(timeout + 5), [&] { return answer->done; })) {
        // Released before cancelling, so that a callback arriving at that moment can take the
        // mutex and finish.
        lock.unlock();
        platform::HttpClient::shared().cancel(id);
        return std::nullopt;
    }
    if (!answer->response.isStatusOk()) return std::nullopt;
    return std::move(answer->response.body);
}

} // namespace

std::optional<platform::Data> ImageHelper::dataFromURLString(std::string_view url)
{
    if (platform::hasPrefix(url, "http://") || platform::hasPrefix(url, "https://")) return fetchData(url);
    std::string path;
    if (platform::hasPrefix(url, "file://")) {
        const auto decoded = platform::percentDecode(url.substr(7));
        if (!decoded) return std::nullopt;
        path = *decoded;
    } else if (platform::hasPrefix(url, "bundle://")) {
        // Not percent-decoded, unlike a file address, so "%20" here means those three characters.
        path = bundleFolder() + "/" + std::string(url.substr(9));
    } else if (!url.empty() && url.front() == '/') {
        path.assign(url);
    } else {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    // An empty file puts nothing into the stream, and the result is then empty data, not nullopt.
    bytes << in.rdbuf();
    return platform::dataFromString(bytes.str());
}

std::shared_ptr<platform::Image> ImageHelper::imageFromURLString(std::string_view url)
{
    if (platform::hasPrefix(url, "http://") || platform::hasPrefix(url, "https://")) {
        const auto data = fetchData(url);
        return data ? platform::decodeImage(*data) : nullptr;
    }
    std::string path;
    if (platform::hasPrefix(url, "file://")) {
        const auto decoded = platform::percentDecode(url.substr(7));
        if (!decoded) return nullptr;
        path = *decoded;
    } else if (!url.empty() && url.front() == '/') {
        path.assign(url);
    } else {
        return nullptr;
    }
    return QKImageWithContentsOfFile(path);
}

std::vector<std::string> ImageHelper::DCIMImages()
{
    std::vector<std::string> images;
    bool stop = false;
    walk(
        DCIMFolder(), "",
        [&](const std::string& relative, const std::string& name) {
            // The test has no dot and does not ask for a regular file, so a folder whose name ends
            // in "JPG" is listed too.
            if (platform::hasSuffix(name, "JPG")) images.push_back(relative);
            return true;
        },
        stop);
    return images;
}

std::shared_ptr<platform::Image> ImageHelper::DCIMImageNamed(std::string_view name)
{
    const auto path = pathForItemNamed(name, DCIMFolder());
    return path ? QKImageWithContentsOfFile(*path) : nullptr;
}
