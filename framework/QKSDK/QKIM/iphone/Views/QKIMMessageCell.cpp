/*
 * Shows chat messages as table rows, each a text in a stretched bubble or a picture cut to a
 * bubble's shape, with a date below. The base cell lays a row out from the left edge; its two
 * subclasses choose the artwork, text colour and pictures, and the right one then moves its views
 * to the other edge. A subclass's setObject runs the base version, then configureBase, then its
 * own visibility choices, which layoutSubviews later reads. Finished downloads and uploads arrive
 * as notifications and are matched against the message the cell holds by then. Text sizes are kept
 * on the items and cut pictures in one list shared by the cells.
 */
#include "framework/QKSDK/QKIM/iphone/Views/QKIMMessageCell.h"

#include <algorithm>
#include <cstdint>
#include <list>

#include "framework/Core/QKURLCache.h"
#include "framework/QKSDK/QKIM/Common/QKIMFileManage.h"
#include "framework/QKSDK/QKIM/Common/QKIMStyle.h"
#include "framework/QKSDK/QKIM/Common/QKIMUtils.h"
#include "framework/QKSDK/QKIM/iphone/Models/QKIMMessageItem.h"
#include "framework/QKUI/Common/QKUIFunctions.h"
#include "framework/QKUI/Vendor/Badge/QKBadgeView.h"
#include "platform/device/Screen.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using platform::Color;
using platform::Rect;
using platform::Size;

namespace {

constexpr double textFontSize = 14;
constexpr double dateFontSize = 12;
constexpr double lineSpace = 2.0;

// An address or a local picture waiting for upload is enough, so a sent picture counts before it
// has an address.
bool isPictureRow(const QKIMMessageItem& item)
{
    return item.imageURLString || item.uploadImage;
}

// The message text's size within the bubble's width, as the row's height and its layout
// take it: measured once for an item's text.
Size messageTextSize(QKIMMessageItem* item, const std::optional<std::string>& text)
{
    // The width follows the screen, so it is part of the match below: a size measured for another
    // width would give the wrong number of lines.
    const double width = QKIMMessageCell::labelMaxWidth();
    if (item && text && item->textMeasure && item->textMeasure->width == width && item->textMeasure->text == *text)
        return item->textMeasure->size;
    const Size size = TQRichTextView::boundingRectWithSize(
        {width, platform::kUnbounded}, platform::Font::systemFont(textFontSize), text, lineSpace)
                          .size;
    // Without an item there is nowhere to keep the size, and a missing text is simply measured
    // again.
    if (item && text) item->textMeasure = QKIMMessageItem::TextMeasure {*text, width, size};
    return size;
}

// The cap insets keep the corners at their own size while the middle stretches. A picture that
// can't be loaded gives null.
platform::ImagePtr bubblePicture(const char* address, platform::EdgeInsets insets)
{
    auto picture = QKImage(address);
    return picture ? picture->resizableImageWithCapInsets(insets) : nullptr;
}

// Pictures cut to a bubble, by the picture and side they were cut from: a row shown again,
// or another row of the same picture, draws the same copy instead of cutting (and then
// sampling) a new one each time it is set up. Newest first, bounded in pixels; a copy goes
// once its picture has gone or changed. Main thread, as the rows.
struct CutPicture {
    // Weak, so that this list does not keep a source picture in memory after its other owners have
    // let it go.
    std::weak_ptr<platform::Image> from;
    // The source's generation when it was cut. A different value later means the same object has
    // changed and the copy is out of date.
    std::uint64_t generation = 0;
    // The bubble type passed to maskImage, 0 for left and 1 for right. The same picture can be
    // kept once for each side.
    int side = 0;
    double scale = 0; // the screen's, which the stretched mask is drawn at
    platform::ImagePtr cut;
    // The copy's own generation when it was stored, so a copy altered afterwards is not handed out
    // again.
    std::uint64_t cutGeneration = 0;
};
// Comes to 8,388,608 pixels: eight copies of 1000 by 1000 fit and a ninth does not.
constexpr std::uint64_t kCutPixelBudget = 8u << 20;

std::list<CutPicture>& cutPictures()
{
    static std::list<CutPicture> kept;
    return kept;
}

// Looks for a copy by source, side and screen scale, and moves a hit to the front so that it is
// the last to be dropped. The image must not be null, since an entry whose source has gone also
// locks to null and would match.
platform::ImagePtr keptCut(const platform::ImagePtr& image, int side)
{
    auto& kept = cutPictures();
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it->side != side || it->scale != platform::screen().scale || it->from.lock() != image) continue;
        // A stale entry is removed and null returned, which makes maskImage cut a new copy. The
        // loop must end here, as the iterator is no longer valid after the erase.
        if (it->generation != image->generation() || it->cutGeneration != it->cut->generation()) {
            kept.erase(it);
            return nullptr;
        }
        // Splicing relinks the node without copying it, so the iterator still points at the same
        // entry on the next line.
        kept.splice(kept.begin(), kept, it);
        return it->cut;
    }
    return nullptr;
}

// Stores a new copy at the front and then trims the list. The copy must not be null, as its size
// and generation are read.
void keepCut(const platform::ImagePtr& image, int side, platform::ImagePtr cut)
{
    auto& kept = cutPictures();
    // Read before the push below moves the pointer away.
    const std::uint64_t cutGeneration = cut->generation();
    kept.push_front({image, image->generation(), side, platform::screen().scale, std::move(cut), cutGeneration});
    std::uint64_t pixels = 0;
    for (auto it = kept.begin(); it != kept.end();) {
        const std::uint64_t size = std::uint64_t(it->cut->width()) * std::uint64_t(it->cut->height());
        // The test for pixels above 0 lets the newest copy stay even when it exceeds the budget
        // alone. An entry that doesn't fit is dropped and the walk goes on: after 5 and 3 million
        // pixels, one of 2 million goes but a later one of 0.3 million still fits.
        if (it->from.expired() || (pixels > 0 && pixels + size > kCutPixelBudget)) {
            it = kept.erase(it);
            continue;
        }
        pixels += size;
        ++it;
    }
}

} // namespace

// Creates the views with placeholder frames that layoutSubviews replaces. The message label starts
// on contentView and moves into the bubble at the first configureBase.
QKIMMessageCell::QKIMMessageCell(MakeKey key, platform::TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    // The layout resource's views, then the cell's own.
    bubbleImageView_ = platform::ImageView::make(Rect::make(10, 0, 60, 42));
    contentView()->addSubview(bubbleImageView_);
    messageLabel_ = TQRichTextView::make(Rect::make(15, 12, 100, 20));
    contentView()->addSubview(messageLabel_);
    photoImageView_ = platform::ImageView::make(Rect::make(15, 0, 120, 120));
    contentView()->addSubview(photoImageView_);
    dateLabel_ = platform::Label::make(Rect::make(10, 0, 220, 14));
    dateLabel_->setTextColor(QKIMStyle::sharedInstance().recentDateColor);
    dateLabel_->setBackgroundColor(Color::clear());
    contentView()->addSubview(dateLabel_);

    blackCoverView_ = platform::View::make();
    blackCoverView_->setBackgroundColor(Color::black().withAlpha(0.6));
    // The cover lies inside the photo and the spinner inside the cover, so hiding the photo hides
    // both, and hiding the cover hides the spinner.
    photoImageView_->addSubview(blackCoverView_);
    indicatorView_ = platform::ActivityIndicatorView::make(platform::ActivityIndicatorViewStyle::White);
    blackCoverView_->addSubview(indicatorView_);
}

QKIMMessageCell::~QKIMMessageCell()
{
    if (indicatorView_ && indicatorView_->isAnimating()) indicatorView_->stopAnimating();
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

// Called from setObject and not from the constructor, because shared_from_this needs an owning
// shared pointer. The flag keeps a reused cell from subscribing again with each new message.
void QKIMMessageCell::observe()
{
    if (observing_) return;
    observing_ = true;
    std::weak_ptr<QKIMMessageCell> weak = weakAs<QKIMMessageCell>();
    platform::NotificationCenter::defaultCenter().addObserver(shared_from_this(),
        QKIMImageDownloadDidFinishNotification, nullptr, [weak](const platform::Notification& n) {
            if (auto self = weak.lock()) self->imageDownloadFinish(n);
        });
}

// Used for both the row's height and the label's layout, so the two wrap alike. A screen 320
// points wide leaves 240 for the text.
double QKIMMessageCell::labelMaxWidth()
{
    return QKScreenBounds().size.width - 80;
}

double QKIMMessageCell::tableView(platform::TableView&, const std::shared_ptr<platform::Object>& object)
{
    auto item = std::dynamic_pointer_cast<QKIMMessageItem>(object);
    const auto font = platform::Font::systemFont(dateFontSize);
    if (!item) return 0;
    // The picture's height limit of 120, the 9-point gap and one line of date as layoutSubviews
    // stacks them, plus 12 points of free space.
    if (isPictureRow(*item)) return font.lineHeight() + 12 + 9 + 120;
    // Of the 70 points, 24 are the bubble's padding and 9 the gap above the date, which leaves 37
    // for the date and the space below it.
    return messageTextSize(item.get(), item->textMessage).height + 70;
}

// Null when the row holds no message item, a case the callers test before they use it.
std::shared_ptr<QKIMMessageItem> QKIMMessageCell::messageItem() const
{
    return std::dynamic_pointer_cast<QKIMMessageItem>(item());
}

void QKIMMessageCell::stopIndicator()
{
    if (indicatorView_->isAnimating()) indicatorView_->stopAnimating();
}

void QKIMMessageCell::setObject(std::shared_ptr<platform::Object> object)
{
    QKTableViewCell::setObject(std::move(object));
    observe();
}

// Resets what both sides share. It has to run before a subclass shows its picture, since it stops
// the spinner and hides the cover that the subclass may then turn on.
void QKIMMessageCell::configureBase()
{
    auto item = messageItem();
    if (!item) return;
    // A reused cell may still show the progress of the message it held before.
    stopIndicator();
    blackCoverView_->setHidden(true);
    bubbleImageView_->setBackgroundColor(Color::clear());
    // Moves the label once. From then on its frame counts from the bubble's corner, so moving the
    // bubble carries the text along.
    if (messageLabel_->superview().get() != bubbleImageView_.get()) {
        bubbleImageView_->setUserInteractionEnabled(true);
        bubbleImageView_->addSubview(messageLabel_);
    }
    messageLabel_->setBackgroundColor(Color::clear());
    photoImageView_->setBackgroundColor(Color::clear());
    messageLabel_->setFont(platform::Font::systemFont(textFontSize));
    messageLabel_->setText(item->textMessage);
    dateLabel_->setFont(platform::Font::systemFont(dateFontSize));
    dateLabel_->setText(item->dateString);
    // An address takes precedence over a text: with both present, the text stays hidden.
    messageLabel_->setHidden(item->imageURLString.has_value() || !item->textMessage);
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    setBackgroundColor(QKIMStyle::sharedInstance().backgroundColor);
    contentView()->setBackgroundColor(QKIMStyle::sharedInstance().backgroundColor);
    dateLabel_->setHidden(item->sendError);
    setNeedsLayout();
}

// Clears the old texts and picture, so nothing of the last message shows before the next
// setObject.
void QKIMMessageCell::prepareForReuse()
{
    QKTableViewCell::prepareForReuse();
    messageLabel_->setText(std::nullopt);
    photoImageView_->setImage(nullptr);
    dateLabel_->setText(std::nullopt);
}

// Places the views for the left side, from the visibility that setObject chose. The bubble's frame
// is worked out even when the bubble is hidden, because the date, and in the right cell the photo,
// take their positions from it.
void QKIMMessageCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    if (!messageItem()) return;
    Size label;
    if (!messageLabel_->isHidden()) {
        label = messageTextSize(messageItem().get(), messageLabel_->text());
        // Five spare points keep the last word from wrapping when the label rounds differently
        // from the measure.
        label.width += 5;
        messageLabel_->setFrame(Rect::make(15, 12, label.width, label.height));
    }
    // The label sits at 15, 12 inside the bubble, so 30 and 24 give equal margins on opposite
    // sides. A text of 100 by 17 gives a label 105 wide and a bubble of 135 by 41, which the
    // minimum below raises to 42.
    Rect bubble = Rect::make(10, 0, label.width + 30, label.height + 24);
    const bool picture = !photoImageView_->isHidden();
    // A cut picture has the bubble's shape itself, so the bubble's own artwork is not drawn behind
    // it.
    bubbleImageView_->setHidden(picture);
    if (!picture) {
        bubble.size.height = std::max(42.0, bubble.size.height);
    } else {
        Size size = sizeOfImage(photoImageView_->image());
        // A picture still on its way takes a square of 120 points, which gives the cover and the
        // spinner an area to fill.
        if (!photoImageView_->image() || size.width < 1) size = {120, 120};
        photoImageView_->setFrame(Rect::make(15, 0, size.width, size.height));
        bubble.size.width = std::max(bubble.size.width, size.width + 30);
        bubble.size.height = size.height;
        blackCoverView_->setFrame(Rect::make(0, 0, size.width, size.height));
        const Size spinner = indicatorView_->frame().size;
        indicatorView_->setFrame(Rect::make((size.width - spinner.width) / 2,
            (size.height - spinner.height) / 2, spinner.width, spinner.height));
    }
    bubbleImageView_->setFrame(bubble);
    // Measured as the label lays it out, so that its drawing takes the same lines; no time,
    // or one too wide for a line of 220 points, is measured apart, wrapped.
    Size date = dateLabel_->hasText() ? dateLabel_->sizeThatFits({220, platform::kUnbounded}) : Size {};
    if (!dateLabel_->hasText() || date.width > 220)
        date = platform::sizeWithFont(dateLabel_->text().value_or(""), dateLabel_->font(), {220, platform::kUnbounded});
    // Nine points below the bubble: under a picture 120 points high the date starts at y = 129.
    dateLabel_->setFrame(Rect::make(10, bubble.maxY() + 9, date.width, date.height));
}

// Limits the height to 120 points and keeps the proportions; the width has no limit, and small
// pictures are not enlarged. A picture of 240 by 480 becomes 60 by 120, one of 600 by 200 becomes
// 360 by 120, and one of 100 by 60 stays as it is. A height of 0 is caught before the division.
Size QKIMMessageCell::sizeOfImage(const platform::ImagePtr& image)
{
    if (!image) return {120, 120};
    const Size size = image->size();
    if (size.height <= 0) return {120, 120};
    const double height = std::min(120.0, size.height);
    return {size.width * height / size.height, height};
}

// Cuts a picture to the left (0) or right (1) bubble shape, taking a kept copy if there is one.
// Another type, or a mask that can't be loaded, gives null.
platform::ImagePtr QKIMMessageCell::maskImage(const platform::ImagePtr& image, int bubbleType)
{
    if (!image) return nullptr;
    if (auto kept = keptCut(image, bubbleType)) return kept;
    platform::ImagePtr mask;
    if (bubbleType == 0)
        mask = bubblePicture("bundle://im_bubble_mask_left.png", platform::EdgeInsets::make(30, 30, 25, 20));
    else if (bubbleType == 1)
        mask = bubblePicture("bundle://im_bubble_mask_right.png", platform::EdgeInsets::make(20, 12, 23, 20));
    if (!mask) return nullptr;
    // The mask is stretched to the size the picture is shown at, so its corners keep their shape
    // whatever the picture's proportions.
    auto stretched = QKIMUtils::imageWithImage(mask, sizeOfImage(image));
    auto cut = QKIMUtils::maskImage(image, stretched);
    if (cut) keepCut(image, bubbleType, cut);
    return cut;
}

// The cell hears of other rows' downloads too, so the address is compared with that of the message
// it holds now. A cell reused since the download began ignores the result.
void QKIMMessageCell::imageDownloadFinish(const platform::Notification& notification)
{
    auto item = messageItem();
    if (!item || !item->imageURLString) return;
    if (notification.userInfo["urlString"].stringValue() != *item->imageURLString) return;
    if (indicatorView_->isAnimating()) {
        stopIndicator();
        blackCoverView_->setHidden(true);
    }
    const bool successful = notification.userInfo["successful"].boolValue();
    item->downloadError = !successful;
    if (!successful) {
        // After a failure the cover stays on the picture without a spinner, and downloadError
        // keeps the result on the item.
        blackCoverView_->setHidden(false);
        return;
    }
    // If the picture can't be read or cut, the view stays as it was. Otherwise a new layout is
    // needed, as the real size replaces the 120-point square.
    if (auto masked = maskImage(QKImage(*item->imageURLString), bubbleType())) {
        photoImageView_->setImage(masked);
        setNeedsLayout();
    }
}

// --- the agent's side

void QKIMLeftMessageCell::setObject(std::shared_ptr<platform::Object> object)
{
    QKIMMessageCell::setObject(std::move(object));
    auto item = messageItem();
    if (!item) return;
    messageLabel_->setTextColor(Color::black());
    configureBase();
    photoImageView_->setHidden(!item->imageURLString);
    indicatorView_->setHidden(photoImageView_->isHidden());
    bubbleImageView_->setImage(
        bubblePicture("bundle://im_chat_left_bg.png", platform::EdgeInsets::make(20, 20, 20, 12)));
    if (photoImageView_->isHidden()) return;

    // The address must have a value here: without one the photo is hidden and the method has
    // already returned.
    if (auto cached = QKImage(*item->imageURLString)) {
        photoImageView_->setImage(maskImage(cached, 0));
    } else {
        photoImageView_->setImage(nullptr);
        blackCoverView_->setHidden(false);
        // The result comes back through imageDownloadFinish, which removes the cover and spinner
        // shown here.
        QKIMFileManage::sharedInstance().downloadPhoto(item->imageURLString);
        indicatorView_->startAnimating();
    }
}

void QKIMLeftMessageCell::layoutSubviews()
{
    // Has to come first, because the base layout puts the photo back at x = 15 on each pass.
    QKIMMessageCell::layoutSubviews();
    if (!messageItem()) return;
    // A received picture starts where its bubble and time start.
    Rect photo = photoImageView()->frame();
    photo.origin.x = 10;
    photoImageView()->setFrame(photo);
}

// --- the shopper's side

QKIMRightMessageCell::QKIMRightMessageCell(
    MakeKey key, platform::TableViewCellStyle style, std::string reuseIdentifier)
    : QKIMMessageCell(key, style, std::move(reuseIdentifier))
{
    // The badge takes the date's place when sending fails. Its size is fixed here, and
    // layoutSubviews changes its origin alone.
    sendErrorImageView_ = QKBadgeView::make("!", Color::white(), Color::red(), Color::red(), 1.0, false);
    sendErrorImageView_->setFrame(Rect::make(0, 4, 20, 20));
    sendErrorImageView_->setHidden(true);
    contentView()->addSubview(sendErrorImageView_);
}

void QKIMRightMessageCell::setObject(std::shared_ptr<platform::Object> object)
{
    // Read before the base call, which sets the flag. Read afterwards, it would be true at the
    // first message and the upload observer would not be added.
    const bool first = !observing_;
    QKIMMessageCell::setObject(std::move(object));
    if (first) {
        std::weak_ptr<QKIMRightMessageCell> weak = weakAs<QKIMRightMessageCell>();
        platform::NotificationCenter::defaultCenter().addObserver(shared_from_this(),
            QKIMFileUploadDidFinishNotification, nullptr, [weak](const platform::Notification& n) {
                if (auto self = weak.lock()) self->imageUploadFinish(n);
            });
    }
    auto item = messageItem();
    if (!item) return;
    messageLabel_->setTextColor(Color::white());
    configureBase();
    photoImageView_->setHidden(!item->uploadImage && !item->imageURLString);
    indicatorView_->setHidden(photoImageView_->isHidden());
    bubbleImageView_->setImage(
        bubblePicture("bundle://im_chat_right_bg.png", platform::EdgeInsets::make(23, 12, 23, 20)));
    sendErrorImageView_->setHidden(!item->sendError);
    dateLabel_->setHidden(item->sendError);
    if (photoImageView_->isHidden()) return;
    // The local picture goes before the address, so a picture just sent shows without a download.
    if (item->uploadImage) {
        photoImageView_->setImage(maskImage(item->uploadImage, 1));
        // Covers the picture while the upload runs. A cell set up after it has finished shows the
        // picture uncovered.
        if (!item->uploadFinish) {
            blackCoverView_->setHidden(false);
            indicatorView_->startAnimating();
        }
    } else if (auto cached = QKImage(*item->imageURLString)) {
        photoImageView_->setImage(maskImage(cached, 1));
    } else {
        photoImageView_->setImage(nullptr);
        QKIMFileManage::sharedInstance().downloadPhoto(item->imageURLString);
        indicatorView_->startAnimating();
    }
}

// Moves the base layout's result to the right edge. In a row 320 points wide, a bubble of 135
// starts at x = 175, a date of 60 at 250 and the 20-point badge at 175 - 9 - 20 = 146.
void QKIMRightMessageCell::layoutSubviews()
{
    QKIMMessageCell::layoutSubviews();
    if (!messageItem()) return;
    const double width = bounds().size.width;
    Rect bubble = bubbleImageView_->frame();
    bubble.origin.x = width - bubble.size.width - 10;
    bubbleImageView_->setFrame(bubble);
    Rect photo = photoImageView_->frame();
    photo.origin.x = bubble.origin.x;
    photoImageView_->setFrame(photo);
    Rect date = dateLabel_->frame();
    date.origin.x = width - date.size.width - 10;
    dateLabel_->setFrame(date);
    Rect badge = sendErrorImageView_->frame();
    badge.origin = {bubble.origin.x - 9 - badge.size.width, 4};
    sendErrorImageView_->setFrame(badge);
}

// Uploads are matched by tag, so a message without one is left alone, as are the uploads of other
// messages.
void QKIMRightMessageCell::imageUploadFinish(const platform::Notification& notification)
{
    auto item = messageItem();
    if (!item || !item->tag) return;
    if (notification.userInfo["tag"].stringValue() != *item->tag) return;
    if (indicatorView_->isAnimating()) {
        stopIndicator();
        blackCoverView_->setHidden(true);
    }
    // The outcome is stored on the item as well as shown, so a later setObject for the same
    // message brings back the same state.
    item->uploadSuccessful = notification.userInfo["successful"].boolValue();
    item->uploadFinish = true;
    item->sendError = !item->uploadSuccessful;
    // The date and the error badge swap places: a failed upload hides the first and shows the
    // second.
    dateLabel_->setHidden(item->sendError);
    sendErrorImageView_->setHidden(item->uploadSuccessful);
}
