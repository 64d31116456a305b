/*
 * Fills a list row from its KestoDealListItem and keeps the menu heart in step with favourite
 * changes. setObject hands the object to the base class first, then works from dealItem(): it sets
 * the picture, lets the inherited resetItemView apply the deal's tile rules, and draws the heart.
 * A new deal, a layout pass and the favourites notification all redraw the heart through
 * resetMenuButton, which looks the state up afresh, so no copy of it is stored here.
 */
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListCell.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListBaseCell.h"

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItem.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItemMaskView.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItemView.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListPictures.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"

using platform::Color;
using platform::Rect;
using platform::Value;

KestoDealListCell::KestoDealListCell(MakeKey key, platform::TableViewCellStyle, std::string reuseIdentifier)
    : KestoDealListBaseCell(key, std::move(reuseIdentifier))
{
    // Only a starting size, as high as the row height of 99 that tableView returns; layoutSubviews
    // stretches the tile to its superview.
    itemView_ = KestoDealListItemView::make(Rect::make(0, 0, 320, 99));
    contentView()->addSubview(itemView_);
}

KestoDealListCell::~KestoDealListCell()
{
    platform::NotificationCenter::defaultCenter().removeObserver(
        this, KestoFavoriteDealDidChangeNotification);
}

// Null both when there is no item and when the item is of another type, so callers test the result
// before use.
std::shared_ptr<KestoDealListItem> KestoDealListCell::dealItem() const
{
    return std::dynamic_pointer_cast<KestoDealListItem>(item());
}

void KestoDealListCell::observeFavorites()
{
    // Registered on the first row shown: shared_from_this is not there in the constructor.
    if (observing_) return;
    // Cells are reused and setObject runs for each new row, so the flag keeps one cell from
    // registering again and redrawing its heart several times per change.
    observing_ = true;
    // The handler holds the cell weakly: a strong capture would let the notification centre keep
    // the cell alive, and the destructor that unregisters it would not run.
    auto weakSelf = weakAs<KestoDealListCell>();
    platform::NotificationCenter::defaultCenter().addObserver(shared_from_this(),
        KestoFavoriteDealDidChangeNotification, nullptr, [weakSelf](const platform::Notification&) {
            if (auto self = weakSelf.lock()) self->resetMenuButton();
        });
}

void KestoDealListCell::setObject(std::shared_ptr<platform::Object> object)
{
    KestoDealListBaseCell::setObject(object);
    observeFavorites();
    auto row = dealItem();
    if (!row || !row->dealVo) return;
    const auto& deal = row->dealVo;
    setSelectionStyle(platform::TableViewCellSelectionStyle::Blue);
    auto& tile = *itemView_;
    tile.imageView->setDefaultImage(
        QKURLCache::sharedCache()->imageForURL(KestoDealListPictures::listDefault));
    const std::string referrer = KestoUGCSingleton::sharedInstance().getExposureStringByDealId(
        deal->dealId, row->sortId, row->dealDetailFrom, Value(row->cId));
    tile.imageView->setUrlPath(deal->hd4ImageUrl ? deal->hd4ImageUrl : deal->smallImageUrl, referrer);
    // Reset before the tile rules run, so that a colour left by the previous deal does not stay
    // and the rules can still set their own.
    tile.maskView2->setBackgroundColor(Color::clear());
    resetItemView(tile, deal, row->dealDetailFrom);
    resetMenuButton();
}

void KestoDealListCell::resetMenuButton()
{
    auto row = dealItem();
    auto button = menuButton1();
    if (!row || !button) return;
    button->setBackgroundColor(Color::clear());
    button->setImage(QKURLCache::sharedCache()->imageForURL(isFavoriteDeal(row->dealVo)
                             ? KestoDealListPictures::favorite
                             : KestoDealListPictures::favoriteNever),
        platform::ControlStateNormal);
}

void KestoDealListCell::layoutSubviews()
{
    KestoDealListBaseCell::layoutSubviews();
    if (auto parent = itemView_->superview())
        itemView_->setFrame(Rect::make(0, 0, parent->bounds().size.width, parent->bounds().size.height));
    // Lays the tile's parts out in this same pass, at the size just given.
    itemView_->layoutIfNeeded();
    resetMenuButton();
}

void KestoDealListCell::prepareForReuse()
{
    KestoDealListBaseCell::prepareForReuse();
    itemView_->prepareForReuse();
}
