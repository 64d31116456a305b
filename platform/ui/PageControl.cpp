#include "platform/ui/PageControl.h"

#include <algorithm>

#include "platform/graphics/Canvas.h"
#include "platform/ui/Touch.h"

namespace platform {

std::shared_ptr<PageControl> PageControl::make(const Rect& frame)
{
    return std::make_shared<PageControl>(frame);
}

PageControl::PageControl(const Rect& frame)
    : Control(frame)
{
    setOpaque(false);
}

void PageControl::setNumberOfPages(int pages)
{
    numberOfPages_ = std::max(0, pages);
    setCurrentPage(currentPage_);
}

void PageControl::setCurrentPage(int page)
{
    currentPage_ = std::clamp(page, 0, std::max(0, numberOfPages_ - 1));
    setNeedsDisplay();
}

void PageControl::setHidesForSinglePage(bool hides)
{
    hidesForSinglePage_ = hides;
    setNeedsDisplay();
}

bool PageControl::showsDots() const
{
    return numberOfPages_ > 0 && !(hidesForSinglePage_ && numberOfPages_ <= 1);
}

Size PageControl::sizeForNumberOfPages(int pages) const
{
    if (pages <= 0) return {0, 37};
    return {pages * dotSize + (pages - 1) * dotSpacing, 37};
}

void PageControl::endTracking(const Touch* touch)
{
    if (!touch || !isTouchInside() || numberOfPages_ <= 1) return;
    int page = currentPage_ + (touch->locationInView(this).x < bounds().midX() ? -1 : 1);
    page = std::clamp(page, 0, numberOfPages_ - 1);
    if (page == currentPage_) return;
    setCurrentPage(page);
    sendActionsForControlEvents(ControlEventValueChanged);
}

void PageControl::drawRect(Canvas& canvas, const Rect&)
{
    if (!showsDots()) return;
    Size size = sizeForNumberOfPages(numberOfPages_);
    double x = bounds().midX() - size.width / 2;
    double y = bounds().midY() - dotSize / 2;
    for (int i = 0; i < numberOfPages_; ++i) {
        canvas.setFillColor(i == currentPage_ ? currentTint_ : pageTint_);
        canvas.fillEllipse(Rect::make(x + i * (dotSize + dotSpacing), y, dotSize, dotSize));
    }
}

} // namespace platform
