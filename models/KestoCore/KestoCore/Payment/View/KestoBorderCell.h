#pragma once

#include <memory>
#include <string>

#include "framework/QKUI/Table/QKTableViewCell.h"

class KestoBorderCellBackgroundView;

// The app's bordered cell, always of the value-1 style: a KestoBorderCellBackgroundView as
// background view and a plain #F9F9F9 view as selected background. A KestoBorderItem's
// colour fills the background; an item that cannot be selected shows no highlight and no
// accessory. Main thread.
class KestoBorderCell : public QKTableViewBorderCell {
public:
    explicit KestoBorderCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");

    // The base takes the record only when it is another one; the item's colour and
    // selectability apply every time.
    void setObject(std::shared_ptr<platform::Object> object) override;

    std::shared_ptr<KestoBorderCellBackgroundView> borderBackgroundView() const;
};
