/*
 * Instantiates the paging template for QKBaseViewCTL once, matching the header's extern
 * declaration, and passes it the older form's switches and arrow pictures.
 */
#include "framework/QKUI/HScroll/QKHorizontalSlideViewCTL.h"

#include "framework/QKUI/HScroll/QKHorizontalSlide.inl"

template class QKHorizontalSlide<QKBaseViewCTL>;

QKHorizontalSlideViewCTL::QKHorizontalSlideViewCTL(MakeKey key)
    : QKHorizontalSlide(key,
        Form {.jumps = false,
            .pagesAreChildren = false,
            .refillsShownPages = false,
            .previousArrow = "bundle://pre_arrow.png",
            .nextArrow = "bundle://next_arrow.png"})
{
}
