/*
 * Builds and fills the table cells for reward orders. The base cell makes the picture, name,
 * separator line and status badge, and two subclasses add their own labels for gifts and auctions.
 * setObject() takes the order out of the row's item, fills the shared views, calls the subclass's
 * fill() and asks for a layout pass, which places what depends on the cell's size or text.
 * prepareForReuse() empties the shared views and leaves the rest to clear().
 */
#include "Source/Personal/Reward/KestoMyRewardCells.h"

#include <algorithm>

#include "Source/Personal/Reward/KestoMyRewardSubListVCL.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoAuctionOrderVo.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

using namespace platform;

namespace {

ImagePtr picture(const std::string& name)
{
    return QKURLCache::sharedCache()->imageForURL("bundle://" + name);
}

std::shared_ptr<Label> label(View& parent, Rect frame, Font font, Color color, int lines)
{
    auto made = Label::make(frame);
    made->setFont(font);
    made->setTextColor(color);
    made->setBackgroundColor(Color::clear());
    made->setNumberOfLines(lines);
    made->setLineBreakMode(LineBreakMode::TruncateTail);
    parent.addSubview(made);
    return made;
}

// Gives null for a null item or one of another class; setObject() then stops before filling
// anything.
std::shared_ptr<KestoRewardOrderVo> orderOf(const std::shared_ptr<Object>& item)
{
    if (auto gift = std::dynamic_pointer_cast<KestoMyPresentListItem>(item)) return gift->orderVo;
    if (auto auction = std::dynamic_pointer_cast<KestoMyPresentAuctionListItem>(item))
        return auction->orderVo;
    return nullptr;
}

} // namespace

KestoMyRewardOrderCell::KestoMyRewardOrderCell(MakeKey key, TableViewCellStyle style,
    std::string reuseIdentifier, Rect pictureFrame, Rect nameFrame, int nameLines)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    setBackgroundColor(Color::white());
    auto image = QKImageView::make(pictureFrame);
    image->setDefaultImage(picture("deal_list_default@2x.png"));
    contentView()->addSubview(image);
    goodsImageView_ = image;
    auto line = Layer::make();
    // Takes up the last point of the row's height, from rowHeight - 1 to rowHeight.
    line->setFrame(Rect::make(0, rowHeight - 1, screenBounds().size.width, 1));
    line->setContents(picture("cell_sep_line@2x.png"));
    contentView()->layer()->addSublayer(line);
    goodsName_ = label(*contentView(), nameFrame, Font::systemFont(12), Color::black(), nameLines);
    // Starts the badge at the right edge of the screen; the auction cell moves and resizes it in
    // its layout pass.
    auto badge = ImageView::make(Rect::make(screenBounds().size.width - 45, 61, 45, 15));
    contentView()->addSubview(badge);
    statusImageView_ = badge;
}

void KestoMyRewardOrderCell::setObject(std::shared_ptr<Object> object)
{
    // Setting the item the cell already holds ends here, so changes made inside that item aren't
    // redrawn by setting it again.
    if (object && object == item_) return;
    QKTableViewCell::setObject(std::move(object));
    // The argument has been moved from in the call above, so the order must be read from item_.
    auto order = orderOf(item_);
    if (!order) return;
    setSelectionStyle(TableViewCellSelectionStyle::Gray);
    if (auto image = goodsImageView()) {
        // The old address and picture go first, because text mode sets no new address and the
        // previous row's picture could otherwise stay.
        image->setUrlPath(std::nullopt);
        image->unsetImage();
        if (!KestoDataModelSingleton::sharedInstance().isTextMode()) image->setUrlPath(order->image_small);
    }
    if (auto name = goodsName()) name->setText(order->title);
    fill(*order);
    // The gift cell's name height follows from the text just set, so the frames have to be worked
    // out again.
    setNeedsLayout();
}

void KestoMyRewardOrderCell::prepareForReuse()
{
    QKTableViewCell::prepareForReuse();
    if (auto l = goodsName()) l->setText(std::nullopt);
    if (auto b = statusImageView()) b->setImage(nullptr);
    if (auto image = goodsImageView()) image->unsetImage();
    clear();
}

KestoMyGiftListCell::KestoMyGiftListCell(MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoMyRewardOrderCell(
        key, style, std::move(reuseIdentifier), Rect::make(10, 10, 103, 68), Rect::make(123, 10, 187, 15), 3)
{
    goodsAttribute_ = label(
        *contentView(), Rect::make(123, 61, 140, 13), Font::systemFont(12), Color::fromRGB(0x808080), 1);
}

void KestoMyGiftListCell::fill(const KestoRewardOrderVo& order)
{
    if (auto badge = statusImageView())
        badge->setImage(
            picture(order.oversold ? std::string("chaomai@2x.png")
                                   : stringWithFormat("personal_present%d@2x.png", order.shipped_status)));
    if (auto attribute = goodsAttribute())
        attribute->setText(stringWithFormat("商品属性：%@", Value(order.sku_attr.value_or(""))));
}

void KestoMyGiftListCell::clear()
{
    if (auto l = goodsAttribute()) l->setText(std::nullopt);
}

void KestoMyGiftListCell::layoutSubviews()
{
    KestoMyRewardOrderCell::layoutSubviews();
    auto name = goodsName();
    if (!name) return;
    // 123 on the left and 10 on the right make 133, so a cell 320 wide leaves 187. The height is
    // the text's own within a limit of 45, which ends the name at 55 or higher, clear of the
    // attribute label at 61.
    const double width = bounds().size.width - 133;
    const Size size = sizeWithFont(
        name->text().value_or(""), name->font(), Size {width, 45}, LineBreakMode::TruncateTail);
    name->setFrame(Rect::make(123, 10, width, size.height));
}

KestoMyAuctionListCell::KestoMyAuctionListCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoMyRewardOrderCell(
        key, style, std::move(reuseIdentifier), Rect::make(10, 9, 103, 68), Rect::make(121, 10, 187, 40), 2)
{
    goodsScorePrice_ = label(
        *contentView(), Rect::make(121, 48, 100, 30), Font::systemFont(18), Color::fromRGB(0xFF3600), 1);
    goodsGetDate_ = label(
        *contentView(), Rect::make(226, 60, 80, 16), Font::systemFont(12), Color::fromRGB(0x808080), 1);
}

void KestoMyAuctionListCell::fill(const KestoRewardOrderVo& order)
{
    // A score of 0 leaves the number out and shows 分 alone, while 500 reads 500分.
    if (auto score = goodsScorePrice())
        score->setText(
            stringWithFormat("%@分", Value(order.score == 0 ? std::string() : std::to_string(order.score))));
    if (auto date = goodsGetDate()) {
        const std::string when = order.created_at.value_or("");
        // Cuts after 11 UTF-16 units: "2013-05-01 10:00:00" keeps its date and the space behind
        // it. A shorter text is used whole, so the cut never reaches past the end.
        date->setText(utf16Length(when) > 11 ? utf16Substring(when, 0, 11) : when);
    }
    // Oversold is tested first here too; after that, any status other than 0 takes the yifahuo
    // picture.
    if (auto badge = statusImageView())
        badge->setImage(picture(order.oversold ? "chaomai@2x.png"
                : order.shipped_status != 0    ? "yifahuo@2x.png"
                                               : "weifahuo@2x.png"));
}

void KestoMyAuctionListCell::clear()
{
    for (const auto& l : {goodsScorePrice(), goodsGetDate()})
        if (l) l->setText(std::nullopt);
}

void KestoMyAuctionListCell::layoutSubviews()
{
    KestoMyRewardOrderCell::layoutSubviews();
    const double width = bounds().size.width;
    const double height = bounds().size.height;
    auto buying = picture("buying@2x.png");
    // This picture's size measures both the badge and the date label, with 40 by 16 when it can't
    // be loaded. At that size a cell 90 high puts both at y = 90 - 10 - 16 = 64.
    const Size mark = buying ? buying->size() : Size {40, 16};
    // Starting at 121, a width of 133 less than the cell's leaves 12 free on the right.
    if (auto name = goodsName()) name->setFrame(Rect::make(121, 10, width - 133, 40));
    if (auto date = goodsGetDate())
        date->setFrame(Rect::make(226, height - 10 - mark.height, mark.width * 2, mark.height));
    // The x position counts from the screen's width: 320 - 5 - 40 = 275 for a mark 40 wide.
    if (auto badge = statusImageView())
        badge->setFrame(Rect::make(
            screenBounds().size.width - 5 - mark.width, height - 10 - mark.height, mark.width, mark.height));
}
