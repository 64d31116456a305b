#pragma once

#include <memory>
#include <string>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoMenuCell.h"

namespace platform {
class Label;
}
class KestoRatingView;
class KestoShopListItem;
class QKImageView;

// A shop row: its picture, name, goods count, positive-rating share and credit stars, and
// in the swipe menu a heart that follows the data model's favourite shop ids. Main thread.
class KestoShopListCell : public KestoMenuCell {
public:
    explicit KestoShopListCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");

    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 88; }

    std::shared_ptr<KestoRatingView> rateView() const { return rateView_; }
    std::shared_ptr<QKImageView> tianMaoImageView() const { return tianMaoImageView_; }
    std::shared_ptr<platform::Label> countLabel() const { return countLabel_; }
    std::shared_ptr<platform::Label> shopTitleLabel() const { return shopTitleLabel_; }
    std::shared_ptr<platform::Label> rateLabel() const { return rateLabel_; }
    std::shared_ptr<QKImageView> shopImageView() const { return shopImageView_; }
    std::shared_ptr<KestoShopListItem> shopItem() const;

    // A KestoShopListItem fills the row; no item leaves it as it was.
    void setObject(std::shared_ptr<platform::Object> object) override;
    void resetMenuButton() override;
    void prepareForReuse() override;

private:
    std::shared_ptr<KestoRatingView> rateView_;
    std::shared_ptr<QKImageView> tianMaoImageView_;
    std::shared_ptr<platform::Label> countLabel_;
    std::shared_ptr<platform::Label> shopTitleLabel_;
    std::shared_ptr<platform::Label> rateLabel_;
    std::shared_ptr<QKImageView> shopImageView_;
};
