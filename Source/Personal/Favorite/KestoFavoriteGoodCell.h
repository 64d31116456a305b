#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Source/Personal/Favorite/KestoDealPriceRowCell.h"

// A favourite deal kept on the device: the shared deal row with its points, member and
// free-shipping badges side by side. Main thread.
class KestoFavoriteGoodCell : public KestoDealPriceRowCell {
public:
    static constexpr double rowHeight = 86;

    explicit KestoFavoriteGoodCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");

    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&)
    {
        return rowHeight;
    }
    static std::optional<std::string> qkIdentifier() { return std::string("KestoFavoriteGoodCell"); }

    void setObject(std::shared_ptr<platform::Object> object) override;
    // Places the badges that show from x 121, 51 points apart.
    void layoutSubviews() override;

    const std::shared_ptr<platform::ImageView>& fanjifenImageView() const { return fanjifenImageView_; }
    const std::shared_ptr<platform::ImageView>& huiyuangouImageView() const { return huiyuangouImageView_; }

private:
    std::shared_ptr<platform::ImageView> fanjifenImageView_;
    std::shared_ptr<platform::ImageView> huiyuangouImageView_;
};
