#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/QKSDK/QKIM/Common/Service/QKIMChatMessageService.h"
#include "framework/QKSDK/QKIM/Common/Service/QKIMModel.h"

class QKIMMessageItem;
class QKIMSendMessageResultVO;
class QKIMUserVO;

// The chat screen's model: asks for an agent, loads the history page by page (oldest rows
// first in items) and turns each sent or received message into a row. Main thread.
class QKIMMessageModel : public QKIMModel {
public:
    static constexpr const char* serviceEndedText
        = "由于您长时间未回复，此服务已结束，请对客服进行满意度评价，"
          "若您的问题尚未解决，可再次联系客服";

    static std::shared_ptr<QKIMMessageModel> make() { return std::make_shared<QKIMMessageModel>(); }
    QKIMMessageModel();

    // The agent allocation; the agent served last is asked for again within five minutes
    // of the last chat. Completion: {"status", "kefuJid", "index"} as the service gave it.
    void getServerJidAndQueueStateContacts(
        const platform::DictionaryPtr& ignored, QKIMCompletion completion, QKIMFailure failure);
    using QKModel::loadItems;
    // One history page (asking for a token first when none is held). Completion: the
    // service's {"items", "hasNext"}.
    void loadItems(const platform::DictionaryPtr& ignored, QKIMCompletion completion, QKIMFailure failure);
    // Puts a history page in front of the rows held.
    void wrapperItems(const platform::Value& result);
    // A new row for a live message, or null when a sent one updated its row.
    std::shared_ptr<QKIMMessageItem> getMessageItem(const QKIMSendMessageResultVO& result, bool send);
    void addServiceTipTo(std::vector<std::shared_ptr<platform::Object>>& items) const;
    static std::vector<platform::Value> reversedArray(const std::vector<platform::Value>& array);

    const std::shared_ptr<QKIMUserVO>& streamUserVO() const { return streamUserVO_; }
    void setStreamUserVO(std::shared_ptr<QKIMUserVO> user) { streamUserVO_ = std::move(user); }
    std::int64_t loadCount() const { return loadCount_; }
    void setLoadCount(std::int64_t count) { loadCount_ = count; }
    const std::shared_ptr<QKIMChatMessageService>& messageService() const { return messageService_; }

private:
    std::shared_ptr<QKIMUserVO> streamUserVO_;
    std::int64_t loadCount_ = 0;
    std::shared_ptr<QKIMChatMessageService> messageService_ = QKIMChatMessageService::make();
};
