#pragma once

#include <memory>

#include "platform/ui/Control.h"

namespace platform {

// A row of dots, one a page, the current one filled: each dot is an image view subview
// (tinted by its background unless a caller gives it a picture). A tap on the left
// or right half goes back or forward one page and sends value-changed.
class PageControl : public Control {
public:
    static std::shared_ptr<PageControl> make(const Rect& frame = {});
    explicit PageControl(MakeKey key, const Rect& frame = {});

    int numberOfPages() const { return numberOfPages_; }
    void setNumberOfPages(int pages);
    // Clamped to the pages.
    int currentPage() const { return currentPage_; }
    virtual void setCurrentPage(int page);
    // With one page (or none) the dots are not drawn.
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool hides);
    Color pageIndicatorTintColor() const { return pageTint_; }
    void setPageIndicatorTintColor(Color color);
    Color currentPageIndicatorTintColor() const { return currentTint_; }
    void setCurrentPageIndicatorTintColor(Color color);
    // Whether the dots are shown now.
    bool showsDots() const;

    Size sizeForNumberOfPages(int pages) const;
    Size sizeThatFits(Size) const override { return sizeForNumberOfPages(numberOfPages_); }
    void endTracking(const Touch* touch) override;
    void layoutSubviews() override;

    static constexpr double dotSize = 7;
    static constexpr double dotSpacing = 9;

private:
    void updateDots();

    int numberOfPages_ = 0;
    int currentPage_ = 0;
    bool hidesForSinglePage_ = false;
    Color pageTint_ = Color::make(1, 1, 1, 0.2);
    Color currentTint_ = Color::white();
};

} // namespace platform
