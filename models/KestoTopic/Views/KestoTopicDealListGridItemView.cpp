#include "models/KestoTopic/Views/KestoTopicDealListGridItemView.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/TextLayout.h"

#include "framework/QKUI/Button/QKButton.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Components/Label/KestoDeleteLineLabel.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItemMaskView.h"
#include "platform/ui/Label.h"

using platform::Rect;

std::shared_ptr<KestoTopicDealListGridItemView> KestoTopicDealListGridItemView::make()
{
    return platform::makeShared<KestoTopicDealListGridItemView>();
}

KestoTopicDealListGridItemView::KestoTopicDealListGridItemView(MakeKey key)
    : KestoDealListGridItemView(key)
{
    const double s = screenFactor();
    const double width = 150 * s;
    // x and widths follow the screen, y and heights stay: the row does not grow.
    const auto at = [s](double x, double y, double w, double h) { return Rect::make(x * s, y, w * s, h); };
    keepsSoldCountWidth = true;
    setFrame(Rect::make(0, 0, width, tileHeight));
    maskButton()->setFrame(bounds());
    imageView->setFrame(Rect::make(0, 0, width, pictureHeight));
    imageView->setContentMode(platform::ContentMode::ScaleAspectFill);
    imageView->setClipsToBounds(true);
    imageViewRect = imageView->frame();
    maskView2->setFrame(imageViewRect);
    soldOutImageView->setFrame(Rect::make(width - 46 * s, 0, 46 * s, 46 * s));
    tipPrivilegeLabel->setFrame(Rect::make(0, pictureHeight - 14, width, 14));
    todayImageView->setFrame(at(118, 155, 28, 14));
    privilegeImageView->setFrame(at(118, 155, 28, 14));
    titleLabel->setFrame(at(5, 152, 140, 36));
    priceLabel->setFrame(at(5, 187, 80, 20));
    discountLabel->setFrame(at(110, 190, 35, 14));
    pointLabel->setFrame(at(5, 207, 60, 14));
    postLabel->setFrame(at(110, 207, 35, 14));
    soldCountLabel->setFrame(at(57, 207, 88, 14));
}

void KestoTopicDealListGridItemView::layoutSubviews()
{
    KestoDealListGridItemView::layoutSubviews();
    // A title of two lines runs a little taller than 36 points in this font: the label
    // grows to hold its second line instead of cutting the title after the first.
    Rect title = titleLabel->frame();
    const double lines = titleLabel->sizeThatFits({title.size.width, platform::kUnbounded}).height;
    title.size.height = std::max(36.0, std::ceil(lines));
    titleLabel->setFrame(title);
}
