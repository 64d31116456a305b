/*
 * Builds the brand tile and fills it from an item. makeTile creates the views at design size and
 * is registered under nibName, so loading that nib yields a complete tile. setItem first blanks
 * the tile, then sets pictures and texts, and finally places the labels from measured text widths.
 * The placing runs in a fixed order, because the tag starts where the age does, the clock stands
 * beside the time, and the description ends before both.
 */
#include "models/KestoMuying/Views/KestoMuYingBrandView.h"

#include <algorithm>

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoMuying/Model/KestoMuYingBrandVo.h"
#include "models/KestoMuying/Model/KestoMuYingItems.h"
#include "models/KestoMuying/Views/KestoMuYingTimeText.h"
#include "platform/foundation/Format.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Nib.h"

using namespace platform;

namespace {

constexpr double kW = KestoMuYingBrandView::designWidth;
constexpr double kTop = KestoMuYingBrandView::topBarHeight;
constexpr double kDeals = KestoMuYingBrandView::dealsHeight;

// The box is wide enough to keep ordinary text on one line, so the result is its natural width;
// null or empty text gives 0. The size passed must equal the label's font size, or the frame will
// not fit the text.
double textWidth(const std::optional<std::string>& text, double size)
{
    if (!text || text->empty()) return 0;
    return sizeWithFont(*text, Font::systemFont(size), {100000, 100}).width;
}

// Returns the view with its own type, so that creating, attaching and storing it fit in one
// statement.
template <class T> std::shared_ptr<T> add(const std::shared_ptr<View>& parent, std::shared_ptr<T> view)
{
    parent->addSubview(view);
    return view;
}

std::shared_ptr<Label> label(const std::shared_ptr<View>& parent, Rect frame, double size, Color color)
{
    auto l = add(parent, Label::make(frame));
    l->setFont(Font::systemFont(size));
    l->setTextColor(color);
    l->setBackgroundColor(Color::clear());
    return l;
}

std::vector<ObjectPtr> makeTile()
{
    auto tile = KestoMuYingBrandView::make(Rect::make(0, 0, kW, kTop + kDeals));
    tile->setBackgroundColor(Color::white());
    tile->topBarView = add(tile, QKImageView::make(Rect::make(0, 0, kW, kTop)));
    tile->topBarView->setBackgroundColor(Color::white());
    tile->iconImageView = add(tile, QKImageView::make(Rect::make(8, 4, 60, 30)));
    const Color dark = Color::fromRGB(0x333333);
    tile->titleLabel = label(tile, Rect::make(74, 3, 150, 17), 14, dark);
    tile->ageLabel = label(tile, Rect::make(180, 4, 80, 16), 10, Color::fromRGB(0xA0A0A0));
    tile->deduceInfo = label(tile, Rect::make(180, 22, 60, 13), 10, Color::white());
    tile->deduceInfo->setBackgroundColor(Color::fromRGB(0xE63955));
    tile->deduceInfo->setTextAlignment(TextAlignment::Center);
    tile->timeImageView = add(tile, ImageView::make(nullptr));
    tile->timeImageView->setFrame(Rect::make(300, 5, 12, 12));
    tile->timeLabel = label(tile, Rect::make(315, 3, 52, 16), 12, Color::fromRGB(0x848484));
    tile->brandDesc = label(tile, Rect::make(74, 21, 200, 14), 11, Color::fromRGB(0x848484));
    // The deal area is split 39 to 32 out of 71: at 375 points the left part is about 206 wide and
    // the right column about 169. KestoMuYingBrandCell repeats these fractions when it rescales,
    // so change both together.
    tile->leftDealView = add(tile, View::make(Rect::make(0, kTop, kW * 39 / 71, kDeals)));
    tile->rightDealView1 = add(tile, View::make(Rect::make(kW * 39 / 71, kTop, kW * 32 / 71, kDeals / 2)));
    tile->rightDealView2
        = add(tile, View::make(Rect::make(kW * 39 / 71, kTop + kDeals / 2, kW * 32 / 71, kDeals / 2)));
    for (const auto& frame : {tile->leftDealView, tile->rightDealView1, tile->rightDealView2}) {
        frame->setClipsToBounds(true);
        frame->setBackgroundColor(Color::fromRGB(0xF8F8F8));
        // Lets the pictures and the strip follow when KestoMuYingBrandCell resizes these three
        // areas.
        frame->setAutoresizesSubviews(true);
    }
    auto picture = [](const std::shared_ptr<View>& frame) {
        // The one-point inset lets the area's pale background show as a thin border. Both flexible
        // sizes keep that margin when the area is resized.
        auto img = add(frame, QKImageView::make(frame->bounds().inset(1, 1)));
        img->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
        return img;
    };
    tile->leftDealImg = picture(tile->leftDealView);
    tile->rightDealImg1 = picture(tile->rightDealView1);
    tile->rightDealImg2 = picture(tile->rightDealView2);
    // The price and the discount lie on the large picture's lower edge.
    auto strip = add(tile->leftDealView, View::make(Rect::make(0, kDeals - 26, kW * 39 / 71, 26)));
    // The flexible top margin keeps the strip at the lower edge with its height of 26: when the
    // area grows from 224 to about 247 points, the strip moves down by the same 23.
    strip->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
    strip->setBackgroundColor(Color::black().withAlpha(0.45));
    tile->priceLabel = label(strip, Rect::make(8, 4, 110, 18), 14, Color::white());
    tile->discountLabel = label(strip, Rect::make(120, 4, 80, 18), 13, Color::fromRGB(0xFFD0DA));
    return {tile};
}

} // namespace

// Makes a tile without child views; makeTile is what creates them and fills in the pointers.
std::shared_ptr<KestoMuYingBrandView> KestoMuYingBrandView::make(const Rect& frame)
{
    auto view = makeShared<KestoMuYingBrandView>();
    view->setFrame(frame);
    return view;
}

void KestoMuYingBrandView::registerNib()
{
    // Each cell calls this before loading, so the check keeps the tile from being registered
    // again.
    if (!Nib::hasNib(nibName)) Nib::registerNib(nibName, makeTile);
}

// Blanks pictures and texts but leaves frames and brandItem alone. The null checks allow for a
// tile that came from make and has no children.
void KestoMuYingBrandView::prepareForReuse()
{
    for (const auto& picture : {leftDealImg, rightDealImg1, rightDealImg2, iconImageView})
        if (picture) picture->unsetImage();
    if (timeImageView) timeImageView->setImage(nullptr);
    for (const auto& text :
        {titleLabel, discountLabel, timeLabel, priceLabel, brandDesc, deduceInfo, ageLabel})
        if (text) text->setText(std::nullopt);
}

// Restores the fonts at the sizes 14 and 12 with which setItem measures the title and the time.
void KestoMuYingBrandView::setStyle()
{
    titleLabel->setFont(Font::systemFont(14));
    timeLabel->setFont(Font::systemFont(12));
    ageLabel->setTextColor(Color::fromRGB(0xA0A0A0));
}

std::string KestoMuYingBrandView::expairDateString(
    const std::optional<std::string>& deadline, const std::optional<std::string>& beginTime, ImageView* clock)
{
    // The callback swaps the clock picture when the time text calls for another one; a null clock
    // gives the text alone.
    return KestoMuYingBrandTimeText(deadline, beginTime, true, [clock](const char* picture) {
        if (clock) clock->setImage(QKImage(picture));
    });
}

void KestoMuYingBrandView::setItem(const std::shared_ptr<KestoMuYingBrandItem>& item,
    const Rect& leftDealImageViewRect, const Rect& rightDealImageViewRect, const Rect& iconImageViewRect)
{
    // Clearing first keeps a field that the new item lacks from showing the previous item's value.
    // A null item, or one without brandVo, therefore leaves a blank tile.
    prepareForReuse();
    leftRect_ = leftDealImageViewRect;
    rightRect_ = rightDealImageViewRect;
    iconRect_ = iconImageViewRect;
    setStyle();
    brandItem = item;
    if (!item || !item->brandVo) return;
    const KestoMuYingBrandVo& b = *item->brandVo;
    // The tile's present width, already scaled by the cell, so the right-aligned parts fit each
    // screen.
    const double width = bounds().size.width;

    leftDealImg->setDefaultImage(QKImage("bundle://muying_brand_default_image_left@2x.png"));
    leftDealImg->setUrlPath(b.dealImageURL1);
    for (const auto& [view, url] :
        {std::pair {rightDealImg1, b.dealImageURL2}, std::pair {rightDealImg2, b.dealImageURL3}}) {
        view->setDefaultImage(QKImage("bundle://muying_brand_default_image_right@2x.png"));
        view->setUrlPath(url);
    }
    iconImageView->setDefaultImage(QKImage("bundle://common_brand_default@2x.png"));
    iconImageView->setUrlPath(b.iconImageURL);

    // Set before the time text is made, because expairDateString may replace this picture.
    timeImageView->setImage(QKImage("bundle://muying_day_clock@2x.png"));
    timeLabel->setText(expairDateString(b.deadline, b.beginTime, timeImageView.get()));
    if (!b.age.empty()) ageLabel->setText(stringWithFormat("(%@)", b.age));
    titleLabel->setText(b.title);
    discountLabel->setText(stringWithFormat("%@", b.discountLeft));

    Rect frame = ageLabel->frame();
    // The age follows the title by 10 points: a title at x 74 that measures 56 puts it at 140.
    // With no age the label has no text and its width becomes 0.
    frame.origin.x = titleLabel->frame().origin.x + textWidth(b.title, 14) + 10;
    frame.size.width = textWidth(ageLabel->text(), 10);
    ageLabel->setFrame(frame);
    Rect title = titleLabel->frame();
    title.size.width = textWidth(b.title, 14);
    titleLabel->setFrame(title);

    if (!b.discountDesc.empty()) {
        // Keeps the text up to the first space: "ab cd" gives "ab". Without a space, find returns
        // npos and substr takes the whole string.
        const std::string tag = b.discountDesc.substr(0, b.discountDesc.find(' '));
        deduceInfo->setText(tag);
        Rect tagFrame = deduceInfo->frame();
        tagFrame.origin.x = ageLabel->frame().origin.x;
        // The 5 extra points pad the centred text. At width 375 and x 140, a 40-point text gives
        // min(40, 225) + 5 = 45; at x 340 the limit is 25, so the tag is 30 wide and ends at 370.
        tagFrame.size.width = std::min(textWidth(tag, 10), width - 10 - tagFrame.origin.x) + 5;
        deduceInfo->setFrame(tagFrame);
        deduceInfo->layer()->setCornerRadius(2);
        deduceInfo->setClipsToBounds(true);
        // Needed because an earlier item without a discount may have hidden the tag.
        deduceInfo->setHidden(false);
    } else {
        deduceInfo->setHidden(true);
    }

    if (timeLabel->hasText()) {
        Rect t = timeLabel->frame();
        t.size.width = textWidth(timeLabel->text(), 12);
        // Aligns the time 8 points from the right edge: at width 375 a 50-point text starts at 317
        // and the clock at 302. The clock is 12 wide, which leaves 3 points between them.
        t.origin.x = width - 8 - t.size.width;
        timeLabel->setFrame(t);
        Rect c = timeImageView->frame();
        c.origin.x = t.origin.x - 15;
        timeImageView->setFrame(c);
    }
    priceLabel->setText(stringWithFormat("¥%@起", FenToYuanFormat(b.price)));
    Rect desc = brandDesc->frame();
    // Needs the clock's final place: with the clock at 302 and the text at 74, the width is 302 -
    // 5 - 74 = 223. A tag at 140 then cuts it to 61.
    desc.size.width = timeImageView->frame().origin.x - 5 - desc.origin.x;
    // The tag shares the second line; the text stops before it.
    if (!deduceInfo->isHidden() && deduceInfo->frame().origin.x > desc.origin.x)
        desc.size.width = std::min(desc.size.width, deduceInfo->frame().origin.x - 5 - desc.origin.x);
    brandDesc->setFrame(desc);
    brandDesc->setText(b.simpleDesc);
}
