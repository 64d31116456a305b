/*
 * Declares a one-label table cell whose row height comes from a static function, so the height can
 * be had without building a cell.
 */
#pragma once

#include <memory>
#include <string>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"

namespace platform {
class Label;
}

// A history row: "搜索历史" in grey for the header, else the keyword in black.
class KestoSearchHistoryCell : public KestoBaseCell {
public:
    explicit KestoSearchHistoryCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");

    // The height is 44 points for headings and keywords alike; neither argument is looked at.
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 44; }

    const std::shared_ptr<platform::Label>& keywordLabel() const { return keywordLabel_; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::Label> keywordLabel_;
};
