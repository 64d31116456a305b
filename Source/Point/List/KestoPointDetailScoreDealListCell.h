#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"

class KestoDealListItemMaskView;
class QKImageView;
namespace platform {
class ImageView;
class Label;
class View;
}

// One points-mall offer: picture, title, points, list price or bid count, the cash part,
// the member grade, and its state as a badge while it runs or a mask when it does not.
// The item is anything holding a `dealVo` (the list items; the auction page's head).
// 99 points high. Main thread.
class KestoPointDetailScoreDealListCell : public KestoBaseCell {
public:
    static constexpr double rowHeight = 99;

    explicit KestoPointDetailScoreDealListCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1, std::string reuseIdentifier = "");

    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return rowHeight; }

    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    // The auction page shows its own price text in the value label.
    void setterPriceValue(const std::optional<std::string>& text);

    std::shared_ptr<platform::View> contentVIewShow() const { return contentVIewShow_.lock(); }
    std::shared_ptr<QKImageView> dealImageView() const { return dealImageView_.lock(); }
    std::shared_ptr<platform::ImageView> dealTagImageView() const { return dealTagImageView_.lock(); }
    std::shared_ptr<platform::Label> titleLabel() const { return titleLabel_.lock(); }
    std::shared_ptr<platform::Label> scoreLabel() const { return scoreLabel_.lock(); }
    std::shared_ptr<platform::Label> valueLabel() const { return valueLabel_.lock(); }
    std::shared_ptr<platform::Label> cashLabel() const { return cashLabel_.lock(); }
    std::shared_ptr<platform::ImageView> stateImg() const { return stateImg_.lock(); }
    std::shared_ptr<platform::Label> stateLabel() const { return stateLabel_.lock(); }
    std::shared_ptr<platform::ImageView> gradeImageView() const { return gradeImageView_.lock(); }
    std::shared_ptr<KestoDealListItemMaskView> maskView2() const { return maskView2_.lock(); }

protected:
    // The auction page's head: the same views laid out for its 90-point row.
    KestoPointDetailScoreDealListCell(
        MakeKey key, platform::TableViewCellStyle style, std::string reuseIdentifier, bool auctionHead);

private:
    std::shared_ptr<class KestoPointDetailCommonDealVo> deal() const;

    std::weak_ptr<platform::View> contentVIewShow_;
    std::weak_ptr<QKImageView> dealImageView_;
    std::weak_ptr<platform::ImageView> dealTagImageView_;
    std::weak_ptr<platform::Label> titleLabel_;
    std::weak_ptr<platform::Label> scoreLabel_;
    std::weak_ptr<platform::Label> valueLabel_;
    std::weak_ptr<platform::Label> cashLabel_;
    std::weak_ptr<platform::ImageView> stateImg_;
    std::weak_ptr<platform::Label> stateLabel_;
    std::weak_ptr<platform::ImageView> gradeImageView_;
    std::weak_ptr<KestoDealListItemMaskView> maskView2_;
};

// The list's rows, pooled apart by kind.
class KestoPointListBaseCell : public KestoPointDetailScoreDealListCell {
public:
    using KestoPointDetailScoreDealListCell::KestoPointDetailScoreDealListCell;
};
class KestoPointListZeroCell : public KestoPointListBaseCell {
public:
    using KestoPointListBaseCell::KestoPointListBaseCell;
};
class KestoPointListDrawCell : public KestoPointListBaseCell {
public:
    using KestoPointListBaseCell::KestoPointListBaseCell;
};
class KestoPointListAuctionCell : public KestoPointListBaseCell {
public:
    using KestoPointListBaseCell::KestoPointListBaseCell;
};
