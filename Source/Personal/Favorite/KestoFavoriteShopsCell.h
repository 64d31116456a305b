/*
 * Declares the table row for a favourite shop, together with the height and identifier that belong
 * to it. An object passed to setObject supplies the contents, while layoutSubviews supplies the
 * places, so neither depends on the other having run first. The accessors hand out the views
 * themselves, which lets tests inspect them.
 */
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "framework/QKUI/Table/QKTableViewCell.h"

namespace platform {
class Label;
}
class QKImageView;

// A favourite shop kept on the device (the shop of the item's deal): picture, name, goods
// count, positive-feedback rate and its credit icons or the marketplace mark. Main thread.
class KestoFavoriteShopsCell : public QKTableViewCell {
public:
    // Public so that a table delegate can return the same height without having a cell.
    static constexpr double rowHeight = 84;

    explicit KestoFavoriteShopsCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");

    // Ignores both arguments, so the height is the same for any item, even a null one.
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&)
    {
        return rowHeight;
    }
    static std::optional<std::string> qkIdentifier() { return std::string("KestoFavoriteShopsCell"); }

    // An object that leads to no shop is still held by the base class, but the views stay as they
    // were.
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;

    const std::shared_ptr<QKImageView>& shopImageView() const { return shopImageView_; }
    const std::shared_ptr<platform::Label>& shopNameLabel() const { return shopNameLabel_; }
    const std::shared_ptr<platform::Label>& goodsCountLabel() const { return goodsCountLabel_; }
    const std::shared_ptr<platform::Label>& favorableRateLabel() const { return favorableRateLabel_; }
    // grade1 (rightmost) to grade5.
    const std::array<std::shared_ptr<QKImageView>, 5>& grades() const { return grades_; }
    const std::shared_ptr<QKImageView>& tianmao() const { return tianmao_; }

private:
    std::shared_ptr<QKImageView> shopImageView_;
    std::shared_ptr<platform::Label> shopNameLabel_;
    std::shared_ptr<platform::Label> goodsCountLabel_;
    std::shared_ptr<platform::Label> favorableRateLabel_;
    // Filled from index 0, so the visible icons are those below the shop's credit offset.
    std::array<std::shared_ptr<QKImageView>, 5> grades_;
    std::shared_ptr<QKImageView> tianmao_;
};
