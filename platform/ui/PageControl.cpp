/*
 * Draws a page indicator whose subviews are its dots, so subview order is page order and the
 * subview count is matched to the page count. Setters store a value and then recolour all dots in
 * one pass, while layout centres the row in the bounds. A tap that ends inside moves one page and
 * notifies the targets only if the page really changed.
 */
#include "platform/ui/PageControl.h"

#include <algorithm>

#include "platform/ui/ImageView.h"
#include "platform/ui/Touch.h"

namespace platform {

std::shared_ptr<PageControl> PageControl::make(const Rect& frame)
{
    return makeShared<PageControl>(frame);
}

PageControl::PageControl(MakeKey key, const Rect& frame)
    : Control(key, frame)
{
    setOpaque(false);
}

void PageControl::setNumberOfPages(int pages)
{
    numberOfPages_ = std::max(0, pages);
    while (int(subviews().size()) > numberOfPages_) {
        auto last = subviews().back();
        last->removeFromSuperview();
    }
    while (int(subviews().size()) < numberOfPages_) {
        auto dot = ImageView::make(Rect::make(0, 0, dotSize, dotSize));
        dot->layer()->setCornerRadius(dotSize / 2);
        dot->setUserInteractionEnabled(false);
        addSubview(dot);
    }
    setNeedsLayout();
    // Pulls the current page back into range and colours the new dots: going from five pages to
    // three while on page 4 lands on page 2. No value-changed event is sent.
    setCurrentPage(currentPage_);
}

void PageControl::setCurrentPage(int page)
{
    // The inner max keeps the upper bound at 0 when there are no pages; clamp needs its bounds in
    // order.
    currentPage_ = std::clamp(page, 0, std::max(0, numberOfPages_ - 1));
    updateDots();
}

void PageControl::setHidesForSinglePage(bool hides)
{
    hidesForSinglePage_ = hides;
    updateDots();
}

void PageControl::setPageIndicatorTintColor(Color color)
{
    pageTint_ = color;
    updateDots();
}

void PageControl::setCurrentPageIndicatorTintColor(Color color)
{
    currentTint_ = color;
    updateDots();
}

void PageControl::updateDots()
{
    bool shows = showsDots();
    for (size_t i = 0; i < subviews().size(); ++i) {
        const auto& dot = subviews()[i];
        dot->setHidden(!shows);
        auto* picture = dynamic_cast<ImageView*>(dot.get());
        // A picture shows without a tint behind it, for the current page too.
        if (picture && picture->image())
            dot->setBackgroundColor(std::nullopt);
        else
            dot->setBackgroundColor(int(i) == currentPage_ ? currentTint_ : pageTint_);
    }
}

void PageControl::layoutSubviews()
{
    // Three pages take 3 * 7 + 2 * 9 = 39 points, with dots starting 0, 16 and 32 from the row's
    // left edge.
    Size size = sizeForNumberOfPages(numberOfPages_);
    double x = bounds().midX() - size.width / 2;
    double y = bounds().midY() - dotSize / 2;
    for (size_t i = 0; i < subviews().size(); ++i)
        subviews()[i]->setFrame(Rect::make(x + double(i) * (dotSize + dotSpacing), y, dotSize, dotSize));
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
    // A tap past either end changes nothing and sends no event.
    if (page == currentPage_) return;
    setCurrentPage(page);
    sendActionsForControlEvents(ControlEventValueChanged);
}

} // namespace platform
