/*
 * Builds a share-to-unlock overlay whose content sits in one fixed band, centred on the screen.
 * The constructor creates the subviews and lines once, and layoutSubviews gives them their frames.
 * resetProperty supplies the deal and the button mode; when the picture arrives,
 * imageViewDidLoadImage asks for another layout, because everything below the picture is placed
 * from its size. The deal and the page are held weakly, so layout has to cope with either being
 * gone.
 */
#include "models/KestoTopic/Views/KestoTopicUnlockView.h"

#include <algorithm>

#include "framework/Core/QKURLCache.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoTopic/Views/KestoImageView.h"
#include "models/KestoTopic/Views/KestoTopicLockListCell.h"
#include "platform/device/Screen.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Transaction.h"

using namespace platform;

namespace {

constexpr double kButton = 53;
constexpr double kLabelWidth = 155;

ImagePtr picture(const char* name)
{
    return QKURLCache::sharedCache()->imageForURL(name);
}

std::shared_ptr<Label> whiteLabel(const char* text, double size)
{
    auto label = Label::make();
    label->setText(std::string(text));
    label->setTextColor(Color::white());
    label->setFont(Font::systemFont(size));
    label->setTextAlignment(TextAlignment::Center);
    label->setLineBreakMode(LineBreakMode::CharWrap);
    label->setNumberOfLines(0);
    label->setBackgroundColor(Color::clear());
    return label;
}

} // namespace

std::shared_ptr<KestoShareButtonInlock> KestoShareButtonInlock::make(const Rect& frame)
{
    return makeShared<KestoShareButtonInlock>(frame);
}

// Compares the hit by identity: a hit on a view inside the button becomes null instead of being
// passed on to the button.
std::shared_ptr<View> KestoShareButtonInlock::hitTest(Point point)
{
    auto hit = QKButton::hitTest(point);
    return hit.get() == this ? hit : nullptr;
}

std::shared_ptr<KestoTopicUnlockView> KestoTopicUnlockView::make(const Rect& frame)
{
    auto view = makeShared<KestoTopicUnlockView>(frame);
    // The delegate is set here and not in the constructor because a weak reference to the view
    // needs a shared pointer that already owns it.
    view->imageView_->setDelegate(view->weakAs<QKImageViewDelegate>());
    return view;
}

KestoTopicUnlockView::KestoTopicUnlockView(MakeKey key, const Rect& frame)
    : View(key, frame)
{
    const Rect screenRect = screenBounds();
    // The band comes from the screen, not from the frame passed in, and is computed only here. On
    // a 375 x 667 screen it starts at (667 - 480) / 2 = 93.5 and spans the full width.
    rectMaskView_
        = Rect::make(0, (screenRect.size.height - contentHeight) / 2, screenRect.size.width, contentHeight);
    setBackgroundColor(Color::fromRGB(0x111111).withAlpha(0.8));
    maskViews_ = View::make(rectMaskView_);
    maskViews_->setBackgroundColor(Color::clear());
    addSubview(maskViews_);
    imageView_ = KestoImageView::make();
    imageView_->setBackgroundColor(Color::clear());
    maskViews_->addSubview(imageView_);
    saleStatus_ = QKImageView::make();
    saleStatus_->setBackgroundColor(Color::clear());
    // The badge lies over the middle of the picture, so it must not take touches meant for the
    // picture.
    saleStatus_->setUserInteractionEnabled(false);
    maskViews_->addSubview(saleStatus_);
    closeButton_ = QKButton::make();
    closeButton_->setBackgroundColor(Color::clear());
    static_cast<Button&>(*closeButton_)
        .setImage(picture("bundle://topic_list_close@2x.png"), ControlStateNormal);
    maskViews_->addSubview(closeButton_);
    shareLabel_ = whiteLabel("分享一次，解锁全部商品", 14);
    maskViews_->addSubview(shareLabel_);
    // The loop holds pointers to the members so that it can fill both of them. The tags 0 and 1
    // match the values whichToShare answers. Both buttons start hidden, and layoutSubviews decides
    // which to show.
    for (auto [button, tag, image] : {std::tuple {&weixinButton_, 0, "bundle://topic_list_weixin@2x.png"},
             {&friendButton_, 1, "bundle://topic_list_friend@2x.png"}}) {
        *button = KestoShareButtonInlock::make();
        (*button)->setTag(tag);
        static_cast<Button&>(**button).setImage(picture(image), ControlStateNormal);
        (*button)->setBackgroundColor(Color::clear());
        (*button)->setHidden(true);
        maskViews_->addSubview(*button);
    }
    weixinLabel_ = whiteLabel("微信", 11);
    friendLabel_ = whiteLabel("朋友圈", 11);
    maskViews_->addSubview(weixinLabel_);
    maskViews_->addSubview(friendLabel_);
    vLayer1_ = Layer::make();
    vLayer2_ = Layer::make();
    maskViews_->layer()->addSublayer(vLayer1_);
    maskViews_->layer()->addSublayer(vLayer2_);
}

// Converts pixels to points, then shrinks both sides by one factor so that the longer is 225 and
// the proportions stay. For 900 x 600 pixels at scale 2 the size is 450 x 300 points, the factor
// 225 / 450 = 0.5 and the result 225 x 150. Smaller pictures are not enlarged.
Size KestoTopicUnlockView::pictureSize(double pixelWidth, double pixelHeight, double scale)
{
    // Zero sizes are normal before the picture has loaded. They give the 175 x 175 placeholder
    // square, and a zero scale never reaches the division.
    if (pixelWidth <= 0 || pixelHeight <= 0 || scale <= 0) return {defaultSide, defaultSide};
    double w = pixelWidth / scale, h = pixelHeight / scale;
    if (w >= longestSide || h >= longestSide) {
        const double factor = longestSide / std::max(w, h);
        w *= factor;
        h *= factor;
    }
    return {w, h};
}

void KestoTopicUnlockView::resetProperty(const std::shared_ptr<KestoDealVo>& deal, bool showFlag)
{
    // The previous picture is dropped before the new path is set, so one deal's picture does not
    // stand in for the next one's. A null deal clears the path as well.
    imageView_->unsetImage();
    imageView_->setUrlPath(deal ? deal->hd2ImageUrl : std::nullopt);
    showFlag_ = showFlag;
    // Only a weak reference is kept: the caller must keep the deal alive if later layouts are to
    // refresh the badge.
    dealVo_ = deal;
    if (deal) soldOutCal(*deal);
}

void KestoTopicUnlockView::soldOutCal(const KestoDealVo& deal)
{
    // Hidden first, so a deal without a badge picture does not keep the badge of the deal before
    // it.
    saleStatus_->setHidden(true);
    if (const char* badge = KestoTopicSaleStatePicture(deal)) {
        saleStatus_->setDefaultImage(picture(badge));
        saleStatus_->setHidden(false);
    }
}

// Works from top to bottom: the picture is centred on y = 175, and the label, buttons and captions
// each hang from the frame above. With the placeholder on a 375-point screen, the picture spans y
// 87.5 to 262.5, the label starts at 282.5 and the buttons at 327.5. A picture 225 high ends the
// captions at 427.5, still inside the band of 480.
void KestoTopicUnlockView::layoutSubviews()
{
    View::layoutSubviews();
    const double W = screenBounds().size.width;
    maskViews_->setFrame(rectMaskView_);
    const bool loaded = imageView_->imageRealWidth() > 0 && imageView_->imageRealHeight() > 0;
    if (!loaded) imageView_->setDefaultImage(picture("bundle://lockImg_default@2x.png"));
    const Size size
        = pictureSize(imageView_->imageRealWidth(), imageView_->imageRealHeight(), screen().scale);
    const Rect image = Rect::make((W - size.width) / 2, 175 - size.height / 2, size.width, size.height);
    imageView_->setFrame(image);
    closeButton_->setFrame(Rect::make(image.maxX() + 5, image.origin.y - 24 - 5, 24, 24));
    const Rect label = Rect::make((W - kLabelWidth) / 2, image.maxY() + 20, kLabelWidth, 25);
    shareLabel_->setFrame(label);
    Rect weixin = Rect::make(label.origin.x + 6, label.maxY() + 20, kButton, kButton);
    Rect moments = Rect::make(label.maxX() - 6 - kButton, label.maxY() + 20, kButton, kButton);
    const double container = maskViews_->bounds().size.width;
    bool showWeixin = true, showMoments = true;
    // With a single button, the page is asked at each layout. If it is gone or answers anything
    // but 1, the chat button is shown.
    if (!showFlag_) {
        auto page = owner_.lock();
        const bool toMoments = page && page->whichToShare() == 1;
        showWeixin = !toMoments;
        showMoments = toMoments;
        // A reference, so that moving it changes the rectangle used below for both the button and
        // its caption. In a band 375 wide the button moves to x = 161.
        Rect& single = toMoments ? moments : weixin;
        single.origin.x = (container - kButton) / 2;
    }
    weixinButton_->setFrame(weixin);
    friendButton_->setFrame(moments);
    weixinLabel_->setFrame(Rect::make(weixin.origin.x, weixin.maxY() + 2, kButton, 20));
    friendLabel_->setFrame(Rect::make(moments.origin.x, moments.maxY() + 2, kButton, 20));
    weixinButton_->setHidden(!showWeixin);
    weixinLabel_->setHidden(!showWeixin);
    friendButton_->setHidden(!showMoments);
    friendLabel_->setHidden(!showMoments);
    // With actions disabled, the lines take their new frames and colour at once instead of
    // animating during layout.
    Transaction::begin();
    Transaction::setDisableActions(true);
    const double line = SuitOnePixelHeight();
    // Each line keeps 5 points from the band's edge and 10 from the label. At width 375 the length
    // is 110 - 15 = 95: the left line covers 5 to 100 and the label begins at 110.
    const double length = (container - kLabelWidth) / 2 - 15;
    const double middle = label.origin.y + label.size.height / 2;
    vLayer1_->setFrame(Rect::make(5, middle, length, line));
    vLayer2_->setFrame(Rect::make(container - length - 5, middle, length, line));
    for (const auto& layer : {vLayer1_, vLayer2_})
        layer->setBackgroundColor(Color::white().withAlpha(0.7));
    Transaction::commit();
    saleStatus_->setFrame(Rect::make(image.midX() - 34, image.midY() - 34, 68, 68));
    // The badge is worked out again so that it follows the deal's current sale state.
    if (auto deal = dealVo()) soldOutCal(*deal);
}

void KestoTopicUnlockView::imageViewDidLoadImage(QKImageView&, const ImagePtr&)
{
    // The real pixel size is known only now, so the frames made for the placeholder have to be
    // computed again.
    setNeedsLayout();
}
