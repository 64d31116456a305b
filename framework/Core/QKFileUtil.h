#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Image;
}

// The framework's private folders, named by one class-wide base folder name ("morvel"):
// Library/Caches/<base> holds "qk.sqlite" and the data files shipped with the
// application; Documents/data/<base> holds archives. Class operations only.
class QKFileUtil {
public:
    QKFileUtil() = delete;

    // Replaces the base folder name (a reset of the singletons brings back "morvel").
    static void setBaseDir(std::string name);
    static std::string baseDirName();

    // Library/Caches/<base>, created with its parents when missing.
    static std::string getBaseDir();
    // Documents/data/<base>, created when missing.
    static std::string getDocumentBaseDir();
    // Library/Caches/<base> when it exists; when missing, created and answered with
    // create set, else "".
    static std::string getCacheDir(bool create);
    static std::string getCacheDirWithCreate(bool create) { return getCacheDir(create); }

    // Copies the bundle's resource of that name into the base folder unless a copy is
    // there already: an existing copy is never replaced, also by a newer shipped file.
    // True when a copy was made.
    static bool copyAppDbFileToDocument(std::string_view fileName);
    // The file's path in the base folder when it exists.
    static std::optional<std::string> getDbFilePath(std::string_view fileName);

    // A missing target is moved to; an existing one is deleted first when forced (the move
    // happens only when that deletion succeeded) and left alone otherwise. True when moved.
    static bool moveFile(const std::string& source, const std::string& target, bool forceMove);
    static bool createDir(const std::string& path);
    // "image" inside the base folder.
    static std::string getDefaultImgDir();
    static void deleteFile(const std::string& path);
    static void deleteAllCachesImages();
    // "jpg", "gif", "png" or "bmp" for a content type naming one; nullopt otherwise.
    static std::optional<std::string> isImageContentType(std::string_view contentType);
    // The picture the shared URL cache holds for the address.
    static std::shared_ptr<platform::Image> qkImage(std::string_view url);
};
