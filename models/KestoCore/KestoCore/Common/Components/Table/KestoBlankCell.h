#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/QKUI/Table/QKTableViewCell.h"

namespace platform {
class Layer;
}

// The 7-point spacer row with a hairline at the top and one at the bottom; a line its item
// turns off is gone for good, also when the cell is reused.
class KestoBlankCell : public QKTableViewCell {
public:
    explicit KestoBlankCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");

    static std::optional<std::string> qkIdentifier() { return std::string("KestoBlankCell"); }
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 7; }

    std::shared_ptr<platform::Layer> vLayer1() const { return vLayer1_.lock(); }
    std::shared_ptr<platform::Layer> vLayer2() const { return vLayer2_.lock(); }

    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;

private:
    std::weak_ptr<platform::Layer> vLayer1_;
    std::weak_ptr<platform::Layer> vLayer2_;
};
