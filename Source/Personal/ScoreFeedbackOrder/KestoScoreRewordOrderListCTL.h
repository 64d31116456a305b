#pragma once

#include <memory>

#include "Source/Personal/Score/KestoPersonalScoreDataSource.h"
#include "framework/QKUI/Table/QKTableViewCell.h"
#include "framework/QKUI/Table/QKTableItem.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListModel.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListVCL.h"

class KestoPointService;
class KestoScoreFeedbackOrderVo;
class QKImageView;
namespace platform {
class Button;
class Label;
class View;
} // namespace platform

// One row of the list: a points-returning order.
class KestoScoreFeedbackOrderListItem : public QKTableViewItem {
public:
    std::shared_ptr<KestoScoreFeedbackOrderVo> orderVo;
};

// The user's points-returning orders, 20 a page ("limit" 20, "offset" from 0); the list
// ends with the first page shorter than that.
class KestoScoreFeedbackOrderListModel : public KestoDealListModel {
public:
    std::shared_ptr<KestoPointService> pointService;
    bool isNoMoreData = false;

    KestoScoreFeedbackOrderListModel();
    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    void loadScoreFeedbackOrderListItems(const platform::Dictionary& params,
        std::function<void(const platform::Value&)> completion, Failure failure);
    // A reply without an "items" array changes no rows; page 1 replaces them.
    void wrapperItems(const platform::Value& result);
    void wrapperLoadMoreItem(const platform::Value& result);
};

// An order: picture, title, prices, discount, number, the points it earns, its date, and
// "晒单" while nothing has been posted for it.
class KestoScoreFeedbackOrderListCell : public QKTableViewCell {
public:
    static constexpr double rowHeight = 142;
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return rowHeight; }

    explicit KestoScoreFeedbackOrderListCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    void setObject(std::shared_ptr<platform::Object> object) override;
    void publishButtonClicked();
    void layoutSubviews() override;

    const std::shared_ptr<platform::View>& containerView() const { return containerView_; }
    const std::shared_ptr<QKImageView>& orderImageView() const { return orderImageView_; }
    const std::shared_ptr<platform::Label>& title() const { return title_; }
    const std::shared_ptr<platform::Label>& price() const { return price_; }
    const std::shared_ptr<platform::Label>& originPrice() const { return originPrice_; }
    const std::shared_ptr<platform::Label>& discount() const { return discount_; }
    const std::shared_ptr<platform::Label>& orderId() const { return orderId_; }
    const std::shared_ptr<platform::Label>& earnScore() const { return earnScore_; }
    const std::shared_ptr<platform::Label>& dayTime() const { return dayTime_; }
    const std::shared_ptr<platform::Button>& showOrder() const { return showOrder_; }

private:
    std::shared_ptr<platform::View> containerView_;
    std::shared_ptr<QKImageView> orderImageView_;
    std::shared_ptr<platform::Label> title_;
    std::shared_ptr<platform::Label> price_;
    std::shared_ptr<platform::Label> originPrice_;
    std::shared_ptr<platform::Label> discount_;
    std::shared_ptr<platform::Label> orderId_;
    std::shared_ptr<platform::Label> earnScore_;
    std::shared_ptr<platform::Label> dayTime_;
    std::shared_ptr<platform::Button> showOrder_;
};

class KestoScoreFeedbackDataSource : public KestoPersonalScoreDataSource {
public:
    using KestoPersonalScoreDataSource::KestoPersonalScoreDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
};

// The score-feedback order list, opened by class from the personal centre. Loads page 1
// when it opens, further pages by scrolling or the load-more row, page 1 again on a pull.
// Main thread.
class KestoScoreRewordOrderListCTL : public KestoDealListVCL {
public:
    static constexpr const char* className = "KestoScoreRewordOrderListCTL";
    static std::shared_ptr<KestoScoreRewordOrderListCTL> make();
    static void registerClass();
    explicit KestoScoreRewordOrderListCTL(MakeKey key);

    std::shared_ptr<KestoScoreFeedbackOrderListModel> orderModel() const;
    const std::shared_ptr<platform::Label>& titleView() const { return titleView_; }

    void viewDidLoad() override;
    void loadItems() override;
    void getScoreFeedbackOrderListFinish(const platform::Value& result);
    void resetLoadState() override;
    platform::Rect getLoadingRect() override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;

private:
    std::shared_ptr<platform::Label> titleView_;
};
