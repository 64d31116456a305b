/*
 * Shows up to two deals of a KestoDealListGridItem side by side. The constructor adds the tiles
 * once; setObject gathers them into itemViews_, hides them, then shows and fills those that get a
 * deal. layoutSubviews and resetFavoriteButton walk that same vector, so they have no tiles to
 * work on before the first row is set. Each filled tile keeps its deal in userData, from which a
 * favourites notification redraws the hearts without reloading the row.
 */
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListGridCell.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Button/QKButton.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListBaseCell.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListGridItem.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListGridItemView.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItemMaskView.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListPictures.h"
#include "platform/device/Screen.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Render.h"

using platform::Color;
using platform::Rect;
using platform::Value;

namespace {

constexpr double kRowHeight = 242;

platform::ImagePtr picture(const char* name)
{
    return QKURLCache::sharedCache()->imageForURL(name);
}

// The button's own picture for a state (QKButton's setImage is the address form).
void setHeart(QKButton& heart, const char* name, unsigned state)
{
    static_cast<platform::Button&>(heart).setImage(picture(name), state);
}

// The picture stretched over the whole tile's picture, opaque and not fading in, hides the
// placeholder beneath it: the placeholder goes, so the tile draws one picture.
void dropCoveredPlaceholder(QKImageView& view)
{
    const auto& shown = view.image();
    const auto cover = view.layer2();
    // Each test is a case with nothing to drop or with a placeholder that may still show through:
    // no picture yet, a running animation, a translucent or hidden layer, or a picture with
    // transparent parts.
    if (!shown || !view.defaultImage() || !cover || !cover->animationKeys().empty() || cover->opacity() < 1
        || cover->isHidden() || !platform::isOpaquePicture(shown))
        return;
    view.setDefaultImage(nullptr);
}

} // namespace

KestoDealListGridCell::KestoDealListGridCell(MakeKey key, platform::TableViewCellStyle style, std::string id)
    : KestoDealListGridCell(key, style, std::move(id), [] { return KestoDealListGridItemView::make(); })
{
}

// The tile factory is a parameter because a virtual call made in this constructor would not reach
// a subclass's override.
KestoDealListGridCell::KestoDealListGridCell(MakeKey key, platform::TableViewCellStyle style, std::string id,
    const std::function<std::shared_ptr<KestoDealListGridItemView>()>& makeTile)
    : KestoBaseCell(key, style, std::move(id))
{
    // makeTile must return a new view on each call; the same view added twice would leave the row
    // with one tile.
    for (int i = 0; i < 2; ++i)
        contentView()->addSubview(makeTile());
}

void KestoDealListGridCell::resetItemView(KestoDealListGridItemView& tile,
    const std::shared_ptr<KestoDealVo>& deal, const KestoDealListGridItem& row)
{
    // This class derives from KestoBaseCell, not KestoDealListBaseCell, so it borrows the list
    // rows' tile rules through a static call.
    KestoDealListBaseCell::resetItemView(tile, deal, row.dealDetailFrom);
}

KestoDealListGridCell::~KestoDealListGridCell()
{
    platform::NotificationCenter::defaultCenter().removeObserver(
        this, KestoFavoriteDealDidChangeNotification);
}

double KestoDealListGridCell::tableView(platform::TableView&, const std::shared_ptr<platform::Object>&)
{
    const auto size = platform::screenBounds().size;
    // The longer side gives the same answer in portrait and landscape. The tile's screenFactor
    // makes the same test, so row and tile grow together: 242 against 236 points unscaled, about
    // 283.6 against 276.6 at 375/320.
    const double longer = std::max(size.width, size.height);
    if (longer == 667) return QKGetIphone6HeightByScaleWidth320Height(kRowHeight);
    if (longer == 736) return QKGetIphone6PlusHeightByScaleWidth320Height(kRowHeight);
    return kRowHeight;
}

std::shared_ptr<KestoDealListGridItem> KestoDealListGridCell::gridItem() const
{
    return std::dynamic_pointer_cast<KestoDealListGridItem>(item());
}

void KestoDealListGridCell::observeFavorites()
{
    if (observing_) return;
    observing_ = true;
    // Weak for the same reason as in the list cell: the registered handler must not keep the cell
    // alive.
    auto weakSelf = weakAs<KestoDealListGridCell>();
    platform::NotificationCenter::defaultCenter().addObserver(shared_from_this(),
        KestoFavoriteDealDidChangeNotification, nullptr, [weakSelf](const platform::Notification&) {
            if (auto self = weakSelf.lock()) self->resetFavoriteButton();
        });
}

void KestoDealListGridCell::setObject(std::shared_ptr<platform::Object> object)
{
    KestoBaseCell::setObject(object);
    observeFavorites();
    if (!keepsLineLayer()) removeLineLayer();
    setSelectedBackgroundView(nullptr);
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    setBackgroundColor(Color::fromRGB(0xF0F0F0));
    auto row = gridItem();
    if (!row) return;

    // Rebuilt for each row; without the clear, a reused cell would list its tiles twice. The
    // subview order decides which tile takes which deal.
    itemViews_.clear();
    for (const auto& view : contentView()->subviews())
        if (auto tile = std::dynamic_pointer_cast<KestoDealListGridItemView>(view))
            itemViews_.push_back(tile);
    for (const auto& tile : itemViews_) {
        tile->setHidden(true);
        // The heart needs hiding of its own: once moved to the content view it is no longer inside
        // the tile, so hiding the tile would leave it visible.
        if (auto heart = tile->favoriteButton()) heart->setHidden(true);
    }

    // Bounded by both counts: a single deal leaves the right tile hidden, and deals beyond the
    // number of tiles are ignored.
    for (std::size_t k = 0; k < row->items.size() && k < itemViews_.size(); ++k) {
        const auto& deal = row->items[k];
        // Skipping does not shift the others: with a filler first, the second deal still takes the
        // right tile and the left place stays empty.
        if (isFiller(deal)) continue;
        const auto& tile = itemViews_[k];
        auto mask = tile->maskButton();
        auto heart = tile->favoriteButton();
        // The deal's place in the whole list: in a row with sortId 6 the left deal gets 6 and the
        // right one 7. The mask button's tag and the exposure text share this number.
        const int position = row->sortId + static_cast<int>(k);
        if (mask) mask->setTag(position);
        tile->imageView->setDefaultImage(picture(KestoDealListPictures::gridDefault));
        tile->setHidden(false);
        if (heart) {
            heart->setHidden(false);
            // Over both tiles, placed by the tile's layout in the content view.
            contentView()->addSubview(heart);
            setHeart(*heart,
                KestoDealListBaseCell::isFavoriteDeal(deal) ? KestoDealListPictures::favoriteGrid
                                                            : KestoDealListPictures::favoriteGridNever,
                platform::ControlStateNormal);
            heart->setBackgroundColor(Color::clear());
            heart->setUserData(Value(deal));
        }
        tile->userData = deal;
        // The overlay is put back to a hidden default before resetItemView, so the rules for this
        // deal have the last word on it.
        if (clearsMaskView()) {
            tile->maskView2->setBackgroundColor(Color::clear());
            if (auto title = tile->maskView2->titleLabel()) title->setText("未开始");
            tile->maskView2->setHidden(true);
        }
        resetItemView(*tile, deal, *row);
        const std::string referrer = KestoUGCSingleton::sharedInstance().getExposureStringByDealId(
            deal->dealId, position, row->dealDetailFrom, Value(row->cId));
        // An empty hd5 address counts as missing and falls back to hd2.
        const bool big = deal->hd5ImageUrl && !deal->hd5ImageUrl->empty();
        tile->imageView->setUrlPath(big ? deal->hd5ImageUrl : deal->hd2ImageUrl, referrer);
        // Has to follow setUrlPath, since it looks at the picture now shown. If none is there yet,
        // the placeholder set above stays.
        dropCoveredPlaceholder(*tile->imageView);
        tile->setBackgroundColor(Color::fromRGB(0xF0F0F0));
    }
    setNeedsLayout();
}

void KestoDealListGridCell::resetFavoriteButton()
{
    if (!gridItem()) return;
    for (const auto& tile : itemViews_) {
        auto heart = tile->favoriteButton();
        if (!heart) continue;
        // Reads the deal from the tile rather than from the row, so tile and heart cannot get out
        // of step by index.
        const bool favorite = KestoDealListBaseCell::isFavoriteDeal(tile->userData);
        setHeart(*heart,
            favorite ? KestoDealListPictures::favoriteGrid : KestoDealListPictures::favoriteGridNever,
            platform::ControlStateNormal);
        setHeart(*heart,
            favorite ? KestoDealListPictures::favoriteGridSelect
                     : KestoDealListPictures::favoriteGridNeverSelect,
            platform::ControlStateHighlighted);
    }
}

void KestoDealListGridCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    const double width = bounds().size.width;
    for (std::size_t j = 0; j < itemViews_.size(); ++j) {
        const auto& tile = itemViews_[j];
        Rect frame = tile->frame();
        // What two tiles leave of the width is split into three gaps. With a width of 320 and
        // tiles of 150 the gap is 20 / 3, about 6.67, which puts the tiles at x 6.67 and 163.33.
        const double gap = (width - 2 * frame.size.width) / 3;
        frame.origin.x = j * frame.size.width + (j + 1) * gap;
        tile->setFrame(frame);
        // Asked for explicitly because a move without a change of size need not trigger a layout,
        // while the heart's place in the content view depends on the tile's origin.
        tile->setNeedsLayout();
        tile->layoutIfNeeded();
    }
}

void KestoDealListGridCell::prepareForReuse()
{
    KestoBaseCell::prepareForReuse();
    // Walks the subviews rather than itemViews_, so it also reaches the tiles of a cell that has
    // not been given a row.
    for (const auto& view : contentView()->subviews())
        if (auto tile = std::dynamic_pointer_cast<KestoDealListGridItemView>(view)) tile->prepareForReuse();
}
