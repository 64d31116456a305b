#pragma once

#include <memory>
#include <string>

#include "framework/QKUI/Table/QKTableViewCell.h"

class KestoBorderCellBackgroundView;

// The app's bordered cell: a KestoBorderCellBackgroundView as background view and a plain
// #F9F9F9 view as selected background. Main thread.
class KestoBorderCell : public QKTableViewCell {
public:
    explicit KestoBorderCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");

    std::shared_ptr<KestoBorderCellBackgroundView> borderBackgroundView() const;
};
