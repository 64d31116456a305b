#pragma once

#include "framework/QKSDK/QKIM/Common/Service/QKIMBaseService.h"

// The IM user centre: login, agent allocation and the rating of a service.
class QKIMUserService : public QKIMBaseService {
public:
    static std::shared_ptr<QKIMUserService> make() { return std::make_shared<QKIMUserService>(); }

    // The login of the shopper the passport cookies name ("type" "1"). Fills the connection
    // manager (host and the port setting when "tigasehost" is given, token, JID, password),
    // then hands over the whole reply.
    void login(const platform::DictionaryPtr& params, QKIMCompletion completion, QKIMFailure failure);
    // "servedJid", "serverJid", "busUid", "idType". Completion: {"status", "kefuJid", "index"}:
    // the agent and -100 once allocated, else "" and the place in the queue.
    void getServerJidAndQueueStateContacts(
        const platform::DictionaryPtr& params, QKIMCompletion completion, QKIMFailure failure);
    // "userjid1", "userjid2", "comments". Completion: the whole reply.
    void insertUserComments(const platform::DictionaryPtr& params, QKIMCompletion completion, QKIMFailure failure);

    static platform::Value loginResult(const platform::Value& reply);
    static platform::Value allocationResult(const platform::Value& reply);
};
