#include "Source/Personal/Home/KestoStartSellMaskView.h"

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/TapGestureRecognizer.h"

using namespace platform;

std::shared_ptr<KestoStartSellMaskView> KestoStartSellMaskView::make(const Rect& frame, const Rect& opaqueRect)
{
    auto mask = makeShared<KestoStartSellMaskView>();
    mask->setFrame(frame);
    mask->opaqueRect_ = opaqueRect;
    mask->hintView_ = QKImageView::make({(frame.size.width - 145) / 2, opaqueRect.origin.y - 125 - 10, 145, 125});
    mask->hintView_->setDefaultImage(QKImage("bundle://personal_home_start_sell_hit.png"));
    mask->addSubview(mask->hintView_);
    std::weak_ptr<KestoStartSellMaskView> weak = mask;
    mask->addGestureRecognizer(TapGestureRecognizer::make([weak](GestureRecognizer&) {
        if (auto self = weak.lock()) self->maskViewTapped();
    }));
    return mask;
}

KestoStartSellMaskView::KestoStartSellMaskView(MakeKey key)
    : View(key)
{
}

void KestoStartSellMaskView::maskViewTapped()
{
    if (auto target = delegate.lock()) target->startSellMaskViewClicked(*this);
}

void KestoStartSellMaskView::drawRect(Canvas& canvas, const Rect& rect)
{
    View::drawRect(canvas, rect);
    // The hole lets the row beneath show through the dimming.
    canvas.save();
    canvas.setBlendMode(BlendMode::Clear);
    canvas.fillRect(opaqueRect_, Color::clear());
    canvas.restore();
}
