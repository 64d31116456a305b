#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListModel.h"

class KestoActivityVo;

// The deals of a topic: an id list paged on the client (each request sends the ids of
// one page and the ids decide whether another page exists), or a server search by word,
// price or begin time. Given child topics it cuts the deals into sections, one per
// child topic; its items are then KestoTableRows, one per section. A page answered twice
// counts its ids once. Main thread.
class KestoTopicModel : public KestoDealListModel {
public:
    KestoTopicModel();

    const std::shared_ptr<KestoDealService>& dealService() const { return dealService_; }
    bool isCPC() const { return isCPC_; }
    void setIsCPC(bool cpc) { isCPC_ = cpc; }
    const std::vector<std::string>& idsArray() const { return idsArray_; }
    void setIdsArray(std::vector<std::string> ids) { idsArray_ = std::move(ids); }
    // [first, last] into idsArray, one per child topic that has ids.
    const std::vector<std::pair<int, int>>& extentArray() const { return extentArray_; }
    // The titles of the child topics that added ids: section i has title i.
    const std::vector<std::string>& sectionTitles() const { return sectionTitles_; }
    const std::vector<std::string>& lastQueryIdsArray() const { return lastQueryIdsArray_; }
    // How many of the topic's ids were answered so far, each page once.
    std::size_t loadedIdsCount() const;

    // One page: the id request (or the strolling id request) with the page's ids, else
    // the id-less detail request. The completion gets nil once the reply is taken in;
    // the failure gets the error record, or nothing for a page past the id list.
    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    // The search by "keywords", "priceFrom"/"priceTo" or "beginTimeFrom"/"beginTimeTo".
    void getSearchDeals(const platform::Dictionary& params, Completion completion, Failure failure);
    void setIdsArrayWithKestoActivityVos(const std::vector<std::shared_ptr<KestoActivityVo>>& topics);
    // The ids of the current page; nullopt past the end of the list.
    std::optional<std::vector<std::string>> currentPageIdsArray() const;
    // Takes in a reply for a page whose request carried the given ids.
    void wrapperTopicItems(
        const platform::Value& reply, std::int32_t page, const std::vector<std::string>& queried);
    // The section of a deal index, searching from a section index on.
    int extentArrayCheck(int index, int lastExtentArrayIndex) const;

private:
    void wrapperTopicGridItems();
    void wrapperSections();
    void wrapperTopicLoadMoreItem();

    std::shared_ptr<KestoDealService> dealService_;
    bool isCPC_ = false;
    std::vector<std::string> idsArray_;
    std::vector<std::pair<int, int>> extentArray_;
    std::vector<std::string> sectionTitles_;
    std::vector<std::string> lastQueryIdsArray_;
    // By page: the ids the answered request carried, and what each id became (null for an
    // id the reply did not answer).
    std::map<std::int32_t, std::vector<std::string>> loadedIds_;
    std::map<std::int32_t, std::vector<std::shared_ptr<KestoDealVo>>> sectionEntries_;
};
