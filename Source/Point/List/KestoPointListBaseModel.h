#pragma once

#include <memory>

#include "framework/QKUI/Table/QKModel.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoPointService.h"
#include "platform/foundation/Geometry.h"

class KestoPointListBaseItem;
class KestoPointListScrollTopBarItem;

// Posted with {"model"} when a list model took a reply into its items, and with
// {"model", "error"} when its request failed. No sender.
inline constexpr const char* KestoPointDealsDidChangeNotification = "KestoPointDealsDidChangeNotification";
inline constexpr const char* KestoPointDealsDidErrorNotification = "KestoPointDealsDidErrorNotification";

// The paged list of one kind of points-mall offer, "limit" / "offset" paged. It lives in the
// data model's list cache for the whole run, with its scroll place. Items are list items
// and, while a page follows, one load-more item. Main thread.
class KestoPointListBaseModel : public QKModel {
public:
    KestoPointListBaseModel() = default;

    const std::shared_ptr<KestoPointService>& pointService() const { return pointService_; }
    platform::Rect visibleRect() const { return visibleRect_; }
    void setVisibleRect(platform::Rect rect) { visibleRect_ = rect; }
    platform::Size visibleContentSize() const { return visibleContentSize_; }
    void setVisibleContentSize(platform::Size size) { visibleContentSize_ = size; }
    std::shared_ptr<KestoPointListScrollTopBarItem> topBarItem() const { return topBarItem_.lock(); }
    void setTopBarItem(const std::shared_ptr<KestoPointListScrollTopBarItem>& item) { topBarItem_ = item; }

    // The page pageNumber(); the parameters are not read. Completion without argument.
    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    // The request's parameters: "limit", "offset" (and the kind's own).
    virtual platform::DictionaryPtr requestParameters() const;
    // Takes the service's {"items"}, at most pageSize() of them, into the items and tells the pages.
    void wrapperItems(const platform::Value& result);
    // One load-more item at the end while a page follows.
    void wrapperLoadMoreItem();

protected:
    virtual void request(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure) = 0;
    virtual std::shared_ptr<KestoPointListBaseItem> makeItem() const = 0;
    // The zero-yuan lists number their records by place.
    virtual bool numbersRecords() const { return false; }

private:
    std::shared_ptr<KestoPointService> pointService_ = KestoPointService::make();
    platform::Rect visibleRect_;
    platform::Size visibleContentSize_;
    std::weak_ptr<KestoPointListScrollTopBarItem> topBarItem_;
};

class KestoPointListZeroModel : public KestoPointListBaseModel {
public:
    platform::DictionaryPtr requestParameters() const override;

protected:
    virtual const char* scoreCash() const { return "0"; }
    void request(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure) override;
    std::shared_ptr<KestoPointListBaseItem> makeItem() const override;
    bool numbersRecords() const override { return true; }
};

// Points plus cash.
class KestoPointListCrashModel : public KestoPointListZeroModel {
protected:
    const char* scoreCash() const override { return "2"; }
};

class KestoPointListDrawModel : public KestoPointListBaseModel {
protected:
    void request(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure) override;
    std::shared_ptr<KestoPointListBaseItem> makeItem() const override;
};

class KestoPointListAuctionModel : public KestoPointListBaseModel {
protected:
    void request(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure) override;
    std::shared_ptr<KestoPointListBaseItem> makeItem() const override;
};
