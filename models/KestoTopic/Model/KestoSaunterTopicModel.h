#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListModel.h"

// The deals of a strolling-style topic, page by page from the strolling id request; it
// asks only when the topic came from the strolling channel (isCPC). Main thread.
class KestoSaunterTopicModel : public KestoDealListModel {
public:
    KestoSaunterTopicModel();

    const std::shared_ptr<KestoDealService>& dealService() const { return dealService_; }
    bool isCPC() const { return isCPC_; }
    void setIsCPC(bool cpc) { isCPC_ = cpc; }

    // Adds "per_page", "page" and "image_type"; the completion gets nil. Without isCPC
    // nothing is asked and neither block runs.
    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    // {"items", "meta"}: the deals in order; hasNext from the meta's "has_next" (none: no).
    void wrapperSaunterTopicItems(const platform::Value& reply);

private:
    std::shared_ptr<KestoDealService> dealService_;
    bool isCPC_ = false;
};
