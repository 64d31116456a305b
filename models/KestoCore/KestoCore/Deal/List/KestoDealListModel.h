#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/KestoCore/KestoCore/Deal/List/KestoUserModel.h"

class KestoDealVo;
class KestoExposureService;

// The base of every paged deal list: pages of deals become list rows (one deal) or grid
// rows (two deals) without repeating a deal an earlier page delivered, with the load-more
// row last while more pages exist; exposure records of the screen go to the beacon in
// batches of 20 a day. Main thread, except the exposure records (any thread).
//
// The paging contract of the concrete models: page 1 (pageNumber <= 1) empties deals and
// items first; the request sends "page" and "per_page"; its result goes to
// wrapperItems(result) before the caller's completion. The screen steps pageNumber.
class KestoDealListModel : public KestoUserModel {
public:
    // The beacon is sent once this many new records are waiting.
    static constexpr std::size_t exposureBatchSize = 20;

    KestoDealListModel();
    ~KestoDealListModel() override;

    // Every deal delivered so far, in arrival order, each deal once across pages.
    std::vector<std::shared_ptr<KestoDealVo>>& deals() { return deals_; }
    const std::vector<std::shared_ptr<KestoDealVo>>& deals() const { return deals_; }
    // "dealId,position,urlName" records the screen collected since the last flush.
    std::vector<std::string>& dealLogs() { return dealLogs_; }
    bool displayAsGrid() const { return displayAsGrid_; }
    void setDisplayAsGrid(bool grid) { displayAsGrid_ = grid; }
    // The list's page-source code, copied into every row.
    std::int32_t dealDetailFrom() const { return dealDetailFrom_; }
    void setDealDetailFrom(std::int32_t from) { dealDetailFrom_ = from; }
    // The list's category or source id, copied into every row.
    const std::optional<std::string>& cId() const { return cId_; }
    void setCId(std::optional<std::string> cId) { cId_ = std::move(cId); }
    const std::shared_ptr<KestoExposureService>& exposureService() const { return exposureService_; }

    // Appends one page: {"items": deals, "meta": {"has_next": ...}}. Without "has_next" the
    // list goes on exactly when the page brought deals.
    void wrapperItems(const platform::Value& result);
    // Whether deals already holds a deal with the same id.
    bool dealAdded(const std::shared_ptr<KestoDealVo>& deal) const;
    // One list row per deal (sortId (pageNumber - 1) * 20 + index), then the load-more row.
    void wrapperDealItems(const std::vector<std::shared_ptr<KestoDealVo>>& deals);
    // One grid row per two deals (sortId the left deal's index), then the load-more row.
    void wrapperGridItems(const std::vector<std::shared_ptr<KestoDealVo>>& deals);
    // The first load-more row goes; a new one ends the rows while hasNext.
    void wrapperLoadMoreItem();
    // Rows of all deals in the current layout, added to items as they are (the caller
    // empties items first). Lists with head rows rebuild those too.
    virtual void wrapperItems();
    // The same; after the layout switch.
    void reloadItems() { wrapperItems(); }

    // Hands the collected records to the exposure flow on a background queue.
    void writeLogsExposureCtype(std::int32_t ctype);
    // Records one record once a day; the 20th waiting record sends the beacon. Any thread.
    void writeLogString(const std::string& record, std::int32_t ctype);
    // {"c_type": number, "params": records}: one beacon of the records, which then no
    // longer wait. The completion gets nil on success; a failure is dropped. Main thread.
    void sendSaveDealLogs(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);

private:
    std::vector<std::shared_ptr<KestoDealVo>> deals_;
    std::vector<std::string> dealLogs_;
    bool displayAsGrid_ = false;
    std::int32_t dealDetailFrom_ = 0;
    std::optional<std::string> cId_;
    std::shared_ptr<KestoExposureService> exposureService_;
};
