/*
 * Declares three table row types and the gradient view that lies behind the first of them. Each
 * row type pairs a static height function and a static identifier, which need no instance, with
 * setObject and layoutSubviews, which fill and place one cell. The subviews are created once in
 * the constructors and then kept, so the accessors return the same views while a cell is reused
 * for other objects.
 */
#pragma once

#include <functional>
#include <memory>

#include "framework/QKUI/Table/QKTableViewCell.h"

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform

// The header's green gradient, left to right.
class QKIMCommentTextCellBGView : public platform::View {
public:
    // An empty frame is enough here, because the owning cell sets the real one in its
    // layoutSubviews.
    static std::shared_ptr<QKIMCommentTextCellBGView> make(const platform::Rect& frame = {})
    {
        return platform::makeShared<QKIMCommentTextCellBGView>(frame);
    }
    using platform::View::View;
    void drawRect(platform::Canvas& canvas, const platform::Rect& rect) override;
};

// The labels are siblings of the gradient view and are added after it, which is what keeps them
// drawn on top.
class QKIMCommentTextCell : public QKTableViewCell {
public:
    explicit QKIMCommentTextCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&);
    static std::optional<std::string> qkIdentifier() { return std::string("QKIMCommentTextCell"); }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    const std::shared_ptr<platform::Label>& titleLabel() const { return title_; }
    const std::shared_ptr<platform::Label>& detailLabel() const { return detail_; }
    const std::shared_ptr<QKIMCommentTextCellBGView>& bgView() const { return bg_; }

private:
    std::shared_ptr<platform::Label> title_, detail_;
    std::shared_ptr<QKIMCommentTextCellBGView> bg_;
};

// The radio picture and both labels are children of bg_, so their frames count from the panel's
// corner and not from the row's.
class QKIMCommentRadioButtonCell : public QKTableViewCell {
public:
    explicit QKIMCommentRadioButtonCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>& object);
    static std::optional<std::string> qkIdentifier() { return std::string("QKIMCommentRadioButtonCell"); }
    void setObject(std::shared_ptr<platform::Object> object) override;
    // Applies the selection's picture and colours as well as the frames. Call setNeedsLayout after
    // changing the item's selected flag.
    void layoutSubviews() override;
    const std::shared_ptr<platform::ImageView>& radioImageView() const { return radio_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return title_; }
    const std::shared_ptr<platform::Label>& detailLabel() const { return detail_; }
    const std::shared_ptr<platform::View>& bgView() const { return bg_; }

private:
    std::shared_ptr<platform::ImageView> radio_;
    std::shared_ptr<platform::Label> title_, detail_;
    std::shared_ptr<platform::View> bg_;
};

// The button's title comes from the item, while its action comes from onSubmit, which the owner
// sets on the cell itself.
class QKIMCommentSubmitButtonCell : public QKTableViewCell {
public:
    explicit QKIMCommentSubmitButtonCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    // Holds the 44-point button at the bottom and leaves 56 points free above it.
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 100; }
    static std::optional<std::string> qkIdentifier() { return std::string("QKIMCommentSubmitButtonCell"); }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    const std::shared_ptr<platform::Button>& submitButton() const { return submit_; }
    // The storyboard's action of the button.
    std::function<void()> onSubmit;

private:
    std::shared_ptr<platform::Button> submit_;
};
