#pragma once

#include <memory>
#include <optional>
#include <string>

#include <vector>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"
#include "platform/graphics/Font.h"

namespace platform {
class Button;
class Label;
class Layer;
class View;
} // namespace platform
class KestoDailyRecommandButton;
class KestoDailyTenItem;
class QKImageView;

// One daily-ten row: the white card with the deal picture and its price tag, the state
// picture, the title, the reason of its own height, "相关推荐" and up to three keyword
// buttons that open the search page. Main thread.
class KestoDailyTenCell : public KestoBaseCell {
public:
    static constexpr const char* gridDefault = "bundle://dailyten_grid_default@2x.png";
    static constexpr const char* noStartPicture = "bundle://dailyten_list_no_start@2x.png";
    static constexpr const char* soldOutPicture = "bundle://dailyten_list_sold_out@2x.png";
    static constexpr const char* expirePicture = "bundle://dailyten_list_expire@2x.png";

    explicit KestoDailyTenCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");

    // h - 37 + 316 + 20 + e: h the reason's height, e the picture's extra height.
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>& object);
    // The text (a space when empty) wrapped in the reason's width, at least 37 high.
    static platform::Size dynamicHeight(
        double width, const platform::Font& font, const std::optional<std::string>& text);
    // 0 on 320-point phones, 35.234375 on the 375-point one, 60.21875 on the 414-point one.
    static double deltaHeight();

    std::shared_ptr<KestoDailyTenItem> dailyItem() const;
    const std::shared_ptr<platform::View>& customContent() const { return customContent_; }
    const std::shared_ptr<QKImageView>& dailyImageView() const { return dailyImageView_; }
    const std::shared_ptr<platform::View>& priceImageView() const { return priceImageView_; }
    const std::shared_ptr<platform::Label>& priceLabel() const { return priceLabel_; }
    const std::shared_ptr<platform::Label>& primaryLabel() const { return primaryLabel_; }
    const std::shared_ptr<platform::Label>& minorLabel() const { return minorLabel_; }
    const std::shared_ptr<platform::Label>& recommandLabel() const { return recommandLabel_; }
    const std::shared_ptr<QKImageView>& soldOutImageView() const { return soldOutImageView_; }
    const std::vector<std::shared_ptr<KestoDailyRecommandButton>>& buttonArray() const
    {
        return buttonArray_;
    }

    void setObject(std::shared_ptr<platform::Object> object) override;
    void prepareForReuse() override;
    void layoutSubviews() override;
    // The state picture: sold out, else not started, else ended, else none.
    void soldOutCal();
    // The search page for the button's keyword, logged as "dsearch".
    void recommandForward(platform::Button& button);

private:
    std::shared_ptr<platform::View> customContent_;
    std::shared_ptr<QKImageView> dailyImageView_;
    // The tag's box clips its picture, which is rounded on the left only.
    std::shared_ptr<platform::View> priceImageView_;
    std::shared_ptr<QKImageView> priceBackground_;
    std::shared_ptr<platform::Label> priceLabel_;
    std::shared_ptr<platform::Label> primaryLabel_;
    std::shared_ptr<platform::Label> minorLabel_;
    std::shared_ptr<platform::Label> recommandLabel_;
    std::shared_ptr<QKImageView> soldOutImageView_;
    std::vector<std::shared_ptr<KestoDailyRecommandButton>> buttonArray_;
    std::shared_ptr<platform::Layer> vLayer1_;
    std::shared_ptr<platform::Layer> vLayer2_;
};
