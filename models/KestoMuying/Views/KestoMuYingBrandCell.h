#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"

class KestoMuYingBrandView;

// The row of one brand tile, fitted to the screen width, 10 points from the row's top.
class KestoMuYingBrandCell : public KestoBaseCell {
public:
    explicit KestoMuYingBrandCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");

    // 272 on the 375-point screen, 295 on the 414-point one, 239 on the others.
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&);
    // The tile's scale on this screen.
    static double screenFactor();

    const std::shared_ptr<KestoMuYingBrandView>& brandView() const { return brandView_; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    void prepareForReuse() override;

private:
    std::shared_ptr<KestoMuYingBrandView> brandView_;
    platform::Rect leftRect_, rightRect_, iconRect_;
};
