/*
 * Builds and lays out the banner header of the list. make() creates both subviews before handing
 * the header out, so the accessors and layoutSubviews use them without null checks. The owner sets
 * the label's text and the header's frame; a layout pass then derives the label's visibility and
 * height from that text.
 */
#include "Source/DailyTen/KestoDailyTenHeaderView.h"

#include <algorithm>

#include "Source/DailyTen/KestoDailyTenItem.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Label.h"

using platform::Color;
using platform::Rect;

std::shared_ptr<KestoDailyTenHeaderView> KestoDailyTenHeaderView::make(const Rect& frame)
{
    auto header = platform::makeShared<KestoDailyTenHeaderView>(frame);
    header->build();
    return header;
}

void KestoDailyTenHeaderView::build()
{
    bannerImageView_ = QKImageView::make();
    addSubview(bannerImageView_);
    primaryLabel_ = platform::Label::make();
    primaryLabel_->setNumberOfLines(0);
    primaryLabel_->setHidden(true);
    addSubview(primaryLabel_);
}

const std::shared_ptr<QKImageView>& KestoDailyTenHeaderView::bannerImageView()
{
    return bannerImageView_;
}

const std::shared_ptr<platform::Label>& KestoDailyTenHeaderView::primaryLabel()
{
    return primaryLabel_;
}

platform::Size KestoDailyTenHeaderView::dynamicHeight(
    double width, const platform::Font& font, const std::optional<std::string>& text)
{
    if (!text || text->empty()) return {};
    platform::Size size = platform::sizeWithFont(*text, font, {width, platform::kUnbounded});
    // A text measured at 18 gives 21, one measured at 40 stays 40; an empty text has already
    // returned zero and skips this minimum.
    size.height = std::max(size.height, 21.0);
    return size;
}

void KestoDailyTenHeaderView::layoutSubviews()
{
    View::layoutSubviews();
    primaryLabel_->setBackgroundColor(Color::clear());
    // Set before the height is measured below, which reads the label's font. resetBannerData
    // reserves room with the same size 15, so change both together.
    primaryLabel_->setFont(platform::Font::systemFont(15));
    primaryLabel_->setTextColor(Color::fromRGB(0x444444));
    primaryLabel_->setHidden(true);
    bannerImageView_->setFrame(Rect::make(0, 0, bounds().size.width, pictureHeight));
    const auto text = primaryLabel_->text();
    if (!text || text->empty()) return;
    const double width = KestoDailyTenTextWidth();
    primaryLabel_->setHidden(false);
    primaryLabel_->setFrame(
        Rect::make(10, 128, width, dynamicHeight(width, primaryLabel_->font(), text).height));
}
