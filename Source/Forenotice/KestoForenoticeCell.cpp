/*
 * Draws one table row of coming-soon deals with two tiles that are built once and refilled
 * whenever the row gets a new object. setObject collects the tiles from the content view and hides
 * them, then for each deal shows one, hands it the deal and its position, fills its texts and
 * pictures, and lets it place its reminder panel. itemViews_ is empty until the first row object
 * arrives, so layout and reuse touch no tile before then.
 */
#include "Source/Forenotice/KestoForenoticeCell.h"

#include "Source/Forenotice/KestoForenoticeItem.h"
#include "Source/Forenotice/KestoForenoticeItemView.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Components/Label/KestoDeleteLineLabel.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Label.h"

using platform::Color;
using platform::Rect;
using platform::Value;

KestoForenoticeCell::KestoForenoticeCell(
    MakeKey key, platform::TableViewCellStyle style, std::string reuseIdentifier)
    : KestoBaseCell(key, style, std::move(reuseIdentifier))
{
    // The row's scene: two tiles side by side.
    const double f = KestoForenoticeItemView::scale();
    // With f = 1 the tiles cover 0 to 157 and 157 to 314. They are not stored here: setObject
    // finds them again among the subviews, in the order they are added, so the left tile must go
    // in first.
    for (int i = 0; i < 2; ++i)
        contentView()->addSubview(
            KestoForenoticeItemView::make(Rect::make(157 * f * i, 0, 157 * f, 176 * f + 47)));
}

double KestoForenoticeCell::tableView(platform::TableView&, const std::shared_ptr<platform::Object>&)
{
    // Has to agree with the tile height used in the constructor and in layoutSubviews. For f =
    // 1.171875 it gives 206.25 + 47 = 253.25.
    return 176 * KestoForenoticeItemView::scale() + 47;
}

void KestoForenoticeCell::setObject(std::shared_ptr<platform::Object> object)
{
    KestoBaseCell::setObject(object);
    removeLineLayer();
    setBackgroundColor(Color::fromRGB(0xF0F0F0));
    contentView()->setBackgroundColor(Color::fromRGB(0xF0F0F0));
    setSelectedBackgroundView(nullptr);
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    auto row = std::dynamic_pointer_cast<KestoForenoticeItem>(item());
    if (!row) return;
    itemViews_.clear();
    for (const auto& view : contentView()->subviews())
        if (auto tile = std::dynamic_pointer_cast<KestoForenoticeItemView>(view)) {
            // Hiding both tiles first is what leaves the right one hidden when the row holds a
            // single deal. The screen skips hidden tiles when it hands out tap blocks.
            tile->setHidden(true);
            itemViews_.push_back(tile);
        }
    for (std::size_t i = 0; i < row->items.size() && i < itemViews_.size(); ++i) {
        auto& tile = *itemViews_[i];
        tile.setHidden(false);
        // These fields are set before the two calls below, since resetItemView reads sortId for
        // the referrer and resetRemindTimeLayout reads dealVo.
        tile.dealVo = row->items[i];
        tile.startTimeString = row->startTimeString;
        tile.sortId = row->sortId + static_cast<std::int32_t>(i);
        resetItemView(tile, row->items[i], row->startTimeString);
        tile.resetRemindTimeLayout();
    }
}

void KestoForenoticeCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    const double f = KestoForenoticeItemView::scale();
    for (const auto& tile : itemViews_) {
        Rect frame = tile->frame();
        // Only the size changes. The origin is kept, which leaves the right tile at 157 × f.
        frame.size = {157 * f, 176 * f + 47};
        tile->setFrame(frame);
        tile->layoutIfNeeded();
    }
}

void KestoForenoticeCell::prepareForReuse()
{
    KestoBaseCell::prepareForReuse();
    for (const auto& tile : itemViews_)
        tile->prepareForReuse();
}

void KestoForenoticeCell::resetItemView(
    KestoForenoticeItemView& tile, const std::shared_ptr<KestoDealVo>& deal, const std::string& start)
{
    if (!deal) return;
    const std::string referrer = KestoUGCSingleton::sharedInstance().getExposureStringByDealId(
        deal->dealId, tile.sortId, 10, Value(""));
    tile.centerImageView()->setUrlPath(deal->hd5ImageUrl, referrer);
    // A short title that is absent or empty gives way to the full title.
    tile.titleLabel()->setText(
        deal->shortTitle && !deal->shortTitle->empty() ? deal->shortTitle : deal->title);
    tile.priceLabel()->setText(platform::stringWithFormat("￥%@", FenToYuanFormat(deal->price)));
    tile.listPriceLabel()->setText(platform::stringWithFormat("￥%@", FenToYuanFormat(deal->listPrice)));
    tile.listPriceLabel()->setTextColor(Color::fromRGB(0xA0A0A0));
    tile.discountLabel()->setText(platform::stringWithFormat(
        "%@折", ComputeDiscount(static_cast<float>(deal->listPrice), static_cast<float>(deal->price))));
    tile.setBackgroundColor(Color::clear());
    tile.timeLabel()->setText(start);

    const auto& mark = tile.tiaomaoImageView();
    // sourceType 1 is tested first and wins over shopType. Both paths set the frame because a
    // refilled tile may still have the other size, 37 × 16 or 10 × 10.
    if (deal->sourceType == 1) {
        mark->setDefaultImage(QKURLCache::sharedCache()->imageForURL("bundle://common_ourshop.png"));
        mark->setFrame(Rect::make(0, 0, 37, 16));
        mark->setHidden(false);
        return;
    }
    mark->setFrame(Rect::make(0, 0, 10, 10));
    if (deal->shopType == 0) {
        mark->setHidden(true);
    } else if (deal->shopType == 1) {
        mark->setDefaultImage(QKURLCache::sharedCache()->imageForURL("bundle://common_tiaomao_bg@2x.png"));
        mark->setHidden(false);
    }
}
