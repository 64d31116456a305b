#pragma once

#include <memory>
#include <string>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"

class KestoActivityLabel;
class KestoLoadMoreItem;

// The row of a load-more item: its text beside a spinner that runs while the item loads.
class KestoLoadMoreCell : public KestoBaseCell {
public:
    explicit KestoLoadMoreCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");

    const std::shared_ptr<KestoActivityLabel>& activityLabel() const { return activityLabel_; }
    std::shared_ptr<KestoLoadMoreItem> loadMoreItem() const;

    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    void prepareForReuse() override;

private:
    std::shared_ptr<KestoActivityLabel> activityLabel_;
};
