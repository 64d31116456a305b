/*
 * Draws one wish as a bordered keyword button with a selection mark on its top-left corner and a
 * count badge on its top-right. resetObjectVo stores the wish and its count text, then requests
 * layout; layoutSubviews places the three subviews and decides whether the badge shows. Edit mode
 * and selection are separate: editModel and showSelected change colours and the mark directly,
 * without a layout pass.
 */
#include "Source/Personal/WishList/KestoHeartWishView.h"

#include <algorithm>

#include "Source/Personal/WishList/KestoHeartWishCountLabel.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Button/QKButton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoHeartWishBVO.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"

using namespace platform;

namespace {

constexpr std::uint32_t selectedBorder = 0xE63B53;
constexpr std::uint32_t plainBorder = 0x999999;
constexpr std::uint32_t titleGrey = 0x444444;
constexpr double badgeSide = 18;

ImagePtr mark(bool selected)
{
    return QKURLCache::sharedCache()->imageForURL(
        selected ? "bundle://wish_select.png" : "bundle://wish_disselect.png");
}

} // namespace

std::shared_ptr<KestoHeartWishView> KestoHeartWishView::make(const Rect& frame)
{
    return makeShared<KestoHeartWishView>(frame);
}

KestoHeartWishView::KestoHeartWishView(MakeKey key, const Rect& frame)
    : View(key, frame)
{
    selectImageView_ = QKButton::make();
    selectImageView_->setBackgroundColor(Color::clear());
    selectImageView_->setHidden(true);
    // The Button:: qualifier calls the base setter directly, bypassing any setImage that QKButton
    // declares itself.
    selectImageView_->Button::setImage(mark(false), ControlStateNormal);
    selectImageView_->setTag(KestoHeartWishSelectMarkTag);

    wishButton_ = Button::make();
    wishButton_->setBackgroundColor(Color::white());
    wishButton_->titleLabel()->setFont(Font::systemFont(14));
    wishButton_->layer()->setBorderColor(Color::fromRGB(plainBorder));
    wishButton_->layer()->setBorderWidth(SuitOnePixelHeight());
    wishButton_->layer()->setCornerRadius(2);

    heartWishCountLabel_ = KestoHeartWishCountLabel::make();
    heartWishCountLabel_->setBackgroundColor(Color::red());
    heartWishCountLabel_->setTextColor(Color::white());
    heartWishCountLabel_->setTextAlignment(TextAlignment::Center);
    heartWishCountLabel_->setFont(Font::systemFont(11));
    heartWishCountLabel_->setLineBreakMode(LineBreakMode::WordWrap);

    // The button goes in first so that the mark and badge, which overlap its top corners, sit
    // above it.
    addSubview(wishButton_);
    addSubview(selectImageView_);
    addSubview(heartWishCountLabel_);
    setBackgroundColor(Color::clear());
}

void KestoHeartWishView::resetObjectVo(const std::shared_ptr<KestoHeartWishBVO>& wish)
{
    wishVo_ = wish;
    // Clearing first keeps a reused view from showing the previous wish's count when the new wish
    // is null or has none.
    wishCount_.clear();
    if (wish && !wish->count.isNilOrNull()) wishCount_ = wish->count.description();
    wishButton_->setTitle(wish ? wish->keyword : std::nullopt, ControlStateNormal);
    heartWishCountLabel_->setText(wishCount_);
    // Badge width and visibility both depend on the count and are worked out only in
    // layoutSubviews.
    setNeedsLayout();
}

// Leaves the selected flag, border and mark image as showSelected last set them; only the title
// colours and the mark's visibility change here.
void KestoHeartWishView::editModel(bool edit)
{
    editStatus_ = edit;
    wishButton_->setTitleColor(Color::fromRGB(titleGrey), ControlStateNormal);
    wishButton_->setTitleColor(Color::red(), ControlStateHighlighted);
    wishButton_->setTitleColor(edit ? Color::red() : Color::fromRGB(titleGrey), ControlStateSelected);
    selectImageView_->setHidden(!edit);
    if (edit) bringSubviewToFront(selectImageView_.get());
}

void KestoHeartWishView::showSelected(bool selected)
{
    // The mark is revealed whatever editStatus_ holds, so calling this after editModel(false)
    // brings it back.
    selectImageView_->setHidden(false);
    wishButton_->setSelected(selected);
    wishButton_->layer()->setBorderColor(Color::fromRGB(selected ? selectedBorder : plainBorder));
    selectImageView_->setBackgroundColor(Color::clear());
    selectImageView_->Button::setImage(mark(selected), ControlStateNormal);
}

void KestoHeartWishView::layoutSubviews()
{
    View::layoutSubviews();
    const Size size = bounds().size;
    // Anchored to the bottom edge, with 9 points free at each side for the overhanging mark and
    // badge. At 100 by 60 the button is x 9 to 91, y 26 to 59. Below a height of 43 the mark and
    // badge start above the view's top.
    const Rect button {9, size.height - 34, size.width - 18, 33};
    wishButton_->setFrame(button);
    selectImageView_->setFrame(Rect {0, button.origin.y - 9, badgeSide, badgeSide});
    const double right = button.origin.x + button.size.width;
    if (utf16Length(wishCount_) > 1) {
        const double t = dynamicWidth(badgeSide, heartWishCountLabel_->font(), wishCount_).width;
        // Longer text grows the badge leftwards: its right edge stays at right + 8, as in the
        // single-character case. With right at 91 and t at 18 it spans 63 to 99, against 81 to 99
        // for one character.
        heartWishCountLabel_->setFrame(Rect {right - 10 - t, button.origin.y - 9, t + badgeSide, badgeSide});
    } else {
        heartWishCountLabel_->setFrame(Rect {right - 10, button.origin.y - 9, badgeSide, badgeSide});
    }
    const bool reached = isReached(wishVo().get());
    heartWishCountLabel_->setHidden(!reached);
    if (reached) heartWishCountLabel_->setNeedsLayout();
}

bool KestoHeartWishView::isReached(const KestoHeartWishBVO* wish)
{
    // A count the service sent as text is not a count.
    return wish && wish->count.isNumber() && wish->count.intValue() > 0;
}

Size KestoHeartWishView::dynamicWidth(double height, const Font& font, const std::optional<std::string>& text)
{
    // Nil or empty text is measured as a single space, and the result is then raised to at least
    // badgeSide.
    const std::string measured = text && !text->empty() ? *text : std::string(" ");
    Size size = sizeWithFont(measured, font, {kUnbounded, height});
    size.width = std::max(size.width, badgeSide);
    return size;
}
