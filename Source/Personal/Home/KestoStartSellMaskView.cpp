#include "Source/Personal/Home/KestoStartSellMaskView.h"

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "platform/device/Screen.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"

using namespace platform;

std::shared_ptr<KestoStartSellMaskView> KestoStartSellMaskView::make(const Rect& frame, const Rect& opaqueRect)
{
    auto mask = makeShared<KestoStartSellMaskView>();
    mask->setFrame(frame);
    mask->opaqueRect_ = opaqueRect;
    mask->hintView_ = QKImageView::make({(frame.size.width - 145) / 2, opaqueRect.origin.y - 125 - 10, 145, 125});
    mask->hintView_->setDefaultImage(QKImage("bundle://personal_home_start_sell_hit.png"));
    mask->cutHole();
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
    // The hole is the layer's mask (cutHole): a view draws straight into its window's
    // picture, so clearing the hole here would clear the row beneath it too.
    View::drawRect(canvas, rect);
}

void KestoStartSellMaskView::cutHole()
{
    const Size size = bounds().size;
    if (opaqueRect_.isEmpty() || !(size.width > 0 && size.height > 0)) {
        layer()->setMask(nullptr);
        return;
    }
    // Opaque everywhere but the hole: the dimming and the hint are kept, the hole shows
    // what lies beneath.
    Canvas shape(size, screen().scale);
    shape.fillRect({{0, 0}, size}, Color::black());
    shape.setBlendMode(BlendMode::Clear);
    shape.fillRect(opaqueRect_, Color::clear());
    auto cut = Layer::make();
    cut->setFrame({{0, 0}, size});
    cut->setContents(shape.image());
    layer()->setMask(cut);
}
