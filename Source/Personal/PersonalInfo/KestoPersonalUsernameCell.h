/*
 * Declares the account row's item, its cell and the data source that pairs them. The data source
 * picks the cell class by the item's type, and the cell then reads the item in setObject.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Source/Personal/Home/KestoPersonalNormalItem.h"
#include "framework/QKUI/Table/QKTableViewCell.h"
#include "framework/QKUI/Table/QKTableViewDataSource.h"

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform

// A row of the account page.
class KestoPersonalUsernameItem : public KestoPersonalNormalItem {
public:
    // Shown as it is in the side label; the title and picture come from the base item.
    std::string username;
};

// Picture, title and the side text of an account row, and the button the phone row shows
// while no phone is bound. 44 points, white.
class KestoPersonalUsernameCell : public QKTableViewCell {
public:
    // One name serves as class name, default reuse identifier and qkIdentifier, so the three must
    // stay equal for reuse to find the cell.
    static constexpr const char* className = "KestoPersonalUsernameCell";
    // The frames in the .cpp are centred for this height, such as 11 + 22 + 11 for the picture and
    // 9 + 26 + 9 for the button; changing it means changing them too.
    static constexpr double rowHeight = 44;

    explicit KestoPersonalUsernameCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = className);
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return rowHeight; }
    static std::optional<std::string> qkIdentifier() { return std::string(className); }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ImageView>& itemImageView() const { return itemImageView_; }
    const std::shared_ptr<platform::Label>& usernameLabel() const { return usernameLabel_; }
    // Lets a holder show the button and attach its action, neither of which the cell does itself.
    const std::shared_ptr<platform::Button>& operationButton() const { return operationButton_; }

private:
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::ImageView> itemImageView_;
    std::shared_ptr<platform::Label> usernameLabel_;
    std::shared_ptr<platform::Button> operationButton_;
};

class KestoPersonalInfoDataSource : public QKTableViewDataSource {
public:
    using QKTableViewDataSource::QKTableViewDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
};
