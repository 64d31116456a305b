#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListGridItemView.h"

// One deal of a topic grid row. The row is 222 points high on every screen, so only the
// widths follow the screen: the picture spans the tile 150 points high (filled, cut at
// its edges) and the texts keep their heights, but for a title's second line. The sold
// count never shows.
class KestoTopicDealListGridItemView : public KestoDealListGridItemView {
public:
    static constexpr double tileHeight = 221;
    static constexpr double pictureHeight = 150;

    static std::shared_ptr<KestoTopicDealListGridItemView> make();
    explicit KestoTopicDealListGridItemView(MakeKey key);
    void layoutSubviews() override;
};
