#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItemBaseView.h"

// The tile of a list row: the picture on the left, title, prices and labels to its right.
class KestoDealListItemView : public KestoDealListItemBaseView {
public:
    static std::shared_ptr<KestoDealListItemView> make(const platform::Rect& frame = {});
    KestoDealListItemView(MakeKey key, const platform::Rect& frame);

    // The picture's frame as built.
    platform::Rect imageViewRect;

    void layoutSubviews() override;
};
