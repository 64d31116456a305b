#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Common/Components/AlertView/EFAlertView.h"
#include "platform/foundation/RunLoop.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListVCL.h"

class KestoOrderBVO;
class KestoOrderListButton;
class KestoOrderListItem;
class KestoOrderListModel;
class KestoPaymentService;
namespace platform {
struct Notification;
}

// The logged-in user's exchange orders, twenty a page: a row opens the order's detail,
// its buttons pay through the wallet, confirm receipt or delete, each after its
// confirmation. Unpaid rows count down and the list reloads when one runs out. Opened
// as "KestoOrderList@KestoOrderListVCL". Main thread.
class KestoOrderListVCL : public KestoDealListVCL, public EFAlertViewDelegate {
public:
    static constexpr const char* storyboardName = "KestoOrderList";
    static constexpr const char* identifier = "KestoOrderListVCL";
    static constexpr int deleteAlertTag = 111;
    static constexpr int confirmAlertTag = 112;
    static constexpr double finishFooterHeight = 60;
    // The wallet's paid notice reaches the service on its own road, often after the wallet
    // has answered: while the first page still lists the paid order as unpaid, it is asked
    // again this often, at most this many times.
    static constexpr double paidNoticeRecheckSeconds = 1;
    static constexpr int paidNoticeRechecks = 5;

    static std::shared_ptr<KestoOrderListVCL> make();
    static void registerClass();
    explicit KestoOrderListVCL(MakeKey key);
    ~KestoOrderListVCL() override;

    std::shared_ptr<KestoOrderListModel> orderListModel() const;
    const std::shared_ptr<KestoPaymentService>& orderService() const { return orderService_; }
    const std::shared_ptr<KestoOrderListItem>& itemSelectedToPayOrToDelete() const
    {
        return itemSelectedToPayOrToDelete_;
    }
    std::int32_t pageCount() const { return pageCount_; }
    bool tableHeaderIsRefreshing() const { return tableHeaderIsRefreshing_; }
    // From a 付款 to the wallet's answer (or the refusal or failure before it): the rows'
    // buttons take no touch meanwhile, so one order is paid once.
    bool payUnderWay() const { return payUnderWay_; }

    void viewDidLoad() override;
    void setParameters(const platform::Value& params) override;
    void loadItems() override;
    void refreshTableHeaderDidTriggerRefresh(RefreshTableHeaderView& header) override;
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    void goToOrderDetailPage(const std::shared_ptr<KestoOrderBVO>& order);

    // The rows' buttons.
    void deleteTheOrder(KestoOrderListButton& button);
    void receivedAction(KestoOrderListButton& button);
    void EFAlertViewClickedButtonAtIndex(EFAlertView& alert, int index) override;

    // The pay road.
    void toPayForTheOrder(const std::shared_ptr<KestoOrderBVO>& order);
    void callPayApp();
    void callAlixPayApp();
    void paySuccessAlert();

    // The progress HUD over the table, made once (tag 103900).
    void showLoadingView(const std::optional<std::string>& text);
    void addFinishFooterView();
    platform::Rect getLoadingRect() override;

    // Page 1 again.
    void reloadFromFirstPage();
    void userDidRemoveOrderOnDetailPage();
    void refreshOrdersListAfterTimeUserCanPayRunout();
    void reloadDataIfOrderStateDidChange(const platform::Notification& note);

private:
    void observe();
    void settingAppearance();
    void reloadSections();
    void endLoadMoreRows();
    void showNoData();
    void sendChange(bool confirm);
    void recheckUntilPaidNoticeIsIn();

    std::shared_ptr<KestoPaymentService> orderService_;
    std::shared_ptr<KestoOrderListItem> itemSelectedToPayOrToDelete_;
    std::int32_t pageCount_ = 0;
    bool tableHeaderIsRefreshing_ = false;
    bool payUnderWay_ = false;
    // The order the wallet reported paid, until the service lists it so (or the rechecks end).
    std::optional<std::string> paidAwaitingNotice_;
    int paidRechecksLeft_ = 0;
    platform::TimerId paidRecheck_;
    std::shared_ptr<int> observerKey_ = std::make_shared<int>(0);
};
