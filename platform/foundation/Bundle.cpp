/*
 * Looks up resource files and Info.plist values below one folder and remembers the answers, misses
 * included, until the folder is changed. The path and both caches sit in one state object behind
 * one mutex. The main bundle is a single shared instance built on first use, and repointing it
 * swaps the path and empties the caches under one lock. The scaled image names are plain text work
 * and touch neither disk nor state.
 */
#include "platform/foundation/Bundle.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <unordered_map>

#include "platform/foundation/PropertyList.h"

namespace platform {

namespace fs = std::filesystem;

struct Bundle::State {
    mutable std::mutex mutex;
    std::string path;
    mutable std::optional<Value> info; // read on first use
    // Keyed by the file name with its extension. A nullopt value records a file that was not
    // found, so a file added later stays unseen until the path is set again.
    mutable std::unordered_map<std::string, std::optional<std::string>> found;
};

namespace {

std::string defaultMainBundlePath()
{
    if (const char* path = std::getenv("KESTO_BUNDLE"); path && *path) return path;
    return std::string(KESTO_SOURCE_DIR) + "/resources";
}

} // namespace

Bundle::Bundle(std::string path)
    : state_(std::make_unique<State>())
{
    state_->path = std::move(path);
}

Bundle::~Bundle() = default;

Bundle& Bundle::main()
{
    static Bundle bundle(defaultMainBundlePath());
    return bundle;
}

void Bundle::setMainBundlePath(std::optional<std::string> path)
{
    // With nullopt the default is worked out afresh, so the environment variable is read again.
    main().setPath(path ? *path : defaultMainBundlePath());
}

void Bundle::setPath(std::string path)
{
    std::lock_guard lock(state_->mutex);
    state_->path = std::move(path);
    state_->info.reset();
    state_->found.clear();
}

std::string Bundle::bundlePath() const
{
    std::lock_guard lock(state_->mutex);
    return state_->path;
}

std::string Bundle::resourcePath() const
{
    return bundlePath();
}

std::optional<std::string> Bundle::pathForResource(std::string_view name, std::string_view type) const
{
    if (name.empty()) return std::nullopt;
    std::string file(name);
    if (!type.empty()) {
        // Both "png" and ".png" are accepted as the type: "icon" gives "icon.png" either way.
        if (type.front() != '.') file += '.';
        file += type;
    }
    // Turns down "../Info.plist", and also a harmless name such as "a..b.png", before the cache or
    // the disk is asked.
    if (file.find("..") != std::string::npos) return std::nullopt;

    std::lock_guard lock(state_->mutex);
    if (auto it = state_->found.find(file); it != state_->found.end()) return it->second;

    std::optional<std::string> result;
    std::error_code ec;
    const fs::path root(state_->path);
    if (fs::is_regular_file(root / file, ec)) {
        // A direct hit below the root wins over a file of the same name deeper down.
        result = (root / file).string();
    } else if (file.find('/') == std::string::npos) {
        // Resources are looked up by name wherever they sit below the bundle folder.
        for (auto it
             = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            // The walk has no set order, so of two sub-folder files with the same name either may
            // be returned.
            if (it->path().filename() == file && it->is_regular_file(ec)) {
                result = it->path().string();
                break;
            }
        }
    }
    state_->found.emplace(file, result);
    return result;
}

Value Bundle::infoDictionary() const
{
    std::string path;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->info) return *state_->info;
        path = state_->path;
    }
    Value info = propertyListFromFile(path + "/Info.plist");
    // Whatever is not a dictionary becomes an empty one, which is cached like a real one.
    if (!info.isDictionary()) info = Value(makeDictionary());
    std::lock_guard lock(state_->mutex);
    state_->info = info;
    return info;
}

Value Bundle::objectForInfoDictionaryKey(std::string_view key) const
{
    return infoDictionary()[key];
}

std::optional<std::string> Bundle::bundleIdentifier() const
{
    return objectForInfoDictionaryKey("CFBundleIdentifier").optionalString();
}

std::vector<std::string> scaledImageNames(std::string_view path, int preferredScale)
{
    const auto slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    if (nameStart >= path.size()) return {};
    auto dot = path.rfind('.');
    // A dot counts only inside the file name and not as its first character: "/a.b/file" and
    // ".hidden" have no extension, so the marker goes at the very end.
    if (dot == std::string_view::npos || dot <= nameStart) dot = path.size();
    const std::string_view stem = path.substr(0, dot);
    const std::string_view name = stem.substr(nameStart);
    if (name.ends_with("@2x") || name.ends_with("@3x")) return {};
    // Any scale other than 3 is treated as 2.
    const std::string_view first = preferredScale == 3 ? "@3x" : "@2x";
    const std::string_view second = preferredScale == 3 ? "@2x" : "@3x";
    std::vector<std::string> names;
    for (const std::string_view marker : {first, second})
        names.push_back(std::string(stem) + std::string(marker) + std::string(path.substr(dot)));
    return names;
}

} // namespace platform
