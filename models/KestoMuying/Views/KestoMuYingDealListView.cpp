/*
 * Builds a deal tile from a layout registered in code, scales it once for the larger phones, and
 * refits the text-dependent parts on each layout pass. make() sets the frame and runs setUp(),
 * which loads the content, binds the public members by tag and styles them. layoutSubviews() then
 * places the prices, time text, clock icon and title from what the labels hold at that moment. The
 * tags are the one link between makeContent() and setUp(), so a tag or view type changed in one
 * has to change in the other.
 */
#include "models/KestoMuying/Views/KestoMuYingDealListView.h"

#include <algorithm>
#include <cmath>

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Button/QKButton.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Components/Label/KestoDeleteLineLabel.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Nib.h"

using namespace platform;

namespace {

constexpr double kW = KestoMuYingDealListView::designWidth;
constexpr double kPicture = 153;

// Hands the view back with its concrete type, so a caller can create, attach and configure it
// without a cast.
template <class T> std::shared_ptr<T> add(const std::shared_ptr<View>& parent, std::shared_ptr<T> view)
{
    parent->addSubview(view);
    return view;
}

std::shared_ptr<Label> label(const std::shared_ptr<View>& parent, Rect frame, double size)
{
    auto l = add(parent, Label::make(frame));
    l->setFont(Font::systemFont(size));
    l->setBackgroundColor(Color::clear());
    return l;
}

// The layout file's content: the views in the tile's order, the tile reading them back by
// their tags.
std::vector<ObjectPtr> makeContent()
{
    // Later subviews draw over earlier ones, so the order below matters: the picture comes first,
    // its badges and overlays after it, the buttons last.
    auto content = View::make(Rect::make(0, 0, kW, KestoMuYingDealListView::designHeight));
    content->setBackgroundColor(Color::white());
    auto picture = add(content, QKImageView::make(Rect::make(0, 0, kW, kPicture)));
    picture->setTag(1);
    auto title = label(content, Rect::make(5, 158, kW - 10, 17), 13);
    title->setTag(2);
    auto price = label(content, Rect::make(5, 178, 60, 20), 16);
    price->setTag(3);
    auto market = add(content, KestoDeleteLineLabel::make(Rect::make(60, 182, 50, 14)));
    market->setFont(Font::systemFont(11));
    market->setTag(4);
    auto discount = label(content, Rect::make(kW - 42, 181, 37, 14), 11);
    discount->setTag(5);
    auto post = label(content, Rect::make(5, 201, 30, 14), 11);
    post->setTag(6);
    auto age = label(content, Rect::make(5, 216, 90, 14), 11);
    age->setTag(7);
    auto clock = label(content, Rect::make(80, 201, 70, 14), 11);
    clock->setTextAlignment(TextAlignment::Right);
    clock->setTag(8);
    auto clockIcon = add(content, QKImageView::make(Rect::make(87, 202, 12, 12)));
    clockIcon->setTag(9);
    auto shop = add(content, QKImageView::make(Rect::make(0, 0, 10, 10)));
    shop->setTag(10);
    auto today = add(content, QKImageView::make(Rect::make(kW - 32, 158, 28, 16)));
    today->setTag(11);
    // Shares its frame with the "today" badge, so showing both would stack them; layoutSubviews()
    // tests the "today" badge first.
    auto privilege = add(content, QKImageView::make(Rect::make(kW - 32, 158, 28, 16)));
    privilege->setTag(12);
    // A strip over the bottom 18 points of the picture, from y = 153 - 18 = 135.
    auto privilegeTip = label(content, Rect::make(0, kPicture - 18, kW, 18), 10);
    privilegeTip->setText("手机专享价");
    privilegeTip->setTextAlignment(TextAlignment::Center);
    privilegeTip->setTextColor(Color::white());
    privilegeTip->setBackgroundColor(Color::fromRGB(0xE63955).withAlpha(0.8));
    privilegeTip->setTag(13);
    // Centred on the square picture: (153 - 80) / 2 = 36.5 on both axes.
    auto soldOut = add(content, QKImageView::make(Rect::make((kW - 80) / 2, (kPicture - 80) / 2, 80, 80)));
    soldOut->setTag(14);
    // Occupies the same place as the age label, so text in both would overlap.
    auto tip = label(content, Rect::make(5, 216, 90, 14), 11);
    tip->setTag(15);
    auto sold = label(content, Rect::make(90, 216, 60, 14), 11);
    sold->setText("已结束");
    sold->setHidden(true);
    sold->setTag(16);
    auto point = label(content, Rect::make(100, 216, 50, 14), 11);
    point->setTag(17);
    auto favorite = add(content, QKButton::make(Rect::make(kW - 30, 5, 25, 25)));
    favorite->setTag(18);
    auto mask = add(content, QKButton::make(Rect::make(0, 0, kW, KestoMuYingDealListView::designHeight)));
    mask->setTag(19);
    return {content};
}

// A null label or one without text measures as zero, which collapses its frame; other text is
// measured in a box 200 points wide.
Size textSize(const std::shared_ptr<Label>& l)
{
    if (!l || !l->hasText()) return {};
    return sizeWithFont(*l->text(), l->font(), {200, 100000});
}

// The time text's leading spaces hold the clock icon, 7 points in. Our font's space is
// narrower than the phone's (about 0.22 em against 0.28), so six of them would leave the
// icon over the first word: what they lack of the icon's need, the label adds on its left
// (its text drawn right-aligned).
double clockSpacesShortfall(const Label& label, double need)
{
    if (!label.hasText()) return 0;
    const std::string& text = *label.text();
    const std::size_t spaces = text.find_first_not_of(' ');
    // Without leading spaces, or with nothing but spaces, there is no first word for the icon to
    // cover, so nothing is added.
    if (spaces == 0 || spaces == std::string::npos) return 0;
    const double width = TextLayout(std::string_view(text).substr(0, spaces), label.font()).exactSize().width;
    // With a need of 20 points (7 + 12 + 1) and six spaces at 11 points and 0.22 em, the spaces
    // give 14.52, so the label grows by ceil(5.48) = 6. Spaces that are wide enough give 0, never
    // a negative width.
    return std::max(0.0, std::ceil(need - width));
}

} // namespace

// Runs for every tile through setUp(); the check keeps the factory registered once.
void KestoMuYingDealListView::registerNib()
{
    if (!Nib::hasNib(nibName)) Nib::registerNib(nibName, makeContent);
}

std::shared_ptr<KestoMuYingDealListView> KestoMuYingDealListView::make(const Rect& frame)
{
    auto tile = makeShared<KestoMuYingDealListView>();
    // The frame has to be set before setUp(), which reads the tile's width when it scales the
    // content.
    tile->setFrame(frame);
    tile->setUp();
    return tile;
}

void KestoMuYingDealListView::setUp()
{
    registerNib();
    const auto objects = Nib::loadNibNamed(nibName);
    content_ = objects.empty() ? nullptr : std::dynamic_pointer_cast<View>(objects.back());
    if (!content_) return;
    addSubview(content_);
    // A missing tag or another view type leaves the member null. The styling below uses the
    // members directly, so makeContent() must supply each tag with the type its member declares.
    auto find = [this]<class T>(int tag, std::shared_ptr<T>& out) {
        out = std::dynamic_pointer_cast<T>(content_->viewWithTag(tag));
    };
    find(1, imageView);
    find(2, titleLabel);
    find(3, priceLabel);
    find(4, marketPriceLabel);
    find(5, discountLabel);
    find(6, postLabel);
    find(7, ageLabel);
    find(8, clockLabel);
    find(9, clockImageView);
    find(10, tianMaoImageView);
    find(11, todayImageView);
    find(12, privilegeImageView);
    find(13, tipPrivilegeLabel);
    find(14, soldOutImageView);
    find(15, tipLabel);
    find(16, soldCountLabel);
    find(17, pointLabel);
    find(18, favoriteButton);
    find(19, maskButton);

    // The width comes from the tile and the height from the design. A tile 153 wide on the iPhone
    // 6 gets content of 153 * 1.171875 + 2 = 181.3 by 234 * 1.171875 = 274.2; on other phones than
    // these two the content stays 153 by 234.
    Rect frame = content_->frame();
    if (QKIsIPhone6()) {
        frame.size = {bounds().size.width * 1.171875 + 2, frame.size.height * 1.171875};
    } else if (QKIsIPhone6Plus()) {
        frame.size = {bounds().size.width * 1.29375 + 4, frame.size.height * 1.29375};
    }
    content_->setFrame(frame);
    // The parts keep their places at the design size and stretch with the content.
    content_->setAutoresizesSubviews(false);
    // The added 2 or 4 points make the horizontal factor differ from the vertical one, so each
    // axis scales by its own. Only frames are scaled; font sizes stay.
    const double sx = frame.size.width / kW;
    const double sy = frame.size.height / designHeight;
    if (sx != 1 || sy != 1)
        for (const auto& sub : content_->subviews()) {
            Rect r = sub->frame();
            sub->setFrame(
                Rect::make(r.origin.x * sx, r.origin.y * sy, r.size.width * sx, r.size.height * sy));
        }
    // Walks a copy because bringSubviewToFront reorders the children. The favourite button moves
    // first and the mask after it, so the mask ends on top and covers the whole tile.
    for (const auto& sub : std::vector(content_->subviews()))
        if (auto button = std::dynamic_pointer_cast<QKButton>(sub))
            content_->bringSubviewToFront(button.get());

    priceLabel->setTextColor(Color::fromRGB(0xE63B53));
    priceLabel->setFont(Font::systemFont(16));
    for (const auto& grey : {pointLabel, discountLabel, postLabel, ageLabel})
        grey->setTextColor(Color::fromRGB(0xA0A0A0));
    postLabel->setBackgroundColor(Color::clear());
    titleLabel->setTextColor(Color::fromRGB(0x333333));
    imageView->setDefaultImage(QKImage("bundle://common_grid_default@2x.png"));
    clockImageView->setDefaultImage(QKImage("bundle://lottery_clock@2x.png"));
    clockImageView->setBackgroundColor(Color::clear());
    setBackgroundColor(Color::fromRGB(0xF0F0F0));
    favoriteButton->setBackgroundColor(Color::black());
    // Taken after the scaling, so it holds the picture's frame at the size in use.
    imageViewRect = imageView->frame();
}

// The steps depend on each other: the market price follows the measured price, the icon follows
// the clock label, and the title's width depends on which badge is visible.
void KestoMuYingDealListView::layoutSubviews()
{
    View::layoutSubviews();
    if (!content_) return;
    const double width = content_->bounds().size.width;
    Rect price = priceLabel->frame();
    price.size = textSize(priceLabel);
    priceLabel->setFrame(price);
    Rect market = marketPriceLabel->frame();
    market.size = textSize(marketPriceLabel);
    market.origin.x = price.maxX() + 5;
    // Puts the market price's bottom edge 1 point above the price's, whatever the two text heights
    // are.
    market.origin.y = price.maxY() - (market.size.height + 1);
    marketPriceLabel->setFrame(market);
    postLabel->layer()->setCornerRadius(1);
    discountLabel->layer()->setCornerRadius(1);
    Rect clock = clockLabel->frame();
    clock.size = textSize(clockLabel);
    clock.size.width += clockSpacesShortfall(*clockLabel, 7 + clockImageView->frame().size.width + 1);
    // Computed after the widening, so the right edge stays 5 points inside the content and the
    // extra width goes to the left.
    clock.origin.x = width - clock.size.width - 5;
    clockLabel->setFrame(clock);
    Rect icon = clockImageView->frame();
    icon.origin.x = clock.origin.x + 7;
    clockImageView->setFrame(icon);
    Rect title = titleLabel->frame();
    // At 153 points, a title starting at x = 5 beside a 28-point badge gets 153 - 5 - 28 - 12 =
    // 108; without a badge it gets 143.
    if (!todayImageView->isHidden())
        title.size.width = width - title.origin.x - todayImageView->frame().size.width - 12;
    else if (!privilegeImageView->isHidden())
        title.size.width = width - title.origin.x - privilegeImageView->frame().size.width - 12;
    else
        title.size.width = width - title.origin.x - 5;
    titleLabel->setFrame(title);
}

// Clears the per-deal texts and the picture. Hidden flags, the badges and the remaining labels
// keep their state, so the code that fills the tile next has to set what differs.
void KestoMuYingDealListView::prepareForReuse()
{
    for (const auto& l : {titleLabel, discountLabel, clockLabel, pointLabel, priceLabel, postLabel, ageLabel})
        l->setText(std::nullopt);
    // Kept out of the loop because its pointer type differs, and a braced list needs one common
    // type.
    marketPriceLabel->setText(std::nullopt);
    imageView->unsetImage();
}
