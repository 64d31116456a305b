/*
 * Builds one grid tile at a fixed design size and keeps its title, heart and sold count in place.
 * The base class creates the parts and adds them; the constructor here scales and styles them,
 * then puts two buttons on top. On layout the base class places the prices first, then this class
 * fits the title beside the badges and puts the heart at the picture's lower right corner. The
 * heart may have either the tile or the cell's content view as its parent, and its frame is
 * computed to suit.
 */
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListGridItemView.h"

#include <algorithm>

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Button/QKButton.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Components/Label/KestoDeleteLineLabel.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItemMaskView.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListPictures.h"
#include "platform/device/Screen.h"
#include "platform/ui/Label.h"

using platform::Color;
using platform::Font;
using platform::Rect;

namespace {

constexpr double kWidth = 150;
constexpr double kHeight = 236;

} // namespace

// Must choose the same screens as the grid cell's row height, or tiles and rows would scale
// differently.
double KestoDealListGridItemView::screenFactor()
{
    const auto size = platform::screenBounds().size;
    const double longer = std::max(size.width, size.height);
    if (longer == 667) return QKGetIphone6HeightByScaleWidth320Height(1);
    if (longer == 736) return QKGetIphone6PlusHeightByScaleWidth320Height(1);
    return 1;
}

std::shared_ptr<KestoDealListGridItemView> KestoDealListGridItemView::make()
{
    return platform::makeShared<KestoDealListGridItemView>();
}

KestoDealListGridItemView::KestoDealListGridItemView(MakeKey key)
    : KestoDealListItemBaseView(key, Rect::make(0, 0, kWidth * screenFactor(), kHeight * screenFactor()))
{
    const double s = screenFactor();
    // Scales a design rectangle in both directions: at a factor of 375/320, at(118, 155, 28, 14)
    // starts at x 138.3 and is 32.8 wide.
    const auto at
        = [s](double x, double y, double w, double h) { return Rect::make(x * s, y * s, w * s, h * s); };
    setBackgroundColor(Color::fromRGB(0xF0F0F0));
    imageView->setFrame(at(0, 0, 150, 150));
    imageView->setDefaultImage(QKURLCache::sharedCache()->imageForURL(KestoDealListPictures::gridDefault));
    imageViewRect = imageView->frame();
    // The shop mark sits in the picture's top-left corner.
    imageView->addSubview(tianMaoImageView);
    maskView2->setFrame(imageViewRect);
    soldOutImageView->setFrame(at(104, 0, 46, 46));
    todayImageView->setFrame(at(118, 155, 28, 14));
    // Shares the today badge's place; badgeMargin likewise counts just one of the two, the today
    // badge first.
    privilegeImageView->setFrame(at(118, 155, 28, 14));
    tipPrivilegeLabel->setFrame(at(0, 136, 150, 14));
    tipPrivilegeLabel->setFont(Font::systemFont(10));
    tipPrivilegeLabel->setTextColor(Color::white());
    tipPrivilegeLabel->setTextAlignment(platform::TextAlignment::Center);
    tipLabel->setHidden(true);
    titleLabel->setFrame(at(5, 154, 140, 36));
    titleLabel->setNumberOfLines(2);
    titleLabel->setFont(Font::systemFont(13));
    titleLabel->setTextColor(Color::fromRGB(0x333333));
    priceLabel->setFrame(at(5, 194, 80, 20));
    priceLabel->setFont(Font::systemFont(16));
    priceLabel->setTextColor(Color::fromRGB(0xE63B53));
    // Gets no frame here, because the base layout places it beside the price once the text sizes
    // are known.
    marketPriceLabel->setFont(Font::systemFont(11));
    discountLabel->setFrame(at(110, 197, 35, 14));
    pointLabel->setFrame(at(5, 216, 60, 14));
    postLabel->setFrame(at(110, 216, 35, 14));
    soldCountLabel->setFrame(at(57, 216, 88, 14));
    for (const auto& label : {pointLabel, discountLabel, postLabel, soldCountLabel}) {
        label->setTextColor(Color::fromRGB(0xA0A0A0));
        label->setFont(Font::systemFont(11));
    }
    discountLabel->setTextAlignment(platform::TextAlignment::Right);
    postLabel->setTextAlignment(platform::TextAlignment::Right);

    // Buttons lie in front; the one taller than half the tile opens the deal.
    auto cover = QKButton::make(bounds());
    addSubview(cover);
    // Held weakly, as the tile's subview list already owns the button; maskButton() gives null
    // once it is gone.
    maskButton_ = cover;
    // Owned by the tile itself as well as by its parent view, so the heart outlives the move to
    // another parent and favoriteButton() keeps finding it.
    heldFavoriteButton_ = QKButton::make(at(120, 122, 30, 30));
    addSubview(heldFavoriteButton_);
    favoriteButton_ = heldFavoriteButton_;
}

void KestoDealListGridItemView::layoutSubviews()
{
    KestoDealListItemBaseView::layoutSubviews();
    const double width = bounds().size.width;
    Rect title = titleLabel->frame();
    const double margin = badgeMargin(5);
    // On an unscaled tile 150 wide, a 28-point today badge gives a margin of 40 and a title of 150
    // - 5 - 40 = 105; with no badge it is 140. The lower bound of 0 prevents a negative width on a
    // very narrow tile.
    title.size.width = std::max(0.0, width - title.origin.x - margin);
    titleLabel->setFrame(title);

    if (auto heart = favoriteButton()) {
        const Rect tile = frame();
        const Rect own = heart->frame();
        // Computed in the coordinates of the tile's parent. For an unscaled tile at the origin, a
        // 30-point heart lands at x 120 and y 150 - 30 + 8 = 128, so it hangs 8 points below the
        // picture.
        const double x = tile.origin.x + width - own.size.width;
        const double y = tile.origin.y + imageView->frame().size.height - own.size.height + 8;
        // In the content view once the cell moved it there; in the tile before.
        if (heart->superview().get() == this)
            heart->setFrame(
                Rect::make(x - tile.origin.x, y - tile.origin.y, own.size.width, own.size.height));
        else
            heart->setFrame(Rect::make(x, y, own.size.width, own.size.height));
    }
    if (keepsSoldCountWidth) return;
    Rect sold = soldCountLabel->frame();
    // A fixed width, not a scaled one: at 375/320 the label was built about 103 wide and comes
    // back to 88 here unless keepsSoldCountWidth is set.
    sold.size.width = 88;
    soldCountLabel->setFrame(sold);
}
