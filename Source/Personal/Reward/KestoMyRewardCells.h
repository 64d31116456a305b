#pragma once

#include <memory>
#include <string>

#include "framework/QKUI/Table/QKTableViewCell.h"

class KestoRewardOrderVo;
class QKImageView;
namespace platform {
class ImageView;
class Label;
} // namespace platform

// What both order rows share: the goods picture, the title, the badge, the separator
// line, and the grey selection once they show an order. 86 points high. Main thread.
class KestoMyRewardOrderCell : public QKTableViewCell {
public:
    static constexpr double rowHeight = 86;
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&)
    {
        return rowHeight;
    }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void prepareForReuse() override;

    std::shared_ptr<QKImageView> goodsImageView() const { return goodsImageView_.lock(); }
    std::shared_ptr<platform::Label> goodsName() const { return goodsName_.lock(); }
    std::shared_ptr<platform::ImageView> statusImageView() const { return statusImageView_.lock(); }

protected:
    KestoMyRewardOrderCell(MakeKey key, platform::TableViewCellStyle style, std::string reuseIdentifier,
        platform::Rect pictureFrame, platform::Rect nameFrame, int nameLines);
    // Fills the row's own views from the order.
    virtual void fill(const KestoRewardOrderVo& order) = 0;
    virtual void clear() { }

private:
    std::weak_ptr<QKImageView> goodsImageView_;
    std::weak_ptr<platform::Label> goodsName_;
    std::weak_ptr<platform::ImageView> statusImageView_;
};

// The row of an exchange, cash or raffle order: the SKU attribute and the shipping badge
// (or the oversold one).
class KestoMyGiftListCell : public KestoMyRewardOrderCell {
public:
    explicit KestoMyGiftListCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    void layoutSubviews() override;
    std::shared_ptr<platform::Label> goodsAttribute() const { return goodsAttribute_.lock(); }

protected:
    void fill(const KestoRewardOrderVo& order) override;
    void clear() override;

private:
    std::weak_ptr<platform::Label> goodsAttribute_;
};

// The row of an auction order: points, date and the shipping badge.
class KestoMyAuctionListCell : public KestoMyRewardOrderCell {
public:
    explicit KestoMyAuctionListCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    void layoutSubviews() override;
    std::shared_ptr<platform::Label> goodsScorePrice() const { return goodsScorePrice_.lock(); }
    std::shared_ptr<platform::Label> goodsGetDate() const { return goodsGetDate_.lock(); }

protected:
    void fill(const KestoRewardOrderVo& order) override;
    void clear() override;

private:
    std::weak_ptr<platform::Label> goodsScorePrice_, goodsGetDate_;
};
