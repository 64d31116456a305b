#pragma once

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListGridCell.h"

// The grid row of the topics that use the strolling id request: the deal grid row with
// its own tiles, 222 points high on every screen, keeping its bottom line, without the
// sold count; the state overlay follows the tile rules alone. Main thread.
class KestoTopicDealListGridCell : public KestoDealListGridCell {
public:
    static constexpr double rowHeight = 222;
    explicit KestoTopicDealListGridCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");

    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&)
    {
        return rowHeight;
    }

protected:
    bool keepsLineLayer() const override { return true; }
    bool clearsMaskView() const override { return false; }
    void resetItemView(KestoDealListGridItemView& tile, const std::shared_ptr<KestoDealVo>& deal,
        const KestoDealListGridItem& row) override;
};
