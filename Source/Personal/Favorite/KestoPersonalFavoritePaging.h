#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "framework/QKUI/Table/QKModel.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBackgroundServiceManage.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"

// The paging both favourite list models share.
namespace kestofavoritepaging {

using platform::Value;

// One page of either list: the first cancels what is out and reloads the user's ids.
template <typename Model>
void loadPage(Model& model, void (KestoBackgroundServiceManage::*loadIds)(),
    void (KestoDealService::*request)(
        const platform::DictionaryPtr&, KestoServiceCompletion, KestoServiceFailure),
    QKModel::Completion completion, QKModel::Failure failure)
{
    if (model.pageNumber() <= 1) {
        model.kestoDealService()->removeAllRequestFromArray();
        (KestoBackgroundServiceManage::sharedInstance().*loadIds)();
    }
    auto params = platform::makeDictionary({{"page", Value(std::to_string(model.pageNumber()))},
        {"pageset", Value(std::to_string(model.pageSize()))}});
    auto weak = model.template weakAs<Model>();
    ((*model.kestoDealService()).*request)(
        params,
        [weak, completion](const Value& result) {
            auto self = weak.lock();
            if (!self) return;
            self->wrapperItems(result);
            if (completion) completion(nullptr);
        },
        [weak, failure](const QKErrorDescriptionPtr& error) {
            if (weak.lock() && failure) failure(error);
        });
}

// The records of one reply of the given class, in order; anything else is skipped.
template <typename Record> std::vector<std::shared_ptr<Record>> recordsOf(const Value& result)
{
    std::vector<std::shared_ptr<Record>> records;
    if (const Value list = result["items"]; list.isArray())
        for (const auto& element : *list.array())
            if (auto record = element.objectAs<Record>()) records.push_back(record);
    return records;
}

// "has_next" when the reply has one, else whether the page brought records.
inline bool nextOf(const Value& result, bool brought)
{
    const Value next = result["meta"]["has_next"];
    return next.isNil() ? brought : next.boolValue();
}

} // namespace kestofavoritepaging
