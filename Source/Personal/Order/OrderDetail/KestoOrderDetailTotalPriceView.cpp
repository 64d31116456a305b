/*
 * Shows a fixed caption and, beside it, an order's total as rich text. The constructor sets up the
 * labels, while resetFrame gives them their frames and the total, so it has to run before anything
 * readable appears.
 */
#include "Source/Personal/Order/OrderDetail/KestoOrderDetailTotalPriceView.h"

#include "Source/Personal/Order/OrderDetail/KestoOrderDetailCells.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoOrderBVO.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextLabel.h"

using namespace platform;

std::shared_ptr<KestoOrderDetailTotalPriceView> KestoOrderDetailTotalPriceView::make(const Rect& frame)
{
    return makeShared<KestoOrderDetailTotalPriceView>(frame);
}

KestoOrderDetailTotalPriceView::KestoOrderDetailTotalPriceView(MakeKey key, const Rect& frame)
    : View(key, frame)
    , priceLabel_(Label::make())
    , priceContentLabel_(RichTextLabel::make())
{
    priceLabel_->setBackgroundColor(Color::clear());
    priceLabel_->setFont(Font::systemFont(14));
    priceLabel_->setTextColor(Color::fromRGB(0x444444));
    priceLabel_->setText(std::string("总金额:"));
    priceContentLabel_->setBackgroundColor(Color::clear());
    addSubview(priceLabel_);
    addSubview(priceContentLabel_);
}

void KestoOrderDetailTotalPriceView::resetFrame(const std::shared_ptr<KestoOrderBVO>& order)
{
    const Size size = bounds().size;
    addTopLineLayerOnce(*this, lineLayerName, size.width);
    // Both labels are 18 high and centred: in a bar 32 high the caption sits at y = 7 and the
    // total one point lower.
    priceLabel_->setFrame(Rect::make(10, (size.height - 18) / 2, 55, 18));
    // The amount counts hundredths of a yuan, so 990 gives "9.9" and 600 gives "6", as %g drops
    // trailing zeros.
    const std::string cash = stringWithFormat("%g", (order ? order->amount.doubleValue() : 0) / 100);
    priceContentLabel_->setMarkup(KestoOrderDetailPriceMarkup(order ? order->score : Value(), cash));
    priceContentLabel_->setFrame(Rect::make(60, (size.height - 18) / 2 + 1, 200, 18));
}
