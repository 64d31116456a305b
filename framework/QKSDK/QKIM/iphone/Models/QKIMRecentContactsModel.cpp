/*
 * Turns the service's contact records into rows and completes them with local data. A load gets a
 * token, fetches the records, wraps them and then runs reloadItemsUserState, which fills in each
 * row and sorts the list. That last step can also be run alone to refresh the rows held. A live
 * message from an unlisted sender enters through updateItemsWith, without a new request.
 */
#include "framework/QKSDK/QKIM/iphone/Models/QKIMRecentContactsModel.h"

#include <algorithm>

#include "framework/QKSDK/QKIM/Common/QKIMManage.h"
#include "framework/QKSDK/QKIM/Common/QKIMUserUnreadStorage.h"
#include "framework/QKSDK/QKIM/Common/QKIMUtils.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMRecentContactsVO.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMSendMessageResultVO.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMUserStateVO.h"
#include "platform/foundation/Clock.h"

void QKIMRecentContactsModel::loadItems(
    const platform::DictionaryPtr&, QKIMCompletion completion, QKIMFailure failure)
{
    std::weak_ptr<QKIMRecentContactsModel> weak = weakAs<QKIMRecentContactsModel>();
    // Goes through withAPIToken on each call, so the JID and the token are read only after that
    // step has succeeded.
    withAPIToken(
        [weak, completion, failure] {
            auto self = weak.lock();
            if (!self) return;
            auto& manager = QKIMManage::sharedInstance();
            auto params = platform::Value::dictionary(
                {{"userjid", QKIMUtils::getBareJIDStr(manager.fromJidString()).value_or("")},
                    {"token", manager.token().value_or("")}});
            self->chatMessageService_->getRecentContacts(
                params.dictionaryPtr(),
                [weak, completion](const platform::Value& result) {
                    // Locked anew because the model may have been released between the token and
                    // this reply; the completion is then not called.
                    auto model = weak.lock();
                    if (!model) return;
                    std::vector<std::shared_ptr<QKIMRecentContactsVO>> records;
                    if (const auto list = result["items"].arrayPtr())
                        for (const auto& entry : list->items())
                            if (auto record = entry.objectAs<QKIMRecentContactsVO>())
                                records.push_back(record);
                    // The rows are complete and sorted before the completion runs.
                    model->wrapperItems(records);
                    if (completion) completion(result);
                },
                failure);
        },
        failure);
}

void QKIMRecentContactsModel::wrapperItems(const std::vector<std::shared_ptr<QKIMRecentContactsVO>>& records)
{
    std::vector<std::shared_ptr<platform::Object>> rows;
    for (const auto& record : records) {
        auto item = std::make_shared<QKIMRecentContactsItem>();
        item->contactsVO = record;
        rows.push_back(item);
    }
    setItems(std::move(rows));
    // The rows hold only their record so far; this adds the presence, the count and the text
    // shown, and puts them in order.
    reloadItemsUserState();
}

void QKIMRecentContactsModel::reloadItemsUserState()
{
    auto& manager = QKIMManage::sharedInstance();
    auto& unread = QKIMUserUnreadStorage::shareInstance();
    struct Dated {
        std::shared_ptr<platform::Object> row;
        std::optional<platform::Date> date;
    };
    std::vector<Dated> dated;
    for (const auto& row : items()) {
        auto item = std::dynamic_pointer_cast<QKIMRecentContactsItem>(row);
        // The list is rebuilt from the rows collected in this loop, so a row skipped here does not
        // come back.
        if (!item || !item->contactsVO) continue;
        const std::string jid = item->contactsVO->userJID.value_or("");
        item->userStateVO = manager.getUserStateVO(jid);
        // The store keys a count by the own JID first, the peer second.
        item->unReadMessageCount = unread.getUnReadMessageCount(manager.fromJidString().value_or(""), jid);
        // The archive wins over the service's record. Its time is written into the record as well,
        // because the sort below reads it from there.
        if (auto latest = manager.getLatestMessageWith(jid)) {
            item->lastMessage = latest->message;
            item->contactsVO->lastTime = latest->lastTime;
        } else {
            item->lastMessage = item->contactsVO->message;
        }
        const auto time = item->contactsVO->lastTime;
        dated.push_back({row, time ? QKIMUtils::parseStringToDate(*time) : std::nullopt});
    }
    // Dated rows come newest first and undated ones last: 10:05, none, 10:20 becomes 10:20, 10:05,
    // none. Two undated rows compare as equal, and the stable sort then keeps their order.
    std::stable_sort(dated.begin(), dated.end(), [](const Dated& a, const Dated& b) {
        if (a.date && b.date) return a.date->timeIntervalSince1970 > b.date->timeIntervalSince1970;
        return a.date.has_value() && !b.date.has_value();
    });
    std::vector<std::shared_ptr<platform::Object>> rows;
    for (const auto& d : dated)
        rows.push_back(d.row);
    setItems(std::move(rows));
}

// Leaves a listed sender's row as it is; its text, count and position change with the next
// reloadItemsUserState.
void QKIMRecentContactsModel::updateItemsWith(const QKIMSendMessageResultVO& result)
{
    // Only the user names are compared, so "kefu01@localhost/desk" finds the row of
    // "kefu01@localhost".
    const auto sender = QKIMUtils::getUserNameFromJID(result.remoteJID);
    for (const auto& row : items()) {
        auto item = std::dynamic_pointer_cast<QKIMRecentContactsItem>(row);
        if (!item || !item->contactsVO) continue;
        if (sender == QKIMUtils::getUserNameFromJID(item->contactsVO->senderjid)
            || sender == QKIMUtils::getUserNameFromJID(item->contactsVO->userJID))
            return;
    }
    auto item = std::make_shared<QKIMRecentContactsItem>();
    item->contactsVO = QKIMManage::sharedInstance().getLatestMessageWith(result.remoteJID.value_or(""));
    // With nothing in the archive, a record is made from the message itself. The time is stored as
    // text because the sort parses it from text.
    if (!item->contactsVO) {
        item->contactsVO = std::make_shared<QKIMRecentContactsVO>();
        item->contactsVO->userJID = result.remoteJID;
        item->contactsVO->senderjid = result.remoteJID;
        item->contactsVO->lastTime = QKIMUtils::formatDate(platform::Date {platform::clock::now()});
        item->contactsVO->message = result.message;
    }
    // Placed on top without sorting. Presence, unread count and lastMessage stay at their defaults
    // until reloadItemsUserState runs.
    items().insert(items().begin(), item);
}
