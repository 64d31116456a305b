#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListModel.h"
#include "platform/foundation/Geometry.h"

class KestoActivityVo;
class KestoSaunterVo;

// Posted with {"model"} once a page of deals is stored, and with {"model", "error"} when
// a request fails; every strolling page hears both and acts only on its own model.
inline constexpr const char* KestoSaunterListDidChangeNotification = "KestoSaunterListDidChangeNotification";
inline constexpr const char* KestoSaunterListDidErrorNotification = "KestoSaunterListDidErrorNotification";
// The hot banners came (they are asked beside the lists' deals and may come after them).
inline constexpr const char* KestoSaunterBannersDidChangeNotification = "KestoSaunterBannersDidChangeNotification";

// The deals of one strolling tag, page by page, with the tag's hot banners. It outlives
// the page objects: the data model's page cache keeps it under "cat" and the tag's name,
// with the scroll position of the page that showed it last. Main thread.
class KestoSaunterListModel : public KestoDealListModel {
public:
    KestoSaunterListModel();

    const std::shared_ptr<KestoDealService>& dealService() const { return dealService_; }
    const std::optional<std::string>& urlName() const { return urlName_; }
    const std::shared_ptr<KestoSaunterVo>& saunterCategoryVo() const { return saunterCategoryVo_; }
    void setSaunterCategoryVo(std::shared_ptr<KestoSaunterVo> tag) { saunterCategoryVo_ = std::move(tag); }
    std::vector<std::shared_ptr<KestoActivityVo>>& banners() { return banners_; }
    platform::Rect visibleRect() const { return visibleRect_; }
    void setVisibleRect(platform::Rect rect) { visibleRect_ = rect; }
    platform::Size visibleContentSize() const { return visibleContentSize_; }
    void setVisibleContentSize(platform::Size size) { visibleContentSize_ = size; }
    // The page whose request failed and has not been asked again; 0 for none.
    std::int32_t failedPage() const { return failedPage_; }

    // {"urlName"}; the result reaches the pages through the notifications.
    void loadSaunterListItems(const platform::Dictionary& params, Completion completion, Failure failure);
    // Stores a reply: {"items", "hasNext"}.
    void wrapperSaunterItems(const platform::Value& reply);
    // Whether a deal of the same id came with an earlier reply.
    bool dealAdded(const std::shared_ptr<KestoDealVo>& deal, std::size_t before) const;
    // The data model's hot banners of this tag; kept as they were when it holds none.
    void reloadBanners();

private:
    std::shared_ptr<KestoDealService> dealService_;
    std::optional<std::string> urlName_;
    std::shared_ptr<KestoSaunterVo> saunterCategoryVo_;
    std::vector<std::shared_ptr<KestoActivityVo>> banners_;
    platform::Rect visibleRect_;
    platform::Size visibleContentSize_;
    std::int32_t failedPage_ = 0;
};
