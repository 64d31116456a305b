#pragma once

#include <memory>
#include <string>

#include "framework/QKUI/Table/QKTableViewCell.h"

class QKImageView;
namespace platform {
class ImageView;
class Label;
} // namespace platform

// The row of an exchange, cash or raffle order: picture, title, SKU attribute and the
// shipping badge (or the oversold one). 86 points high. Main thread.
class KestoMyGiftListCell : public QKTableViewCell {
public:
    static constexpr double rowHeight = 86;
    explicit KestoMyGiftListCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&)
    {
        return rowHeight;
    }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void prepareForReuse() override;
    void layoutSubviews() override;

    std::shared_ptr<QKImageView> goodsImageView() const { return goodsImageView_.lock(); }
    std::shared_ptr<platform::Label> goodsName() const { return goodsName_.lock(); }
    std::shared_ptr<platform::Label> goodsAttribute() const { return goodsAttribute_.lock(); }
    std::shared_ptr<platform::ImageView> statusImageView() const { return statusImageView_.lock(); }

private:
    std::weak_ptr<QKImageView> goodsImageView_;
    std::weak_ptr<platform::Label> goodsName_, goodsAttribute_;
    std::weak_ptr<platform::ImageView> statusImageView_;
};

// The row of an auction order: picture, title, points, date and the shipping badge.
class KestoMyAuctionListCell : public QKTableViewCell {
public:
    static constexpr double rowHeight = 86;
    explicit KestoMyAuctionListCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&)
    {
        return rowHeight;
    }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void prepareForReuse() override;
    void layoutSubviews() override;

    std::shared_ptr<QKImageView> goodsImageView() const { return goodsImageView_.lock(); }
    std::shared_ptr<platform::Label> goodsName() const { return goodsName_.lock(); }
    std::shared_ptr<platform::Label> goodsScorePrice() const { return goodsScorePrice_.lock(); }
    std::shared_ptr<platform::Label> goodsGetDate() const { return goodsGetDate_.lock(); }
    std::shared_ptr<platform::ImageView> statusImageView() const { return statusImageView_.lock(); }

private:
    std::weak_ptr<QKImageView> goodsImageView_;
    std::weak_ptr<platform::Label> goodsName_, goodsScorePrice_, goodsGetDate_;
    std::weak_ptr<platform::ImageView> statusImageView_;
};
