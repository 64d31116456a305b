#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"

class KestoVFittingRoomTopContentItemView;

// A row of one or two outfit tiles, drawn for the 375-point width. Main thread.
class KestoVFittingRoomTopicContentCell : public KestoBaseCell {
public:
    explicit KestoVFittingRoomTopicContentCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");

    // A height drawn for the 375-point screen as it is on this one.
    static double getActualHeightOnDeviceByIphone6Height(double height);
    // 286 points, scaled.
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&);

    std::shared_ptr<KestoVFittingRoomTopContentItemView> firstView() const { return firstView_; }
    std::shared_ptr<KestoVFittingRoomTopContentItemView> secondView() const { return secondView_; }

    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;

private:
    std::shared_ptr<KestoVFittingRoomTopContentItemView> firstView_;
    std::shared_ptr<KestoVFittingRoomTopContentItemView> secondView_;
};
