#pragma once

#include <memory>
#include <string>
#include <vector>

#include "models/KestoCore/KestoCore/Common/Model/KestoServicePageModel.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"

class KestoDealService;

// Coming-soon deals in sections by start minute, merged page by page for the life of the
// screen: items() holds one KestoTableRows per section, sections() their headers
// ("yyyy年MM月dd日 HH:mm 开抢"); at most one load-more section, always the last, under an
// empty header. Main thread.
class KestoForenoticeModel : public KestoServicePageModel {
public:
    KestoForenoticeModel();

    std::vector<std::string>& sections() { return sections_; }
    const std::shared_ptr<KestoDealService>& dealService() const { return dealService_; }

    // The parameters are not read: "page" and "per_page".
    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    // Groups the reply's deals by start minute into the sections (a begin time that is
    // shorter than a minute's text or does not read groups nothing, and is not shown).
    void wrapperItems(const platform::Value& reply) override;
    void wrapperLoadMoreItem();
    void addDealSubscribe(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);

private:
    std::vector<std::string> sections_;
    std::shared_ptr<KestoDealService> dealService_;
};
