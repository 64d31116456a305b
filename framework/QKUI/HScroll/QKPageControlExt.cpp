/*
 * Draws a page control's dots as pictures by going over its subviews, taking subview i as the dot
 * of page i, after each change of the current page.
 */
#include "framework/QKUI/HScroll/QKPageControlExt.h"

#include "platform/ui/ImageView.h"

std::shared_ptr<QKPageControlExt> QKPageControlExt::make(const platform::Rect& frame)
{
    return platform::makeShared<QKPageControlExt>(frame);
}

QKPageControlExt::QKPageControlExt(MakeKey key, const platform::Rect& frame)
    : platform::PageControl(key, frame)
{
}

void QKPageControlExt::setCurrentPage(int page)
{
    // The base class goes first, because updateDots compares each dot with the new currentPage().
    platform::PageControl::setCurrentPage(page);
    updateDots();
}

void QKPageControlExt::updateDots()
{
    if (!activeImage_ || subviews().empty()) return;
    for (size_t i = 0; i < subviews().size(); ++i) {
        const auto& dot = subviews()[i];
        // Without an inactive picture the other dots are given null.
        const platform::ImagePtr& picture = int(i) == currentPage() ? activeImage_ : inactiveImage_;
        if (auto* imageView = dynamic_cast<platform::ImageView*>(dot.get())) {
            imageView->setImage(picture);
            // A picture stands for the dot: the tint would show round it.
            if (picture) dot->setBackgroundColor(std::nullopt);
        } else {
            // A dot that is no image view takes the picture as its layer's contents and keeps its
            // background.
            dot->layer()->setContents(picture);
        }
    }
}
