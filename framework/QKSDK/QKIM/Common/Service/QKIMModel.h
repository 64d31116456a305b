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
    // load at once when the manager holds a token; else after the login, when it brought
    // one, or the failure "没有访问权限" when it did not.
    void withAPIToken(std::function<void()> load, QKIMFailure failure);

    static constexpr const char* noTokenText = "没有访问权限";

private:
    std::shared_ptr<QKIMUserService> userService_ = QKIMUserService::make();
};
