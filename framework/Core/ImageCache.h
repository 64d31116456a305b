#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/Core/ImageHelper.h"
#include "platform/foundation/Object.h"

namespace platform {
class Image;
}

// Pictures by plain file name ("login@2x.png"), found anywhere in the bundle and then
// in the documents folder (ImageHelper::imageNamed), kept once loaded, so each name is
// looked for once per process. One instance per process.
class ImageCache : public platform::Object {
    struct Private { };

public:
    static ImageCache& sharedInstance();
    static std::shared_ptr<ImageCache> makeSingleton();

    explicit ImageCache(Private) { }
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // The held picture, else loaded and held; nullptr (nothing held) when not found.
    std::shared_ptr<platform::Image> getImageByName(std::string_view name);
    void addImageToCache(std::string_view name);
    void removeImageFromCache(std::string_view name);
    // The owner calls this when memory runs short: forgets every picture.
    void respondToMemoryWarning();

    std::size_t count() const;

private:
    mutable std::mutex mutex_;
    std::unordered_map<std::string, std::shared_ptr<platform::Image>> myCache_;
};
