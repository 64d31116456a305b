/*
 * Declares a table row with a fixed height and a reuse identifier of its own; its views are filled
 * from an object and placed in the layout pass.
 */
#pragma once

#include <memory>

#include "framework/QKUI/Table/QKTableViewCell.h"

// Pointers need no more than a declaration, so users of this header do not pull in the view
// headers.
class QKBadgeView;

namespace platform {
class Label;
class Layer;
} // namespace platform

// A recent contact: nickname, time, the last message and the unread badge. Main thread.
class QKIMRecentContactsCell : public QKTableViewCell {
public:
    static constexpr const char* noNickName = "未设置昵称";
    explicit QKIMRecentContactsCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    // The height is 63 for whatever object is passed; neither argument is read.
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 63; }
    static std::optional<std::string> qkIdentifier() { return std::string("QKIMRecentContactsCell"); }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void prepareForReuse() override;
    void layoutSubviews() override;

    // The accessors return references to the cell's own pointers, so copy the pointer to keep a
    // view longer than the cell.
    const std::shared_ptr<platform::Label>& nickNameLabel() const { return nickNameLabel_; }
    const std::shared_ptr<platform::Label>& dateLabel() const { return dateLabel_; }
    const std::shared_ptr<platform::Label>& richTextView() const { return richTextView_; }
    const std::shared_ptr<QKBadgeView>& badgeView() const { return badgeView_; }
    const std::shared_ptr<platform::Layer>& lineLayer() const { return lineLayer_; }

private:
    std::shared_ptr<platform::Label> nickNameLabel_, dateLabel_, richTextView_;
    std::shared_ptr<QKBadgeView> badgeView_;
    std::shared_ptr<platform::Layer> lineLayer_;
};
