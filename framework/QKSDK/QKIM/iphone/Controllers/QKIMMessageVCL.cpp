/*
 * Runs a support chat from the allocation of an agent to the end of the service. viewDidLoad
 * starts polling for an agent; once one is allocated, the history loads and the manager's
 * notifications add sent and received rows. The model owns the row list, and each reload gives the
 * table a new data source over it. queueLoadingSuccess_ marks a chat under way, while the error
 * flags tell loadItems which step a retry has to repeat. An idle check ends the service after a
 * warning, and a stored rating ends it at once.
 */
#include "framework/QKSDK/QKIM/iphone/Controllers/QKIMMessageVCL.h"

#include <algorithm>

#include "framework/Core/QKURLCache.h"
#include "framework/QKSDK/QKIM/Common/QKIMFileManage.h"
#include "framework/QKSDK/QKIM/Common/QKIMManage.h"
#include "framework/QKSDK/QKIM/Common/QKIMSettings.h"
#include "framework/QKSDK/QKIM/Common/QKIMStyle.h"
#include "framework/QKSDK/QKIM/Common/QKIMUserUnreadStorage.h"
#include "framework/QKSDK/QKIM/Common/QKIMUtils.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMSendMessageResultVO.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMUserStateVO.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMUserVO.h"
#include "framework/QKSDK/QKIM/iphone/Models/QKIMLeftMessageItem.h"
#include "framework/QKSDK/QKIM/iphone/Models/QKIMMessageModel.h"
#include "framework/QKSDK/QKIM/iphone/Models/QKIMRightMessageItem.h"
#include "framework/QKSDK/QKIM/iphone/RichText/TQRichTextRunURL.h"
#include "framework/QKSDK/QKIM/iphone/Views/QKIMMessageCell.h"
#include "framework/QKSDK/QKIM/iphone/Views/QKIMMessageImageBrowseView.h"
#include "framework/QKUI/Common/Forward/QKForwardSegue.h"
#include "framework/QKUI/Common/QKScreenHelpers.h"
#include "framework/QKUI/Common/QKUIFunctions.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "framework/QKUI/TextView/QKUIPlaceHolderTextView.h"
#include "framework/QKUI/UIImage/UIImage+QKCategory.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/net/Jid.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusBarOverlay.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"

using platform::Color;
using platform::Rect;

namespace {

QKIMManage& manager()
{
    return QKIMManage::sharedInstance();
}

QKIMUserUnreadStorage& unreadStore()
{
    return QKIMUserUnreadStorage::shareInstance();
}

// The platform's JID, bare and prepared; the id completed with the stream's host first.
std::optional<platform::Jid> preparedBare(const std::string& id)
{
    auto jid = platform::Jid::parse(manager().wrapperUserId(id));
    if (!jid) return std::nullopt;
    // The resource is dropped, so "kefu01@localhost/a" and "kefu01@localhost/b" compare as the
    // same person.
    return jid->bareJid();
}

// Length in UTF-16 units, as the text view counts.
std::size_t utf16Length(std::string_view text)
{
    return platform::utf16Length(text);
}

// True for an empty text too, as all_of holds for an empty range. Only ASCII white space counts,
// so a full-width space is content.
bool isBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(),
        [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; });
}

// Scales a height of 35 with the screen: each factor is the width divided by 320. A width of 375
// gives 35 * 1.171875, about 41, and 414 gives about 45.3. The wider limit is tested first, as 414
// also passes the test for 375.
double idleStripHeight()
{
    const double width = QKScreenBounds().size.width;
    if (width >= 414) return 35 * 1.29375;
    if (width >= 375) return 35 * 1.171875;
    return 35;
}

} // namespace

QKCellClass QKIMMessageDataSource::cellClassForObject(
    platform::TableView& tableView, const std::shared_ptr<platform::Object>& object)
{
    if (std::dynamic_pointer_cast<QKIMLeftMessageItem>(object))
        return QKCellClass::of<QKIMLeftMessageCell>("QKIMLeftMessageCell");
    if (std::dynamic_pointer_cast<QKIMRightMessageItem>(object))
        return QKCellClass::of<QKIMRightMessageCell>("QKIMRightMessageCell");
    return QKTableViewDataSource::cellClassForObject(tableView, object);
}

void QKIMMessageVCL::registerStoryboard()
{
    platform::Storyboard::registerFactory(
        storyboard, identifier, [] { return platform::makeShared<QKIMMessageVCL>(); });
    // The queue view is registered here because loadQueueLoadingView later loads it from its nib.
    QKIMMessageQueueStateLoadingView::registerNib();
}

QKIMMessageVCL::QKIMMessageVCL(MakeKey key)
    : QKIMTableVCL(key)
{
    // Set before the view exists: addTableViewTapGesture and the first layout pass read it before
    // any keyboard notification has come.
    hiddenKeyBoard_ = true;
}

QKIMMessageVCL::~QKIMMessageVCL()
{
    platform::StatusBarOverlay::sharedInstance().hide(false);
    auto& loop = platform::RunLoop::main();
    // The timer callbacks hold weak pointers, so they would do no harm, but the repeating timers
    // would go on firing for a screen that is gone.
    for (auto id : {timer_, fiveMinuteTimer_, overTimer_})
        loop.cancel(id);
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // The model is made in viewDidLoad, so a screen dropped before its view loaded has none.
    if (model_) model_->userService()->removeAllRequestFromArray();
}

void QKIMMessageVCL::loadView()
{
    // The storyboard's layout: the status strip and the top bar, the messages, the edit bar
    // and the navigator along the bottom.
    const Rect bounds = QKScreenBounds();
    auto root = platform::View::make(bounds);
    root->setAutoresizesSubviews(true);
    setView(root);
    const double width = bounds.size.width;
    const double height = bounds.size.height;
    topView_ = platform::View::make(Rect::make(0, statusStripHeight, width, topViewHeight));
    nickNameLabel_ = platform::Label::make(Rect::make(50, 0, width - 160, topViewHeight));
    nickNameLabel_->setText(std::string("奎拉客服"));
    nickNameLabel_->setFont(platform::Font::boldSystemFont(17));
    nickNameLabel_->setBackgroundColor(Color::clear());
    topView_->addSubview(nickNameLabel_);
    onlineLabel_ = platform::Label::make(Rect::make(width / 2, 0, 60, topViewHeight));
    onlineLabel_->setFont(platform::Font::systemFont(13));
    topView_->addSubview(onlineLabel_);
    recentlyButton_ = platform::Button::make(Rect::make(8, 7, 30, 30));
    topView_->addSubview(recentlyButton_);
    overServiceButton_ = platform::Button::make(Rect::make(width - 82, 7, 72, 30));
    overServiceButton_->titleLabel()->setFont(platform::Font::systemFont(15));
    overServiceButton_->setTitleColor(Color::white(), platform::ControlStateNormal);
    topView_->addSubview(overServiceButton_);

    const double tableTop = statusStripHeight + topViewHeight;
    table_ = platform::TableView::make(
        Rect::make(0, tableTop, width, height - tableTop - editBarHeight - navigatorBarHeight));
    table_->setDataSource(weakAs<platform::TableViewDataSource>());
    table_->setDelegate(weakAs<platform::TableViewDelegate>());
    root->addSubview(table_);
    // Over the table, which slides up under it while the keyboard shows.
    root->addSubview(topView_);
    setTableView(table_);
    editMessageView_ = QKIMEditMessageView::make(
        Rect::make(0, height - editBarHeight - navigatorBarHeight, width, editBarHeight));
    root->addSubview(editMessageView_);

    // The buttons sit in views this screen owns, so their actions capture it weakly; a strong
    // capture would form a cycle that never frees the screen.
    std::weak_ptr<QKIMMessageVCL> weak = weakAs<QKIMMessageVCL>();
    auto wire = [weak](platform::Button& button, void (QKIMMessageVCL::*action)()) {
        button.addTarget(
            [weak, action](platform::Control&) {
                if (auto self = weak.lock()) ((*self).*action)();
            },
            platform::ControlEventTouchUpInside, nullptr);
    };
    wire(*editMessageView_->sendButton(), &QKIMMessageVCL::sendMessageAction);
    wire(*editMessageView_->tackePhotoButton(), &QKIMMessageVCL::takePicturesAction);
    wire(*editMessageView_->selectPhotoButton(), &QKIMMessageVCL::selectPicturesAction);
    wire(*overServiceButton_, &QKIMMessageVCL::clickOverServiceButton);
    wire(*recentlyButton_, &QKIMMessageVCL::recentlyMessageAction);

    auto& centre = platform::NotificationCenter::defaultCenter();
    auto self = shared_from_this();
    // Pairs each notification with its handler. A further one needs just another entry, since the
    // loop below wraps every handler in the same weak capture.
    const struct {
        const char* name;
        void (QKIMMessageVCL::*handler)(const platform::Notification&);
    } observed[] = {{QKIMManageMessageDidSendNotification, &QKIMMessageVCL::didSendMessage},
        {QKIMManageMessageDidReceiveNotification, &QKIMMessageVCL::didReceiveMessage},
        {QKIMManagePresenceDidChangeNotification, &QKIMMessageVCL::userPresenceDidChange},
        {QKIMFileUploadDidFinishNotification, &QKIMMessageVCL::imageUploadFinish},
        {QKIMManageConnectionDidStopNotification, &QKIMMessageVCL::connectionDidStop},
        {platform::KeyboardWillShowNotification, &QKIMMessageVCL::keyboardWillShow},
        {platform::KeyboardWillHideNotification, &QKIMMessageVCL::keyboardWillhide}};
    for (const auto& o : observed)
        centre.addObserver(
            self, o.name, nullptr, [weak, handler = o.handler](const platform::Notification& n) {
                if (auto screen = weak.lock()) ((*screen).*handler)(n);
            });
}

void QKIMMessageVCL::viewDidLoad()
{
    QKIMTableVCL::viewDidLoad();
    // Opening the chat counts as activity, so the idle rule measures from now and not from an
    // earlier chat.
    resetChatDate();
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
    manager().setEnableShowStatusBarTip(true);
    // The manager is shared, and a service that ended in an earlier chat has left this switched
    // off.
    manager().setEnableAutoConnect(true);
    // Lets loadChatView send the greeting once for this screen, however often an agent is
    // allocated on it.
    sendWelcomeMessage_ = true;
    addHeaderRefreshView();
    addTableViewTapGesture();
    // Gives ten points of space above the first row until addTableHeaderView puts the
    // end-of-history label there.
    table_->setTableHeaderView(platform::View::make(Rect::make(0, 0, view()->bounds().size.width, 10)));
    const auto& style = QKIMStyle::sharedInstance();
    topView_->setBackgroundColor(style.navigatorBGColor);
    nickNameLabel_->setTextColor(Color::white());
    const auto& text = editMessageView_->textView();
    text->setText(std::string());
    text->setPlaceholder("输入要发送的内容");
    text->setDelegate(weakAs<platform::TextViewDelegate>());
    editMessageView_->setDelegate(weakAs<QKIMEditMessageViewDelegate>());
    overServiceButton_->setHidden(true);
    overServiceButton_->setTitle(std::string("结束服务"), platform::ControlStateNormal);
    onlineLabel_->setHidden(true);
    // The model must exist before the allocation starts, as getServerJidAndQueueState uses it
    // without a check.
    model_ = QKIMMessageModel::make();
    setModel(model_);
    loadServerJidAndQueueState();
}

void QKIMMessageVCL::viewWillLayoutSubviews()
{
    QKIMTableVCL::viewWillLayoutSubviews();
    // The first layout records the table's resting frame, before a keyboard or the picture panel
    // moves it. Later shifts are computed from this frame and undone by going back to it.
    if (!tableRectKnown_) {
        tableRect_ = table_->frame();
        tableRectKnown_ = true;
    }
    // A layout pass while the keyboard or the picture panel is open must not undo the table's
    // shift, so the frame is restored only when neither shows and the edit bar is visible.
    if (hiddenKeyBoard_ && editMessageView_->textMode() && !editMessageView_->isHidden())
        table_->setFrame(tableRect_);
}

void QKIMMessageVCL::viewWillDisappear(bool animated)
{
    QKIMTableVCL::viewWillDisappear(animated);
    // All three timers stop, also when another screen only covers this one, so a hidden chat
    // neither polls for an agent nor ends itself for idleness.
    stopFiveMinuteTimer();
    stopNSTimer();
    stopTimer(overTimer_);
}

void QKIMMessageVCL::preBackBlock()
{
    // The counterpart of userEnteredChatingWindow in loadChatView.
    manager().userLeftChatingWindow(agentJid());
}

std::string QKIMMessageVCL::agentJid() const
{
    // The notification handlers are registered in loadView, before the model is made. Until there
    // is an agent the answer is an empty text, which fromAgent treats as matching nobody.
    if (!model_ || !model_->streamUserVO()) return {};
    return model_->streamUserVO()->userjid.value_or("");
}

void QKIMMessageVCL::stopTimer(platform::TimerId& id)
{
    // The id is reset as well, so a second stop has no stale id to cancel.
    platform::RunLoop::main().cancel(id);
    id = {};
}

// --- allocation

void QKIMMessageVCL::loadServerJidAndQueueState()
{
    getServerJidAndQueueState();
    // The first request goes out at once; the repeating timer follows only if no poll is running
    // and the agent hasn't been allocated already. Without this check a retry could start a second
    // poll beside the first.
    if (isPolling() || queueLoadingSuccess_) return;
    std::weak_ptr<QKIMMessageVCL> weak = weakAs<QKIMMessageVCL>();
    timer_ = platform::RunLoop::main().scheduleTimer(pollInterval, true, [weak] {
        if (auto self = weak.lock()) self->getServerJidAndQueueState();
    });
}

// One round of the allocation, used by the first request, the poll and the retries. Success stops
// the poll and opens the chat. A place in the queue is shown and the poll goes on. An error stops
// the poll and sets netWorkError_, so that the next loadItems starts the allocation afresh.
void QKIMMessageVCL::getServerJidAndQueueState()
{
    showIMPageLoading(true);
    QKHidePageTip(*this);
    std::weak_ptr<QKIMMessageVCL> weak = weakAs<QKIMMessageVCL>();
    model_->getServerJidAndQueueStateContacts(
        nullptr,
        [weak](const platform::Value& result) {
            auto self = weak.lock();
            if (!self) return;
            self->showIMPageLoading(false);
            self->hideIMPopUpLoading();
            QKHidePageTip(*self);
            if (result["status"].stringValue() == "success") {
                self->stopNSTimer();
                self->resetQueueLoadingView(true);
                self->loadChatView();
            } else {
                const auto& index = result["index"];
                // The place may come as a number or a text: 3 and "3" both give 3. A missing
                // place, a text such as "abc" or a number too large for stoll gives -2.
                std::int64_t place = index.isNumber() ? index.intValue() : -2;
                if (index.isString()) {
                    try {
                        place = std::stoll(index.stringValue());
                    } catch (...) {
                        place = -2;
                    }
                }
                // A place of -1 ends the polling; with any other place the next round asks again.
                if (place == -1) self->stopNSTimer();
                // Comes before loadQueueLoadingView, because it shows a hidden edit bar again and
                // the height of a new queue view depends on that bar.
                self->resetQueueLoadingView(false);
                self->resetUserState(nullptr);
                if (!self->queueLoadingView()) self->loadQueueLoadingView();
                if (auto queue = self->queueLoadingView()) queue->resetLoadingStateByQueueIndex(place);
            }
            self->resetRecentlyButtonState();
        },
        [weak](const QKErrorDescriptionPtr& error) {
            auto self = weak.lock();
            if (!self) return;
            self->stopNSTimer();
            self->queueLoadingSuccess_ = false;
            self->overServiceButton_->setHidden(true);
            self->netWorkError_ = true;
            self->stopFiveMinuteTimer();
            self->dealIMError(error);
        });
}

// Switches the screen between waiting and chatting. An allocation removes the queue view for good,
// while a queue reply only makes an existing one visible again. queueLoadingSuccess_ set here
// decides whether connectionDidStop reports a lost connection and whether a poll may start.
void QKIMMessageVCL::resetQueueLoadingView(bool allocated)
{
    auto queue = queueLoadingView();
    if (allocated) {
        if (queue) {
            queue->stopGifAnimation();
            queue->setHidden(true);
            queue->removeFromSuperview();
        }
        queueLoadingView_.reset();
        queueLoadingSuccess_ = true;
        overServiceButton_->setHidden(false);
        manager().setEnableAutoConnect(true);
    } else {
        if (queue) queue->setHidden(false);
        queueLoadingSuccess_ = false;
        overServiceButton_->setHidden(true);
    }
    if (editMessageView_->isHidden()) {
        editMessageView_->setHidden(false);
        table_->setFrame(tableRect_);
    }
}

void QKIMMessageVCL::loadQueueLoadingView()
{
    auto queue = QKIMMessageQueueStateLoadingView::loadFromNib();
    if (!queue) return;
    Rect frame = table_->frame();
    // With the edit bar visible the queue view covers it too, all but one point, so nothing can be
    // typed before an agent is there. With the bar hidden it is one point shorter than the table.
    frame.size.height += editMessageView_->isHidden() ? -1 : editBarHeight - 1;
    queue->setFrame(frame);
    view()->addSubview(queue);
    queueLoadingView_ = queue;
    queue->setDelegate(weakAs<QKIMMessageQueueStateLoadingViewDelegate>());
}

void QKIMMessageVCL::resetRecentlyButtonState()
{
    const auto& agent = model_->streamUserVO();
    if (agent && agent->isDisplayRecentlyButton) {
        recentlyButton_->setHidden(false);
        recentlyButton_->setImage(QKImage("bundle://im_chat_unread_btn.png"), platform::ControlStateNormal);
        recentlyButton_->setBackgroundColor(Color::clear());
    } else {
        recentlyButton_->setHidden(true);
    }
}

void QKIMMessageVCL::resetUserState(const std::shared_ptr<QKIMUserStateVO>& given)
{
    auto state = given;
    // Without a given state the manager's state for the agent is used; when there is none either,
    // the label keeps what it shows.
    if (!state && !agentJid().empty()) state = manager().getUserStateVO(agentJid());
    if (!state) return;
    // Label and colour are derived values, so they are brought up to date before they are read. An
    // available agent gives " - 在线".
    state->resetPresenceLabel();
    onlineLabel_->setText(platform::stringWithFormat(" - %@", state->presenceLabel.value_or("")));
    onlineLabel_->setTextColor(state->presenceColor);
}

void QKIMMessageVCL::stopNSTimer()
{
    stopTimer(timer_);
}

// --- the chat

void QKIMMessageVCL::loadChatView()
{
    const std::string agent = agentJid();
    // An agent can be allocated more than once on this screen, for instance after the service
    // ended; the flag keeps the greeting from going out again.
    if (sendWelcomeMessage_) {
        manager().sendWelcomeMessageFromJID(agent);
        sendWelcomeMessage_ = false;
    }
    openFiveMinuteTimer();
    manager().userEnteredChatingWindow(agent);
    resetUserState(nullptr);
    loadItems();
}

// The first load, older pages and retries all come through here. The flags are checked first: a
// stopped connection is renewed and the load goes on, while a failed allocation starts over and
// returns, because its success calls this method again through loadChatView. After that either the
// next page is fetched or, at the end of the history, only unseen messages are added.
void QKIMMessageVCL::loadItems()
{
    if (connectionStopped_) {
        // The person retries from the failure tip: connect once more.
        connectionStopped_ = false;
        manager().connectAgain();
    }
    if (netWorkError_) {
        netWorkError_ = false;
        loadServerJidAndQueueState();
        return;
    }
    if (netWorkError2_) {
        showIMPageLoading(true);
        netWorkError2_ = false;
    }
    if (model_->hasNext()) {
        // Only a load into an empty list shows the page loading sign and hides the end button; for
        // an older page the rows stay usable.
        if (model_->items().empty()) {
            showIMPageLoading(true);
            overServiceButton_->setHidden(true);
        }
        QKHidePageTip(*this);
        std::weak_ptr<QKIMMessageVCL> weak = weakAs<QKIMMessageVCL>();
        model_->loadItems(
            nullptr,
            [weak](const platform::Value&) {
                auto self = weak.lock();
                if (!self) return;
                self->showIMPageLoading(false);
                self->overServiceButton_->setHidden(false);
                QKHidePageTip(*self);
                // The agent may have written while the page was on its way. Those messages are
                // added before the reload, so that one reload shows both.
                self->appendUnseenMessages();
                self->reloadTableDataAndScrollToBottom(true);
            },
            [weak](const QKErrorDescriptionPtr& error) {
                auto self = weak.lock();
                if (!self) return;
                self->resetLoadState();
                self->dealIMError(error);
                self->netWorkError2_ = true;
                self->stopFiveMinuteTimer();
            });
        return;
    }
    showIMPageLoading(false);
    hideIMPopUpLoading();
    QKHidePageTip(*this);
    resetLoadState();
    if (appendUnseenMessages()) {
        reloadRows();
        scrollToLastRow(false);
    }
    // An empty chat gets no label, as there is no history to mark the end of.
    if (!model_->items().empty()) addTableHeaderView();
    overServiceButton_->setHidden(false);
}

void QKIMMessageVCL::refreshTableHeaderDidTriggerRefresh(RefreshTableHeaderView&)
{
    // A pull during a load is ignored. The flag is set before loadItems, so a second pull can't
    // fetch the same page twice; without a model the screen's own flag does the same job.
    if (model_ ? model_->loading() : isLoading()) return;
    if (model_)
        model_->setLoading(true);
    else
        setIsLoading(true);
    loadItems();
}

void QKIMMessageVCL::reloadRows()
{
    // The table learns of changed rows through a new data source, so each change to the model's
    // list has to be followed by this call.
    setDataSource(std::make_shared<QKIMMessageDataSource>(model_->items()));
}

void QKIMMessageVCL::scrollToLastRow(bool animated)
{
    const auto count = static_cast<int>(model_->items().size());
    // An empty list would ask the table for row -1.
    if (count == 0) return;
    table_->scrollToRowAtIndexPath(
        platform::IndexPath::make(count - 1, 0), platform::TableViewScrollPosition::Bottom, animated);
}

void QKIMMessageVCL::reloadTableDataAndScrollToBottom(bool scroll)
{
    // An older page keeps what the shopper sees: the rows above it push it down.
    const double oldHeight = table_->contentSize().height;
    // Height and offset are read before the reload replaces the content they describe.
    const double oldOffset = table_->contentOffset().y;
    reloadRows();
    // The first page jumps to the newest message; further pages hold the position instead.
    if (scroll && model_->loadCount() == 1 && !model_->items().empty())
        scrollToLastRow(false);
    else if (scroll && model_->loadCount() > 1) {
        // The new rows count in the content height only after a layout. With 800 points before,
        // 1300 after and an offset of 20, the table goes to 520 and the same message stays in
        // view.
        table_->layoutIfNeeded();
        const double grown = table_->contentSize().height - oldHeight;
        table_->setContentOffset({0, std::max(0.0, oldOffset + grown)}, false);
    }
    resetLoadState();
    showIMPageLoading(false);
}

void QKIMMessageVCL::addTableHeaderView()
{
    const double width = view()->bounds().size.width;
    auto header = platform::View::make(Rect::make(0, 0, width, 44));
    header->setBackgroundColor(table_->backgroundColor());
    auto label = platform::Label::make(Rect::make(0, 0, width, 44));
    label->setText(std::string(noMoreHistoryText));
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setFont(platform::Font::systemFont(13));
    label->setTextColor(QKIMStyle::sharedInstance().recentDateColor);
    label->setBackgroundColor(Color::clear());
    header->addSubview(label);
    table_->setTableHeaderView(header);
}

// Both ids are completed with the host and cut to the bare JID before they are compared, so a
// different resource of the agent still matches. A missing or unreadable id matches nobody, so
// such a message adds no row.
bool QKIMMessageVCL::fromAgent(const std::optional<std::string>& remoteJID) const
{
    const std::string agent = agentJid();
    if (!remoteJID || agent.empty()) return false;
    auto theirs = preparedBare(*remoteJID);
    auto ours = preparedBare(agent);
    return theirs && ours && *theirs == *ours;
}

bool QKIMMessageVCL::appendUnseenMessages()
{
    const std::string agent = agentJid();
    if (agent.empty()) return false;
    bool added = false;
    for (const auto& result : manager().takeUnseenMessages(agent)) {
        auto item = model_->getMessageItem(*result, false);
        if (!item) continue;
        // A message can be in the loaded history and among the unseen ones as well. A received row
        // with the same text and the same date string counts as that message, and the second copy
        // is dropped.
        const bool inHistory = std::any_of(model_->items().begin(), model_->items().end(), [&](const auto& row) {
            auto left = std::dynamic_pointer_cast<QKIMLeftMessageItem>(row);
            return left && left->textMessage == item->textMessage && left->dateString == item->dateString;
        });
        if (!inHistory) {
            model_->items().push_back(item);
            added = true;
        }
    }
    // Tells the caller whether a reload is worth it.
    return added;
}

void QKIMMessageVCL::connectionDidStop(const platform::Notification&)
{
    if (!queueLoadingSuccess_) return; // no chat under way
    // Set before the error shows, because a retry from its tip runs loadItems, which reads the
    // flag to connect again.
    connectionStopped_ = true;
    dealIMError(std::make_shared<QKErrorDescription>());
}

void QKIMMessageVCL::reloadLatestMessage(const QKIMSendMessageResultVO& result, bool send)
{
    if (auto item = model_->getMessageItem(result, send)) model_->items().push_back(item);
    reloadRows();
    scrollToLastRow(true);
}

// --- sending

void QKIMMessageVCL::sendMessageAction()
{
    // Taken as a copy, since the text view is cleared below.
    const std::string text = editMessageView_->textView()->text();
    if (text.empty() || isBlank(text)) {
        showTextTip(*this, std::string(emptyTextTip));
        return;
    }
    // Writing counts as activity and calls off a pending end: when the warning runs out,
    // sendOverServerMessage finds the new date and goes back to the regular check. The warning
    // strip can therefore go at once.
    resetChatDate();
    if (tipImageView_) {
        tipImageView_->removeFromSuperview();
        tipImageView_.reset();
    }
    // No row is added here. It appears when the manager reports the message through
    // didSendMessage, whether the send succeeded or failed.
    manager().sendTextMessage(text, agentJid());
    editMessageView_->textView()->setText(std::string());
    editMessageView_->resetSizeAppendText(std::nullopt);
    editMessageView_->textView()->resignFirstResponder();
}

bool QKIMMessageVCL::textViewShouldChangeTextInRange(
    platform::TextView& textView, platform::Range range, std::string_view replacement)
{
    // The length after the edit, in the units the range is counted in: 10 units with 3 replaced by
    // 5 make 12. The replacement is added before the range is subtracted, and the range lies
    // within the text, so the unsigned value can't wrap.
    const std::size_t length = utf16Length(textView.text()) + utf16Length(replacement) - range.length;
    if (length > maxTextLength) {
        showTextTip(*this,
            platform::stringWithFormat("字数不能超过%d字", platform::Value(std::int64_t(maxTextLength))));
        // An edit that is too long is refused as a whole and not cut to fit.
        return false;
    }
    // The return key sends. Returning false keeps the line break out of the text view, which has
    // just been cleared. A pasted text that merely contains line breaks isn't equal to "\n" and
    // goes in as usual.
    if (replacement == "\n") {
        sendMessageAction();
        return false;
    }
    // The text view still holds the old text at this point, so the replacement is passed along for
    // the bar's size.
    editMessageView_->resetSizeAppendText(std::string(replacement));
    return true;
}

void QKIMMessageVCL::textViewDidBeginEditing(platform::TextView&)
{
    // Typing may begin while the picture panel is open; the bar then goes back to text mode.
    if (!editMessageView_->textMode()) editMessageView_->switchAction(nullptr);
}

void QKIMMessageVCL::takePicturesAction()
{
    using Picker = platform::ImagePickerController;
    // On a device without a camera the button does nothing.
    if (!Picker::isSourceTypeAvailable(Picker::SourceType::Camera)) return;
    auto picker = Picker::make();
    picker->setSourceType(Picker::SourceType::Camera);
    picker->setMediaTypes({platform::MediaTypeImage});
    picker->setDelegate(weakAs<platform::ImagePickerControllerDelegate>());
    presentViewController(picker, true);
}

void QKIMMessageVCL::selectPicturesAction()
{
    using Picker = platform::ImagePickerController;
    auto picker = Picker::make();
    picker->setSourceType(Picker::SourceType::PhotoLibrary);
    picker->setAllowsEditing(false);
    picker->setDelegate(weakAs<platform::ImagePickerControllerDelegate>());
    presentViewController(picker, true);
}

void QKIMMessageVCL::imagePickerControllerDidFinishPickingImage(
    platform::ImagePickerController& picker, const platform::ImagePtr& image, const platform::Value& info)
{
    // Closes the picker before the checks, so that it goes away even when the choice is refused
    // below.
    picker.dismissViewController(true);
    const std::string type = info[platform::ImagePickerControllerMediaType].stringValue();
    if (type != platform::MediaTypeImage && type != platform::MediaTypeJPEG) return;
    auto picture = info[platform::ImagePickerControllerOriginalImage].objectAs<platform::Image>();
    // The original from the info is preferred; the image argument serves when the info has none.
    if (!picture) picture = image;
    if (!picture) return;
    const auto size = picture->size();
    // Only a picture wider than pictureWidth shrinks, with its proportions kept: one twice that
    // wide and 3000 high becomes 1500 high. If scaling yields nothing, the original is uploaded.
    if (size.width > pictureWidth) {
        if (auto scaled = imageScaleToSize(*picture, {pictureWidth, size.height * pictureWidth / size.width}))
            picture = scaled;
    }
    uploadImage(picture);
    editMessageView_->switchAction(editMessageView_->openImageWindowButton().get());
}

// Shows the picture as a sent row before the upload is done. The new tag links the steps: it goes
// to the uploader with the data, comes back in the notification and lets imageUploadFinish find
// this row and replace it with the real message.
void QKIMMessageVCL::uploadImage(const platform::ImagePtr& picture)
{
    QKIMSendMessageResultVO result;
    result.remoteJID = agentJid();
    auto item = model_->getMessageItem(result, true);
    if (!item) return;
    // The result says unsuccessful by default, and the row must not look like a failed send while
    // the upload runs.
    item->sendError = false;
    item->tag = QKIMUtils::generateUUID();
    item->uploadImage = picture;
    model_->items().push_back(item);
    reloadTableDataAndScrollToBottom(true);
    // With more than one page loaded the call above holds the old position, so the new row at the
    // bottom needs its own scroll.
    scrollToLastRow(false);
    QKIMFileManage::sharedInstance().uploadFile(platform::encodePNG(*picture), *item->tag);
}

// --- notifications

void QKIMMessageVCL::didSendMessage(const platform::Notification& n)
{
    auto result = n.userInfo["result"].objectAs<QKIMSendMessageResultVO>();
    if (result && fromAgent(result->remoteJID)) reloadLatestMessage(*result, true);
    // With auto connect off the service is over, and the message just reported may be the closing
    // text from appraiseSuccess. Disconnecting here and not there gives that text time to go out
    // first.
    if (!manager().enableAutoConnect()) manager().disconnect(nullptr);
}

void QKIMMessageVCL::didReceiveMessage(const platform::Notification& n)
{
    auto result = n.userInfo["result"].objectAs<QKIMSendMessageResultVO>();
    // Messages from others than the current agent add no row to this chat.
    if (result && result->successful && fromAgent(result->remoteJID)) reloadLatestMessage(*result, false);
}

void QKIMMessageVCL::userPresenceDidChange(const platform::Notification& n)
{
    // A notification without a state passes null, and the manager's state for the agent is used
    // instead.
    resetUserState(n.userInfo["userStateVO"].objectAs<QKIMUserStateVO>());
}

void QKIMMessageVCL::imageUploadFinish(const platform::Notification& n)
{
    const auto& address = n.userInfo["imageURLString"];
    // Without an address there is nothing to send, so the picture row stays as it is.
    if (!address.isString()) return;
    const std::string tag = n.userInfo["tag"].stringValue();
    auto& items = model_->items();
    for (auto it = items.begin(); it != items.end(); ++it) {
        auto item = std::dynamic_pointer_cast<QKIMMessageItem>(*it);
        // Rows without a tag never match, as an empty optional differs from any text.
        if (item && item->tag == tag) {
            // The placeholder goes because the message sent next brings its own row through
            // didSendMessage. Erasing makes the iterator invalid, so the loop has to end here.
            items.erase(it);
            manager().sendTextMessage(
                platform::stringWithFormat("[img:%@]", address.stringValue()), agentJid());
            return;
        }
    }
}

// --- idle rule

void QKIMMessageVCL::resetChatDate()
{
    unreadStore().setLastChatDate(platform::clock::now());
}

void QKIMMessageVCL::openFiveMinuteTimer()
{
    // A second timer would overwrite the id of the first, which could then no longer be stopped.
    if (isCheckingIdle()) return;
    std::weak_ptr<QKIMMessageVCL> weak = weakAs<QKIMMessageVCL>();
    fiveMinuteTimer_ = platform::RunLoop::main().scheduleTimer(idleCheckInterval, true, [weak] {
        if (auto self = weak.lock()) self->countFiveMinute();
    });
}

// Does nothing until the store finds the last activity too long ago. Then it shows the warning
// strip and swaps the repeating check for a single timer, which leaves endOfServiceDelay for an
// answer before the service ends.
void QKIMMessageVCL::countFiveMinute()
{
    if (!unreadStore().moreThanFiveMinuteFromLastChatDateByCurrentDate(platform::clock::now())) return;
    if (!tipImageView_) {
        const double width = view()->bounds().size.width;
        tipImageView_ = QKImageView::make(Rect::make(0, topView_->frame().maxY(), width, idleStripHeight()));
        tipImageView_->setDefaultImage(QKImage("bundle://im_tip.png"));
        view()->addSubview(tipImageView_);
    }
    stopFiveMinuteTimer();
    std::weak_ptr<QKIMMessageVCL> weak = weakAs<QKIMMessageVCL>();
    // Only one end may be pending, so an earlier countdown is cancelled before the new one starts.
    stopTimer(overTimer_);
    overTimer_ = platform::RunLoop::main().scheduleTimer(endOfServiceDelay, false, [weak] {
        if (auto self = weak.lock()) self->sendOverServerMessage();
    });
}

void QKIMMessageVCL::sendOverServerMessage()
{
    overTimer_ = {};
    // The shopper may have written during the warning, so the age is checked once more; a fresh
    // date brings back the regular check and the service goes on.
    if (!unreadStore().moreThanFiveMinuteFromLastChatDateByCurrentDate(platform::clock::now())) {
        openFiveMinuteTimer();
        return;
    }
    // Auto connect goes off before the disconnect, so that the closing of the connection isn't a
    // reason to connect again.
    manager().setEnableAutoConnect(false);
    manager().disconnect(nullptr);
    if (tipImageView_) {
        tipImageView_->removeFromSuperview();
        tipImageView_.reset();
    }
    // From here on connectionDidStop ignores a stopped connection, as no chat is under way.
    queueLoadingSuccess_ = false;
    unreadStore().setServerJid(std::nullopt);
    Rect longer = tableRect_;
    longer.size.height += editBarHeight;
    tableRect_ = longer;
    table_->setFrame(longer);
    editMessageView_->setHidden(true);
    model_->addServiceTipTo(model_->items());
    reloadRows();
    if (model_->items().size() >= 2) scrollToLastRow(true);
}

void QKIMMessageVCL::stopFiveMinuteTimer()
{
    stopTimer(fiveMinuteTimer_);
}

// --- retry

void QKIMMessageVCL::didSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (!hiddenKeyBoard_) toHiddenKeyBoard();
    auto& items = model_->items();
    if (items.empty() || indexPath.row < 0 || indexPath.row >= static_cast<int>(items.size())) return;
    selectedItem_ = std::dynamic_pointer_cast<QKIMMessageItem>(items[indexPath.row]);
    if (!selectedItem_) return;
    // A failed download comes before a failed send. A picture that failed although its upload is
    // marked finished opens nothing here; a tap on the picture itself offers that retry through
    // showBigImage.
    if (selectedItem_->downloadError)
        showOptionSheet(0);
    else if (selectedItem_->sendError && !selectedItem_->uploadFinish)
        showOptionSheet(2);
}

void QKIMMessageVCL::willDisplayCell(
    platform::TableView&, platform::TableViewCell& cell, platform::IndexPath indexPath)
{
    auto* row = dynamic_cast<QKIMMessageCell*>(&cell);
    if (!row) return;
    row->messageLabel()->setDelegate(weakAs<TQRichTextViewDelegate>());
    const auto& photo = row->photoImageView();
    // Carries the row to the tap handler, which reads the tag at the moment of the tap; cells are
    // reused, so it is set on each display.
    photo->setTag(indexPath.row);
    photo->setUserInteractionEnabled(true);
    // A copy, as removing recognizers changes the list. A reused cell still has the one from its
    // last display, and without the removal one tap would run several handlers.
    const auto old = photo->gestureRecognizers();
    for (const auto& recognizer : old)
        photo->removeGestureRecognizer(recognizer.get());
    std::weak_ptr<QKIMMessageVCL> weak = weakAs<QKIMMessageVCL>();
    // The photo view owns the recognizer, so capturing the view strongly would keep it alive
    // forever.
    std::weak_ptr<platform::View> weakPhoto = photo;
    photo->addGestureRecognizer(platform::TapGestureRecognizer::make([weak, weakPhoto](auto&) {
        auto self = weak.lock();
        auto view = weakPhoto.lock();
        if (self && view) self->showBigImage(view->tag());
    }));
}

void QKIMMessageVCL::showBigImage(int row)
{
    auto& items = model_->items();
    // The tag dates from when the cell was shown, and rows may have been removed since, so it is
    // checked before use.
    if (row < 0 || row >= static_cast<int>(items.size())) return;
    selectedItem_ = std::dynamic_pointer_cast<QKIMMessageItem>(items[row]);
    if (!selectedItem_) return;
    if (selectedItem_->imageURLString)
        if (auto picture = QKImage(*selectedItem_->imageURLString)) {
            auto browser = QKIMMessageImageBrowseView::make(view()->bounds());
            browser->setBackgroundColor(Color::black());
            view()->addSubview(browser);
            browser->setImage(picture);
        }
    // A picture can be shown and still have a failed step to repeat. A failed send leads to a new
    // upload when the upload is marked finished, and otherwise to sending the message again.
    if (selectedItem_->downloadError)
        showOptionSheet(0);
    else if (selectedItem_->sendError)
        showOptionSheet(selectedItem_->uploadFinish ? 1 : 2);
}

// The kind picks the title and becomes the sheet's tag, by which actionSheetClickedButtonAtIndex
// chooses the action: 0 downloads, 1 uploads, 2 sends. Titles, tags and the cases there must keep
// this order.
void QKIMMessageVCL::showOptionSheet(int kind)
{
    static const char* titles[] = {"重新下载", "重新上传", "重新发送"};
    if (kind < 0 || kind > 2) return;
    auto sheet = platform::ActionSheet::make(std::nullopt, weakAs<platform::ActionSheetDelegate>(),
        std::string("取消"), std::string(titles[kind]), {});
    sheet->setTag(kind);
    sheet->showInView(view());
}

void QKIMMessageVCL::actionSheetClickedButtonAtIndex(platform::ActionSheet& sheet, int buttonIndex)
{
    // Button 0 is the retry; the item it applies to was stored by the tap that opened the sheet.
    if (buttonIndex != 0 || !selectedItem_) return;
    auto item = selectedItem_;
    switch (sheet.tag()) {
    case 2:
        // Without a connection nothing is sent now: a new connection is started and the tip shown,
        // and the shopper has to choose the retry again later.
        if (!manager().isConnected()) {
            manager().connectAgain();
            showTextTip(*this, std::string(resendFailedTip));
        } else if (item->xmppMessage) {
            // Sends the kept message itself again, not a new one built from the row's text.
            manager().sendTextMessage(*item->xmppMessage);
        }
        break;
    case 1:
        // The marks of the failed attempt are cleared before the reload, so the row shows as under
        // way, and the reload leaves the position alone. The upload goes out under the same tag,
        // by which imageUploadFinish finds this row.
        item->sendError = false;
        item->downloadError = false;
        item->uploadSuccessful = false;
        item->uploadFinish = false;
        reloadTableDataAndScrollToBottom(false);
        if (item->uploadImage && item->tag)
            QKIMFileManage::sharedInstance().uploadFile(platform::encodePNG(*item->uploadImage), *item->tag);
        break;
    case 0:
        item->downloadError = false;
        reloadTableDataAndScrollToBottom(false);
        QKIMFileManage::sharedInstance().downloadPhoto(item->imageURLString);
        break;
    default:
        break;
    }
}

// --- ending, rating, questions

void QKIMMessageVCL::clickOverServiceButton()
{
    // The keys are those QKIMCommentVCL::setParameters reads. This screen goes along as the
    // delegate, so a stored rating comes back to appraiseSuccess.
    QKForwardSegue::ForwardTo(
        platform::Value::dictionary({{"_standard_identifier", "QKIMIPhone@QKIMCommentVCL"},
            {"fromUserJID", manager().fromJidString().value_or("")},
            {"toUserJIDVo", platform::Value(model_->streamUserVO())},
            {"delegate", platform::Value(std::static_pointer_cast<platform::Object>(shared_from_this()))}}),
        sharedAs<platform::ViewController>());
}

void QKIMMessageVCL::richTextViewTouchEndRun(TQRichTextView&, const std::shared_ptr<TQRichTextRun>& run)
{
    if (!std::dynamic_pointer_cast<TQRichTextRunURL>(run)) return;
    // The links are told apart by their wording, so a change to the text shown in the chat needs
    // the same change here. Another link does nothing.
    const std::string text = run->text;
    if (text == "满意度评价") {
        clickOverServiceButton();
    } else if (text == "联系客服") {
        // Page counting starts again, so that the next first page jumps to the bottom as in a new
        // chat.
        model_->setLoadCount(0);
        // The end of a service switched this off; it has to be on again before the new connection
        // starts.
        if (!manager().enableAutoConnect()) manager().setEnableAutoConnect(true);
        manager().connectAgain();
        // The old date is what ended the service; left in place, it would bring the warning back
        // at the first idle check.
        resetChatDate();
        loadServerJidAndQueueState();
    }
}

void QKIMMessageVCL::appraiseSuccess()
{
    // Must come before the send: didSendMessage reads this setting and disconnects once the
    // closing text has been reported.
    manager().setEnableAutoConnect(false);
    manager().sendTextMessage(endedByShopperText, agentJid());
    unreadStore().setServerJid(std::nullopt);
    if (auto navigation = navigationController()) {
        // The first pop removes the rating screen without animation, the second one leaves this
        // chat, so the shopper sees a single move.
        navigation->popViewControllerAnimated(false);
        navigation->popViewControllerAnimated(true);
    }
}

void QKIMMessageVCL::goQuestionView()
{
    QKForwardSegue::ForwardTo(
        platform::Value::dictionary({{"_standard_identifier", "QKVWebViewCTL@KestoWebVCL"},
            {"QKNavigationCTLIsModelKey", "YES"}, {"url", QKIMSettings::shared().questionPageAddress()}}),
        sharedAs<platform::ViewController>());
}

// --- keyboard and layout

void QKIMMessageVCL::keyboardWillShow(const platform::Notification& n)
{
    // The table's own tap is enabled only while the keyboard shows, where it serves to put the
    // keyboard away.
    if (auto tap = tapGesture_.lock()) tap->setEnabled(true);
    hiddenKeyBoard_ = false;
    auto bounds = n.userInfo[platform::KeyboardBoundsUserInfoKey].objectAs<platform::RectValue>();
    const double height = bounds ? bounds->rect().size.height : platform::KeyboardHeight;
    Rect frame = table_->frame();
    // The table slides up without shrinking. The keyboard also covers the navigator, so that
    // height is taken off: 216 points of keyboard over a navigator of 50 would move it by 166.
    // Counting from the resting frame keeps repeated notifications from adding up.
    frame.origin.y = tableRect_.origin.y - height + navigatorBarHeight;
    table_->setFrame(frame);
}

void QKIMMessageVCL::keyboardWillhide(const platform::Notification&)
{
    if (auto tap = tapGesture_.lock()) tap->setEnabled(false);
    hiddenKeyBoard_ = true;
    if (manager().enableAutoConnect()) table_->setFrame(tableRect_);
}

void QKIMMessageVCL::clickSwitchAction()
{
    // While the keyboard is up, its own notifications place the table.
    if (!hiddenKeyBoard_) return;
    if (editMessageView_->textMode()) {
        table_->setFrame(tableRect_);
    } else {
        Rect frame = table_->frame();
        // The picture panel is taller than the edit bar, and the table moves up by the difference:
        // a panel of 200 and a bar of 50 would give 150.
        frame.origin.y = tableRect_.origin.y - (QKIMEditMessageView::panelHeight - editBarHeight);
        table_->setFrame(frame);
    }
}

void QKIMMessageVCL::addTableViewTapGesture()
{
    std::weak_ptr<QKIMMessageVCL> weak = weakAs<QKIMMessageVCL>();
    auto tap = platform::TapGestureRecognizer::make([weak](auto&) {
        if (auto self = weak.lock()) self->toHiddenKeyBoard();
    });
    tap->setEnabled(!hiddenKeyBoard_);
    table_->addGestureRecognizer(tap);
    // The table keeps the recognizer alive; this pointer is weak and is locked before each use.
    tapGesture_ = tap;
}

void QKIMMessageVCL::toHiddenKeyBoard()
{
    // Giving up the focus makes the keyboard hide, and keyboardWillhide then does the rest.
    editMessageView_->textView()->resignFirstResponder();
}

void QKIMMessageVCL::scrollViewDidScroll(platform::ScrollView& scrollView)
{
    // Other scroll views that report to this screen must not reach the base class as if the
    // messages had moved.
    if (&scrollView == table_.get()) QKIMTableVCL::scrollViewDidScroll(scrollView);
}
