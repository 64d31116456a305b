/*
 * Builds the paged queries for searches and recommendations and feeds the replies into the
 * inherited list. Both requests cancel what is pending, empty the list for a first page and go out
 * through send. The page number is read here, so the caller sets it beforehand.
 */
#include "models/KestoCore/KestoCore/Search/KestoSearchHomeModel.h"

#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"

using platform::Value;

KestoSearchHomeModel::KestoSearchHomeModel()
    : dealService_(std::make_shared<KestoDealService>())
{
}

void KestoSearchHomeModel::getNewSearchDeals(
    const platform::Dictionary& params, Completion completion, Failure failure)
{
    dealService_->removeAllRequestFromArray();
    if (pageNumber() <= 1) {
        deals().clear();
        items().clear();
    }
    // Works on a copy, so the caller's dictionary does not gain the paging entries.
    auto query = std::make_shared<platform::Dictionary>(params);
    query->setObject("page", Value(pageNumber()));
    query->setObject("per_page", Value(pageSize()));
    // The screen is held weakly; once it is gone, the last list code and page source stay in
    // force.
    if (auto screen = controller()) {
        setCId(screen->cId());
        setDealDetailFrom(screen->dealDetailFrom());
    }
    send(true, query, std::move(completion), std::move(failure));
}

void KestoSearchHomeModel::getRecommendDeals(
    const platform::Dictionary&, Completion completion, Failure failure)
{
    dealService_->removeAllRequestFromArray();
    if (pageNumber() <= 1) items().clear();
    auto query = platform::makeDictionary({
        {"image_type", Value("all")},
        {"page", Value(pageNumber())},
        {"per_page", Value(pageSize())},
    });
    send(false, query, std::move(completion), std::move(failure));
}

void KestoSearchHomeModel::send(
    bool search, const platform::DictionaryPtr& params, Completion completion, Failure failure)
{
    // A pending request does not keep the model alive. If the model goes first, the reply is
    // dropped and completion is not called.
    auto weakSelf = weakAs<KestoSearchHomeModel>();
    auto done = [weakSelf, completion](const Value& result) {
        auto self = weakSelf.lock();
        if (!self) return;
        self->wrapperItems(result);
        // Completion carries no result: the rows are read from the model, so wrapperItems has to
        // run first.
        if (completion) completion(nullptr);
    };
    auto failed = [failure](const QKErrorDescriptionPtr& error) {
        if (failure) failure(error);
    };
    if (search)
        dealService_->getNewSearchDeals(params, std::move(done), std::move(failed));
    else
        dealService_->getRecommendDeals(params, std::move(done), std::move(failed));
}
