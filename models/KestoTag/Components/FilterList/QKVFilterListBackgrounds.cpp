/*
 * Draws the backgrounds that sit behind filter rows, plain or selected. The plain one paints
 * itself in drawRect, while the two selected ones hold an image view and fit it to their bounds on
 * each layout pass. The picture background can be switched to a pill, which changes both its look
 * and its layout.
 */
#include "models/KestoTag/Components/FilterList/QKVFilterListBackgrounds.h"

#include <cmath>

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Additions/UIColor+Hex.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "platform/graphics/Canvas.h"

using platform::Rect;

std::shared_ptr<QKVFilterListTableBackgroundView> QKVFilterListTableBackgroundView::make(const Rect& frame)
{
    return platform::makeShared<QKVFilterListTableBackgroundView>(frame);
}

QKVFilterListTableBackgroundView::QKVFilterListTableBackgroundView(MakeKey key, const Rect& frame)
    : View(key, frame)
{
}

void QKVFilterListTableBackgroundView::drawRect(platform::Canvas& canvas, const Rect&)
{
    const auto b = bounds();
    if (auto color = backgroundColor()) canvas.fillRect(b, *color);
    if (!needDrawLine_) return;
    // Two hairlines, in whole points.
    const double width = std::floor(2 * SuitOnePixelHeight());
    // Saved and restored around the line, so its colour and width do not carry over into later
    // drawing.
    canvas.save();
    canvas.setStrokeColor(colorWithHex(0xD1D1D1));
    canvas.setLineWidth(width);
    canvas.beginPath();
    // The path runs along the bottom edge itself and a stroke is centred on its path, so half the
    // width falls inside the bounds.
    canvas.moveTo({b.origin.x, b.origin.y + b.size.height});
    canvas.lineTo({b.origin.x + b.size.width, b.origin.y + b.size.height});
    canvas.strokePath();
    canvas.restore();
}

std::shared_ptr<QKVFilterListSelectedBgView> QKVFilterListSelectedBgView::make(const Rect& frame)
{
    return platform::makeShared<QKVFilterListSelectedBgView>(frame);
}

QKVFilterListSelectedBgView::QKVFilterListSelectedBgView(MakeKey key, const Rect& frame)
    : View(key, frame)
    , imageView_(QKImageView::make())
{
    imageView_->setUrlPath("bundle://v6_category_filterbar_selected_cell_bg@2x.png");
    addSubview(imageView_);
}

void QKVFilterListSelectedBgView::resetImage(const std::string& url)
{
    // Leaves pill_ as it is: after customBgBarSort, a new picture still gets the pill's frame and
    // red backing.
    imageView_->setUrlPath(url);
}

void QKVFilterListSelectedBgView::customBgBarSort()
{
    pill_ = true;
    // The picture is removed so that the red fill alone shows.
    imageView_->setUrlPath(std::nullopt);
    imageView_->setBackgroundColor(colorWithHex(0xE53352));
    imageView_->layer()->setBorderColor(colorWithHex(0xE53352));
    imageView_->layer()->setBorderWidth(1);
    imageView_->layer()->setCornerRadius(15.5);
    // pill_ is read in layoutSubviews, so the new frame needs another layout pass.
    setNeedsLayout();
}

void QKVFilterListSelectedBgView::layoutSubviews()
{
    View::layoutSubviews();
    // In a row of 280 by 50 the pill starts at x (280 - 150) / 2 = 65 and y (50 - 29.5) / 2 =
    // 10.25. In a row narrower than 150 it sticks out equally on both sides.
    const auto s = bounds().size;
    if (pill_)
        imageView_->setFrame({{(s.width - 150) / 2, (s.height - 29.5) / 2}, {150, 29.5}});
    else
        imageView_->setFrame(bounds());
}

std::shared_ptr<KestoFilterListSubCatSelBgView> KestoFilterListSubCatSelBgView::make(const Rect& frame)
{
    return platform::makeShared<KestoFilterListSubCatSelBgView>(frame);
}

KestoFilterListSubCatSelBgView::KestoFilterListSubCatSelBgView(MakeKey key, const Rect& frame)
    : View(key, frame)
    , imageView_(platform::ImageView::make(Rect {{0, 0}, frame.size}))
{
    imageView_->setBackgroundColor(colorWithHex(0xF6F6F6));
    addSubview(imageView_);
}

void KestoFilterListSubCatSelBgView::layoutSubviews()
{
    View::layoutSubviews();
    // The constructor sized the image view from the first frame, which may be empty; this keeps it
    // filling the view after a resize.
    imageView_->setFrame(bounds());
}
