#pragma once

#include <memory>
#include <string>

#include "framework/QKUI/Table/QKTableViewCell.h"

namespace platform {
class Layer;
}

// The base of the app's cells: always the value-1 style, a light grey selected
// background and a one-pixel line at the bottom. Main thread.
class KestoBaseCell : public QKTableViewCell {
public:
    explicit KestoBaseCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");

    std::shared_ptr<platform::Layer> lineLayer() const { return lineLayer_.lock(); }
    // The same object again changes nothing.
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;

protected:
    void removeLineLayer();

private:
    std::weak_ptr<platform::Layer> lineLayer_;
};
