#pragma once

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListGridCell.h"

// The grid row of the topics that use the strolling id request: the deal grid row, 222
// points high on every screen, without the sold count. Main thread.
class KestoTopicDealListGridCell : public KestoDealListGridCell {
public:
    static constexpr double rowHeight = 222;
    using KestoDealListGridCell::KestoDealListGridCell;

    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&)
    {
        return rowHeight;
    }

protected:
    void resetItemView(KestoDealListGridItemView& tile, const std::shared_ptr<KestoDealVo>& deal,
        const KestoDealListGridItem& row) override;
};
