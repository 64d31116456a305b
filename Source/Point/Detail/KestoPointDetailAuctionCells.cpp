/*
 * Builds, fills and lays out the bid row of an auction page, and sets up its goods row. The
 * constructor creates the bid row's views once and hands them to the view tree, setObject then
 * copies a bid into them, and layoutSubviews moves the right-hand parts once the real width is
 * known. The cell holds the views weakly, so both later steps lock a view before touching it.
 */
#include "Source/Point/Detail/KestoPointDetailAuctionCells.h"

#include <algorithm>

#include "Source/Point/KestoPointViews.h"
#include "framework/Core/QKCoreString.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailAuctionerListItem.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Text.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

KestoPointDetailAuctionerListCell::KestoPointDetailAuctionerListCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    setSelectionStyle(TableViewCellSelectionStyle::None);
    setBackgroundColor(Color::clear());
    // The floor of 320 keeps the columns apart: at 320 the name ends at 154 and the price starts
    // at 170.
    const double width = std::max(320.0, screenBounds().size.width);
    auto content = View::make(Rect::make(0, 0, width, rowHeight));
    content->setBackgroundColor(Color::clear());
    contentView()->addSubview(content);
    auto name
        = KestoPointViews::label(*content, Rect::make(10, 8, width * 0.45, 20), 14, Color::fromRGB(0x333333));
    auto date
        = KestoPointViews::label(*content, Rect::make(10, 30, width * 0.6, 18), 12, Color::fromRGB(0xA0A0A0));
    auto price = KestoPointViews::label(
        *content, Rect::make(width - 150, 18, 100, 20), 15, Color::fromRGB(0xE63955));
    price->setTextAlignment(TextAlignment::Right);
    auto winner = ImageView::make(Rect::make(width - 44, 14, 34, 28));
    winner->setImage(KestoPointViews::bundlePicture("bundle://scoremall_auction_winner@2x.png"));
    winner->setHidden(true);
    content->addSubview(winner);
    auto line = View::make(Rect::make(10, rowHeight - 0.5, width - 20, 0.5));
    line->setBackgroundColor(Color::fromRGB(0xE0E0E0));
    line->setAutoresizingMask(AutoresizingFlexibleWidth);
    content->addSubview(line);
    auctionContentView_ = content;
    nameLabel_ = name;
    priceLabel_ = price;
    dateLabel_ = date;
    winnerTagImgView_ = winner;
}

void KestoPointDetailAuctionerListCell::setObject(std::shared_ptr<Object> object)
{
    QKTableViewCell::setObject(std::move(object));
    auto item = std::dynamic_pointer_cast<KestoPointDetailAuctionerListItem>(item_);
    // The base call comes first because the bid is read back from item_; an object of another type
    // leaves the labels untouched.
    if (!item) return;
    if (auto l = nameLabel()) l->setText(item->name);
    if (auto l = priceLabel()) l->setText(item->price);
    if (auto l = dateLabel()) {
        std::optional<std::string> date = item->date;
        // Counted in UTF-16 units: a text shaped like yyyy-MM-dd HH:mm:ss is exactly 19 long, so
        // anything after the seconds is dropped. Shorter or absent dates pass unchanged.
        if (date && utf16Length(*date) > 19) date = utf16Substring(*date, 0, 19);
        l->setText(date);
    }
    // Set both ways, as a reused cell may still show the mark of an earlier bid.
    if (auto w = winnerTagImgView()) w->setHidden(!item->getOrNot);
}

void KestoPointDetailAuctionerListCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    const double width = bounds().size.width;
    auto content = auctionContentView();
    if (!content) return;
    content->setFrame(Rect::make(0, 0, width, rowHeight));
    // Repeats the constructor's offsets from the right edge, so change both together: at width 375
    // the price spans 225 to 325 and the mark 331 to 365.
    if (auto price = priceLabel()) price->setFrame(Rect::make(width - 150, 18, 100, 20));
    if (auto w = winnerTagImgView()) w->setFrame(Rect::make(width - 44, 14, 34, 28));
}

KestoPointDetailAuctionHeadCell::KestoPointDetailAuctionHeadCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoPointDetailScoreDealListCell(key, style, std::move(reuseIdentifier), true)
{
    setUserInteractionEnabled(true);
}
