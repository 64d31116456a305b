/*
 * Puts the computed look of a deal onto the views of a tile. Both resetItemView overloads build a
 * KestoDealTileLook and hand it to one shared routine; the longer one also takes the stored
 * promotion into account and afterwards replaces the plain title with markup. Tiles are reused, so
 * what an earlier deal left in a view matters at each step. A cell also listens for promotion
 * changes from its construction to its destruction.
 */
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListBaseCell.h"

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Components/Label/KestoDeleteLineLabel.h"
#include "models/KestoCore/KestoCore/Common/Components/Label/UILabel+Category.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBackgroundServiceManage.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItemBaseView.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItemMaskView.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealTileLook.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Label.h"

using platform::Color;
using platform::Rect;

namespace {

// Writes label texts even when the look has none, which clears those of the previous deal.
// Pictures and the shop mark can be left as they were, as noted below.
void applyLook(
    KestoDealListItemBaseView& v, const KestoDealTileLook& look, const std::shared_ptr<KestoDealVo>& deal)
{
    auto cache = QKURLCache::sharedCache();
    // Without a name the view keeps the image it already has, so hiding a view is the only way to
    // remove an old picture.
    auto picture = [&](QKImageView& view, const std::optional<std::string>& name) {
        if (name) view.setImage(cache->imageForURL(*name), false);
    };
    // The overlay starts hidden and untitled and is brought back further down only if the look
    // asks for it. Otherwise a tile last used for a sold-out deal would stay dimmed.
    v.maskView2->setHidden(true);
    if (auto title = v.maskView2->titleLabel()) title->setText(std::nullopt);

    v.titleLabel->setText(look.title);
    v.priceLabel->setText(look.price);
    v.marketPriceLabel->setText(look.marketPrice);
    v.marketPriceLabel->setTextColor(Color::fromRGB(0xA0A0A0));
    v.userData = deal;
    v.postLabel->setText(look.post);
    v.pointLabel->setText(look.point);
    v.discountLabel->setText(look.discount);

    switch (look.shopMark) {
    case KestoDealTileLook::ShopMark::Own:
        v.tianMaoImageView->setHidden(false);
        v.tianMaoImageView->setFrame(Rect::make(0, 0, 37, 16));
        picture(*v.tianMaoImageView, look.shopMarkPicture);
        break;
    case KestoDealTileLook::ShopMark::Mall:
        v.tianMaoImageView->setFrame(Rect::make(0, 0, 10, 10));
        v.tianMaoImageView->setHidden(false);
        picture(*v.tianMaoImageView, look.shopMarkPicture);
        break;
    case KestoDealTileLook::ShopMark::Hidden:
        v.tianMaoImageView->setFrame(Rect::make(0, 0, 10, 10));
        v.tianMaoImageView->setHidden(true);
        break;
    // Only the size is reset. Visibility and picture stay from the previous use, so a mark that
    // was showing at 37 by 16 stays visible at 10 by 10.
    case KestoDealTileLook::ShopMark::Unchanged:
        v.tianMaoImageView->setFrame(Rect::make(0, 0, 10, 10));
        break;
    }

    for (const auto& view : {v.soldOutImageView, v.todayImageView, v.privilegeImageView, v.tianMaoImageView})
        view->setBackgroundColor(Color::clear());
    // Hidden for every deal, though its picture is still set below; the overlay is what marks a
    // tile as unavailable.
    v.soldOutImageView->setHidden(true);
    v.todayImageView->setHidden(!look.todayShown);
    if (look.todayShown) picture(*v.todayImageView, std::string("bundle://common_new_state_bg@2x.png"));
    v.privilegeImageView->setHidden(!look.privilegeShown);
    // When only the tip is shown, the picture is loaded into a view that stays hidden.
    if (look.privilegeShown || look.tipPrivilegeShown)
        picture(*v.privilegeImageView, std::string("bundle://common_mobile_privilege@2x.png"));
    v.tipPrivilegeLabel->setHidden(!look.tipPrivilegeShown);
    v.tipPrivilegeLabel->setText(look.tipPrivilege);
    v.tipLabel->setText(look.tipLabel);
    picture(*v.soldOutImageView, look.soldOutPicture);

    if (look.maskShown) {
        v.maskView2->setHidden(false);
        v.maskView2->setShowCircle(look.maskCircle);
        if (auto title = v.maskView2->titleLabel()) title->setText(look.maskTitle);
    }
    v.soldCountLabel->setHidden(!look.soldCountShown);
    v.soldCountLabel->setText(look.soldCount);

    // The overlay takes no touches, so a tap on a dimmed tile still reaches what lies beneath it.
    v.maskView2->setUserInteractionEnabled(false);
    // The circle or title may have changed on a reused overlay, so it is laid out and drawn again.
    v.maskView2->setNeedsLayout();
    v.maskView2->setNeedsDisplay();
}

} // namespace

KestoDealListBaseCell::KestoDealListBaseCell(MakeKey key, std::string reuseIdentifier)
    : KestoMenuCell(key, platform::TableViewCellStyle::Value1, std::move(reuseIdentifier))
{
    // The handler holds a bare pointer to the cell and must not outlive it. The key is unique to
    // the cell, so removing it leaves the other cells' handlers in place.
    platform::NotificationCenter::defaultCenter().addObserver(observerKey_,
        KestoPromotionOperationModelDidChangeNotification, nullptr,
        [this](const platform::Notification&) { refreshTitleLabel(); });
}

KestoDealListBaseCell::~KestoDealListBaseCell()
{
    platform::NotificationCenter::defaultCenter().removeObserver(observerKey_.get());
}

// Uses neither the promotion nor the origin of the visit, and leaves the tile's htmlFlag and
// htmlString untouched.
void KestoDealListBaseCell::resetItemView(
    KestoDealListItemBaseView& view, const std::shared_ptr<KestoDealVo>& deal)
{
    applyLook(view, KestoDealTileLook::make(deal.get()), deal);
}

void KestoDealListBaseCell::resetItemView(
    KestoDealListItemBaseView& view, const std::shared_ptr<KestoDealVo>& deal, std::int32_t dealDetailFrom)
{
    const auto look = KestoDealTileLook::make(deal.get(), dealDetailFrom,
        KestoDataModelSingleton::sharedInstance().getPromotionHomeOperationModel());
    applyLook(view, look, deal);
    view.htmlFlag = look.htmlFlag;
    view.htmlString = look.htmlString;
    // Has to follow applyLook, which sets the plain title on the same label and would overwrite
    // the markup.
    styleAttributedText(*view.titleLabel, look.titleMarkup);
}

// False for a null deal and when no favourite ids are stored.
bool KestoDealListBaseCell::isFavoriteDeal(const std::shared_ptr<KestoDealVo>& deal)
{
    const auto& ids = KestoDataModelSingleton::sharedInstance().favoriteDealIds();
    return deal && ids && ids->containsObject(platform::Value(deal->dealId));
}
