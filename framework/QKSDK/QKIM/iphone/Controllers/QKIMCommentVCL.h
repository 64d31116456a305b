/*
 * Declares the rating screen and the data source that ties its rows to cells. The chat screen
 * opens it with both JIDs and itself as delegate; a tap on submit travels from the cell through
 * the data source to handlerSubmit.
 */
#pragma once

#include <memory>

#include "framework/QKSDK/QKIM/iphone/Controllers/QKIMMessageVCL.h"
#include "framework/QKSDK/QKIM/iphone/Controllers/QKIMTableVCL.h"

class QKIMCommentModel;

class QKIMCommentDataSource : public QKTableViewDataSource {
public:
    using QKTableViewDataSource::QKTableViewDataSource;
    QKCellClass cellClassForObject(
        platform::TableView&, const std::shared_ptr<platform::Object>& object) override;
    void willAppearAtIndexPath(
        platform::TableView&, platform::TableViewCell& cell, platform::IndexPath) override;
    // Handed to the submit cell when it is about to appear, so it must be set before the table
    // shows that row.
    std::function<void()> onSubmit;
};

// The rating of a finished chat: three grades and a submit button; a stored rating tells
// the chat screen, which ends the service. Main thread.
class QKIMCommentVCL : public QKIMTableVCL {
public:
    static constexpr const char* identifier = "QKIMCommentVCL";
    static void registerStoryboard();

    explicit QKIMCommentVCL(MakeKey key);
    ~QKIMCommentVCL() override;

    void setParameters(const platform::Value& params) override;
    void initWithParams(const platform::Value& params) override { setParameters(params); }
    void loadView() override;
    void viewDidLoad() override;
    void loadItems() override;
    // Gives the table a new source over the model's rows; needed after a selection changes.
    void reloadTableData();
    void didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath indexPath) override;
    void handlerSubmit();
    void success();

    static constexpr const char* noGradeTip = "您还没有选择评价";
    const std::shared_ptr<QKIMCommentModel>& commentModel() const { return commentModel_; }
    std::shared_ptr<QKIMCommentVCLDelegate> delegate() const { return delegate_.lock(); }
    // True in the second between a stored rating and the call to the delegate.
    bool isWaitingToLeave() const { return platform::RunLoop::main().isScheduled(successTimer_); }

private:
    std::shared_ptr<QKIMCommentModel> commentModel_;
    // Weak, as the chat screen isn't owned here; once it is gone, success() tells nobody.
    std::weak_ptr<QKIMCommentVCLDelegate> delegate_;
    std::shared_ptr<platform::TableView> table_;
    platform::TimerId successTimer_;
};
