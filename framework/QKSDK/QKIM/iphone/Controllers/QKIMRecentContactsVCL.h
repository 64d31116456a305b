/*
 * Declares the contact list screen and the data source that picks its cells. The screen owns its
 * model and views and fills them in during loading, so they are null on a newly constructed
 * object.
 */
#pragma once

#include <memory>

#include "framework/QKSDK/QKIM/iphone/Controllers/QKIMTableVCL.h"
#include "platform/foundation/NotificationCenter.h"

class QKIMRecentContactsModel;

class QKIMRecentContactsDataSource : public QKTableViewDataSource {
public:
    using QKTableViewDataSource::QKTableViewDataSource;
    // Called with a row's object to decide which cell class displays it.
    QKCellClass cellClassForObject(
        platform::TableView&, const std::shared_ptr<platform::Object>& object) override;
};

// The people the shopper chatted with, newest first, with their unread counts; a row
// opens the chat and coming back refreshes the list. Main thread.
class QKIMRecentContactsVCL : public QKIMTableVCL {
public:
    static constexpr const char* identifier = "QKIMRecentContactsVCL";
    // Storyboard name and controller identifier joined by an @, passed to the forward call when a
    // row is chosen.
    static constexpr const char* chatScreen = "QKIMIPhone@QKIMMessageVCL";
    static void registerStoryboard();

    explicit QKIMRecentContactsVCL(MakeKey key);
    ~QKIMRecentContactsVCL() override;

    void loadView() override;
    void viewDidLoad() override;
    void loadItems() override;
    void reloadTableData();
    void resetUserState();
    void didReceiveMessage(const platform::Notification& n);
    void didSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;

    const std::shared_ptr<QKIMRecentContactsModel>& contactsModel() const { return model_; }
    const std::shared_ptr<platform::View>& topView() const { return topView_; }

private:
    // Null until viewDidLoad; contactsModel() returns it as it stands.
    std::shared_ptr<QKIMRecentContactsModel> model_;
    std::shared_ptr<platform::View> topView_;
    // The same table is given to the base class through setTableView.
    std::shared_ptr<platform::TableView> table_;
};
