/*
 * Shows a deal or a banner as a waterfall cell, with a height computed from the object alone so
 * that measuring needs no cell. Filling replaces the picture view, writes texts, tags and user
 * data and asks for layout, which branches on the type of the stored object. The mask button's
 * tag, cid and dealDetailFrom go into the exposure text, so they have to be set before filling.
 * From the first fill on, the cell also listens for favourite changes and redraws just its heart,
 * from the stored deal and the shared favourite ids.
 */
#include "models/KestoTopic/Views/KestoTopicSaunterListCell.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Components/Button/KestoTabButton.h"
#include "models/KestoCore/KestoCore/Common/Components/Label/KestoDeleteLineLabel.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoActivityVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

constexpr double kNarrowWidth = 152;
constexpr double kPlaceholderWidth = 64;
constexpr double kPlaceholderHeight = 23;
constexpr double kBarHeight = 24;
constexpr double kHeart = 25;

ImagePtr picture(const char* name)
{
    return QKURLCache::sharedCache()->imageForURL(name);
}

// Has to use the title label's font size and wrapping, since the result reserves the space in
// which layoutSubviews draws the title.
double textHeight(const std::optional<std::string>& text, double width)
{
    if (!text || text->empty()) return 0;
    return sizeWithFont(*text, Font::systemFont(12), {width, kUnbounded}, LineBreakMode::CharWrap).height;
}

// The deal's picture height in a column of width w: a missing width gives a square.
double pictureHeight(const KestoDealVo& deal, double w)
{
    // A height of zero or less gives the square too, and testing the width first keeps a zero out
    // of the division below. 640 x 800 pixels at w = 152 give 152 / 640 * 800 = 190.
    if (deal.pictureWidth <= 0 || deal.pictureHeight <= 0) return w;
    return w / deal.pictureWidth * deal.pictureHeight;
}

std::shared_ptr<Label> makeLabel(Color color, double size, TextAlignment alignment)
{
    auto label = Label::make();
    label->setTextColor(color);
    label->setFont(Font::systemFont(size));
    label->setTextAlignment(alignment);
    label->setBackgroundColor(Color::clear());
    return label;
}

} // namespace

// No picture view is made here; fill makes one each time. The price labels live inside
// bottomView_, so their frames count from its origin, and the heart is added after the mask button
// to lie above it and get its own taps.
KestoTopicSaunterListCell::KestoTopicSaunterListCell(MakeKey key, const Rect& frame)
    : QKWaterfallViewCell(key, frame)
{
    titleLabel_ = makeLabel(Color::fromRGB(0x848484), 12, TextAlignment::Left);
    titleLabel_->setLineBreakMode(LineBreakMode::CharWrap);
    titleLabel_->setNumberOfLines(0);
    addSubview(titleLabel_);
    defaultImageView_ = QKImageView::make();
    defaultImageView_->setUserInteractionEnabled(false);
    defaultImageView_->setDefaultImage(picture(defaultPicture));
    addSubview(defaultImageView_);
    bottomView_ = View::make();
    priceLabel_ = makeLabel(Color::fromRGB(0xE63B53), 14, TextAlignment::Left);
    discountLabel_ = makeLabel(Color::fromRGB(0xD1D1D1), 11, TextAlignment::Right);
    marketPriceLabel_ = KestoDeleteLineLabel::make();
    marketPriceLabel_->setTextColor(Color::fromRGB(0xD1D1D1));
    marketPriceLabel_->setFont(Font::systemFont(11));
    marketPriceLabel_->setBackgroundColor(Color::clear());
    bottomView_->addSubview(priceLabel_);
    bottomView_->addSubview(discountLabel_);
    bottomView_->addSubview(marketPriceLabel_);
    addSubview(bottomView_);
    maskButton_ = KestoTabButton::make();
    maskButton_->setBackgroundColor(Color::clear());
    addSubview(maskButton_);
    favoritesBtn_ = KestoTabButton::make();
    addSubview(favoritesBtn_);
}

KestoTopicSaunterListCell::~KestoTopicSaunterListCell()
{
    // Undoes the registration made in observeFavorites. The raw pointer names the observer, as
    // shared_from_this no longer works in a destructor.
    NotificationCenter::defaultCenter().removeObserver(this, KestoFavoriteDealDidChangeNotification);
}

double KestoTopicSaunterListCell::layoutWidth()
{
    if (QKIsIPhone6()) return kNarrowWidth * 375 / 320 + 2;
    if (QKIsIPhone6Plus()) return kNarrowWidth * 414 / 320 + 2;
    return kNarrowWidth;
}

double KestoTopicSaunterListCell::heightWidth()
{
    if (QKIsIPhone6()) return kNarrowWidth * 375 / 320;
    if (QKIsIPhone6Plus()) return kNarrowWidth * 414 / 320;
    return kNarrowWidth;
}

// A deal takes its picture, the bar with 8 points above and 8 below it, the text and 14 under
// that: 640 x 800 without text at w = 152 gives 190 + 24 + 30 = 244. Anything else is measured as
// a banner, with 12 points above its title and 14 below, so a null object gets 152 + 26 = 178.
double KestoTopicSaunterListCell::heightForObject(const std::shared_ptr<Object>& object, double)
{
    const double w = heightWidth();
    if (auto deal = std::dynamic_pointer_cast<KestoDealVo>(object))
        return pictureHeight(*deal, w) + kBarHeight + textHeight(deal->recommendReason, w - 22) + 8 + 8 + 14;
    auto banner = std::dynamic_pointer_cast<KestoActivityVo>(object);
    return w + textHeight(banner ? banner->title : std::nullopt, w - 22) + 14 + 12;
}

void KestoTopicSaunterListCell::setActions(const void* owner, ButtonAction mask, ButtonAction favorite)
{
    for (auto [button, action] :
        {std::pair {maskButton_.get(), std::move(mask)}, {favoritesBtn_.get(), std::move(favorite)}}) {
        // Targets are keyed by owner: dropping the owner's earlier one first keeps a reused cell
        // from running two actions for one tap. An empty action makes the tap do nothing.
        button->removeTarget(owner, ControlEventTouchUpInside);
        button->addTarget(
            [action](Control& sender) {
                if (action) action(static_cast<KestoTabButton&>(sender));
            },
            ControlEventTouchUpInside, owner);
    }
}

std::shared_ptr<QKWaterfallView> KestoTopicSaunterListCell::makeWaterfall(const Rect& frame,
    const std::shared_ptr<Object>& owner, std::weak_ptr<QKWaterfallViewDataSource> source,
    std::shared_ptr<CollectionViewDelegate> events)
{
    auto waterfall = QKWaterfallView::make(frame);
    waterfall->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    waterfall->setBackgroundColor(Color::fromRGB(0xF0F0F0));
    waterfall->setColumnCount(2);
    waterfall->setGap(5);
    waterfall->setOwner(owner);
    waterfall->setWaterfallDataSource(std::move(source));
    waterfall->setDelegate(std::move(events));
    return waterfall;
}

// Called from fill and not from the constructor, because shared_from_this needs a shared pointer
// that already owns the cell. observing_ keeps later fills from registering again, and the weak
// capture keeps the callback from holding the cell alive.
void KestoTopicSaunterListCell::observeFavorites()
{
    if (observing_) return;
    observing_ = true;
    auto weak = weakAs<KestoTopicSaunterListCell>();
    NotificationCenter::defaultCenter().addObserver(
        shared_from_this(), KestoFavoriteDealDidChangeNotification, nullptr, [weak](const Notification&) {
            if (auto self = weak.lock()) self->resetFavoritesBtn();
        });
}

void KestoTopicSaunterListCell::fill(QKWaterfallView& waterfall, std::shared_ptr<Object> object, int index)
{
    QKWaterfallViewCell::fill(waterfall, object, index);
    observeFavorites();
    prepareForReuse();
    // The earlier picture view was dropped just above, so each fill starts with an empty one. It
    // lands on top of its siblings and would cover the buttons, so both are brought forward again,
    // the heart last to stay above the mask button.
    imageView_ = QKImageView::make();
    imageView_->setBackgroundColor(Color::clear());
    imageView_->setUserInteractionEnabled(false);
    addSubview(imageView_);
    bringSubviewToFront(maskButton_.get());
    bringSubviewToFront(favoritesBtn_.get());
    setBackgroundColor(Color::white());
    auto& logger = KestoUGCSingleton::sharedInstance();
    const Value cid = cid_ ? Value(*cid_) : Value();
    // An activity takes the banner path at index 0 only. This path returns before the price texts
    // are written, so a reused cell still holds those of its last deal until layout collapses
    // them.
    if (auto banner = std::dynamic_pointer_cast<KestoActivityVo>(object); banner && index == 0) {
        titleLabel_->setText(banner->title);
        exposureText_ = logger.getExposureStringByDealId(
            banner->activityId.intValue(), std::int32_t(maskButton_->tag()), dealDetailFrom_, cid);
        imageView_->setUrlPath(banner->mImageUrl, exposureText_);
        favoritesBtn_->setTag(0);
        maskButton_->setUserData(Value(banner));
        setNeedsLayout();
        return;
    }
    auto deal = std::dynamic_pointer_cast<KestoDealVo>(object);
    if (!deal) return;
    titleLabel_->setText(deal->recommendReason);
    exposureText_ = logger.getExposureStringByDealId(
        deal->dealId, std::int32_t(maskButton_->tag()), dealDetailFrom_, cid);
    imageView_->setUrlPath(deal->normalImageUrl, exposureText_);
    priceLabel_->setText("¥" + FenToYuanFormat(deal->price));
    marketPriceLabel_->setText("¥" + FenToYuanFormat(deal->listPrice));
    const std::string discount = ComputeDiscount(float(deal->listPrice), float(deal->price)) + "折";
    discountLabel_->setText(discount);
    // The discount counts in tenths, so 10 is the full price: 1990 against a list price of 1990
    // hides both the discount and the list price. Setting the flag either way shows them again
    // when a reused cell gets a reduced deal.
    const bool full = discount == "10折";
    discountLabel_->setHidden(full);
    marketPriceLabel_->setHidden(full);
    bottomView_->setBackgroundColor(Color::white());
    maskButton_->setUserData(Value(deal));
    // Set before resetFavoritesBtn runs, which reads the tag to decide whether there is a heart at
    // all.
    favoritesBtn_->setTag(deal->dealId);
    favoritesBtn_->setUserData(Value(deal));
    resetFavoritesBtn();
    setNeedsLayout();
}

// Runs from fill and on each favourites notification. A listed id gets the favourite pictures, any
// other nonzero tag the plain ones, and tag 0 no normal picture. The id list may be null, which
// counts as not listed.
void KestoTopicSaunterListCell::resetFavoritesBtn()
{
    auto deal = std::dynamic_pointer_cast<KestoDealVo>(object());
    if (!deal) return;
    const auto& ids = KestoDataModelSingleton::sharedInstance().favoriteDealIds();
    auto& heart = static_cast<Button&>(*favoritesBtn_);
    if (ids && ids->containsObject(Value(deal->dealId))) {
        heart.setImage(picture("bundle://favorite_grid@2x.png"), ControlStateNormal);
        heart.setImage(picture("bundle://favorite_grid_select@2x.png"), ControlStateHighlighted);
    } else if (favoritesBtn_->tag() != 0) {
        heart.setImage(picture("bundle://favorite_grid_never@2x.png"), ControlStateNormal);
        heart.setImage(picture("bundle://favorite_grid_never_select@2x.png"), ControlStateHighlighted);
    } else {
        heart.setImage(nullptr, ControlStateNormal);
    }
}

void KestoTopicSaunterListCell::layoutSubviews()
{
    QKWaterfallViewCell::layoutSubviews();
    const double W = layoutWidth();
    const Font titleFont = Font::systemFont(12);
    // Centres the default picture: in a 152-point square it stands at x = 44, y = 64.5.
    auto placeholder = [&](double height) {
        defaultImageView_->setFrame(Rect::make((W - kPlaceholderWidth) / 2, (height - kPlaceholderHeight) / 2,
            kPlaceholderWidth, kPlaceholderHeight));
    };
    const auto text = titleLabel_->text().value_or("");
    const Size title = text.empty()
        ? Size {}
        : sizeWithFont(text, titleFont, {W - 22, kUnbounded}, LineBreakMode::CharWrap);
    if (std::dynamic_pointer_cast<KestoActivityVo>(object())) {
        if (imageView_) imageView_->setFrame(Rect::make(0, 0, W, W));
        placeholder(W);
        titleLabel_->setFrame(Rect::make(11, W + 12, title.width, title.height));
        maskButton_->setFrame(Rect::make(0, 0, W, W + title.height + 12 + 14));
        // The labels get empty frames as well as their parent, so no price of an earlier deal
        // keeps its place in a banner cell.
        for (View* view : {bottomView_.get(), static_cast<View*>(priceLabel_.get()),
                 static_cast<View*>(marketPriceLabel_.get()), static_cast<View*>(discountLabel_.get())})
            view->setFrame(Rect());
        favoritesBtn_->setFrame(Rect());
        static_cast<Button&>(*favoritesBtn_).setImage(nullptr, ControlStateNormal);
        return;
    }
    auto deal = std::dynamic_pointer_cast<KestoDealVo>(object());
    const double H = deal ? pictureHeight(*deal, W) : W;
    if (imageView_) imageView_->setFrame(Rect::make(0, 0, W, H));
    placeholder(H);
    // The heart reaches 2 points below the picture: W = 152 and H = 190 put it at (127, 167),
    // ending at 192.
    favoritesBtn_->setFrame(Rect::make(W - kHeart, H - kHeart + 2, kHeart, kHeart));
    const double width = bounds().size.width;
    bottomView_->setFrame(Rect::make(0, H + 8, width, kBarHeight));
    const Size price
        = sizeWithFont(priceLabel_->text().value_or(""), priceLabel_->font(), {kUnbounded, kBarHeight});
    priceLabel_->setFrame(Rect::make(11, 5, price.width, price.height));
    const Size market = sizeWithFont(
        marketPriceLabel_->text().value_or(""), marketPriceLabel_->font(), {kUnbounded, kBarHeight});
    marketPriceLabel_->setFrame(Rect::make(11 + price.width + 10, 8, market.width, market.height));
    // The right third of the bar less a margin of 11: a width of 150 gives 100 to 139.
    discountLabel_->setFrame(Rect::make(width / 3 * 2, 2, width / 3 - 11, kBarHeight));
    titleLabel_->setFrame(Rect::make(11, H + 8 + kBarHeight + 8, title.width, title.height));
    maskButton_->setFrame(Rect::make(0, 0, W, H + title.height + kBarHeight + 8 + 8 + 14));
}

void KestoTopicSaunterListCell::prepareForReuse()
{
    QKWaterfallViewCell::prepareForReuse();
    // Before the first fill there is no picture view. After this method imageView_ stays null
    // until fill makes the next one, which is why layoutSubviews tests it.
    if (!imageView_) return;
    imageView_->setImage(nullptr, false);
    imageView_->setUserInteractionEnabled(false);
    imageView_->removeFromSuperview();
    imageView_.reset();
}
