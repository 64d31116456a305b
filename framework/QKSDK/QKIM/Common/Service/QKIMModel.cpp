/*
 * Gets the chat's API token by logging in and holds back a load until the token is there.
 */
#include "framework/QKSDK/QKIM/Common/Service/QKIMModel.h"

#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "framework/QKSDK/QKIM/Common/QKIMManage.h"

void QKIMModel::getAPIToken(const platform::DictionaryPtr&, QKIMCompletion completion, QKIMFailure failure)
{
    userService_->login(platform::Value::dictionary({{"type", "1"}}).dictionaryPtr(), std::move(completion),
        std::move(failure));
}

void QKIMModel::withAPIToken(std::function<void()> load, QKIMFailure failure)
{
    if (QKIMManage::sharedInstance().token()) {
        load();
        return;
    }
    getAPIToken(
        nullptr,
        [load, failure](const platform::Value&) {
            // Read again from the manager, since the login's result function stores the token
            // there before this block runs; a successful reply may still lack one.
            if (QKIMManage::sharedInstance().token()) return load();
            auto error = std::make_shared<QKErrorDescription>();
            error->setErrorMessage(std::string(noTokenText));
            if (failure) failure(error);
        },
        failure);
}
