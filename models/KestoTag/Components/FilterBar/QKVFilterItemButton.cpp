/*
 * Lays out the title, picture and tag icon of one filter button by its kind. Each pass first works
 * out a centred title and picture, then lets the kind replace some of the frames or hide a part.
 * Setting the kind only stores it, so a change shows at the next layout.
 */
#include "models/KestoTag/Components/FilterBar/QKVFilterItemButton.h"

#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoTag/Components/FilterBar/QKVFilterBarArrowView.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using platform::Rect;

std::shared_ptr<QKVFilterItemButton> QKVFilterItemButton::make(const Rect& frame)
{
    return platform::makeShared<QKVFilterItemButton>(frame);
}

QKVFilterItemButton::QKVFilterItemButton(MakeKey key, const Rect& frame)
    : Button(key, platform::ButtonType::Custom, frame)
    , arrowView_(QKVFilterBarArrowView::make())
    , tagView_(QKImageView::make())
{
    layer()->setMasksToBounds(true);
    titleLabel()->setFont(platform::Font::systemFont(15));
    setContentMode(platform::ContentMode::ScaleToFill);
    tagView_->setUserInteractionEnabled(false);
    addSubview(tagView_);
}

void QKVFilterItemButton::layoutSubviews()
{
    // Runs first, so that the frames set below have the last word over the base button's own.
    Button::layoutSubviews();
    const double W = bounds().size.width;
    const double H = bounds().size.height;
    const auto& label = titleLabel();
    const auto& image = imageView();
    const std::string title = label->text().value_or("");
    const auto ts = platform::sizeWithFont(title, label->font(), {320, 18}, label->lineBreakMode());
    // Pictures carry their scale, so their size is already in points.
    const auto picture = currentImage();
    const double iw = picture ? picture->size().width : 0;
    const double ih = picture ? picture->size().height : 0;

    // The title, a gap of 3 and the picture are centred together. With no picture the gap still
    // counts, so the title sits 1.5 points left of the middle.
    Rect titleFrame {{(W - (ts.width + iw + 3)) / 2, (H - ts.height) / 2}, ts};
    Rect imageFrame {{titleFrame.origin.x + ts.width + 3, (H - ih) / 2}, {iw, ih}};
    Rect tagFrame;
    if (filterButtonType_ == 6) {
        // With W 100, a title of 30 and an arrow of 10 the row is 68 wide: the tag starts at 16,
        // the title at 40 and the arrow at 74.
        const double x0 = (W - (20 + 4 + ts.width + 4 + iw)) / 2;
        tagFrame = {{x0, (H - 20) / 2}, {20, 20}};
        titleFrame.origin.x = x0 + 24;
        imageFrame.origin.x = titleFrame.origin.x + ts.width + 4;
    }
    // Undoes what kind 4 or 5 hid in an earlier pass, since the kind may have changed.
    label->setHidden(false);
    image->setHidden(false);
    switch (filterButtonType_) {
    case 5:
        titleFrame = {{W - 42, (H - ts.height) / 2}, {40, ts.height}};
        image->setHidden(true);
        break;
    case 4:
        imageFrame = {{W - 33, (H - 25) / 2}, {25, 25}};
        label->setHidden(true);
        break;
    case 2:
        imageFrame = {{10, (H - 20) / 2}, {20, 20}};
        titleFrame
            = {{platform::utf16Length(title) < 3 ? 37.0 : 33.0, titleFrame.origin.y}, {W - 30, ts.height}};
        label->setLineBreakMode(platform::LineBreakMode::TruncateTail);
        break;
    default:
        break;
    }
    label->setFrame(titleFrame);
    image->setFrame(imageFrame);
    tagView_->setFrame(tagFrame);
}
