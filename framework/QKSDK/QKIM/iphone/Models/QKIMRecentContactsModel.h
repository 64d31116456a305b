#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/QKSDK/QKIM/Common/Service/QKIMChatMessageService.h"
#include "framework/QKSDK/QKIM/Common/Service/QKIMModel.h"

class QKIMRecentContactsVO;
class QKIMSendMessageResultVO;
class QKIMUserStateVO;

// One chat partner of the recent contacts.
class QKIMRecentContactsItem : public platform::Object {
public:
    std::shared_ptr<QKIMRecentContactsVO> contactsVO;
    std::shared_ptr<QKIMUserStateVO> userStateVO;
    std::int64_t unReadMessageCount = 0;
    std::optional<std::string> lastMessage;
};

// The recent contacts from the service, completed from the archive, the roster and the
// unread store; newest first. Main thread.
class QKIMRecentContactsModel : public QKIMModel {
public:
    static std::shared_ptr<QKIMRecentContactsModel> make()
    {
        return std::make_shared<QKIMRecentContactsModel>();
    }

    using QKModel::loadItems;
    void loadItems(const platform::DictionaryPtr& ignored, QKIMCompletion completion, QKIMFailure failure);
    void wrapperItems(const std::vector<std::shared_ptr<QKIMRecentContactsVO>>& records);
    // Presence, unread count and the archive's latest message of each row, then the
    // newest first; rows whose time does not read go after the dated ones, in their order.
    void reloadItemsUserState();
    // A received message from a sender not listed yet puts a row at the top.
    void updateItemsWith(const QKIMSendMessageResultVO& result);
    const std::shared_ptr<QKIMChatMessageService>& chatMessageService() const { return chatMessageService_; }

private:
    std::shared_ptr<QKIMChatMessageService> chatMessageService_ = QKIMChatMessageService::make();
};
