#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"

class KestoDealVo;
class KestoMuYingDealListView;
class QKImageView;

// A row of two deal tiles. Tile buttons carry the deal's position as the model counts it
// (the row's sortId, + 1 for the right tile); the screens attach the taps. The favourite
// buttons stay hidden. Main thread.
class KestoMuYingDealListCell : public KestoBaseCell {
public:
    explicit KestoMuYingDealListCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");

    // 242 on the 320-point width, scaled on the larger phones.
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&);
    const std::vector<std::shared_ptr<KestoMuYingDealListView>>& itemViews() const { return itemViews_; }

    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    void prepareForReuse() override;

    static void resetItemView(KestoMuYingDealListView& tile, const std::shared_ptr<KestoDealVo>& deal);
    static std::string expairDateString(const std::optional<std::string>& expireTime,
        const std::optional<std::string>& beginTime, QKImageView* clock);

private:
    std::vector<std::shared_ptr<KestoMuYingDealListView>> itemViews_;
};
