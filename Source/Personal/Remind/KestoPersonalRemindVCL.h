#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Common/Components/AlertView/EFAlertView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoStartSellSingleton.h"

namespace platform {
class Button;
}
class KestoNoDataView;
class KestoPersonalRemindEditBar;
class KestoPersonalRemindItem;
class KestoPersonalRemindModel;

// The start-sell reminders: each deal with its price, state and begin time; a row opens
// its deal, and the edit mode ticks rows to delete several reminders at once. With
// "remindTime" it lists only the reminders of that begin time and cannot be edited.
// Main thread.
class KestoPersonalRemindVCL : public KestoTableVCL, public EFAlertViewDelegate {
public:
    static constexpr const char* storyboardName = "KestoPersonalRemind";
    static constexpr const char* identifier = "KestoPersonalRemindVCL";
    static void registerClass();

    explicit KestoPersonalRemindVCL(MakeKey key);
    ~KestoPersonalRemindVCL() override;

    const std::shared_ptr<KestoPersonalRemindModel>& remindModel() const { return remindModel_; }
    std::shared_ptr<platform::Button> editButton() const { return editButton_.lock(); }
    std::shared_ptr<KestoPersonalRemindEditBar> editBar() const { return editBar_.lock(); }
    std::shared_ptr<KestoNoDataView> dataView() const { return dataView_.lock(); }
    bool editing() const;

    void setParameters(const platform::Value& params) override;
    void viewDidLoad() override;
    void loadItems() override;
    void reloadItems();
    void reloadTableData() override;
    void reloadTableData2();
    void resetLoadState() override;
    void showNoDataTip(bool show);
    void resetEditBarButtonTitle();
    void notifyAnimation(bool edit);
    void createEditBar();
    void openForenoticePage();

    void editAction();
    void allAction(platform::Button& sender);
    void deleteAction();
    void cancelAction();
    void checkAction(platform::Button& sender);
    // While editing, leaves edit mode and stays; otherwise goes back.
    std::shared_ptr<platform::ViewController> goBack(bool animated) override;

    void didSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        platform::IndexPath indexPath) override;
    void EFAlertViewClickedButtonAtIndex(EFAlertView& alert, int index) override;
    platform::Rect getLoadingRect() override;

private:
    // The reminder rows of the data source (not the load-more row).
    std::vector<std::shared_ptr<KestoPersonalRemindItem>> sourceItems() const;
    static bool itemDeleted(const std::vector<std::shared_ptr<KestoPersonalRemindItem>>& deleted,
        const KestoPersonalRemindItem& item);

    std::shared_ptr<KestoPersonalRemindModel> remindModel_;
    std::weak_ptr<platform::Button> editButton_;
    std::weak_ptr<KestoPersonalRemindEditBar> editBar_;
    std::weak_ptr<KestoNoDataView> dataView_;
    std::shared_ptr<int> observerKey_ = std::make_shared<int>(0);
};
