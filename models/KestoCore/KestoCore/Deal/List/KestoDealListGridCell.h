#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"

class KestoDealListGridItem;
class KestoDealVo;
class KestoDealListGridItemView;

// A grid row: two deal tiles side by side with three equal gaps, each with its heart.
// The hearts follow the data model's favourite ids. Main thread.
class KestoDealListGridCell : public KestoBaseCell {
public:
    explicit KestoDealListGridCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");
    ~KestoDealListGridCell() override;

    // 242 points, scaled on the screens 667 and 736 points high.
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&);

    // The tiles among the content view's subviews, in their order (after a row is set).
    const std::vector<std::shared_ptr<KestoDealListGridItemView>>& itemViews() const { return itemViews_; }
    std::shared_ptr<KestoDealListGridItem> gridItem() const;

    // A KestoDealListGridItem: only the tiles with a deal show.
    void setObject(std::shared_ptr<platform::Object> object) override;
    void resetFavoriteButton();
    void layoutSubviews() override;
    void prepareForReuse() override;

protected:
    // Rows of their own tiles and rules: the tiles are made by makeTile.
    KestoDealListGridCell(MakeKey key, platform::TableViewCellStyle style, std::string reuseIdentifier,
        const std::function<std::shared_ptr<KestoDealListGridItemView>()>& makeTile);
    // A deal that keeps its tile hidden; here only a missing one.
    virtual bool isFiller(const std::shared_ptr<KestoDealVo>& deal) const { return !deal; }
    // Rows that keep the cell's bottom line.
    virtual bool keepsLineLayer() const { return false; }
    // Rows whose state overlay only the tile rules set; here the cell clears it first.
    virtual bool clearsMaskView() const { return true; }
    // The tile rules for one deal; here the deal lists' own.
    virtual void resetItemView(KestoDealListGridItemView& tile, const std::shared_ptr<KestoDealVo>& deal,
        const KestoDealListGridItem& row);

private:
    void observeFavorites();

    std::vector<std::shared_ptr<KestoDealListGridItemView>> itemViews_;
    bool observing_ = false;
};
