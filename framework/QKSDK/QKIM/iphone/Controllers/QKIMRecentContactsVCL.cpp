/*
 * Builds a chat contact list from a model and keeps it current from three sides: the first load, a
 * notification for each received message, and the return from a chat opened by a row. The load
 * ends in reloadTableData, which hands the table a new data source made from the model's items;
 * the other two pass through resetUserState first, which has the model refresh its items. Views
 * come from loadView and the model from viewDidLoad, so code that can run between the two has to
 * allow for a null model.
 */
#include "framework/QKSDK/QKIM/iphone/Controllers/QKIMRecentContactsVCL.h"

#include "framework/QKSDK/QKIM/Common/QKIMManage.h"
#include "framework/QKSDK/QKIM/Common/QKIMStyle.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMRecentContactsVO.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMSendMessageResultVO.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMUserVO.h"
#include "framework/QKSDK/QKIM/iphone/Controllers/QKIMMessageVCL.h"
#include "framework/QKSDK/QKIM/iphone/Models/QKIMRecentContactsModel.h"
#include "framework/QKSDK/QKIM/iphone/Views/QKIMRecentContactsCell.h"
#include "framework/QKUI/Common/Forward/QKForwardSegue.h"
#include "framework/QKUI/Common/QKUIFunctions.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

using platform::Color;
using platform::Rect;

// The cell is chosen by the row object's runtime type: a contacts item gets the contacts cell, and
// other objects fall through to the base class's choice.
QKCellClass QKIMRecentContactsDataSource::cellClassForObject(
    platform::TableView& tableView, const std::shared_ptr<platform::Object>& object)
{
    if (std::dynamic_pointer_cast<QKIMRecentContactsItem>(object))
        return QKCellClass::of<QKIMRecentContactsCell>("QKIMRecentContactsCell");
    return QKTableViewDataSource::cellClassForObject(tableView, object);
}

void QKIMRecentContactsVCL::registerStoryboard()
{
    // Filed under the same storyboard name as the chat screen, so both are found in one storyboard
    // by their identifiers. The factory builds a new controller on each call.
    platform::Storyboard::registerFactory(
        QKIMMessageVCL::storyboard, identifier, [] { return platform::makeShared<QKIMRecentContactsVCL>(); });
}

QKIMRecentContactsVCL::QKIMRecentContactsVCL(MakeKey key)
    : QKIMTableVCL(key)
{
}

QKIMRecentContactsVCL::~QKIMRecentContactsVCL()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // The model is null if the view was never loaded, hence the check.
    if (model_) model_->chatMessageService()->removeAllRequestFromArray();
}

void QKIMRecentContactsVCL::loadView()
{
    const Rect bounds = QKScreenBounds();
    auto root = platform::View::make(bounds);
    setView(root);
    topView_ = platform::View::make(Rect::make(0, statusStripHeight, bounds.size.width, 44));
    auto title = platform::Label::make(Rect::make(0, 0, bounds.size.width, 44));
    title->setText(std::string("最近联系人"));
    title->setTextAlignment(platform::TextAlignment::Center);
    title->setTextColor(Color::white());
    title->setFont(platform::Font::boldSystemFont(17));
    title->setBackgroundColor(Color::clear());
    topView_->addSubview(title);
    root->addSubview(topView_);
    // The table fills what the strip, title bar and bottom navigator leave. On a 667 point high
    // screen it starts at 20 + 44 = 64 and is 667 - 64 - 44 = 559 high, ending at 623.
    const double top = statusStripHeight + 44;
    table_ = platform::TableView::make(
        Rect::make(0, top, bounds.size.width, bounds.size.height - top - navigatorBarHeight));
    table_->setDataSource(weakAs<platform::TableViewDataSource>());
    table_->setDelegate(weakAs<platform::TableViewDelegate>());
    root->addSubview(table_);
    // Has to happen before viewDidLoad, where the base class styles whatever tableView() returns.
    setTableView(table_);
    std::weak_ptr<QKIMRecentContactsVCL> weak = weakAs<QKIMRecentContactsVCL>();
    // The block holds the screen weakly, so the notification centre's copy does not keep it alive
    // and the destructor can run to remove the observer.
    platform::NotificationCenter::defaultCenter().addObserver(shared_from_this(),
        QKIMManageMessageDidReceiveNotification, nullptr, [weak](const platform::Notification& n) {
            if (auto self = weak.lock()) self->didReceiveMessage(n);
        });
}

void QKIMRecentContactsVCL::viewDidLoad()
{
    QKIMTableVCL::viewDidLoad();
    model_ = QKIMRecentContactsModel::make();
    setModel(model_);
    topView_->setBackgroundColor(QKIMStyle::sharedInstance().navigatorBGColor);
    loadItems();
}

// Needs the model from viewDidLoad. Both callbacks hold the screen weakly, so a reply that arrives
// after it is gone does nothing.
void QKIMRecentContactsVCL::loadItems()
{
    showIMPageLoading(true);
    std::weak_ptr<QKIMRecentContactsVCL> weak = weakAs<QKIMRecentContactsVCL>();
    model_->loadItems(
        nullptr,
        [weak](const platform::Value&) {
            if (auto self = weak.lock()) self->reloadTableData();
        },
        [weak](const QKErrorDescriptionPtr& error) {
            if (auto self = weak.lock()) self->dealIMError(error);
        });
}

// Also takes down the page loader, so a successful load needs no further step to end it.
void QKIMRecentContactsVCL::reloadTableData()
{
    setDataSource(std::make_shared<QKIMRecentContactsDataSource>(model_->items()));
    showIMPageLoading(false);
}

// The model is refreshed first because the new data source is built from its items. There is no
// null check here: callers must make sure the model exists.
void QKIMRecentContactsVCL::resetUserState()
{
    model_->reloadItemsUserState();
    reloadTableData();
}

void QKIMRecentContactsVCL::didReceiveMessage(const platform::Notification& n)
{
    auto result = n.userInfo["result"].objectAs<QKIMSendMessageResultVO>();
    // A notification without a result of the expected type is ignored, as is one that arrives
    // after loadView but before viewDidLoad has made the model.
    if (!result || !model_) return;
    model_->updateItemsWith(*result);
    resetUserState();
}

void QKIMRecentContactsVCL::didSelectRowAtIndexPath(
    platform::TableView& tableView, platform::IndexPath indexPath)
{
    const auto& rows = model_->items();
    // The row is checked against the model's present items, so an index outside the list opens
    // nothing.
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(rows.size())) return;
    auto item = std::dynamic_pointer_cast<QKIMRecentContactsItem>(rows[indexPath.row]);
    if (!item || !item->contactsVO) return;
    // The chat receives a fresh user object with just the contact's id and nickname, under the key
    // userVo.
    auto user = std::make_shared<QKIMUserVO>();
    user->userjid = item->contactsVO->userJID;
    user->nickname = item->contactsVO->senderNickname;
    std::weak_ptr<QKIMRecentContactsVCL> weak = weakAs<QKIMRecentContactsVCL>();
    std::weak_ptr<platform::TableView> weakTable = table_;
    QKForwardSegue::ForwardTo(
        platform::Value::dictionary({{"_standard_identifier", chatScreen},
            {"userVo", platform::Value(std::static_pointer_cast<platform::Object>(user))}}),
        sharedAs<platform::ViewController>());
    // The chat opened from a row refreshes the list when it goes back.
    if (auto navigation = navigationController())
        if (auto chat = std::dynamic_pointer_cast<QKBaseViewCTL>(navigation->topViewController()))
            if (chat.get() != this)
                chat->setGoBackBlock([weak](bool, const platform::DictionaryPtr&) {
                    if (auto self = weak.lock()) self->resetUserState();
                });
    tableView.deselectRowAtIndexPath(indexPath, false);
}
