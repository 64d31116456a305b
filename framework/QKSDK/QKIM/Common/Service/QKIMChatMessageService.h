#pragma once

#include "framework/QKSDK/QKIM/Common/Service/QKIMBaseService.h"

// The chat's history and recent contacts.
class QKIMChatMessageService : public QKIMBaseService {
public:
    static std::shared_ptr<QKIMChatMessageService> make() { return std::make_shared<QKIMChatMessageService>(); }

    // "userjid", "groupId", "idtype", "token", "maxRow", "nowPage". Completion:
    // {"items": QKIMMessageVO..., "hasNext"}.
    void getGroupMessages(const platform::DictionaryPtr& params, QKIMCompletion completion, QKIMFailure failure);
    // "userjid", "token". Completion: {"items": QKIMRecentContactsVO...}.
    void getRecentContacts(const platform::DictionaryPtr& params, QKIMCompletion completion, QKIMFailure failure);

    static platform::Value historyResult(const platform::Value& reply);
    static platform::Value recentContactsResult(const platform::Value& reply);
};
