#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

#include "platform/graphics/Image.h"

class KestoBannerItemView;
class KestoBannerVo;
class QKImageView;
class QKUICycleScrollView;

// The pictures of one carousel's banners by the MD5 text of their address: the address
// while the picture is pending, the picture once loaded, so the looping copies of a page
// share one picture. Emptied whenever a new list is shown.
class KestoBannerPictureTable {
public:
    // How a page is given a picture found in the table or the URL cache.
    enum class Handover { ShowPicture, GiveAddress };

    KestoBannerPictureTable() { entries_.reserve(10); }

    static std::string getUrlKey(const std::string& address);
    void clear() { entries_.clear(); }
    std::size_t count() const { return entries_.size(); }
    // The loaded picture under the address's key; nullptr while pending or unknown.
    platform::ImagePtr pictureFor(const std::string& address) const;
    bool contains(const std::string& address) const { return entries_.count(getUrlKey(address)) != 0; }

    // Gives the page its banner and picture: the table's, else the URL cache's, else the
    // placeholder (downloading in the background when loadRemote).
    void fillPage(KestoBannerItemView& page, const std::shared_ptr<KestoBannerVo>& banner, Handover handover,
        bool loadRemote);
    // The picture of a page of the scroller arrived: kept, and given to every other page
    // showing the same address.
    void pictureLoaded(
        QKUICycleScrollView& scroller, const QKImageView& imageView, const platform::ImagePtr& picture);
    // The picture of an address arrived from elsewhere (a background download): kept when a
    // page asked for it, and given to every page of the scroller showing that address.
    void pictureArrived(
        QKUICycleScrollView& scroller, const std::string& address, const platform::ImagePtr& picture);
    // A background download stored the picture of an address in the URL cache: with
    // several banners the pages are not made again, so the picture is handed to them here
    // rather than waiting for the carousel to turn.
    void pictureStored(QKUICycleScrollView& scroller, const std::string& address, std::size_t bannerCount);

private:
    std::unordered_map<std::string, std::variant<std::string, platform::ImagePtr>> entries_;
};
