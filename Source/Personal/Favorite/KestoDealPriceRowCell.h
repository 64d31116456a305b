#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/QKUI/Table/QKTableViewCell.h"
#include "platform/foundation/Geometry.h"
#include "platform/graphics/Image.h"

namespace platform {
class ImageView;
class Label;
} // namespace platform
class QKImageView;
class KestoDealVo;

// What the local deal rows share: the sale-state corner, picture, title, the price split
// into yuan and decimals, the list price with its discount under a strike line, and the
// free-shipping and mobile-exclusive badges. Main thread.
class KestoDealPriceRowCell : public QKTableViewCell {
public:
    const std::shared_ptr<platform::ImageView>& stateImageView() const { return stateImageView_; }
    const std::shared_ptr<QKImageView>& dealImageView() const { return dealImageView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ImageView>& baoyouImageView() const { return baoyouImageView_; }
    const std::shared_ptr<platform::Label>& priceTagLabel() const { return priceTagLabel_; }
    const std::shared_ptr<platform::Label>& priceLabel() const { return priceLabel_; }
    const std::shared_ptr<platform::Label>& priceDecimalLabel() const { return priceDecimalLabel_; }
    const std::shared_ptr<platform::Label>& listPriceLabel() const { return listPriceLabel_; }
    const std::shared_ptr<platform::ImageView>& deleteLineImageView() const { return deleteLineImageView_; }
    const std::shared_ptr<platform::ImageView>& zhuanxiangImageView() const { return zhuanxiangImageView_; }

    // The sale-state picture of a begin time: not begun, on sale, or sold out.
    static const char* statePictureAddress(const std::optional<std::string>& beginTime, std::int32_t oos);

protected:
    // Where a row kind puts its views: the picture, the top of the price line (the decimals
    // sit at decimalY) and the list price.
    struct Layout {
        platform::Rect picture;
        double priceY;
        double decimalY;
        platform::Rect listPrice;
    };
    KestoDealPriceRowCell(MakeKey key, platform::TableViewCellStyle style, std::string reuseIdentifier,
        const Layout& layout);

    // Fills the shared views from the deal, the picture from the given address.
    void showDeal(const KestoDealVo& deal, const std::optional<std::string>& pictureUrl);

    std::shared_ptr<platform::ImageView> stateImageView_;
    std::shared_ptr<QKImageView> dealImageView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::ImageView> baoyouImageView_;
    std::shared_ptr<platform::Label> priceTagLabel_;
    std::shared_ptr<platform::Label> priceLabel_;
    std::shared_ptr<platform::Label> priceDecimalLabel_;
    std::shared_ptr<platform::Label> listPriceLabel_;
    std::shared_ptr<platform::ImageView> deleteLineImageView_;
    std::shared_ptr<platform::ImageView> zhuanxiangImageView_;

private:
    double decimalY_;
};

// A row label: system font of the size, the colour, no background.
std::shared_ptr<platform::Label> KestoRowLabel(const platform::Rect& frame, double size, std::uint32_t colour);
// A picture of the bundle, through the URL cache.
platform::ImagePtr KestoBundlePicture(const char* address);
