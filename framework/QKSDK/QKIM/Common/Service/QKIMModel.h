#pragma once

#include <memory>

#include "framework/QKSDK/QKIM/Common/Service/QKIMUserService.h"
#include "framework/QKUI/Table/QKModel.h"

// The base of the chat's list models: it owns a user service for the IM login that hands
// out the API token.
class QKIMModel : public QKModel {
public:
    QKIMModel() = default;

    const std::shared_ptr<QKIMUserService>& userService() const { return userService_; }
    // The IM login ({"type": "1"}); the first argument is not read.
    void getAPIToken(const platform::DictionaryPtr& ignored, QKIMCompletion completion, QKIMFailure failure);

private:
    std::shared_ptr<QKIMUserService> userService_ = QKIMUserService::make();
};
