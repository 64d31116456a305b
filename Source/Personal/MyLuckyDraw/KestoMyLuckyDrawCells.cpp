/*
 * Draws the rows of the lucky-draw list and of a single draw's page, and maps row items to cells.
 * The data source picks a cell class from the item's type. A cell's constructor adds subviews with
 * rough frames, setObject copies the item's record into them, and layoutSubviews, where there is
 * one, places them for the real width. Cells are reused for other records, which is why setObject
 * often writes a property in both directions. Taps leave through weak delegates to the screen.
 */
#include "Source/Personal/MyLuckyDraw/KestoMyLuckyDrawCells.h"

#include <cmath>

#include "Source/Lottery/Detail/KestoTimeLabel.h"
#include "Source/Personal/MyLuckyDraw/KestoMyLuckyDrawItems.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreCell.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoJsonField.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {

ImagePtr bundleImage(const char* name)
{
    return QKURLCache::sharedCache()->imageForURL(name);
}

// Packs three parts of 0 to 255 into one number: 230, 59, 83 becomes 0xE63B53. A larger part would
// spill into its neighbour.
Color rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return Color::fromRGB(r << 16 | g << 8 | b);
}

std::shared_ptr<Label> addLabel(View& parent, const Rect& frame, double size, Color colour)
{
    auto label = Label::make(frame);
    label->setFont(Font::systemFont(size));
    label->setTextColor(colour);
    label->setBackgroundColor(Color::clear());
    parent.addSubview(label);
    return label;
}

// Measures with the label's present text and font, so both must be set first. A label without text
// is measured as an empty string.
double textWidth(const Label& label)
{
    return sizeWithFont(label.text().value_or(""), label.font()).width;
}

// Null for an object of another type as well as for a row item without a record. The setObject
// methods return early on null and leave the cell's views as they were.
std::shared_ptr<KestoMyLuckyDrawVo> recordOf(const std::shared_ptr<Object>& object)
{
    auto item = std::dynamic_pointer_cast<KestoMyLuckyDrawRowItem>(object);
    return item ? item->drawVo : nullptr;
}

// Blank both past the end and for an entry without a code, so callers can ask for an index without
// checking the count.
std::string codeOf(const Array& orders, std::size_t index)
{
    return index < orders.count() ? kestoTextField(orders.objectAtIndex(index), "lottery_code").value_or("")
                                  : "";
}

// True for a derived type too, which makes the order of the tests in cellClassForObject count.
template <class Item> bool is(const std::shared_ptr<Object>& object)
{
    return std::dynamic_pointer_cast<Item>(object) != nullptr;
}

const Color kGrey = Color::fromRGB(0x999999);

} // namespace

// List row and summary ---------------------------------------------------------------------

KestoMyLuckyDrawCell::KestoMyLuckyDrawCell(MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoBaseCell(key, style, std::move(reuseIdentifier))
{
    // The frames assume a width of 320: the text column starts at 98, which is 10 + 78 for the
    // picture + 10, and the badge at 320 - 58 = 262. layoutSubviews redoes the parts that depend
    // on width.
    auto& content = *contentView();
    auto picture = QKImageView::make(Rect::make(10, 10, 78, 78));
    content.addSubview(picture);
    goodImageView_ = picture;
    auto title = addLabel(content, Rect::make(98, 10, 212, 36), 14, rgb(68, 68, 68));
    title->setNumberOfLines(2);
    titleLabel_ = title;
    priceLabel_ = addLabel(content, Rect::make(98, 56, 60, 20), 16, rgb(230, 59, 83));
    listPriceLabel_ = addLabel(content, Rect::make(160, 57, 60, 16), 12, rgb(172, 172, 172));
    auto strike = View::make(Rect::make(161, 63.5, 30, 1));
    strike->setBackgroundColor(rgb(149, 149, 149));
    content.addSubview(strike);
    deleteLineImageView_ = strike;
    auto count = addLabel(content, Rect::make(98, 76, 150, 16), 12, rgb(155, 155, 155));
    canyuCountLabel_ = count;
    auto badge = QKImageView::make(Rect::make(262, 40, 48, 48));
    content.addSubview(badge);
    statusImageView_ = badge;
}

// States 1 and 2 share the winning badge. A state outside -1 to 2 has none, and setObject then
// hides the badge view.
std::optional<std::string> KestoMyLuckyDrawCell::badgeFor(std::int32_t lotteryStatus)
{
    switch (lotteryStatus) {
    case -1:
        return std::string("bundle://luckyDraw_in@2x.png");
    case 0:
        return std::string("bundle://luckyDraw_lottery@2x.png");
    case 1:
    case 2:
        return std::string("bundle://luckyDraw_win@2x.png");
    default:
        return std::nullopt;
    }
}

void KestoMyLuckyDrawCell::setObject(std::shared_ptr<Object> object)
{
    KestoBaseCell::setObject(object);
    auto vo = recordOf(object);
    if (!vo) return;
    drawVo_ = vo;
    if (auto picture = goodImageView()) {
        // The old picture and path are dropped before the default image and the new path go in, so
        // a row reused for another deal doesn't keep the former one's picture.
        picture->unsetImage();
        picture->setUrlPath(std::nullopt);
        picture->setDefaultImage(bundleImage("bundle://common_list_default@2x.png"));
        picture->setUrlPath(vo->thumbnailUrl);
    }
    if (auto title = titleLabel()) title->setText(vo->title);
    // FenToYuanFormat turns the stored fen into yuan, 100 to one, before the sign is put in front.
    if (auto price = priceLabel())
        price->setText(stringWithFormat("￥%@", Value(FenToYuanFormat(vo->price))));
    if (auto list = listPriceLabel())
        list->setText(stringWithFormat("￥%@", Value(FenToYuanFormat(vo->listPrice))));
    if (auto count = canyuCountLabel()) {
        // Written both ways, as a reused row may have been hidden by a draw with no entrants.
        count->setHidden(vo->drawNum == 0);
        if (vo->drawNum != 0) count->setText(stringWithFormat("%d人参与", vo->drawNum));
    }
    // A state without a badge clears the one a reused row showed before.
    badge_ = showsBadge() ? badgeFor(vo->lotteryStatus) : std::nullopt;
    if (auto badge = statusImageView()) {
        badge->setHidden(!badge_);
        badge->unsetImage();
        badge->setDefaultImage(badge_ ? bundleImage(badge_->c_str()) : nullptr);
    }
    dealId_ = vo->dealIdText();
    status_ = vo->status;
    prizeNumber_ = vo->prizeNum;
    // Label widths and the strike line depend on the new text, so the layout has to run again.
    setNeedsLayout();
}

// Crosses out the list price. The length is estimated at 7 per UTF-16 unit plus 5, not measured:
// "￥19.90" has 6 units, so the line is 7 * 6 + 5 = 47 long. It starts from the list label's frame,
// so that label must be placed first.
void KestoMyLuckyDrawCell::placeStrikeLine()
{
    auto list = listPriceLabel();
    auto strike = deleteLineImageView();
    if (!list || !strike) return;
    const auto characters = utf16Length(list->text().value_or(""));
    const Rect at = list->frame();
    strike->setFrame(Rect::make(at.origin.x + 1, at.origin.y + 6.5, 7.0 * characters + 5, 1));
    strike->setBackgroundColor(rgb(149, 149, 149));
}

// Order matters: the price is sized by its text, the list price starts where it ends, and the
// strike line follows the list price. With a badge the labels are 10 wider and the gap 10 smaller,
// which cancels out: a price text 50 wide puts the list price at 98 + 60 + gap - 10 = 148 + gap,
// the same as 98 + 50 + gap without a badge.
void KestoMyLuckyDrawCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    const double width = contentView()->bounds().size.width;
    if (auto title = titleLabel()) {
        Rect frame = title->frame();
        // Ends 10 short of the right edge, so it is 212 wide at a width of 320.
        frame.size.width = width - 10 - frame.origin.x;
        title->setFrame(frame);
    }
    auto price = priceLabel();
    if (price) {
        Rect frame = price->frame();
        frame.size.width = textWidth(*price) + (showsBadge() ? 10 : 0);
        price->setFrame(frame);
    }
    if (auto list = listPriceLabel(); list && price) {
        const Rect p = price->frame();
        const double gap = showsBadge() ? listPriceGap() - 10 : listPriceGap();
        list->setFrame(Rect::make(p.origin.x + p.size.width + gap, p.origin.y + 1,
            textWidth(*list) + (showsBadge() ? 10 : 0), list->frame().size.height));
    }
    if (auto badge = statusImageView()) badge->setFrame(Rect::make(width - 58, 40, 48, 48));
    placeStrikeLine();
}

// Share row --------------------------------------------------------------------------------

KestoMyLuckyDrawShareCell::KestoMyLuckyDrawShareCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    setSelectionStyle(TableViewCellSelectionStyle::None);
    auto& content = *contentView();
    auto caption = addLabel(content, Rect::make(0, 30, 100, 22), 15, rgb(51, 51, 51));
    caption->setText(std::string("您的抽奖码："));
    lab_ = caption;
    lotteryCode_ = addLabel(content, Rect::make(0, 30, 150, 22), 18, rgb(230, 59, 83));
    auto share = Button::make(Rect::make(0, 80, 200, 44));
    // The handler uses a plain this, as the button sits in this cell's own content view.
    share->addTarget([this](Control&) { handleShare(); }, ControlEventTouchUpInside, this);
    content.addSubview(share);
    shareButton_ = share;
    auto hint = addLabel(content, Rect::make(0, 132, 320, 18), 12, kGrey);
    hint->setTextAlignment(TextAlignment::Center);
    hint->setText(std::string("分享给好友，再获一个抽奖码，中奖率翻倍"));
    shareLabel_ = hint;
}

void KestoMyLuckyDrawShareCell::setObject(std::shared_ptr<Object> object)
{
    QKTableViewCell::setObject(object);
    auto vo = recordOf(object);
    if (!vo) return;
    // Counted from the server's time in the record, not the device's clock. The screen copies this
    // value when the row is displayed and uses it to decide whether a share asks for another code.
    totalSeconds_ = KestoTimeLabel::secondsBetween(vo->serverTime, vo->expireTime);
    // The line promising another code goes once no time is left.
    if (auto hint = shareLabel()) hint->setHidden(totalSeconds_ == 0);
    // The model uses this row for a draw with exactly one code, so the first is all there is to
    // show. A record without orders clears the label.
    if (auto code = lotteryCode()) code->setText(vo->orders ? codeOf(*vo->orders, 0) : std::string());
    if (auto share = shareButton())
        share->setBackgroundImage(bundleImage("bundle://luckyDraw_share@2x.png"), ControlStateNormal);
    setNeedsLayout();
}

// The caption's right edge sits 10 past the middle and the code takes the rest of the row. At
// width 320, a caption 90 wide runs from 80 to 170 and the code from 170 to 320.
void KestoMyLuckyDrawShareCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    const double width = contentView()->bounds().size.width;
    if (auto share = shareButton()) share->setFrame(Rect::make(width / 2 - 100, 80, 200, 44));
    auto caption = lab_.lock();
    if (caption) {
        const double w = textWidth(*caption);
        caption->setFrame(Rect::make(width / 2 - w + 10, 30, w, 22));
    }
    if (auto code = lotteryCode(); code && caption) {
        const double x = caption->frame().origin.x + caption->frame().size.width;
        code->setFrame(Rect::make(x, 30, width - x, 22));
    }
    if (auto hint = shareLabel()) hint->setFrame(Rect::make(0, 132, width, 18));
}

void KestoMyLuckyDrawShareCell::handleShare()
{
    // Does nothing once the screen behind the delegate has gone.
    if (auto delegate = delegate_.lock()) delegate->clickShare();
}

// Result and codes -------------------------------------------------------------------------

KestoMyLuckyDrawNotWinNumberCell::KestoMyLuckyDrawNotWinNumberCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    setSelectionStyle(TableViewCellSelectionStyle::None);
    auto& content = *contentView();
    auto state = addLabel(content, Rect::make(10, 20, 300, 30), 20, rgb(230, 59, 83));
    state->setTextAlignment(TextAlignment::Center);
    status_ = state;
    auto caption = addLabel(content, Rect::make(10, 75, 80, 18), 14, rgb(51, 51, 51));
    caption->setText(std::string("您的抽奖码："));
    lab_ = caption;
    code1_ = addLabel(content, Rect::make(90, 75, 80, 18), 16, rgb(230, 59, 83));
    code2_ = addLabel(content, Rect::make(170, 75, 80, 18), 16, rgb(230, 59, 83));
}

// Despite the class name, this row serves pending, lost and won draws. The state picks the
// headline and colours, and the number of codes then decides which labels show. lotteryStatus_ is
// kept because layoutSubviews arranges a pending draw differently from a decided one.
void KestoMyLuckyDrawNotWinNumberCell::setObject(std::shared_ptr<Object> object)
{
    QKTableViewCell::setObject(object);
    auto vo = recordOf(object);
    if (!vo) return;
    lotteryStatus_ = vo->lotteryStatus;
    auto state = lotteryStatusLabel();
    auto one = lotteryCode();
    auto two = lotteryCode2();
    // The labels are changed together, so a missing one stops the method before any of them is
    // touched.
    if (!state || !one || !two) return;
    const std::size_t count = vo->orders ? vo->orders->count() : 0;
    // An index past the last order reads as 0, which counts as not won below.
    const auto statusOf = [&](std::size_t index) {
        return index < count ? objectForKey(vo->orders->objectAtIndex(index), "status").intValue() : 0;
    };
    if (vo->lotteryStatus == -1) {
        state->setText(std::string("参与成功！"));
        state->setTextColor(rgb(230, 59, 83));
    } else if (vo->lotteryStatus == 0) {
        state->setText(std::string("很遗憾，未中奖"));
        state->setTextColor(rgb(77, 89, 109));
        for (auto& label : {one, two}) {
            label->setTextColor(rgb(153, 153, 153));
            label->setFont(Font::systemFont(12));
        }
    } else if (vo->lotteryStatus >= 1) {
        state->setText(std::string("中奖啦!"));
        state->setTextColor(rgb(230, 59, 83));
        // A won draw may include a losing code, so each of the two is coloured by its own order
        // status: statuses 0 and 1 give a grey first code and a red second.
        if (count >= 2) {
            one->setTextColor(statusOf(0) <= 0 ? rgb(153, 153, 153) : rgb(230, 59, 83));
            two->setTextColor(statusOf(1) <= 0 ? rgb(153, 153, 153) : rgb(230, 59, 83));
        }
        for (auto& label : {one, two})
            label->setFont(Font::systemFont(12));
    }
    // Two labels are the limit: a single code hides the second label, and from two codes up the
    // first two are shown. The second has to be unhidden again in case the cell last held a single
    // code.
    if (count == 1) {
        one->setText(stringWithFormat("%@", Value(codeOf(*vo->orders, 0))));
        two->setHidden(true);
    } else if (count >= 2) {
        one->setText(codeOf(*vo->orders, 0));
        two->setText(codeOf(*vo->orders, 1));
        two->setHidden(false);
    }
    setNeedsLayout();
}

void KestoMyLuckyDrawNotWinNumberCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    const double width = contentView()->bounds().size.width;
    auto caption = lab();
    auto one = lotteryCode();
    auto two = lotteryCode2();
    if (!caption || !one || !two) return;
    if (auto state = lotteryStatusLabel()) state->setFrame(Rect::make(10, 20, width - 20, 30));
    const double captionWidth = textWidth(*caption);
    // A pending draw is arranged around the middle: the caption ends 40 left of it and the codes
    // follow. At width 320 with a caption 84 wide, x is 160 - 84 - 40 = 36 and the first code
    // starts at 120. That code is measured at size 16 whatever font its label has, with 5 to
    // spare.
    if (lotteryStatus_ == -1) {
        caption->setFrame(Rect::make(width / 2 - captionWidth - 40, 75, captionWidth, 18));
        const double x1 = caption->frame().origin.x + captionWidth;
        const double w1
            = sizeWithFont(one->text().value_or(""), Font::systemFont(16), Size {kUnbounded, 18}).width + 5;
        one->setFrame(Rect::make(x1, 75, w1, 18));
        two->setFrame(Rect::make(x1 + w1, 75, textWidth(*two) + 10, 18));
    } else if (lotteryStatus_ >= 0) {
        // A decided draw starts at the left margin instead: with a caption 84 wide the first code
        // begins at 94, and if that is 60 wide the second begins at 154.
        caption->setFrame(Rect::make(10, 75, captionWidth, 18));
        const double w1 = textWidth(*one);
        one->setFrame(Rect::make(captionWidth + 10, 75, w1, 18));
        two->setFrame(Rect::make(captionWidth + 10 + w1, 75, textWidth(*two) + 10, 18));
    }
}

KestoMyLuckyDrawNumberCell::KestoMyLuckyDrawNumberCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    setSelectionStyle(TableViewCellSelectionStyle::None);
    code_ = addLabel(*contentView(), Rect::make(10, 50, 300, 24), 16, rgb(230, 59, 83));
}

void KestoMyLuckyDrawNumberCell::setObject(std::shared_ptr<Object> object)
{
    QKTableViewCell::setObject(object);
    auto vo = recordOf(object);
    if (!vo) return;
    // The codes are joined with nothing between them, so "A1" and "B2" read "A1B2". A record
    // without orders gives an empty text, which clears a reused row.
    std::string all;
    if (vo->orders)
        for (std::size_t i = 0; i < vo->orders->count(); ++i)
            all += codeOf(*vo->orders, i);
    if (auto code = lotteryCode()) code->setText(all);
}

// Draw date --------------------------------------------------------------------------------

KestoMyLuckyDrawOpenTimeCell::KestoMyLuckyDrawOpenTimeCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoBaseCell(key, style, std::move(reuseIdentifier))
{
    setSelectionStyle(TableViewCellSelectionStyle::None);
    auto caption = addLabel(*contentView(), Rect::make(10, 12, 80, 20), 14, rgb(102, 102, 102));
    caption->setText(std::string("开奖时间："));
    caption_ = caption;
    label_ = addLabel(*contentView(), Rect::make(90, 12, 220, 20), 14, rgb(36, 36, 36));
}

// Takes the part before the first space, or the whole text if there is none, and splits it at the
// hyphens. Unless that gives exactly three parts there is no result, and setObject blanks the
// label. Reading the parts as integers drops leading zeros, so a month "05" prints as 5.
std::optional<std::string> KestoMyLuckyDrawOpenTimeCell::dateText(const std::optional<std::string>& prizeTime)
{
    if (!prizeTime) return std::nullopt;
    const std::string day = prizeTime->substr(0, prizeTime->find(' '));
    const auto parts = split(day, "-");
    if (parts.size() != 3) return std::nullopt;
    return stringWithFormat(
        "%d年%d月%d日", Value(parts[0]).intValue(), Value(parts[1]).intValue(), Value(parts[2]).intValue());
}

void KestoMyLuckyDrawOpenTimeCell::setObject(std::shared_ptr<Object> object)
{
    KestoBaseCell::setObject(object);
    auto vo = recordOf(object);
    if (!vo) return;
    if (auto label = openTimeLabel()) label->setText(dateText(vo->prizeTime).value_or(""));
}

void KestoMyLuckyDrawOpenTimeCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    const double width = contentView()->bounds().size.width;
    if (auto line = lineLayer()) {
        // A thin line along the top edge, 10 in from the left and running to the right edge.
        line->setFrame(Rect::make(10, 0, width - 10, SuitOnePixelHeight()));
        line->setBackgroundColor(rgb(221, 221, 221));
    }
}

// Band rows --------------------------------------------------------------------------------

KestoMyLuckyDrawBandCell::KestoMyLuckyDrawBandCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    setSelectionStyle(TableViewCellSelectionStyle::None);
    auto layer = contentView()->layer();
    // The content view's layer keeps the lines alive; the members refer to them weakly and are
    // locked before use. Two grey hairlines enclose a lighter band, which the rows derived from
    // this class share as their top edge.
    const auto add = [&](Color colour) {
        auto line = Layer::make();
        line->setBackgroundColor(colour);
        layer->addSublayer(line);
        return line;
    };
    lineLayer1_ = add(rgb(221, 221, 221));
    lineLayer2_ = add(rgb(245, 245, 245));
    lineLayer3_ = add(rgb(221, 221, 221));
}

// Height of the draw's detail text wrapped at 280. Width and font size have to match the label
// that shows it, which addText makes at size 12 and the derived rows frame 280 wide; otherwise the
// text would be cut or leave a gap. Rounding up turns 43.2 into 44 so the last line fits. No
// record or no text gives 0.
double KestoMyLuckyDrawBandCell::textHeight(const std::shared_ptr<Object>& object)
{
    auto vo = recordOf(object);
    if (!vo || !vo->lotteryDetail || vo->lotteryDetail->empty()) return 0;
    return std::ceil(sizeWithFont(*vo->lotteryDetail, Font::systemFont(12), Size {280, kUnbounded}).height);
}

std::shared_ptr<Label> KestoMyLuckyDrawBandCell::addText(const Rect& frame, const std::string& text)
{
    auto label = addLabel(*contentView(), frame, 12, rgb(102, 102, 102));
    // Zero lifts the limit on lines, which the wrapped detail text needs.
    label->setNumberOfLines(0);
    label->setText(text);
    return label;
}

void KestoMyLuckyDrawBandCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    const double width = contentView()->bounds().size.width;
    const double hair = SuitOnePixelHeight();
    if (auto line = lineLayer1_.lock()) line->setFrame(Rect::make(0, 0, width, hair));
    if (auto band = lineLayer2_.lock()) band->setFrame(Rect::make(0, hair, width, 5));
    if (auto line = lineLayer3_.lock()) line->setFrame(Rect::make(0, hair + 5, width, hair));
}

KestoMyLuckyDrawInstructionCell::KestoMyLuckyDrawInstructionCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoMyLuckyDrawBandCell(key, style, std::move(reuseIdentifier))
{
    auto title = addText(Rect::make(10, 16, 300, 18), "领奖说明：");
    title->setTextColor(rgb(51, 51, 51));
    // Starts with no height: the text differs from draw to draw, so layoutSubviews measures it and
    // moves the lines below.
    one_ = addText(Rect::make(20, 40, 280, 0), "");
    two_ = addText(Rect::make(20, 44, 280, 18), "");
    three_ = addText(Rect::make(20, 66, 280, 18), "3、奖品包邮寄送至您填写的收货地址");
    four_ = addText(Rect::make(20, 88, 280, 18), "4、如有疑问请联系客服");
}

// Before the draw the row shows its title and line two, worded for users who may yet win. Other
// states show all four lines, the first being the draw's own detail text. Both branches set the
// visibility of lines one, three and four, since a reused cell may come from the other state.
void KestoMyLuckyDrawInstructionCell::setObject(std::shared_ptr<Object> object)
{
    QKTableViewCell::setObject(object);
    auto vo = recordOf(object);
    if (!vo) return;
    auto one = instructionLabel();
    auto two = twoInstructionLabel();
    auto three = threeInstructionLabel();
    auto four = fourInstructionLabel();
    if (!one || !two || !three || !four) return;
    if (vo->lotteryStatus == -1) {
        one->setHidden(true);
        three->setHidden(true);
        four->setHidden(true);
        two->setText(std::string("2、开奖后，工作人员会在3个工作日内联系中奖用户"));
    } else {
        for (auto& label : {one, two, three, four})
            label->setHidden(false);
        two->setText(std::string("2、工作人员会在3个工作日内联系您"));
        one->setText(vo->lotteryDetail);
    }
    setNeedsLayout();
}

// Lines two to four are stacked 22 apart under the detail text, whose height comes from the record
// and not from the label. A height of 30 puts them at 74, 96 and 118; a height of 0 gives 44, 66
// and 88, the constructor's own positions.
void KestoMyLuckyDrawInstructionCell::layoutSubviews()
{
    KestoMyLuckyDrawBandCell::layoutSubviews();
    const double height = textHeight(item_);
    if (auto one = instructionLabel()) one->setFrame(Rect::make(20, 40, 280, height));
    const double y = 40 + height + 4;
    if (auto two = twoInstructionLabel()) two->setFrame(Rect::make(20, y, 280, 18));
    if (auto three = threeInstructionLabel()) three->setFrame(Rect::make(20, y + 22, 280, 18));
    if (auto four = fourInstructionLabel()) four->setFrame(Rect::make(20, y + 44, 280, 18));
}

KestoMyLuckyDrawDeleteTwoInstruCell::KestoMyLuckyDrawDeleteTwoInstruCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoMyLuckyDrawBandCell(key, style, std::move(reuseIdentifier))
{
    // The shorter instruction row has a title and the detail text, with no fixed lines after them.
    // The model picks it from state 2 on and puts the logistics row straight after it.
    auto title = addText(Rect::make(10, 16, 300, 18), "领奖说明：");
    title->setTextColor(rgb(51, 51, 51));
    one_ = addText(Rect::make(20, 40, 280, 0), "");
}

void KestoMyLuckyDrawDeleteTwoInstruCell::setObject(std::shared_ptr<Object> object)
{
    QKTableViewCell::setObject(object);
    auto vo = recordOf(object);
    if (!vo) return;
    if (auto one = instructionLabel()) {
        one->setHidden(false);
        one->setText(vo->lotteryDetail);
    }
    setNeedsLayout();
}

void KestoMyLuckyDrawDeleteTwoInstruCell::layoutSubviews()
{
    KestoMyLuckyDrawBandCell::layoutSubviews();
    // The width must stay at the 280 that textHeight wraps at.
    if (auto one = instructionLabel()) one->setFrame(Rect::make(20, 40, 280, textHeight(item_)));
}

KestoMyLuckyDrawHeadInstructionCell::KestoMyLuckyDrawHeadInstructionCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoMyLuckyDrawBandCell(key, style, std::move(reuseIdentifier))
{
    // Both texts are fixed, so the cell needs no setObject of its own and the model can add its
    // item without a record.
    addText(Rect::make(10, 16, 300, 18), "领奖说明：")->setTextColor(rgb(51, 51, 51));
    addText(Rect::make(20, 40, 280, 18), "本期未中奖，下次再接再厉！");
}

KestoMyLuckyDrawLogisticsCell::KestoMyLuckyDrawLogisticsCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoMyLuckyDrawBandCell(key, style, std::move(reuseIdentifier))
{
    addText(Rect::make(10, 16, 300, 18), "物流信息：")->setTextColor(rgb(51, 51, 51));
    delivery_ = addLabel(*contentView(), Rect::make(20, 44, 290, 18), 13, rgb(36, 36, 36));
    company_ = addLabel(*contentView(), Rect::make(20, 70, 290, 18), 13, rgb(36, 36, 36));
}

void KestoMyLuckyDrawLogisticsCell::setObject(std::shared_ptr<Object> object)
{
    QKTableViewCell::setObject(object);
    auto vo = recordOf(object);
    if (!vo) return;
    // The caption is part of the formatted text, so a reused row is overwritten whole with the new
    // number and carrier.
    if (auto delivery = deliveryId())
        delivery->setText(stringWithFormat("运单编号：%@", Value(vo->deliveryId)));
    if (auto company = logisticsCompany())
        company->setText(stringWithFormat("物流公司：%@", Value(vo->express)));
}

// Winners ----------------------------------------------------------------------------------

KestoWinUserCell::KestoWinUserCell(MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(key, style, std::move(reuseIdentifier))
{
    auto& content = *contentView();
    // The frames are provisional; layoutSubviews divides up the real width.
    const auto column = [&] {
        auto label = addLabel(content, Rect::make(0, 0, 100, 30), 12, rgb(102, 102, 102));
        label->setTextAlignment(TextAlignment::Center);
        return label;
    };
    name_ = column();
    code_ = column();
    phone_ = column();
    // Goes over the addresses of the members, so one loop creates both dividers and stores each in
    // its own field.
    for (auto* line : {&lineOne_, &lineTwo_}) {
        auto view = View::make(Rect::make(0, 0, 1, 30));
        view->setBackgroundColor(rgb(221, 221, 221));
        content.addSubview(view);
        *line = view;
    }
}

// Splits the width in thirds with a divider at the start of the second and third: 300 wide gives
// columns at 0, 100 and 200. The list cell divides its heading in the same way, so headings and
// columns line up as long as both keep this split.
void KestoWinUserCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const Size size = contentView()->bounds().size;
    const double third = size.width / 3;
    if (auto label = nameLabel()) label->setFrame(Rect::make(0, 0, third, size.height));
    if (auto label = lotteryCodeLabel()) label->setFrame(Rect::make(third, 0, third, size.height));
    if (auto label = phoneLabel()) label->setFrame(Rect::make(2 * third, 0, third, size.height));
    if (auto line = lineOne_.lock()) line->setFrame(Rect::make(third, 0, 1, size.height));
    if (auto line = lineTwo_.lock()) line->setFrame(Rect::make(2 * third, 0, 1, size.height));
}

KestoMyLuckyDrawWinListCell::KestoMyLuckyDrawWinListCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoMyLuckyDrawBandCell(key, style, std::move(reuseIdentifier))
{
    // A table inside a table cell: the heading stays on top and the winners fill an inner table
    // below, for which this cell acts as data source and delegate.
    auto& content = *contentView();
    addText(Rect::make(10, 16, 300, 18), "中奖名单：")->setTextColor(rgb(51, 51, 51));
    auto head = View::make(Rect::make(10, 40, 300, 30));
    head->setBackgroundColor(rgb(245, 245, 245));
    content.addSubview(head);
    headView_ = head;
    // Heading labels go into the heading view, not the content view, so their positions are
    // relative to it.
    const auto column = [&](const char* text) {
        auto label = addLabel(*head, Rect::make(0, 0, 100, 30), 12, rgb(51, 51, 51));
        label->setTextAlignment(TextAlignment::Center);
        label->setText(std::string(text));
        return label;
    };
    winUserLabel_ = column("中奖用户");
    winNumberLabel_ = column("中奖号码");
    phoneNumberLabel_ = column("手机号");
    for (auto* line : {&lineOne_, &lineTwo_}) {
        auto view = View::make(Rect::make(0, 0, 1, 30));
        view->setBackgroundColor(rgb(221, 221, 221));
        head->addSubview(view);
        *line = view;
    }
    auto table = TableView::make(Rect::make(10, 70, 300, 130), TableViewStyle::Plain);
    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    table->setBackgroundColor(Color::clear());
    content.addSubview(table);
    table_ = table;
}

void KestoMyLuckyDrawWinListCell::setObject(std::shared_ptr<Object> object)
{
    QKTableViewCell::setObject(object);
    auto vo = recordOf(object);
    if (!vo) return;
    auto table = winUserTableView();
    if (!table) return;
    table->setBounces(false);
    // Done once per cell. Reuse brings a new record but the same inner table, which already points
    // here.
    if (!wired_) {
        table->setDataSource(weakAs<TableViewDataSource>());
        table->setDelegate(weakAs<TableViewDelegate>());
        wired_ = true;
    }
    // Has to be stored before reloadData, because the table's questions about rows and cells are
    // answered from it.
    winUser_ = vo->winUser;
    table->reloadData();
}

void KestoMyLuckyDrawWinListCell::layoutSubviews()
{
    KestoMyLuckyDrawBandCell::layoutSubviews();
    const Size size = contentView()->bounds().size;
    auto head = headView_.lock();
    if (!head) return;
    // Heading and inner table get the same left edge and width, which keeps their columns in step.
    head->setFrame(Rect::make(10, 40, size.width - 20, 30));
    const double third = head->bounds().size.width / 3;
    const double h = head->bounds().size.height;
    if (auto label = winUserLabel_.lock()) label->setFrame(Rect::make(0, 0, third, h));
    if (auto label = winNumberLabel_.lock()) label->setFrame(Rect::make(third, 0, third, h));
    if (auto label = phoneNumberLabel_.lock()) label->setFrame(Rect::make(2 * third, 0, third, h));
    if (auto line = lineOne_.lock()) line->setFrame(Rect::make(third, 0, 1, h));
    if (auto line = lineTwo_.lock()) line->setFrame(Rect::make(2 * third, 0, 1, h));
    // The table starts under the heading, at 40 + 30, and stops 6 short of the bottom: a cell 206
    // high gives a table 130 high.
    if (auto table = winUserTableView())
        table->setFrame(Rect::make(10, 70, size.width - 20, size.height - 76));
}

int KestoMyLuckyDrawWinListCell::numberOfRowsInSection(TableView&, int)
{
    // A record without a winner list gives an inner table with no rows.
    return winUser_ ? static_cast<int>(winUser_->count()) : 0;
}

std::shared_ptr<TableViewCell> KestoMyLuckyDrawWinListCell::cellForRowAtIndexPath(
    TableView& table, IndexPath indexPath)
{
    // A failed cast counts as nothing to reuse, and a new cell is then made under the same
    // identifier.
    auto cell = std::dynamic_pointer_cast<KestoWinUserCell>(
        table.dequeueReusableCellWithIdentifier("KestoWinUserCell"));
    if (!cell) cell = makeShared<KestoWinUserCell>(TableViewCellStyle::Default, "KestoWinUserCell");
    table.setSeparatorStyle(TableViewCellSeparatorStyle::None);
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    // Odd rows are grey and even rows clear, beginning with a clear row 0. The colour is set
    // either way because the cell may last have served the other kind of row.
    cell->setBackgroundColor(indexPath.row % 2 == 1 ? rgb(234, 234, 234) : Color::clear());
    // Clear so that the stripe on the cell behind it shows through.
    cell->contentView()->setBackgroundColor(Color::clear());
    // The index is checked against the list once more; one past its end gives an empty Value,
    // which falls back to empty text below.
    const Value entry = winUser_ && indexPath.row < static_cast<int>(winUser_->count())
        ? winUser_->objectAtIndex(indexPath.row)
        : Value();
    // A winner that is no object shows empty columns.
    if (auto label = cell->nameLabel()) label->setText(kestoTextField(entry, "name").value_or(""));
    if (auto label = cell->lotteryCodeLabel())
        label->setText(kestoTextField(entry, "lottery_code").value_or(""));
    if (auto label = cell->phoneLabel()) label->setText(kestoTextField(entry, "phone").value_or(""));
    cell->setBackgroundView(nullptr);
    return cell;
}

// Lottery page button ----------------------------------------------------------------------

KestoMyLuckyDrawButtonCell::KestoMyLuckyDrawButtonCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    setSelectionStyle(TableViewCellSelectionStyle::None);
    auto button = Button::make(Rect::make(20, 18, 280, 44));
    button->setTitle(std::string("查看活动详情"), ControlStateNormal);
    button->setTitleColor(Color::white(), ControlStateNormal);
    button->setBackgroundColor(rgb(230, 59, 83));
    button->layer()->setCornerRadius(4);
    button->addTarget([this](Control&) { goLotteryDetailPag(); }, ControlEventTouchUpInside, this);
    contentView()->addSubview(button);
    button_ = button;
}

void KestoMyLuckyDrawButtonCell::setObject(std::shared_ptr<Object> object)
{
    QKTableViewCell::setObject(object);
    auto vo = recordOf(object);
    if (!vo) return;
    showUrl_ = vo->showUrl;
    // Hides the button for a link that is present but empty. Written both ways, so a reused row
    // gets its button back.
    if (auto button = luckyDrawBtn()) button->setHidden(showUrl_ && showUrl_->empty());
}

void KestoMyLuckyDrawButtonCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    if (auto button = luckyDrawBtn())
        button->setFrame(Rect::make(20, 18, contentView()->bounds().size.width - 40, 44));
}

void KestoMyLuckyDrawButtonCell::goLotteryDetailPag()
{
    // The delegate receives an empty string when the record had no link, and nothing happens once
    // the screen has gone.
    if (auto delegate = delegate_.lock()) delegate->clickLotteryDetail(showUrl_.value_or(""));
}

// Data source ------------------------------------------------------------------------------

QKCellClass KestoMyLuckyDrawDataSource::cellClassForObject(
    TableView& tableView, const std::shared_ptr<Object>& object)
{
    // The item's type alone decides, and the first match wins. The string is the reuse identifier,
    // different for each class so that a dequeued cell has the type its row expects. A new kind of
    // row needs its own test here, or it falls through to the base class.
    if (is<KestoMyLuckyDrawItem>(object))
        return QKCellClass::of<KestoMyLuckyDrawCell>("KestoMyLuckyDrawCell");
    if (is<KestoMyLuckyDrawDetailItem>(object))
        return QKCellClass::of<KestoMyLuckyDrawDetailCell>("KestoMyLuckyDrawDetailCell");
    if (is<KestoMyLuckyDrawNumberItem>(object))
        return QKCellClass::of<KestoMyLuckyDrawNumberCell>("KestoMyLuckyDrawNumberCell");
    if (is<KestoMyLuckyDrawNotWinNumberItem>(object))
        return QKCellClass::of<KestoMyLuckyDrawNotWinNumberCell>("KestoMyLuckyDrawNotWinNumberCell");
    if (is<KestoMyLuckyDrawShareItem>(object))
        return QKCellClass::of<KestoMyLuckyDrawShareCell>("KestoMyLuckyDrawShareCell");
    if (is<KestoMyLuckyDrawOpenTimeItem>(object))
        return QKCellClass::of<KestoMyLuckyDrawOpenTimeCell>("KestoMyLuckyDrawOpenTimeCell");
    if (is<KestoMyLuckyDrawInstructionItem>(object))
        return QKCellClass::of<KestoMyLuckyDrawInstructionCell>("KestoMyLuckyDrawInstructionCell");
    if (is<KestoMyLuckyDrawDeleteTwoInstruItem>(object))
        return QKCellClass::of<KestoMyLuckyDrawDeleteTwoInstruCell>("KestoMyLuckyDrawDeleteTwoInstruCell");
    if (is<KestoMyLuckyDrawHeadInstructionItem>(object))
        return QKCellClass::of<KestoMyLuckyDrawHeadInstructionCell>("KestoMyLuckyDrawHeadInstructionCell");
    if (is<KestoMyLuckyDrawLogisticsItem>(object))
        return QKCellClass::of<KestoMyLuckyDrawLogisticsCell>("KestoMyLuckyDrawLogisticsCell");
    if (is<KestoMyLuckyDrawWinListItem>(object))
        return QKCellClass::of<KestoMyLuckyDrawWinListCell>("KestoMyLuckyDrawWinListCell");
    if (is<KestoMyLuckyDrawButtonItem>(object))
        return QKCellClass::of<KestoMyLuckyDrawButtonCell>("KestoMyLuckyDrawButtonCell");
    if (is<KestoLoadMoreItem>(object)) return QKCellClass::of<KestoLoadMoreCell>("KestoLoadMoreCell");
    return QKTableViewDataSource::cellClassForObject(tableView, object);
}
