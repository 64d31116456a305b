#pragma once

#include <memory>
#include <string>
#include <vector>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"

class KestoDealVo;
class KestoForenoticeItem;
class KestoForenoticeItemView;

// A coming-soon row of one or two tiles; the right tile of row r and the left tile of
// row r + 1 report the same position. Main thread.
class KestoForenoticeCell : public KestoBaseCell {
public:
    explicit KestoForenoticeCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");

    // 176 × f + 47.
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&);

    const std::vector<std::shared_ptr<KestoForenoticeItemView>>& itemViews() const { return itemViews_; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void prepareForReuse() override;
    void layoutSubviews() override;
    void resetItemView(
        KestoForenoticeItemView& tile, const std::shared_ptr<KestoDealVo>& deal, const std::string& start);

private:
    std::vector<std::shared_ptr<KestoForenoticeItemView>> itemViews_;
};
