#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/QKUI/Table/QKTableViewCell.h"

class KestoSKUItem;
namespace platform {
class Label;
class View;
}

class KestoSKUCellDelegate {
public:
    virtual ~KestoSKUCellDelegate() = default;
    // A tap on a value that can be chosen.
    virtual void propertyDidSelected(std::int32_t dimensionIndex, const std::string& propertyId)
    {
        (void)dimensionIndex;
        (void)propertyId;
    }
};

// The row of one SKU dimension: "名称:" and its values as buttons flowing in lines; the
// chosen value red, the choosable grey, the others pale and deaf to taps. Main thread.
class KestoSKUCell : public QKTableViewCell {
public:
    static constexpr double valueFontSize = 17;

    explicit KestoSKUCell(MakeKey key, platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>& object);

    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    void setDelegate(std::weak_ptr<KestoSKUCellDelegate> delegate) { delegate_ = std::move(delegate); }

    std::shared_ptr<platform::Label> titleLabel() const { return titleLabel_.lock(); }
    std::shared_ptr<platform::View> valueArea() const { return valueArea_.lock(); }
    std::shared_ptr<platform::View> separator() const { return separator_.lock(); }
    // The value labels, in list order.
    std::vector<std::shared_ptr<platform::Label>> valueLabels() const;
    // What a tap on the value label with that tag does.
    void tapValue(int tag);

private:
    std::shared_ptr<KestoSKUItem> skuItem() const;

    std::weak_ptr<platform::View> customContent_;
    std::weak_ptr<platform::Label> titleLabel_;
    std::weak_ptr<platform::View> valueArea_;
    std::weak_ptr<platform::View> separator_;
    std::weak_ptr<platform::View> lineView_;
    std::weak_ptr<KestoSKUCellDelegate> delegate_;
};
