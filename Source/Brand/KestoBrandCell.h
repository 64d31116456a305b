#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"

class KestoBrandView;

// The table row of a brand card: the card from its nib, scaled to the screen, centred 7
// points from the row's top. Main thread.
class KestoBrandCell : public KestoBaseCell {
public:
    static constexpr double cardTop = 7;

    explicit KestoBrandCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");

    // 200 points; 234.375 on the 375-point screen, 258.75 on the 414-point one.
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&);

    const std::shared_ptr<KestoBrandView>& brandView() const { return brandView_; }
    const platform::Rect& dealImageViewRect() const { return dealImageViewRect_; }
    const platform::Rect& bottomViewRect() const { return bottomViewRect_; }
    const platform::Rect& iconImageViewRect() const { return iconImageViewRect_; }

    // A KestoBrandItem fills the card.
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    void prepareForReuse() override;

private:
    std::shared_ptr<KestoBrandView> brandView_;
    platform::Rect dealImageViewRect_;
    platform::Rect bottomViewRect_;
    platform::Rect iconImageViewRect_;
};
