#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/QKUI/Table/QKTableViewCell.h"

namespace platform {
class ImageView;
class Label;
} // namespace platform
class QKImageView;

// A deal with an open-group reminder: its sale state in the corner, picture, title,
// price split into yuan and decimals, list price with discount under a strike line,
// free-shipping and mobile-exclusive badges and its begin time. Main thread.
class KestoOpenGroupRemindCell : public QKTableViewCell {
public:
    static constexpr double rowHeight = 104;

    explicit KestoOpenGroupRemindCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");

    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&)
    {
        return rowHeight;
    }
    static std::optional<std::string> qkIdentifier() { return std::string("KestoOpenGroupRemindCell"); }
    // The sale-state picture of a begin time: not begun, on sale, or sold out.
    static const char* statePictureAddress(const std::optional<std::string>& beginTime, std::int32_t oos);

    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;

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
    const std::shared_ptr<platform::ImageView>& fanjifenImageView() const { return fanjifenImageView_; }
    const std::shared_ptr<platform::ImageView>& huiyuangouImageView() const { return huiyuangouImageView_; }
    const std::shared_ptr<platform::Label>& startTimeLabel() const { return startTimeLabel_; }

private:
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
    std::shared_ptr<platform::ImageView> fanjifenImageView_;
    std::shared_ptr<platform::ImageView> huiyuangouImageView_;
    std::shared_ptr<platform::Label> startTimeLabel_;
};
