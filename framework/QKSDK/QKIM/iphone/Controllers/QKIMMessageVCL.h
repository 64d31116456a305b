/*
 * Declares the controller of one chat screen and the data source that picks its row classes. The
 * controller is its own delegate for text input, pictures, sheets, the queue view, the edit bar
 * and the rating screen, so their callbacks all meet in one object and share its fields. Control
 * enters from three sides: view life cycle and user actions, notifications about messages and the
 * connection, and timers held as run loop ids. The message model, the selected item and a few
 * flags carry state from one callback to the next.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/QKSDK/QKIM/iphone/Controllers/QKIMTableVCL.h"
#include "framework/QKSDK/QKIM/iphone/RichText/TQRichTextView.h"
#include "framework/QKSDK/QKIM/iphone/Views/QKIMEditMessageView.h"
#include "framework/QKSDK/QKIM/iphone/Views/QKIMMessageQueueStateLoadingView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/TextView.h"

// Forward declarations are enough here because these types appear only behind shared_ptr or
// references. Code that creates one or looks inside it has to include the full header.
class QKImageView;
class QKIMMessageItem;
class QKIMMessageModel;
class QKIMSendMessageResultVO;
class QKIMUserStateVO;

namespace platform {
class Button;
class Label;
class TapGestureRecognizer;
} // namespace platform

// The rating screen's call back once a rating was stored.
class QKIMCommentVCLDelegate {
public:
    virtual ~QKIMCommentVCLDelegate() = default;
    // The empty body makes the callback optional: a delegate that ignores ratings need not
    // override it.
    virtual void appraiseSuccess() { }
};

// The chat rows by side.
class QKIMMessageDataSource : public QKTableViewDataSource {
public:
    using QKTableViewDataSource::QKTableViewDataSource;
    // Objects arrive as the common base type, so the row class has to follow from what the object
    // turns out to be at run time.
    QKCellClass cellClassForObject(
        platform::TableView&, const std::shared_ptr<platform::Object>& object) override;
};

// The chat with a customer-service agent: waits in the queue, greets the agent once, loads
// the history page by page and exchanges texts and pictures; the service ends after six
// idle minutes. Main thread.
class QKIMMessageVCL : public QKIMTableVCL,
                       public platform::TextViewDelegate,
                       public platform::ImagePickerControllerDelegate,
                       public TQRichTextViewDelegate,
                       public platform::ActionSheetDelegate,
                       public QKIMMessageQueueStateLoadingViewDelegate,
                       public QKIMEditMessageViewDelegate,
                       public QKIMCommentVCLDelegate {
public:
    static constexpr const char* storyboard = "QKIMIPhone";
    static constexpr const char* identifier = "QKIMMessageVCL";
    static constexpr double pollInterval = 10;
    static constexpr double idleCheckInterval = 10;
    // In seconds, like the intervals above. Of the six idle minutes, or 360 seconds, this delay
    // covers the last 60 and leaves 300 before it, which is 30 idle checks at 10 seconds each.
    static constexpr double endOfServiceDelay = 60;
    static constexpr std::size_t maxTextLength = 1000;
    static constexpr double pictureWidth = 500;
    static constexpr double topViewHeight = 44;
    static constexpr double editBarHeight = 44;
    static void registerStoryboard();

    // A caller has to supply a MakeKey, so only code able to obtain one can construct the
    // controller, although the constructor is public.
    explicit QKIMMessageVCL(MakeKey key);
    ~QKIMMessageVCL() override;

    void loadView() override;
    void viewDidLoad() override;
    // Layout can run many times during one visit, so work placed here has to give the same result
    // when repeated.
    void viewWillLayoutSubviews() override;
    void viewWillDisappear(bool animated) override;
    void preBackBlock() override;

    // Allocation.
    void loadServerJidAndQueueState();
    void getServerJidAndQueueState();
    void resetQueueLoadingView(bool allocated);
    void loadQueueLoadingView();
    void resetRecentlyButtonState();
    void resetUserState(const std::shared_ptr<QKIMUserStateVO>& state);
    void stopNSTimer();
    // Chat.
    void loadChatView();
    void loadItems() override;
    void refreshTableHeaderDidTriggerRefresh(RefreshTableHeaderView& header) override;
    void reloadTableDataAndScrollToBottom(bool scroll);
    void addTableHeaderView();
    void reloadLatestMessage(const QKIMSendMessageResultVO& result, bool send);
    // Sending.
    void sendMessageAction();
    // Asked before the edit is applied, and returning false rejects it. The new text comes as a
    // string_view, whose size counts bytes: one Chinese character in UTF-8 counts as three.
    bool textViewShouldChangeTextInRange(platform::TextView&, platform::Range, std::string_view) override;
    void textViewDidBeginEditing(platform::TextView&) override;
    void takePicturesAction();
    void selectPicturesAction();
    void imagePickerControllerDidFinishPickingImage(
        platform::ImagePickerController&, const platform::ImagePtr&, const platform::Value&) override;
    void uploadImage(const platform::ImagePtr& picture);
    // Notifications.
    void didSendMessage(const platform::Notification& n);
    void didReceiveMessage(const platform::Notification& n);
    void userPresenceDidChange(const platform::Notification& n);
    void imageUploadFinish(const platform::Notification& n);
    // The connection stopped for good: the chat shows its failure state, and the tap that
    // retries connects again.
    void connectionDidStop(const platform::Notification& n);
    // Idle rule.
    void resetChatDate();
    void openFiveMinuteTimer();
    void countFiveMinute();
    void sendOverServerMessage();
    void stopFiveMinuteTimer();
    // Retry.
    void didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void willDisplayCell(platform::TableView&, platform::TableViewCell&, platform::IndexPath) override;
    void showBigImage(int row);
    void showOptionSheet(int kind);
    // Runs some time after showOptionSheet, with only the sheet and a button index. Whatever else
    // the choice concerns must come from the sheet or from fields kept here.
    void actionSheetClickedButtonAtIndex(platform::ActionSheet& sheet, int buttonIndex) override;
    // Ending, rating, FAQ, back.
    void clickOverServiceButton();
    // C++ cannot ask an object whether it overrides an optional callback, so this answer stands
    // beside the override below. Change the two together.
    bool respondsToTouchEndRun() const override { return true; }
    void richTextViewTouchEndRun(TQRichTextView&, const std::shared_ptr<TQRichTextRun>& run) override;
    void appraiseSuccess() override;
    bool respondsToGoQuestionView() const override { return true; }
    void goQuestionView() override;
    // Leaves through the inherited goBack.
    void recentlyMessageAction() { goBack(true); }
    // Keyboard and layout.
    void keyboardWillShow(const platform::Notification& n);
    void keyboardWillhide(const platform::Notification& n);
    bool respondsToClickSwitchAction() const override { return true; }
    void clickSwitchAction() override;
    void addTableViewTapGesture();
    void toHiddenKeyBoard();
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;

    // The texts the screen shows.
    static constexpr const char* emptyTextTip = "内容不能为空";
    static constexpr const char* noMoreHistoryText = "无更多历史消息";
    static constexpr const char* resendFailedTip = "发送失败，连接已断开";
    static constexpr const char* endedByShopperText = "用户已结束本次服务！";

    // These getters return references to the members, without taking a share. A reference shows a
    // later reassignment and ends with the controller; copy the pointer to keep the object longer.
    const std::shared_ptr<QKIMMessageModel>& messageModel() const { return model_; }
    const std::shared_ptr<QKIMEditMessageView>& editMessageView() const { return editMessageView_; }
    const std::shared_ptr<platform::View>& topView() const { return topView_; }
    const std::shared_ptr<platform::Button>& recentlyButton() const { return recentlyButton_; }
    const std::shared_ptr<platform::Label>& nickNameLabel() const { return nickNameLabel_; }
    const std::shared_ptr<platform::Label>& onlineLabel() const { return onlineLabel_; }
    const std::shared_ptr<platform::Button>& overServiceButton() const { return overServiceButton_; }
    std::shared_ptr<QKIMMessageQueueStateLoadingView> queueLoadingView() const
    {
        // Null once the view is gone. The returned pointer keeps the view alive while the caller
        // uses it.
        return queueLoadingView_.lock();
    }
    const std::shared_ptr<QKImageView>& tipImageView() const { return tipImageView_; }
    const std::shared_ptr<QKIMMessageItem>& selectedItem() const { return selectedItem_; }
    bool queueLoadingSuccess() const { return queueLoadingSuccess_; }
    bool sendWelcomeMessage() const { return sendWelcomeMessage_; }
    bool hiddenKeyBoard() const { return hiddenKeyBoard_; }
    const platform::Rect& tableRect() const { return tableRect_; }
    // Read from the run loop rather than from a separate flag, so the answer cannot drift from the
    // timer's real state.
    bool isPolling() const { return platform::RunLoop::main().isScheduled(timer_); }
    bool isCheckingIdle() const { return platform::RunLoop::main().isScheduled(fiveMinuteTimer_); }
    bool isEndingService() const { return platform::RunLoop::main().isScheduled(overTimer_); }
    // The agent's JID, or empty while none is allocated.
    std::string agentJid() const;

private:
    // The optional keeps a missing sender distinct from an empty string, which is also what
    // agentJid() gives while no agent is allocated.
    bool fromAgent(const std::optional<std::string>& remoteJID) const;
    // Takes the id by reference, so one helper can serve all three timer fields and change the one
    // it is given.
    void stopTimer(platform::TimerId& id);
    void reloadRows();
    void scrollToLastRow(bool animated);
    void sendPicture(const std::shared_ptr<QKIMMessageItem>& item);
    // The agent's messages the manager received while this chat did not show them, below
    // the history (those the history already holds are not repeated).
    // Whether any was added.
    bool appendUnseenMessages();

    std::shared_ptr<QKIMMessageModel> model_;
    std::shared_ptr<QKIMEditMessageView> editMessageView_;
    std::shared_ptr<platform::View> topView_;
    std::shared_ptr<platform::Button> recentlyButton_;
    std::shared_ptr<platform::Label> nickNameLabel_;
    std::shared_ptr<platform::Label> onlineLabel_;
    std::shared_ptr<platform::Button> overServiceButton_;
    std::shared_ptr<platform::TableView> table_;
    // Holds the item, not its row number: rows shift when older history goes in above them, while
    // the pointer still names the same message.
    std::shared_ptr<QKIMMessageItem> selectedItem_;
    // Weak, so this field does not keep the recognizer alive; lock it and check for null before
    // use.
    std::weak_ptr<platform::TapGestureRecognizer> tapGesture_;
    bool hiddenKeyBoard_ = true;
    platform::Rect tableRect_;
    // Tells whether tableRect_ has been set, since a default rectangle cannot show that by itself.
    bool tableRectKnown_ = false;
    std::weak_ptr<QKIMMessageQueueStateLoadingView> queueLoadingView_;
    // Three separate ids, for polling, the idle check and the end of service, so one can be
    // stopped while the others run on.
    platform::TimerId timer_;
    platform::TimerId fiveMinuteTimer_;
    platform::TimerId overTimer_;
    bool queueLoadingSuccess_ = false;
    std::shared_ptr<QKImageView> tipImageView_;
    // Starts false with each controller, so the single greeting is counted per chat screen.
    bool sendWelcomeMessage_ = false;
    bool netWorkError_ = false;
    bool netWorkError2_ = false;
    bool connectionStopped_ = false;
};
