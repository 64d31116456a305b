#pragma once

#include <memory>

#include "framework/QKSDK/QKIM/iphone/RichText/TQRichTextView.h"
#include "framework/QKUI/Table/QKTableViewCell.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Image.h"

class QKBadgeView;
class QKIMMessageItem;

namespace platform {
class ActivityIndicatorView;
class ImageView;
class Label;
} // namespace platform

// A row of the chat: the text in a bubble, or a picture cut to the bubble's shape, with
// the time below. The sides say the colours, the bubble and where it sits. Main thread.
class QKIMMessageCell : public QKTableViewCell, public TQRichTextViewDelegate {
public:
    explicit QKIMMessageCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    ~QKIMMessageCell() override;

    static double labelMaxWidth();
    static double tableView(platform::TableView& tableView, const std::shared_ptr<platform::Object>& object);
    static std::optional<std::string> qkIdentifier() { return std::nullopt; }

    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    void prepareForReuse() override;
    // Scaled down to 120 points high, never enlarged; 120 × 120 without a picture.
    static platform::Size sizeOfImage(const platform::ImagePtr& image);
    // 0 the left bubble's shape, 1 the right one's; the result keeps the picture's pixels.
    static platform::ImagePtr maskImage(const platform::ImagePtr& image, int bubbleType);
    void imageDownloadFinish(const platform::Notification& notification);

    std::shared_ptr<QKIMMessageItem> messageItem() const;
    const std::shared_ptr<TQRichTextView>& messageLabel() const { return messageLabel_; }
    const std::shared_ptr<platform::Label>& dateLabel() const { return dateLabel_; }
    const std::shared_ptr<platform::ImageView>& photoImageView() const { return photoImageView_; }
    const std::shared_ptr<platform::ImageView>& bubbleImageView() const { return bubbleImageView_; }
    const std::shared_ptr<platform::View>& blackCoverView() const { return blackCoverView_; }
    const std::shared_ptr<platform::ActivityIndicatorView>& indicatorView() const { return indicatorView_; }

protected:
    // The side's bubble type and its part of the configuration.
    virtual int bubbleType() const = 0;
    void configureBase();
    void stopIndicator();

    std::shared_ptr<TQRichTextView> messageLabel_;
    std::shared_ptr<platform::Label> dateLabel_;
    std::shared_ptr<platform::ImageView> photoImageView_;
    std::shared_ptr<platform::ImageView> bubbleImageView_;
    std::shared_ptr<platform::View> blackCoverView_;
    std::shared_ptr<platform::ActivityIndicatorView> indicatorView_;
    bool observing_ = false;
    void observe();
};

class QKIMLeftMessageCell : public QKIMMessageCell {
public:
    using QKIMMessageCell::QKIMMessageCell;
    static std::optional<std::string> qkIdentifier() { return std::string("QKIMLeftMessageCell"); }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;

protected:
    int bubbleType() const override { return 0; }
};

class QKIMRightMessageCell : public QKIMMessageCell {
public:
    explicit QKIMRightMessageCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    static std::optional<std::string> qkIdentifier() { return std::string("QKIMRightMessageCell"); }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    void imageUploadFinish(const platform::Notification& notification);
    const std::shared_ptr<QKBadgeView>& sendErrorImageView() const { return sendErrorImageView_; }

protected:
    int bubbleType() const override { return 1; }

private:
    std::shared_ptr<QKBadgeView> sendErrorImageView_;
};
