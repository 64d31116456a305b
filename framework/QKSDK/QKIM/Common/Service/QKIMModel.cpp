#include "framework/QKSDK/QKIM/Common/Service/QKIMModel.h"

void QKIMModel::getAPIToken(const platform::DictionaryPtr&, QKIMCompletion completion, QKIMFailure failure)
{
    userService_->login(platform::Value::dictionary({{"type", "1"}}).dictionaryPtr(), std::move(completion),
        std::move(failure));
}
