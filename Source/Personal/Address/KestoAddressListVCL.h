#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoAddressScreens.h"

namespace platform {
class Button;
class Notification;
} // namespace platform
class KestoAddressListModel;
class KestoAddressListVo;

// The user's delivery addresses. Opened with "addressVo" it is a picker: every load hands
// the chosen address to the callback (web pages only on going back), a tap chooses and
// closes, and the bar's button opens a management list; without it the button adds an
// address (at most 20) and a tap shows the address. Reloads each time it is shown. Main
// thread.
class KestoAddressListVCL : public KestoTableVCL, public KestoAddressListCallBackTaker {
public:
    static constexpr const char* storyboardName = "KestoAddress";
    static constexpr const char* className = "KestoAddressListVCL";
    static constexpr int addTag = 11;
    static constexpr int manageTag = 12;
    static constexpr int emptyViewTag = 1600;
    static constexpr std::size_t addressLimit = 20;

    explicit KestoAddressListVCL(MakeKey key);
    ~KestoAddressListVCL() override;
    // The storyboard's initial screen, and the class the router opens by name.
    static void registerClass();

    void setAddressListCallBack(AddressListCallBack callback) override { addressListCallBack_ = std::move(callback); }
    const AddressListCallBack& addressListCallBack() const { return addressListCallBack_; }
    const std::shared_ptr<KestoAddressListVo>& addressVo() const { return addressVo_; }
    bool isH5Page() const { return isH5Page_; }
    int pendingTip() const { return pendingTip_; }
    std::shared_ptr<KestoAddressListModel> addressModel() const;
    const std::shared_ptr<platform::Button>& actionButton() const { return actionButton_; }

    void setParameters(const platform::Value& params) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void loadItems() override;
    void reloadTableData() override;
    void dealError(const QKErrorDescriptionPtr& error) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    std::shared_ptr<platform::ViewController> goBack(bool animated) override;

    void addAddress();
    void manageAddress();
    void willListTip(const platform::Notification& notification);

private:
    void handBack(const std::shared_ptr<KestoAddressListVo>& vo);
    void showPendingTip();
    void showEmptyView(bool show);

    AddressListCallBack addressListCallBack_;
    std::shared_ptr<KestoAddressListVo> addressVo_;
    bool isH5Page_ = false;
    int pendingTip_ = 0;
    std::shared_ptr<platform::Button> actionButton_;
    std::shared_ptr<int> observerKey_ = std::make_shared<int>(0);
};
