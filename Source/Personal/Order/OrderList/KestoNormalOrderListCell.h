#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoOrderStates.h"

class KestoOrderListButton;
class KestoOrderListItem;
class QKImageView;
namespace platform {
class ImageView;
class Label;
class View;
} // namespace platform

// Posted by a row whose order's pay time ran out, without object or user info.
inline constexpr const char* KestoOrderListVCLTheTimeUserCanPayForTheOrderDidFinishNotification
    = "KestoOrderListVCLTheTimeUserCanPayForTheOrderDidFinishNotification";

// One exchange order on a white panel: the heading by state, picture, title, unit price,
// count and total, and the buttons the state offers; an unpaid order counts down in its
// heading. Row height 167. Main thread.
class KestoNormalOrderListCell : public KestoBaseCell {
public:
    static constexpr double rowHeight = 167;

    explicit KestoNormalOrderListCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");
    ~KestoNormalOrderListCell() override;
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&)
    {
        return rowHeight;
    }

    std::shared_ptr<platform::Object> object() const override;
    // Fills the row again whenever it is given an item, the same one too.
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    void prepareForReuse() override;

    std::shared_ptr<platform::Label> orderListItemTitle() const { return orderListItemTitle_.lock(); }
    std::shared_ptr<platform::Label> productTitleLabel() const { return productTitleLabel_.lock(); }
    std::shared_ptr<platform::Label> pricePerProductLabel() const { return pricePerProductLabel_.lock(); }
    std::shared_ptr<platform::Label> goodsNumberLabel() const { return goodsNumberLabel_.lock(); }
    std::shared_ptr<platform::Label> productPriceLabel() const { return productPriceLabel_.lock(); }
    std::shared_ptr<platform::Label> totalPriceLabel() const { return totalPriceLabel_.lock(); }
    std::shared_ptr<KestoOrderListButton> toPayOrContfirmButton() const
    {
        return toPayOrContfirmButton_.lock();
    }
    std::shared_ptr<KestoOrderListButton> deletingButton() const { return deletingButton_.lock(); }
    std::shared_ptr<QKImageView> orderImageView() const { return orderImageView_.lock(); }
    std::shared_ptr<platform::View> orderListBackground() const { return orderListBackground_.lock(); }
    const std::shared_ptr<platform::ImageView>& breakingLineView() const { return breakingLineView_; }

    // The pay count-down (startTime, totalSeconds, displayTime and the timer).
    KestoOrderPayCountdown& countdown() { return countdown_; }
    void timeCalculate() { countdown_.timeCalculate(); }
    void timeDisplay() { countdown_.timeDisplay(); }
    void calulatingTimeStart();

private:
    void build();
    void timeRanOut();

    std::shared_ptr<KestoOrderListItem> item_;
    std::weak_ptr<platform::Label> orderListItemTitle_, productTitleLabel_, pricePerProductLabel_,
        goodsNumberLabel_, productPriceLabel_, totalPriceLabel_;
    std::weak_ptr<KestoOrderListButton> toPayOrContfirmButton_, deletingButton_;
    std::weak_ptr<QKImageView> orderImageView_;
    std::weak_ptr<platform::View> orderListBackground_;
    std::shared_ptr<platform::ImageView> breakingLineView_;
    KestoOrderPayCountdown countdown_;
};
