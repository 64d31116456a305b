#pragma once

#include <memory>
#include <string>

#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailWebModel.h"

class KestoShopVo;

// The model of a shop's page: the shop instead of a deal, its own address unchanged, and
// share texts that recommend the shop. Shops are followed with the shop operations; the
// deal favourite does nothing here. Main thread.
class KestoShopDetailWebModel : public KestoDealDetailWebModel {
public:
    std::shared_ptr<KestoShopVo> shopVo;

    std::string getDetailUrl() override;
    void resetShareVoContent(int shareType) override;
    // Calls neither block.
    void addFavorite(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure) override;
};
