#pragma once

#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "framework/QKUI/HScroll/QKHorizontalSlide.h"

// The framework's older sideways-paging screen: every move scrolls (no one-page jump),
// pages are made without parameters and are not child controllers, a parked page hears
// viewDidDisappear, and a shown page keeps the object it has. Main thread.
class QKHorizontalSlideViewCTL : public QKHorizontalSlide<QKBaseViewCTL> {
public:
    explicit QKHorizontalSlideViewCTL(MakeKey key);
};

extern template class QKHorizontalSlide<QKBaseViewCTL>;
