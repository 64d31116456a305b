#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

#include "framework/QKUI/Table/QKModel.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"
#include "models/KestoHome/Home/KestoHomePageModel.h"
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
// the fitting-room entrance over the paged home deals. Main thread.
class KestoHomeModel : public KestoHomePageModel {
public:
    // The separator that belongs to the fitting-room entrance.
    static constexpr std::uint32_t entranceSeparatorType = 111;

    KestoHomeModel();
    ~KestoHomeModel() override;

    const std::shared_ptr<KestoWirelessService>& wirelessService() const { return wirelessService_; }
    const std::shared_ptr<KestoHomeOperationModel>& operationModel() const { return operationModel_; }
    const std::shared_ptr<KestoHomeCategoryModel>& categoryModel() const { return categoryModel_; }
    const std::shared_ptr<KestoVirtualFittingEntranceItem>& virtualFittingEntranceItem() const
    {
        return virtualFittingEntranceItem_;
    }

    // One page reply, then the fitting-room entrance in its place.
    void wrapperItems(const platform::Value& result) override;
    void wrapperItems() override;
    // Appends the banner row, the category rows and the operation rows, each group with
    // its separator.
    void wrapperTagItems() override;
    void addSeparatorLine() { KestoHomePageModel::addSeparatorLine(true); }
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

protected:
    // Every category, operation and entrance row.
    bool isHeadRowCounted(const std::shared_ptr<platform::Object>& row) const override;
    void bannersDidLoad() override;

private:
    std::shared_ptr<KestoWirelessService> wirelessService_;
    std::shared_ptr<KestoHomeOperationModel> operationModel_;
    std::shared_ptr<KestoHomeCategoryModel> categoryModel_;
    std::shared_ptr<KestoVirtualFittingEntranceItem> virtualFittingEntranceItem_;
};
