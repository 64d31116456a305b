/*
 * Declares the title cell, which creates its label once and refills it whenever the cell is given
 * another item.
 */
#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"

namespace platform {
class Label;
}

// The sheet's "分享到" row, 39 high, without the bottom line.
class KestoShareSelectTitleCell : public KestoBaseCell {
public:
    explicit KestoShareSelectTitleCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");

    // A fixed height: together with the channel row's 87 and the cancel row's 47 it makes 173,
    // which fits the sheet's 175-point panel.
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 39; }
    static std::optional<std::string> qkIdentifier() { return std::string("KestoShareSelectTitleCell"); }

    const std::shared_ptr<platform::Label>& tipLabel() const { return tipLabel_; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::Label> tipLabel_;
};
