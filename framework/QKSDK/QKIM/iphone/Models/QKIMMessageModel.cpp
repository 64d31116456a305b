/*
 * Keeps the chat's rows in step with the agent allocation, the paged history and the live
 * messages. History and live texts both become rows through makeItem, so picture addresses are
 * extracted the same way. The page number moves on only after a reply has been merged, which lets
 * a failed page be asked for again. Callbacks hold the model weakly: once it is gone, a successful
 * reply is dropped without calling the completion, while failures are still reported.
 */
#include "framework/QKSDK/QKIM/iphone/Models/QKIMMessageModel.h"

#include <algorithm>

#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "framework/QKSDK/QKIM/Common/QKIMManage.h"
#include "framework/QKSDK/QKIM/Common/QKIMUserUnreadStorage.h"
#include "framework/QKSDK/QKIM/Common/QKIMUtils.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMMessageVO.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMSendMessageResultVO.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMUserVO.h"
#include "framework/QKSDK/QKIM/iphone/Models/QKIMLeftMessageItem.h"
#include "framework/QKSDK/QKIM/iphone/Models/QKIMRightMessageItem.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Text.h"
#include "platform/net/XmppStream.h"

namespace {

// When no bare JID can be had this gives an empty string, so the requests still carry their JID
// field.
std::string shopperBareJID()
{
    return QKIMUtils::getBareJIDStr(QKIMManage::sharedInstance().fromJidString()).value_or("");
}

template <typename Item>
std::shared_ptr<QKIMMessageItem> makeItem(const std::optional<std::string>& text, std::string date)
{
    auto item = std::make_shared<Item>();
    item->textMessage = text;
    item->imageURLString = QKIMUtils::getImageURLString(text);
    item->dateString = std::move(date);
    return item;
}

} // namespace

QKIMMessageModel::QKIMMessageModel()
{
    setHasNext(true);
    setPageNumber(0);
}

void QKIMMessageModel::getServerJidAndQueueStateContacts(
    const platform::DictionaryPtr&, QKIMCompletion completion, QKIMFailure failure)
{
    auto& unread = QKIMUserUnreadStorage::shareInstance();
    const std::string shopper = shopperBareJID();
    auto params = platform::Value::dictionary({{"servedJid", shopper}});
    const auto& served = unread.serverJid();
    // The remembered agent is named only while the last chat is recent: 299 seconds after it the
    // field is sent, at 300 it is left out and the service chooses freely.
    if (served && !unread.moreThanFiveMinuteFromLastChatDateByCurrentDate(platform::clock::now()))
        params.dictionaryPtr()->setObject("serverJid", *served);
    params.dictionaryPtr()->setObject("busUid", "1");
    params.dictionaryPtr()->setObject("idType", "3");
    std::weak_ptr<QKIMMessageModel> weak = weakAs<QKIMMessageModel>();
    userService()->getServerJidAndQueueStateContacts(
        params.dictionaryPtr(),
        [weak, completion = std::move(completion)](const platform::Value& result) {
            auto self = weak.lock();
            if (!self) return;
            auto& store = QKIMUserUnreadStorage::shareInstance();
            if (result["status"].stringValue() == "success") {
                auto agent = std::make_shared<QKIMUserVO>();
                agent->userjid = QKIMJSONText(result, "kefuJid");
                agent->isDisplayRecentlyButton = false;
                // The allocated agent takes the place of a partner set earlier through
                // setStreamUserVO.
                self->streamUserVO_ = agent;
                store.setServerJid(agent->userjid);
                QKIMManage::sharedInstance().addBuddy(agent->userjid.value_or(""), "");
            } else {
                // Any status but success, such as "wait", forgets the stored agent, so the next
                // request goes out without serverJid. streamUserVO_ keeps its former value here.
                store.setServerJid(std::nullopt);
            }
            if (completion) completion(result);
        },
        [failure = std::move(failure)](const QKErrorDescriptionPtr& error) {
            // Works on the shared store alone, so the agent is forgotten even if the model has
            // been released meanwhile.
            QKIMUserUnreadStorage::shareInstance().setServerJid(std::nullopt);
            if (failure) failure(error);
        });
}

void QKIMMessageModel::loadItems(
    const platform::DictionaryPtr& ignored, QKIMCompletion completion, QKIMFailure failure)
{
    std::weak_ptr<QKIMMessageModel> weak = weakAs<QKIMMessageModel>();
    auto& manager = QKIMManage::sharedInstance();
    // Without a token the whole call starts over once one has arrived. The callbacks are copied,
    // not moved, because failure is needed twice: by the repeated call and by the token request
    // itself.
    if (!manager.token()) {
        withAPIToken(
            [weak, ignored, completion, failure] {
                if (auto self = weak.lock()) self->loadItems(ignored, completion, failure);
            },
            failure);
        return;
    }
    auto params = platform::Value::dictionary({{"userjid", shopperBareJID()}, {"groupId", "1"},
        {"idtype", "3"}, {"token", *manager.token()}, {"maxRow", pageSize()}, {"nowPage", pageNumber()}});
    messageService_->getGroupMessages(
        params.dictionaryPtr(),
        [weak, completion = std::move(completion)](const platform::Value& result) {
            auto self = weak.lock();
            if (!self) return;
            // The rows and the page number are updated before the completion runs, so a caller may
            // read the new list or ask for the next page from inside it.
            self->wrapperItems(result);
            self->setPageNumber(self->pageNumber() + 1);
            if (completion) completion(result);
        },
        std::move(failure));
}

void QKIMMessageModel::wrapperItems(const platform::Value& result)
{
    const auto shopper = QKIMUtils::getUserNameFromJID(QKIMManage::sharedInstance().fromJidString());
    // Names are compared without the resource and in lower case: "Shopper@localhost/tok_iphone"
    // becomes "shopper", which also matches a record sent by "SHOPPER@localhost".
    const std::string own = platform::asciiLowercase(shopper.value_or(""));
    std::vector<std::shared_ptr<platform::Object>> page;
    const platform::Value records = result["items"];
    if (const auto& list = records.arrayPtr())
        for (const platform::Value& entry : reversedArray(list->items())) {
            auto record = entry.objectAs<QKIMMessageVO>();
            if (!record) continue;
            const auto sender = QKIMUtils::getUserNameFromJID(record->sender->userjid);
            const std::string date = record->createtime.value_or("");
            // The check of sender itself matters when both names are missing: each would then
            // compare as an empty string, and a record without a sender would land on the
            // shopper's side.
            if (platform::asciiLowercase(sender.value_or("")) == own && sender)
                page.push_back(makeItem<QKIMRightMessageItem>(record->message, date));
            else
                page.push_back(makeItem<QKIMLeftMessageItem>(record->message, date));
        }
    // The rows already held are newer than the page, so they are copied behind it before setItems
    // replaces the list.
    page.insert(page.end(), items().begin(), items().end());
    setItems(std::move(page));
    ++loadCount_;
    setHasNext(result["hasNext"].boolValue());
}

std::shared_ptr<QKIMMessageItem> QKIMMessageModel::getMessageItem(
    const QKIMSendMessageResultVO& result, bool send)
{
    const platform::XmlElement& element = result.xmppMessage;
    const bool hasElement = !element.name().empty();
    // A message delivered late keeps the time of its delay stamp; one without a stamp or without
    // an element gets the current time.
    const auto delayed = hasElement ? platform::xmpp::delayedDeliveryTime(element) : std::nullopt;
    const std::string date = QKIMUtils::formatDate(platform::Date {delayed.value_or(platform::clock::now())});
    if (!send) return makeItem<QKIMLeftMessageItem>(result.message, date);

    // A sent element may be reported more than once, for instance a failure and then a successful
    // re-send. The id finds the row of the first report, whose date and error flag are renewed,
    // and null tells the caller to add nothing. Without an id a new row is made each time.
    const auto id = hasElement ? element.attribute("id") : std::nullopt;
    if (id)
        for (const auto& row : items()) {
            auto item = std::dynamic_pointer_cast<QKIMMessageItem>(row);
            if (item && item->xmppMessage && item->xmppMessage->attribute("id") == id) {
                item->dateString = date;
                item->sendError = !result.successful;
                return nullptr;
            }
        }
    auto item = makeItem<QKIMRightMessageItem>(result.message, date);
    // Kept so that a later report with the same id can find this row.
    if (hasElement) item->xmppMessage = element;
    item->sendError = !result.successful;
    return item;
}

void QKIMMessageModel::addServiceTipTo(std::vector<std::shared_ptr<platform::Object>>& items) const
{
    items.push_back(makeItem<QKIMLeftMessageItem>(
        std::string(serviceEndedText), QKIMUtils::formatDate(platform::Date {platform::clock::now()})));
}

std::vector<platform::Value> QKIMMessageModel::reversedArray(const std::vector<platform::Value>& array)
{
    return {array.rbegin(), array.rend()};
}
