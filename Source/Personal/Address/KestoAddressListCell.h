#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"

namespace platform {
class ImageView;
class Label;
class Layer;
} // namespace platform

// One address: the receiver (at most 155 points wide) with the mobile 5 points after it,
// the region and the street, the tick of the chosen address and the default badge; a
// hairline along the bottom. 72 points. Main thread.
class KestoAddressListCell : public KestoBaseCell {
public:
    static constexpr const char* className = "KestoAddressListCell";
    static constexpr double rowHeight = 72;
    static constexpr double nameWidthLimit = 155;

    explicit KestoAddressListCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = className);

    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return rowHeight; }
    static std::optional<std::string> qkIdentifier() { return std::string(className); }

    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;

    const std::shared_ptr<platform::Label>& name() const { return name_; }
    const std::shared_ptr<platform::Label>& mobile() const { return mobile_; }
    const std::shared_ptr<platform::Label>& addressArea() const { return addressArea_; }
    const std::shared_ptr<platform::Label>& addressDetail() const { return addressDetail_; }
    const std::shared_ptr<platform::ImageView>& isSelectedTip() const { return isSelectedTip_; }
    const std::shared_ptr<platform::ImageView>& isDefaultTip() const { return isDefaultTip_; }
    const std::shared_ptr<platform::Layer>& bottomLine() const { return bottomLine_; }

private:
    std::shared_ptr<platform::Label> name_;
    std::shared_ptr<platform::Label> mobile_;
    std::shared_ptr<platform::Label> addressArea_;
    std::shared_ptr<platform::Label> addressDetail_;
    std::shared_ptr<platform::ImageView> isSelectedTip_;
    std::shared_ptr<platform::ImageView> isDefaultTip_;
    std::shared_ptr<platform::Layer> bottomLine_;
};
