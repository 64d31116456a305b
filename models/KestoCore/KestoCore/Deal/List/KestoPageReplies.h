#pragma once

#include <memory>
#include <utility>

#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"

// The two answers to one page's request of a paged list model: the reply's rows
// (`wrapperItems(reply)`), whether another page follows ("meta" "has_next"), the load-more
// row, then the caller's completion; a failure goes to the caller's failure. Either is
// dropped once the model is gone. Main thread.
template <class Model>
std::pair<KestoServiceCompletion, KestoServiceFailure> pageReplies(
    Model& model, typename Model::Completion completion, typename Model::Failure failure)
{
    auto weak = model.template weakAs<Model>();
    KestoServiceCompletion done = [weak, completion = std::move(completion)](const platform::Value& reply) {
        auto self = weak.lock();
        if (!self) return;
        self->wrapperItems(reply);
        self->setHasNext(reply["meta"]["has_next"].boolValue());
        self->wrapperLoadMoreItem();
        if (completion) completion(nullptr);
    };
    KestoServiceFailure failed = [weak, failure = std::move(failure)](const QKErrorDescriptionPtr& error) {
        if (weak.lock() && failure) failure(error);
    };
    return {std::move(done), std::move(failed)};
}
