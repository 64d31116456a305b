/*
 * Builds a topic tile whose content is scaled to the screen, and keeps a topic's fields beside the
 * views. build() fixes the scaled rectangle once, in imageViewRect_, and layoutSubviews() later
 * brings the tile and its mask to that height. The cell writes the public fields; topicRecord()
 * reads them back into a new record, and prepareForReuse() clears the strings between uses.
 * Subviews are held weakly, except for the content view that carries them.
 */
#include "models/KestoVirtualFittingRoom/source/view/KestoVFittingRoomTopicListView.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomTopicListVo.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

constexpr double kNameHeight = 32;
constexpr double kDotSize = 8;

// The tile content's frame as drawn for 320-point screens, scaled on the wider ones.
Rect scaledContentFrame(const Rect& tile, const Rect& own)
{
    // The factors are 375/320 and 414/320. A tile of 152.5 by 177 gets content of about 180.71 by
    // 207.42 here, and about 201.30 wide in the next case.
    if (QKIsIPhone6())
        return Rect::make(
            own.origin.x, own.origin.y, tile.size.width * 1.171875 + 2, own.size.height * 1.171875);
    if (QKIsIPhone6Plus())
        return Rect::make(
            own.origin.x, own.origin.y, tile.size.width * 1.29375 + 4, own.size.height * 1.29375);
    return own;
}

} // namespace

std::shared_ptr<KestoVFittingRoomTopicListView> KestoVFittingRoomTopicListView::make(const Rect& frame)
{
    auto tile = makeShared<KestoVFittingRoomTopicListView>(frame);
    // Tiles must be made here: without build() there is no content view and imageViewRect_ has no
    // scaled size, which layoutSubviews() would copy into the frame.
    tile->build();
    return tile;
}

KestoVFittingRoomTopicListView::KestoVFittingRoomTopicListView(MakeKey key, const Rect& frame)
    : View(key, frame)
{
}

void KestoVFittingRoomTopicListView::build()
{
    const Rect tile = frame();
    const Rect own = Rect::make(0, 0, tile.size.width, tile.size.height);
    imageViewRect_ = scaledContentFrame(tile, own);
    content_ = View::make(imageViewRect_);
    content_->setBackgroundColor(Color::fromRGB(0xF5F5F5));
    content_->setClipsToBounds(true);
    const double w = imageViewRect_.size.width;
    const double h = imageViewRect_.size.height;
    // The picture takes all but the bottom 32 points, which are the name's: 145 of an unscaled
    // height of 177.
    auto picture = QKImageView::make(Rect::make(0, 0, w, h - kNameHeight));
    content_->addSubview(picture);
    topicImage_ = picture;
    auto name = Label::make(Rect::make(6, h - kNameHeight, w - 12, kNameHeight));
    name->setTextColor(Color::fromRGB(0x666666));
    name->setFont(Font::systemFont(17));
    name->setText("");
    content_->addSubview(name);
    topicNameLabel_ = name;
    auto dot = ImageView::make(Rect::make(w - kDotSize - 6, 6, kDotSize, kDotSize));
    dot->setImage(QKURLCache::sharedCache()->imageForURL(redDotPicture));
    dot->setHidden(true);
    content_->addSubview(dot);
    haveNewImage_ = dot;
    addSubview(content_);
    // A child of the tile, not of the content view, and added after it, so it lies over the
    // picture and name and is not clipped with them.
    auto mask = Button::make(Rect::make(0, 0, tile.size.width, imageViewRect_.size.height));
    addSubview(mask);
    bringSubviewToFront(mask.get());
    maskButton_ = mask;
    picture->setDefaultImage(QKURLCache::sharedCache()->imageForURL(defaultPicture));
    setBackgroundColor(Color::fromRGB(0xF5F5F5));
}

// Built from the tile's own copies, so changing the result affects neither the tile nor the record
// in userData.
std::shared_ptr<KestoVFittingRoomTopicListVo> KestoVFittingRoomTopicListView::topicRecord() const
{
    auto topic = std::make_shared<KestoVFittingRoomTopicListVo>();
    topic->topicId = topicId;
    topic->topicName = topicName;
    topic->urlOfTopicImage = urlOfTopicImage;
    topic->unlock_info = unlock_info;
    topic->unlock_share_info = unlock_share_info;
    topic->upload_share_info = upload_share_info;
    topic->urlOfWeiXin_Pic = urlOfWeiXin_Pic;
    topic->is_today = is_today;
    return topic;
}

void KestoVFittingRoomTopicListView::layoutSubviews()
{
    View::layoutSubviews();
    Rect own = frame();
    // The tile is made at its unscaled height, so on scaled screens the content is taller: 177
    // grows to about 207.42. Origin and width stay.
    own.size.height = imageViewRect_.size.height;
    // Once the heights agree the frame is left alone, so repeated layout passes settle.
    if (own != frame()) setFrame(own);
    if (auto mask = maskButton()) {
        Rect cover = mask->frame();
        cover.size.height = own.size.height;
        mask->setFrame(cover);
    }
}

// Clears the name, the six optional strings and the picture. topicId and is_today stay until the
// next topic is copied in.
void KestoVFittingRoomTopicListView::prepareForReuse()
{
    if (auto name = topicNameLabel()) name->setText("");
    topicName.reset();
    urlOfTopicImage.reset();
    urlOfWeiXin_Pic.reset();
    unlock_info.reset();
    unlock_share_info.reset();
    upload_share_info.reset();
    if (auto picture = topicImage()) picture->unsetImage();
}
