#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListGridItemView.h"

// One deal of a brand's grid: the deal tile of the grid rows with the state tip over the
// picture's foot; the brand grid shows no heart.
class KestoBrandDealListItemView : public KestoDealListGridItemView {
public:
    static std::shared_ptr<KestoBrandDealListItemView> make();
    using KestoDealListGridItemView::KestoDealListGridItemView;

    void layoutSubviews() override;
};
