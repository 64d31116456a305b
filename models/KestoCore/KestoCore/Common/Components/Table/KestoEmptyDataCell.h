/*
 * Declares a fixed-height table row that fills its single label in setObject and sizes it in
 * layoutSubviews.
 */
#pragma once

#include <memory>
#include <string>

#include "framework/QKUI/Table/QKTableViewCell.h"

namespace platform {
class Label;
}

// One line saying that a list is empty, on white.
class KestoEmptyDataCell : public QKTableViewCell {
public:
    explicit KestoEmptyDataCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");

    // The same height for any object; neither argument is read.
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 44; }
    std::shared_ptr<platform::Label> contentLabel() const { return contentLabel_.lock(); }

    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;

private:
    // Weak: contentLabel() is null once the label is gone.
    std::weak_ptr<platform::Label> contentLabel_;
};
