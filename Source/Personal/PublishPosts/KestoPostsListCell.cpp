/*
 * Lays out a post's labels and four tappable pictures once, in the constructor. The holder fills
 * the public labels, images and bigImageUrls; a tap then posts the matching address as a
 * notification.
 */
#include "Source/Personal/PublishPosts/KestoPostsListCell.h"

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"

using namespace platform;

KestoPostsListCell::KestoPostsListCell(MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoBaseCell(key, style, std::move(reuseIdentifier))
{
    // Makes a label in the common font, adds it to the content view and returns it, so the calls
    // below differ in frame and colour alone.
    const auto label = [&](const Rect& frame, Color colour) {
        auto l = Label::make(frame);
        l->setFont(Font::systemFont(12));
        l->setTextColor(colour);
        contentView()->addSubview(l);
        return l;
    };
    nameLabel = label({10, 6, 150, 18}, Color::fromRGB(0x686868));
    dateLabel = label({160, 6, 150, 18}, Color::fromRGB(0x686868));
    dateLabel->setTextAlignment(TextAlignment::Right);
    titleLabel = label({10, 26, 300, 18}, Color::black());
    for (std::size_t k = 0; k < images.size(); ++k) {
        // Pictures are 68 wide with gaps of 8, so they start at 10, 86, 162 and 238, and the last
        // ends at 306.
        images[k] = QKImageView::make({10 + 76.0 * k, 50, 68, 68});
        images[k]->setDefaultImage(QKImage(defaultPicture));
        images[k]->setUserInteractionEnabled(true);
        // The recognizer lives in the cell's own picture view, so it may hold the cell bare.
        images[k]->addGestureRecognizer(TapGestureRecognizer::make([this, k](GestureRecognizer&) {
            // The address is read at the moment of the tap, not when the cell is built, so a
            // reused cell sends its current one. images and bigImageUrls must therefore be filled
            // in the same order.
            NotificationCenter::defaultCenter().postNotificationName(
                KestoPostsListCellTapImageNotification, nullptr, Value(bigImageUrls[k]));
        }));
        contentView()->addSubview(images[k]);
    }
    setBackgroundColor(Color::white());
    setAccessoryType(TableViewCellAccessoryType::None);
}
