#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListModel.h"
#include "platform/foundation/Value.h"

class KestoBannerItem;
class KestoBannerModel;
class KestoDealService;

// What the two pages of the home tab (the ordinary home and the sale's promotion home)
// share: the paged home deals under head rows, the banner row, the stored identity as cId
// and the rule that decides, when the app comes back, whether the list is left, refreshed
// or rebuilt. A subclass names its head rows. Main thread.
class KestoHomePageModel : public KestoDealListModel {
public:
    // Hours after the last page request at which a return to the app reloads page 1.
    static constexpr double refreshHours = 2.0;

    KestoHomePageModel();
    ~KestoHomePageModel() override;

    const std::shared_ptr<KestoDealService>& dealService() const { return dealService_; }
    const std::shared_ptr<KestoBannerModel>& bannerModel() const { return bannerModel_; }
    // The one banner row; only its banners change.
    const std::shared_ptr<KestoBannerItem>& bannerItem() const { return bannerItem_; }
    const platform::Date& lastRefreshTime() const { return lastRefreshTime_; }
    void setLastRefreshTime(platform::Date time) { lastRefreshTime_ = time; }

    // The parameters are not read: page pageNumber of the home deals. A failure still
    // asks for the banners, so the banner row fills when the deals cannot load.
    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    // One page reply; page 1 starts the rows over and loads the banners.
    virtual void wrapperItems(const platform::Value& result);
    // Every row again from the deals held, with the head rows as they are stored now.
    void wrapperItems() override;
    // Appends the head rows: the banner row first.
    virtual void wrapperTagItems() = 0;
    void loadBannerItems();
    // The banner row takes the banner model's banners; the delegate hears of them.
    void reloadBannerData();
    // The stored identity, "0" for an empty one, none without one.
    void resetCId();
    bool userIsStudent();
    // When the app becomes active: (reload, loadNow). (false, *) leaves the list; (true,
    // true) loads at once; (true, false) refreshes page 1 under the pull header.
    void needReloadItems(const std::function<void(bool reload, bool loadNow)>& block);
    // The deal position of a 1-based row number: the number less every head row that
    // isHeadRowCounted (the banner and separator rows are not).
    std::int32_t productsSortId(std::int32_t row) const;

protected:
    // A head row that productsSortId discounts.
    virtual bool isHeadRowCounted(const std::shared_ptr<platform::Object>& row) const = 0;
    // Tells the delegate of the banners just given to the banner row.
    virtual void bannersDidLoad() { }
    // A separator row: never a top line; a bottom line only when asked.
    void addSeparatorLine(bool bottomLine);

private:
    std::shared_ptr<KestoDealService> dealService_;
    std::shared_ptr<KestoBannerModel> bannerModel_;
    std::shared_ptr<KestoBannerItem> bannerItem_;
    platform::Date lastRefreshTime_;
};
