#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

#include "framework/QKUI/Table/QKModel.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListModel.h"
#include "platform/foundation/Value.h"

class KestoBannerItem;
class KestoBannerModel;
class KestoBannerVo;
class KestoDealService;
class KestoHomeCategoryModel;
class KestoHomeModel;
class KestoHomeOperationModel;
class KestoVirtualFittingEntranceItem;
class KestoWirelessService;

// What the home screen hears of its model beyond the list's own load and error.
class KestoHomeModelDelegate : public QKModelDelegate {
public:
    // The banners of the home page have just arrived.
    virtual void homeModel(KestoHomeModel&, const std::vector<std::shared_ptr<KestoBannerVo>>& /*banners*/) {
    }
};

// The rows of the home tab: the banner row, the category row, the two operation rows and
// the fitting-room entrance over the paged home deals. It also decides, when the app comes
// back, whether the list is left, refreshed or rebuilt. Main thread.
class KestoHomeModel : public KestoDealListModel {
public:
    // The separator that belongs to the fitting-room entrance.
    static constexpr std::uint32_t entranceSeparatorType = 111;
    // Hours after the last page request at which a return to the app reloads page 1.
    static constexpr double refreshHours = 2.0;

    KestoHomeModel();
    ~KestoHomeModel() override;

    const std::shared_ptr<KestoDealService>& dealService() const { return dealService_; }
    const std::shared_ptr<KestoWirelessService>& wirelessService() const { return wirelessService_; }
    const std::shared_ptr<KestoHomeOperationModel>& operationModel() const { return operationModel_; }
    const std::shared_ptr<KestoHomeCategoryModel>& categoryModel() const { return categoryModel_; }
    const std::shared_ptr<KestoBannerModel>& bannerModel() const { return bannerModel_; }
    // The one banner row; only its banners change.
    const std::shared_ptr<KestoBannerItem>& bannerItem() const { return bannerItem_; }
    const platform::Date& lastRefreshTime() const { return lastRefreshTime_; }
    void setLastRefreshTime(platform::Date time) { lastRefreshTime_ = time; }
    const std::shared_ptr<KestoVirtualFittingEntranceItem>& virtualFittingEntranceItem() const
    {
        return virtualFittingEntranceItem_;
    }

    // The parameters are not read: page pageNumber of the home deals. A failure still
    // asks for the banners, so the banner row fills when the deals cannot load.
    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    // One page reply; page 1 starts the rows over and loads the banners.
    void wrapperItems(const platform::Value& result);
    // Every row again from the deals held, with the head rows as the settings now say.
    void wrapperItems() override;
    // Appends the banner row, the category rows and the operation rows, each group with
    // its separator.
    void wrapperTagItems();
    void addSeparatorLine();
    void loadBannerItems();
    void reloadBannerData();
    // The stored identity, "0" for an empty one, none without one.
    void resetCId();
    bool userIsStudent();
    // The entrance of the fitting room; its row is placed, replaced or removed.
    void loadVirtualFittingEntranceItem(const platform::DictionaryPtr& params, Completion completion,
        std::function<void(const QKErrorDescriptionPtr&)> failure);
    void wrapperVirtualFittingEntrance();
    // The index of the first row of that kind (subclasses count), -1 without one.
    template <typename Row> int findL() const
    {
        const auto& rows = items();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (std::dynamic_pointer_cast<Row>(rows[i])) return static_cast<int>(i);
        return -1;
    }
    // When the app becomes active: (reload, loadNow). (false, *) leaves the list; (true,
    // true) loads at once; (true, false) refreshes page 1 under the pull header.
    void needReloadItems(const std::function<void(bool reload, bool loadNow)>& block);
    // The deal position of a 1-based row number: the number less every category,
    // operation and entrance row of the list.
    std::int32_t productsSortId(std::int32_t row) const;

private:
    std::shared_ptr<KestoDealService> dealService_;
    std::shared_ptr<KestoWirelessService> wirelessService_;
    std::shared_ptr<KestoHomeOperationModel> operationModel_;
    std::shared_ptr<KestoHomeCategoryModel> categoryModel_;
    std::shared_ptr<KestoBannerModel> bannerModel_;
    std::shared_ptr<KestoBannerItem> bannerItem_;
    platform::Date lastRefreshTime_;
    std::shared_ptr<KestoVirtualFittingEntranceItem> virtualFittingEntranceItem_;
};
