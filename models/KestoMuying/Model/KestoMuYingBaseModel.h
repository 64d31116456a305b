#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListModel.h"
#include "platform/foundation/Geometry.h"

class KestoConfigManage;
class KestoMuYingService;

// The channel's list models: the age-matching state on top of the deal-list paging. While
// isAccurate the lists ask for goods matched to the baby's age ("accurate" 0); after the
// user asked for other ages they ask for the others ("accurate" 1), and the first page of
// those is appended below the rows shown. Main thread.
class KestoMuYingBaseModel : public KestoDealListModel {
public:
    static constexpr std::int32_t fixedPageSize = 20;

    KestoMuYingBaseModel();
    ~KestoMuYingBaseModel() override;

    bool hasRecommend() const { return hasRecommend_; }
    void setHasRecommend(bool recommend) { hasRecommend_ = recommend; }
    bool isAccurate() const { return isAccurate_; }
    void setIsAccurate(bool accurate) { isAccurate_ = accurate; }
    std::int32_t itemCountInResponse() const { return itemCountInResponse_; }
    void setItemCountInResponse(std::int32_t count) { itemCountInResponse_ = count; }
    const std::shared_ptr<KestoMuYingService>& dealService() const { return dealService_; }
    const std::shared_ptr<KestoConfigManage>& configManage() const { return configManage_; }
    // Where the screen left the table, kept for the tab's next visit.
    const platform::Rect& visibleRect() const { return visibleRect_; }
    void setVisibleRect(const platform::Rect& rect) { visibleRect_ = rect; }
    const platform::Size& visibleContentSize() const { return visibleContentSize_; }
    void setVisibleContentSize(const platform::Size& size) { visibleContentSize_ = size; }
    const std::string& keyWord() const { return keyWord_; }
    void setKeyWord(std::string word) { keyWord_ = std::move(word); }

    // A first page empties the rows, except the first page of other ages.
    bool shouldCleanItems() const;
    // The reply's rows (subclasses); runs before this reply's flags are stored.
    virtual void wrapperReply(const platform::Value& reply) = 0;

    // The stored birthday when it reads "yyyy-MM-dd" with a month 1...12, else nullopt.
    static std::optional<std::string> wellFormedBirthday(KestoConfigManage& config);
    // "sex" (stored, non-empty and not "0"), "year" and "month" (from a well-formed
    // birthday), and "accurate" with the year when asked.
    static void addBabyParams(
        KestoConfigManage& config, platform::Dictionary& params, std::optional<bool> isAccurate);

protected:
    // Page, page size and the baby parameters of this model.
    platform::DictionaryPtr listParams() const;
    // The shared end of a list reply: rows, flags, the load-more row, the completion.
    void sendList(void (KestoMuYingService::*method)(
                      const platform::DictionaryPtr&, KestoServiceCompletion, KestoServiceFailure),
        const platform::DictionaryPtr& params, std::function<void()> completion, Failure failure);
    // Rows of two deals from the reply's "items"; the last row completed with an empty deal.
    template <class Row>
    void wrapperDealRows(
        const platform::Value& reply, std::int32_t offset, bool clearToday, std::int32_t page);

private:
    bool hasRecommend_ = false;
    bool isAccurate_ = true;
    std::int32_t itemCountInResponse_ = 0;
    std::shared_ptr<KestoMuYingService> dealService_;
    std::shared_ptr<KestoConfigManage> configManage_;
    platform::Rect visibleRect_;
    platform::Size visibleContentSize_;
    std::string keyWord_;
};
