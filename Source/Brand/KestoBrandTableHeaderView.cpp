/*
 * Builds the header's views in code under the nib's name and fills them from a brand item. The
 * header keeps weak pointers while the view tree owns the views, so a fill locks each one and
 * skips it when it is gone. A fill first hides the three labels of the sale line and then shows
 * either the title alone or the discount and price, so nothing of the last brand's line stays on
 * screen.
 */
#include "Source/Brand/KestoBrandTableHeaderView.h"

#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBrandItem.h"
#include "platform/foundation/Format.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

using namespace platform;

namespace {

std::shared_ptr<Label> label(const Rect& frame, double size, Color colour)
{
    auto text = Label::make(frame);
    text->setFont(Font::systemFont(size));
    text->setTextColor(colour);
    text->setAutoresizingMask(AutoresizingFlexibleWidth);
    return text;
}

std::vector<ObjectPtr> makeHeader()
{
    auto header = KestoBrandTableHeaderView::make(Rect::make(0, 0, 320, KestoBrandTableHeaderView::height));
    auto icon = QKImageView::make(Rect::make(10, 10, 80, 40));
    icon->setBackgroundColor(Color::white());
    auto name = label(Rect::make(100, 12, 210, 18), 15, Color::fromRGB(0x333333));
    auto title = label(Rect::make(100, 34, 210, 16), 12, Color::fromRGB(0xE63955));
    // Starts at the same point as the sale title above. The two can share the place because
    // setItem() returns once it has shown the title.
    auto desc = label(Rect::make(100, 34, 50, 16), 12, Color::fromRGB(0xE63955));
    auto low = label(Rect::make(152, 34, 150, 16), 12, Color::fromRGB(0x848484));
    for (const auto& view : std::initializer_list<std::shared_ptr<View>> {icon, name, title, desc, low})
        header->addSubview(view);
    header->iconImageView = icon;
    header->titleLabel = name;
    header->discountLabel = title;
    header->descLabel = desc;
    header->lowPriceLabel = low;
    return {header};
}

} // namespace

std::shared_ptr<KestoBrandTableHeaderView> KestoBrandTableHeaderView::make(const Rect& frame)
{
    return makeShared<KestoBrandTableHeaderView>(frame);
}

void KestoBrandTableHeaderView::registerNib()
{
    if (!Nib::hasNib(nibName)) Nib::registerNib(nibName, makeHeader);
}

void KestoBrandTableHeaderView::setStyle()
{
    setBackgroundColor(Color::white());
}

void KestoBrandTableHeaderView::setItem(const std::shared_ptr<KestoBrandItem>& item)
{
    setStyle();
    // A null item, or one without a vo, is filled from a default vo, so the lines below can read
    // its fields without checking the pointer.
    const auto vo = item && item->brandVo ? item->brandVo : std::make_shared<KestoBrandVo>();
    if (auto icon = iconImageView.lock()) icon->setUrlPath(vo->iconImageURL);
    if (auto title = titleLabel.lock()) title->setText(vo->name);
    auto discount = discountLabel.lock();
    auto desc = descLabel.lock();
    auto low = lowPriceLabel.lock();
    for (const auto& view : {discount, desc, low})
        if (view) view->setHidden(true);
    if (vo->title && !vo->title->empty()) {
        if (discount) {
            discount->setHidden(false);
            discount->setText(vo->title);
        }
        return;
    }
    // Both values are needed: with one of them missing the sale line stays hidden. A discount1 of
    // "3.5" with a price1 of "9.9" reads "3.5折" and "￥9.9起".
    if (!vo->discount1 || vo->discount1->empty() || !vo->price1 || vo->price1->empty()) return;
    // "0.0" means the sale has no discount, as the brand card reads it: not "0.0折".
    if (desc && *vo->discount1 != "0.0") {
        desc->setHidden(false);
        desc->setText(stringWithFormat("%@折", Value(*vo->discount1)));
    }
    if (low) {
        low->setHidden(false);
        low->setText(stringWithFormat("￥%@起", Value(*vo->price1)));
    }
}
