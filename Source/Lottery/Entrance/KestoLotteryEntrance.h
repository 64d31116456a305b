/*
 * Declares the lottery entrance row: a data item, the view that holds its picture and the table
 * cell that joins the two. The cell takes an item through setObject and reads only its dealVo,
 * while the row height comes from a static function that needs no cell.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"
#include "platform/foundation/Value.h"
#include "platform/ui/View.h"

class KestoAddressListVo;
class KestoBannerVo;
class QKImageView;

// A full-width picture row advertising the zero-yuan lottery.
class KestoLotteryEntranceItem : public platform::Object {
public:
    // Gives the picture's address through imageBigUrl; when null, the row is left with the default
    // picture.
    std::shared_ptr<KestoBannerVo> dealVo;
    std::shared_ptr<KestoAddressListVo> addressVo;
    std::int32_t lotteryTag = 0;
};

class KestoLotteryEntranceVo : public platform::Object {
public:
    std::optional<std::string> bannerType, detail, idString, imgUrl, showModel, title, value, wapUrl,
        imgGifUrl;
    platform::DictionaryPtr dealParams;
};

class KestoLotteryEntranceItemView : public platform::View {
public:
    static std::shared_ptr<KestoLotteryEntranceItemView> make(const platform::Rect& frame);
    KestoLotteryEntranceItemView(MakeKey key, const platform::Rect& frame);
    void addCustomView();
    void layoutSubviews() override;
    std::shared_ptr<QKImageView> topicImg() const { return topicImg_.lock(); }

private:
    // Weak because the view hierarchy owns the picture.
    std::weak_ptr<QKImageView> topicImg_;
    // The unscaled height; addCustomView replaces it during construction.
    double pictureHeight_ = 88;
};

class KestoLotteryEntranceItemCell : public KestoBaseCell {
public:
    // The style is accepted, but the cell is built as Value1 whichever is passed.
    explicit KestoLotteryEntranceItemCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");
    // 88 points on the 320-point design, scaled on the wider phones.
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&);
    void resetItemView();
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    std::shared_ptr<KestoLotteryEntranceItemView> itemView() const { return itemView_.lock(); }

private:
    std::weak_ptr<KestoLotteryEntranceItemView> itemView_;
};
