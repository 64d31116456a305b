/*
 * Wraps a caller's blocks in callbacks that hold the model weakly, so a pending request neither
 * keeps the model alive nor reports back once it is gone.
 */
#include "models/KestoCore/KestoCore/Common/Model/KestoServicePageModel.h"

KestoServiceCompletion KestoServicePageModel::pageCompletion(Completion completion)
{
    return [weakSelf = weakAs<KestoServicePageModel>(), completion = std::move(completion)](
               const platform::Value& reply) {
        auto self = weakSelf.lock();
        if (!self) return;
        self->wrapperItems(reply);
        // Runs after wrapperItems, so the caller finds the page already handled.
        if (completion) completion(nullptr);
    };
}

KestoServiceFailure KestoServicePageModel::pageFailure(Failure failure)
{
    return [weakSelf = weakAs<KestoServicePageModel>(), failure = std::move(failure)](
               const QKErrorDescriptionPtr& error) {
        if (weakSelf.lock() && failure) failure(error);
    };
}
