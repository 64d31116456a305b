#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListModel.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchHomeVCL.h"

class KestoDealService;

// The search page's deals: the pages of one search, or of the recommendations shown when a
// search found nothing. Each request first cancels the ones still out, so an older
// search's reply never reaches the list. Main thread.
class KestoSearchHomeModel : public KestoDealListModel {
public:
    KestoSearchHomeModel();

    std::shared_ptr<KestoSearchHomeVCL> controller() const { return controller_.lock(); }
    void setController(const std::shared_ptr<KestoSearchHomeVCL>& screen) { controller_ = screen; }
    const std::shared_ptr<KestoDealService>& dealService() const { return dealService_; }

    // {"q": text} plus the page; the list code and page source come from the screen.
    void getNewSearchDeals(const platform::Dictionary& params, Completion completion, Failure failure);
    // The recommended deals of the page; the parameters are not used.
    void getRecommendDeals(const platform::Dictionary& params, Completion completion, Failure failure);

private:
    void send(bool search, const platform::DictionaryPtr& params, Completion completion, Failure failure);

    std::weak_ptr<KestoSearchHomeVCL> controller_;
    std::shared_ptr<KestoDealService> dealService_;
};
