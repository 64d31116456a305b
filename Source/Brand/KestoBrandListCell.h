#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListGridCell.h"

// A row of a brand's deal grid: two brand tiles under the brand rules; a filler deal (no
// price, no list price, no title) keeps its tile hidden. Main thread.
class KestoBrandListCell : public KestoDealListGridCell {
public:
    explicit KestoBrandListCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");

    // 252 points, scaled on the 375- and 414-point screens.
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&);

protected:
    bool isFiller(const std::shared_ptr<KestoDealVo>& deal) const override;
    void resetItemView(KestoDealListGridItemView& tile, const std::shared_ptr<KestoDealVo>& deal,
        const KestoDealListGridItem& row) override;
};
