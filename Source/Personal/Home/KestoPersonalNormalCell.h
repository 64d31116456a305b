#pragma once

#include <functional>
#include <memory>

#include "framework/QKUI/Table/QKTableViewCell.h"

namespace platform {
class ImageView;
class Label;
class Layer;
class View;
} // namespace platform

// The number of wishes in the local wish store, installed by the store; none counts 0.
std::function<int()>& KestoPersonalLocalWishCounter();

// A personal-centre row: icon, title, a side label (role name, count), the new-item mark,
// the student-benefit tip, and its own hairlines by its place in the section. 47 points.
class KestoPersonalNormalCell : public QKTableViewCell {
public:
    static constexpr const char* className = "KestoPersonalNormalCell";
    static constexpr double rowHeight = 47;
    // The layout file of the cell, made known to the nib registry.
    static void registerNib();

    explicit KestoPersonalNormalCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = className);

    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return rowHeight; }
    static std::optional<std::string> qkIdentifier() { return std::string(className); }

    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;

    const std::shared_ptr<platform::ImageView>& itemImageView() const { return itemImageView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ImageView>& markImg() const { return markImg_; }
    const std::shared_ptr<platform::Label>& userIdnetityLabel() const { return userIdnetityLabel_; }
    const std::shared_ptr<platform::ImageView>& tipImageView() const { return tipImageView_; }
    const std::shared_ptr<platform::Layer>& topLayer() const { return topLayer_; }
    const std::shared_ptr<platform::Layer>& bottomLayer() const { return bottomLayer_; }
    // The reached picture inside the side label of the wish-list row, or null.
    std::shared_ptr<platform::ImageView> wishReachedView() const { return wishReachedView_; }

private:
    void showSideText(const std::string& text, unsigned colour);

    std::shared_ptr<platform::ImageView> itemImageView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::ImageView> markImg_;
    std::shared_ptr<platform::Label> userIdnetityLabel_;
    std::shared_ptr<platform::ImageView> tipImageView_;
    std::shared_ptr<platform::ImageView> arrowView_;
    std::shared_ptr<platform::ImageView> wishReachedView_;
    std::shared_ptr<platform::Layer> topLayer_;
    std::shared_ptr<platform::Layer> bottomLayer_;
    std::shared_ptr<platform::View> theSelectedView_;
};
