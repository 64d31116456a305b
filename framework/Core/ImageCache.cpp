/*
 * Keeps loaded pictures in a map by name behind one mutex, asks ImageHelper on a miss, and on
 * removal drops only its own reference, so a picture still held elsewhere lives on.
 */
#include "framework/Core/ImageCache.h"

#include "platform/foundation/Singleton.h"
#include "platform/graphics/Image.h"

ImageCache& ImageCache::sharedInstance()
{
    return platform::Singleton<ImageCache>::shared();
}

std::shared_ptr<ImageCache> ImageCache::makeSingleton()
{
    return std::make_shared<ImageCache>(Private {});
}

std::shared_ptr<platform::Image> ImageCache::getImageByName(std::string_view name)
{
    {
        std::lock_guard lock(mutex_);
        if (const auto it = myCache_.find(std::string(name)); it != myCache_.end()) return it->second;
    }
    // Loaded without the lock, so a slow folder search does not block other names. Two threads may
    // then load the same name; try_emplace keeps the one stored first, and both callers get it.
    auto image = ImageHelper::imageNamed(name);
    if (!image) return nullptr;
    std::lock_guard lock(mutex_);
    return myCache_.try_emplace(std::string(name), image).first->second;
}

void ImageCache::addImageToCache(std::string_view name)
{
    if (name.empty()) return;
    (void)getImageByName(name);
}

void ImageCache::removeImageFromCache(std::string_view name)
{
    std::lock_guard lock(mutex_);
    myCache_.erase(std::string(name));
}

void ImageCache::respondToMemoryWarning()
{
    std::lock_guard lock(mutex_);
    myCache_.clear();
}

std::size_t ImageCache::count() const
{
    std::lock_guard lock(mutex_);
    return myCache_.size();
}
