/*
 * Declares the bid row of an auction page, which has its own views, and the goods row, which adds
 * only a constructor to its base. The bid row reports a fixed height, takes its data through
 * setObject and places its views in layoutSubviews.
 */
#pragma once

#include <memory>
#include <string>

#include "Source/Point/List/KestoPointDetailScoreDealListCell.h"
#include "framework/QKUI/Table/QKTableViewCell.h"

namespace platform {
class ImageView;
class Label;
class View;
} // namespace platform

// One bid: bidder, points and time (its first 19 characters), the winner mark on the
// winning bid. 56 points high, clear. Main thread.
class KestoPointDetailAuctionerListCell : public QKTableViewCell {
public:
    // Also sizes the content view and places the divider at its bottom edge, so changing it moves
    // them together.
    static constexpr double rowHeight = 56;
    explicit KestoPointDetailAuctionerListCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    // Ignores the object, so the height is known before a bid is bound.
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&)
    {
        return rowHeight;
    }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;

    // The accessors lock weak pointers and give null once a view is gone, so test the result
    // before use.
    std::shared_ptr<platform::View> auctionContentView() const { return auctionContentView_.lock(); }
    std::shared_ptr<platform::Label> nameLabel() const { return nameLabel_.lock(); }
    std::shared_ptr<platform::Label> priceLabel() const { return priceLabel_.lock(); }
    std::shared_ptr<platform::Label> dateLabel() const { return dateLabel_.lock(); }
    std::shared_ptr<platform::ImageView> winnerTagImgView() const { return winnerTagImgView_.lock(); }

private:
    // Weak because the superviews own these views; the cell only observes them.
    std::weak_ptr<platform::View> auctionContentView_;
    std::weak_ptr<platform::Label> nameLabel_, priceLabel_, dateLabel_;
    std::weak_ptr<platform::ImageView> winnerTagImgView_;
};

// The auction page's goods row, its base's look; accepts touches.
class KestoPointDetailAuctionHeadCell : public KestoPointDetailScoreDealListCell {
public:
    explicit KestoPointDetailAuctionHeadCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");
};
