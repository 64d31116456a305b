/*
 * Builds an outfit tile and fills it from a deal. make() constructs the tile and runs build(),
 * which creates the parts; layoutParts() then gives them their frames and setContent() their data,
 * and as the two touch different properties they may run in either order. The tile owns only the
 * background view; the parts are held weakly and live as its subviews, so each use locks the
 * pointer and skips a part that is gone.
 */
#include "models/KestoVirtualFittingRoom/source/view/KestoVFittingRoomTopContentItemView.h"

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomDealVo.h"
#include "models/KestoVirtualFittingRoom/source/view/KestoVFittingRoomTopicListView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

constexpr double kDotSize = 8;

ImagePtr bundlePicture(const char* name)
{
    return QKURLCache::sharedCache()->imageForURL(name);
}

} // namespace

std::shared_ptr<KestoVFittingRoomTopContentItemView> KestoVFittingRoomTopContentItemView::make(
    const Rect& frame)
{
    auto tile = makeShared<KestoVFittingRoomTopContentItemView>(frame);
    // The parts come from build(), not from the constructor, so tiles must be obtained through
    // make(): layoutParts() uses dealBackgroundView_ without a null check.
    tile->build();
    return tile;
}

KestoVFittingRoomTopContentItemView::KestoVFittingRoomTopContentItemView(MakeKey key, const Rect& frame)
    : View(key, frame)
{
}

void KestoVFittingRoomTopContentItemView::build()
{
    dealBackgroundView_ = View::make(bounds());
    dealBackgroundView_->setBackgroundColor(Color::clear());
    auto picture = QKImageView::make();
    dealBackgroundView_->addSubview(picture);
    dealImageView_ = picture;
    auto title = Label::make();
    title->setTextColor(Color::fromRGB(0x5D646F));
    title->setFont(Font::systemFont(14));
    title->setTextAlignment(TextAlignment::Center);
    title->setBackgroundColor(Color::fromRGB(0xFFFFFF));
    dealBackgroundView_->addSubview(title);
    dealTitleLabel_ = title;
    auto dot = ImageView::make(Rect::make(0, 0, kDotSize, kDotSize));
    dot->setImage(bundlePicture(KestoVFittingRoomTopicListView::redDotPicture));
    dot->setHidden(true);
    dealBackgroundView_->addSubview(dot);
    dealRedDot_ = dot;
    auto mask = Button::make();
    // Added after the picture, title and dot, so that the lock look is drawn over them.
    dealBackgroundView_->addSubview(mask);
    maskButton_ = mask;
    addSubview(dealBackgroundView_);
}

// The title takes the height the picture leaves. A tile of 180 by 281 with a 252 picture gets a
// title 29 high and a dot at x 166 (180 - 8 - 6). A picture taller than the tile gives a title of
// height 0, not a negative one.
void KestoVFittingRoomTopContentItemView::layoutParts(double pictureHeight)
{
    const Rect whole = bounds();
    dealBackgroundView_->setFrame(whole);
    if (auto picture = dealImageView()) picture->setFrame(Rect::make(0, 0, whole.size.width, pictureHeight));
    if (auto title = dealTitleLabel())
        title->setFrame(
            Rect::make(0, pictureHeight, whole.size.width, std::max(0.0, whole.size.height - pictureHeight)));
    if (auto dot = dealRedDot())
        dot->setFrame(Rect::make(whole.size.width - kDotSize - 6, 6, kDotSize, kDotSize));
    if (auto mask = maskButton()) {
        mask->setFrame(whole);
        dealBackgroundView_->bringSubviewToFront(mask.get());
    }
}

void KestoVFittingRoomTopContentItemView::setContent(const KestoVFittingRoomDealVo& deal)
{
    if (auto picture = dealImageView()) {
        picture->setDefaultImage(bundlePicture(defaultPicture));
        picture->setUrlPath(deal.topicDealNormalImageUrl);
    }
    if (auto title = dealTitleLabel()) title->setText(deal.topicDealName);
    if (auto mask = maskButton()) {
        mask->setTag(deal.dealIndex);
        // Both branches set colour and image, so a tile reused for an open outfit loses the lock
        // look of the one before.
        if (deal.shareLock) {
            mask->setBackgroundColor(Color::fromRGB(0x000000, 0.7));
            mask->setImage(bundlePicture(lockPicture), ControlStateNormal);
        } else {
            mask->setBackgroundColor(Color::clear());
            mask->setImage(nullptr, ControlStateNormal);
        }
    }
    if (auto dot = dealRedDot()) dot->setHidden(!deal.showRedDot);
}
