/*
 * Shows up to two deals side by side in a table row. The constructor adds two tiles to the content
 * view, and setObject collects them again from there into itemViews_, hides them, and shows one
 * for each usable deal. resetItemView writes a deal's texts and chooses its badges, while
 * setObject adds what depends on the row, such as tags, exposure text and picture. Layout and
 * reuse go through itemViews_, so they reach no tile before the first setObject with a non-null
 * object.
 */
#include "models/KestoMuying/Views/KestoMuYingDealListCell.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Button/QKButton.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Components/Label/KestoDeleteLineLabel.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoMuying/Model/KestoMuYingDealVo.h"
#include "models/KestoMuying/Model/KestoMuYingItems.h"
#include "models/KestoMuying/Views/KestoMuYingDealListView.h"
#include "models/KestoMuying/Views/KestoMuYingTimeText.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Transaction.h"

using namespace platform;

namespace {

constexpr double kRowHeight = 242;

// Relative to a 320-point width: 375 / 320 = 1.171875 and 414 / 320 = 1.29375.
// KestoMuYingBrandCell::screenFactor is based on 375 instead, so the two cannot be exchanged.
double factor()
{
    if (QKIsIPhone6()) return 1.171875;
    if (QKIsIPhone6Plus()) return 1.29375;
    return 1;
}

// All three conditions must hold: a deal with a title but zero prices still gets a tile.
bool isPlaceholder(const KestoDealVo& deal)
{
    return deal.price == 0 && deal.listPrice == 0 && (!deal.title || deal.title->empty());
}

} // namespace

KestoMuYingDealListCell::KestoMuYingDealListCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoBaseCell(key, style, std::move(reuseIdentifier))
{
    const double gap = 5;
    const double w = KestoMuYingDealListView::designWidth;
    const double f = factor();
    // The tiles are added left to right, and setObject relies on that order to match them with the
    // deals.
    for (int i = 0; i < 2; ++i) {
        // The tile scales its content; its place scales with it.
        auto tile = KestoMuYingDealListView::make(
            Rect::make((gap + i * (w + 4)) * f, gap * f, w, KestoMuYingDealListView::designHeight));
        contentView()->addSubview(tile);
    }
}

double KestoMuYingDealListCell::tableView(TableView&, const std::shared_ptr<Object>&)
{
    // The height grows with the tiles: 242 * 1.171875 is about 283.6 on the 375-point screen.
    return kRowHeight * factor();
}

std::string KestoMuYingDealListCell::expairDateString(const std::optional<std::string>& expireTime,
    const std::optional<std::string>& beginTime, QKImageView* clock)
{
    return KestoMuYingDealTimeText(expireTime, beginTime, [clock](const char* picture) {
        // Unlike the brand tile's clock, this one is a QKImageView and takes its picture as the
        // default image.
        if (clock) clock->setDefaultImage(QKImage(picture));
    });
}

void KestoMuYingDealListCell::setObject(std::shared_ptr<Object> object)
{
    KestoBaseCell::setObject(object);
    setSelectedBackgroundView(nullptr);
    setSelectionStyle(TableViewCellSelectionStyle::None);
    setBackgroundColor(Color::fromRGB(0xF0F0F0));
    contentView()->setBackgroundColor(Color::fromRGB(0xF0F0F0));
    // A null object leaves the tiles as they were.
    if (!object) return;
    itemViews_.clear();
    for (const auto& sub : contentView()->subviews())
        if (auto tile = std::dynamic_pointer_cast<KestoMuYingDealListView>(sub)) {
            // Every tile starts hidden, so a row with a single deal leaves the second place empty.
            tile->setHidden(true);
            itemViews_.push_back(tile);
        }
    std::vector<std::shared_ptr<KestoDealVo>> deals;
    std::int32_t sortId = 0;
    // Remembered for the loop, where brand rows drop the clock. An object of neither row type
    // yields no deals, and both tiles stay hidden.
    const bool brandRow = static_cast<bool>(std::dynamic_pointer_cast<KestoMuYingBrandDealListItem>(object));
    if (auto row = std::dynamic_pointer_cast<KestoMuYingDealListItem>(object)) {
        deals = row->items;
        sortId = row->sortId;
    } else if (auto brand = std::dynamic_pointer_cast<KestoMuYingBrandDealListItem>(object)) {
        deals = brand->items;
        sortId = brand->sortId;
    }
    // Stops at the shorter of the two lists, so deals beyond the number of tiles are ignored.
    for (std::size_t i = 0; i < deals.size() && i < itemViews_.size(); ++i) {
        auto& tile = *itemViews_[i];
        const auto& deal = deals[i];
        if (!deal || isPlaceholder(*deal)) {
            // The button is moved to the content view below, so hiding the tile would not hide it.
            // The break then ends the row at the first null or placeholder deal, even if usable
            // ones follow.
            if (tile.favoriteButton) tile.favoriteButton->setHidden(true);
            break;
        }
        // Gives each deal its own number: sortId 6 tags the tiles 6 and 7. The exposure string
        // below reads this tag, so it must be set first.
        tile.maskButton->setTag(sortId + static_cast<int>(i));
        tile.imageView->setDefaultImage(QKImage("bundle://common_grid_default@2x.png"));
        tile.setHidden(false);
        if (tile.favoriteButton) {
            contentView()->addSubview(tile.favoriteButton);
            tile.favoriteButton->setHidden(true);
            tile.favoriteButton->setUserData(Value(deal));
        }
        tile.userData = deal;
        resetItemView(tile, deal);
        if (brandRow) {
            // Must come after resetItemView, which shows the clock again whenever there is a time
            // text.
            tile.clockImageView->setHidden(true);
            tile.clockLabel->setHidden(true);
        }
        const std::string exposure = KestoUGCSingleton::sharedInstance().getExposureStringByDealId(
            deal->dealId, tile.maskButton->tag(), 24, Value(""));
        // The hd5 picture is preferred; a null or empty address falls back to hd2.
        const bool hd5 = deal->hd5ImageUrl && !deal->hd5ImageUrl->empty();
        tile.imageView->setUrlPath(hd5 ? deal->hd5ImageUrl : deal->hd2ImageUrl, exposure);
        // Placed inside the picture so that the sold-out or ended badge lies over it.
        tile.imageView->addSubview(tile.soldOutImageView);
        tile.setBackgroundColor(Color::clear());
    }
    setNeedsLayout();
}

// Tiles are reused, so badges are first hidden and then shown by the deal's state. Later blocks
// override earlier ones: sold out or expired removes the today and privilege badges.
void KestoMuYingDealListCell::resetItemView(
    KestoMuYingDealListView& t, const std::shared_ptr<KestoDealVo>& deal)
{
    if (!deal) return;
    const KestoDealVo& d = *deal;
    // The full title stands in when the short one is null or empty.
    t.titleLabel->setText(d.shortTitle && !d.shortTitle->empty() ? d.shortTitle : d.title);
    t.priceLabel->setText(stringWithFormat("¥%@", FenToYuanFormat(d.price)));
    t.marketPriceLabel->setText(stringWithFormat("¥%@", FenToYuanFormat(d.listPrice)));
    t.marketPriceLabel->setTextColor(Color::fromRGB(0x848484));
    t.soldCountLabel->setTextColor(Color::make(2.0 / 3, 2.0 / 3, 2.0 / 3));
    t.userData = deal;
    t.postLabel->setText(d.isBaoyou ? std::optional<std::string>("包邮") : std::nullopt);
    t.postLabel->setBackgroundColor(Color::clear());
    t.discountLabel->setText(stringWithFormat(" %@折", ComputeDiscount(float(d.listPrice), float(d.price))));
    t.discountLabel->setBackgroundColor(Color::clear());
    t.clockLabel->setBackgroundColor(Color::clear());
    t.clockLabel->setTextColor(Color::fromRGB(0xA0A0A0));
    // Called before the hiding below because it may also change the clock picture; an empty result
    // hides both the clock and its label.
    const std::string left = expairDateString(d.expireTime, d.beginTime, t.clockImageView.get());
    t.clockLabel->setHidden(left.empty());
    t.clockImageView->setHidden(left.empty());
    t.clockLabel->setText(left.empty() ? std::nullopt : std::optional<std::string>(left));
    // sourceType 1 takes precedence: its wider mark is shown whatever shopType says.
    if (d.sourceType == 1) {
        t.tianMaoImageView->setDefaultImage(QKImage("bundle://common_ourshop@2x.png"));
        t.tianMaoImageView->setFrame(Rect::make(0, 0, 37, 16));
        t.tianMaoImageView->setHidden(false);
    } else {
        t.tianMaoImageView->setFrame(Rect::make(0, 0, 10, 10));
        if (d.shopType == 0) {
            t.tianMaoImageView->setHidden(true);
        } else if (d.shopType == 1) {
            t.tianMaoImageView->setDefaultImage(QKImage("bundle://common_tiaomao_bg@2x.png"));
            t.tianMaoImageView->setHidden(false);
        }
    }
    // Clears the previous deal's badges, since the branches below only show the ones that apply.
    for (const auto& v : {t.soldOutImageView, t.todayImageView, t.privilegeImageView}) {
        v->setHidden(true);
        v->setBackgroundColor(Color::clear());
    }
    t.tianMaoImageView->setBackgroundColor(Color::clear());
    t.tipPrivilegeLabel->setHidden(true);
    t.tipLabel->setText(std::string());
    t.soldCountLabel->setHidden(true);
    auto privilege = [&] {
        t.privilegeImageView->setDefaultImage(QKImage("bundle://common_mobile_privilege@2x.png"));
        t.privilegeImageView->setHidden(false);
        t.tipPrivilegeLabel->setHidden(false);
    };
    // With a begin time, a badge appears only until the sale starts, and privilege wins over today
    // when both hold. Without a begin time, isZhuanxiang alone decides.
    if (d.beginTime && !d.beginTime->empty()) {
        if (!KestoUtil::isBeginStarted(d)) {
            if (d.isZhuanxiang) {
                privilege();
            } else if (d.today) {
                t.todayImageView->setDefaultImage(QKImage("bundle://common_new_state_bg@2x.png"));
                t.todayImageView->setHidden(false);
            }
        }
    } else if (d.isZhuanxiang) {
        privilege();
    }
    if (d.oos == 1) {
        t.todayImageView->setHidden(true);
        t.privilegeImageView->setHidden(true);
        t.soldOutImageView->setDefaultImage(QKImage("bundle://muying_sold_out@2x.png"));
        t.soldOutImageView->setHidden(false);
        t.tipLabel->setText(std::string());
        t.tipLabel->setHidden(true);
    }
    // Skipped for sold-out deals, because both states use soldOutImageView and the ended picture
    // would replace the sold-out one.
    if (!t.tipLabel->hasText() && d.oos != 1 && KestoUtil::isDealExpired(d)) {
        t.todayImageView->setHidden(true);
        t.privilegeImageView->setHidden(true);
        t.soldCountLabel->setHidden(false);
        t.soldOutImageView->setDefaultImage(QKImage("bundle://muying_sold_end@2x.png"));
        t.soldOutImageView->setHidden(false);
        t.tipLabel->setText(std::string());
        t.tipLabel->setHidden(true);
    }
    // The age is read through KestoMuYingDealVo, so other kinds of deal pass through here without
    // setting it.
    if (auto baby = std::dynamic_pointer_cast<KestoMuYingDealVo>(deal)) t.ageLabel->setText(baby->age);
}

void KestoMuYingDealListCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    for (const auto& tile : itemViews_)
        tile->layoutSubviews();
    if (auto line = lineLayer()) {
        Transaction::begin();
        Transaction::setDisableActions(true);
        // The zero height leaves no visible line; with actions disabled, the frame changes without
        // an animation.
        line->setFrame(Rect::make(0, bounds().size.height - SuitOnePixelHeight(), bounds().size.width, 0));
        Transaction::commit();
    }
}

void KestoMuYingDealListCell::prepareForReuse()
{
    KestoBaseCell::prepareForReuse();
    // Covers the tiles collected by the last setObject, including any that were left hidden.
    for (const auto& tile : itemViews_)
        tile->prepareForReuse();
}
