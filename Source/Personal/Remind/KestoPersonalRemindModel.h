#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListModel.h"
#include "platform/foundation/Object.h"

class KestoDealService;
class KestoDealVo;

// One row of the reminders screen.
class KestoPersonalRemindItem : public platform::Object {
public:
    std::shared_ptr<KestoDealVo> dealVo;
    // 40 in edit mode: the row's content moves right to uncover its check box.
    float leftMargin = 0;
    bool selected = false;
    std::int32_t sortId = 0;
    std::string cId;
    std::int32_t dealDetailFrom = 0;
};

// The start-sell reminders as fresh deal records: a page of the store's ids at a time
// (or every reminder of one begin time), fetched by id. The ids already taken are the
// offset of the next page. Main thread.
class KestoPersonalRemindModel : public KestoDealListModel {
public:
    static constexpr std::int32_t listType = 9;

    KestoPersonalRemindModel();

    const std::optional<std::string>& remindTime() const { return remindTime_; }
    void setRemindTime(std::optional<std::string> time) { remindTime_ = std::move(time); }
    const std::shared_ptr<KestoDealService>& dealService() const { return dealService_; }
    const std::vector<platform::Value>& ids() const { return ids_; }

    // The parameters are not read; the completion always gets nil.
    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    // The store's next records after the ids already taken, or none.
    std::optional<std::vector<platform::Value>> nextPageArray();
    // {"items": deals, ...}: rows for the deals not listed yet; the reply's has_next is not read.
    void wrapperItems(const platform::Value& result);
    // Deletes the deal's reminder; the deal stays in deals.
    void removeDealVo(const std::shared_ptr<KestoDealVo>& deal);

private:
    std::optional<std::string> remindTime_;
    std::shared_ptr<KestoDealService> dealService_;
    std::vector<platform::Value> ids_;
};
