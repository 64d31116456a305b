#include "models/KestoCore/KestoCore/Common/Controllers/KestoHorizontalSlideVCL.h"

#include "framework/QKUI/HScroll/QKHorizontalSlide.inl"

template class QKHorizontalSlide<KestoVCL>;

using namespace platform;

KestoHorizontalSlideVCL::KestoHorizontalSlideVCL(MakeKey key)
    : QKHorizontalSlide(key,
        Form {.jumps = true,
            .pagesAreChildren = true,
            .refillsShownPages = true,
            .previousArrow = "bundle://pre_arrow@2x.png",
            .nextArrow = "bundle://next_arrow@2x.png"})
{
}

Rect KestoHorizontalSlideVCL::frameForPagingScrollView()
{
    Rect f = view()->frame();
    if (scrollViewTopMargin_ > 0.1) f.size.height -= scrollViewTopMargin_;
    return f;
}

void KestoHorizontalSlideVCL::hideArrowButtonAlltime()
{
    for (const auto& arrow : {leftArrowButton(), rightArrowButton()}) {
        if (!arrow) continue;
        arrow->setAlpha(0);
        arrow->setUserInteractionEnabled(false);
    }
}
