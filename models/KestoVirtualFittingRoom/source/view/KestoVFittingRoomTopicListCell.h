#pragma once

#include <memory>
#include <vector>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"

class KestoVFittingRoomTopicListView;
class KestoVFittingRoomTopicListVo;

// A row of one or two topic tiles. Main thread.
class KestoVFittingRoomTopicListCell : public KestoBaseCell {
public:
    explicit KestoVFittingRoomTopicListCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");

    // 182 points on 320-point screens, 183.5 scaled by the width on the wider ones.
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&);

    const std::vector<std::shared_ptr<KestoVFittingRoomTopicListView>>& itemViews() const
    {
        return itemViews_;
    }

    void setObject(std::shared_ptr<platform::Object> object) override;
    void prepareForReuse() override;
    void layoutSubviews() override;

    // Fills a tile with a topic and applies the day's red-dot rule.
    static void reseTopicListView(
        KestoVFittingRoomTopicListView& tile, const std::shared_ptr<KestoVFittingRoomTopicListVo>& topic);

private:
    std::vector<std::shared_ptr<KestoVFittingRoomTopicListView>> itemViews_;
};
