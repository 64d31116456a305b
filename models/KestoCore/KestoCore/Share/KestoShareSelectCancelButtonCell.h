/*
 * Declares the cancel cell, which owns its button from construction on and exposes it so that the
 * sheet can hook up the tap.
 */
#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"

namespace platform {
class Button;
}

// The sheet's cancel row, 47 high: one button over the row.
class KestoShareSelectCancelButtonCell : public KestoBaseCell {
public:
    explicit KestoShareSelectCancelButtonCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");

    // The height is fixed and ignores the object, so a longer text does not make the row grow.
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 47; }
    static std::optional<std::string> qkIdentifier()
    {
        // Matches the name the data source passes for this cell.
        return std::string("KestoShareSelectCancelButtonCell");
    }

    const std::shared_ptr<platform::Button>& cancelButton() const { return cancelButton_; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::Button> cancelButton_;
};
