#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/ViewController.h"

// What a page of a horizontal slide screen is: a view controller that also implements this.
class QKHorizontalSlidePage {
public:
    virtual ~QKHorizontalSlidePage() = default;
    virtual int index() const = 0;
    virtual void setIndex(int index) = 0;
    // The item of the page's index.
    virtual void setObject(const std::shared_ptr<platform::Object>& object) = 0;
    // The slide screen that shows the page (hold it weakly).
    virtual void setHParentController(const std::shared_ptr<platform::ViewController>& parent) = 0;
    // Start loading the content for the object.
    virtual void loadData() = 0;
    virtual void prepareForReuse() = 0;
    // Optional: a page that answers getObject is given its item again when it holds another.
    virtual bool answersGetObject() const { return false; }
    virtual std::shared_ptr<platform::Object> getObject() const { return nullptr; }
};

using QKHorizontalSlidePagePtr = std::shared_ptr<platform::ViewController>;
// Makes a page with its opening parameters (nil for a page made without any).
using QKHorizontalSlidePageClass = std::function<QKHorizontalSlidePagePtr(const platform::Value& params)>;

// A screen paging sideways through pages of one class, one per item, with previous and
// next arrows over its edges. Only the pages meeting the visible area are in the paging
// view; the others wait in a pool and come back for any index. The screen names no title
// strip: screens built on it add one and follow didShowPage. Two forms share this code:
// the app's (a jump of two or more pages shows as a one-page slide, pages are children
// made with {"pageType": index}, an optional top margin) and the framework's older one
// (every move scrolls, pages made without parameters). Main thread.
template <class Screen> class QKHorizontalSlide : public Screen, public platform::ScrollViewDelegate {
public:
    using Page = QKHorizontalSlidePagePtr;

    const std::vector<std::shared_ptr<platform::Object>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<platform::Object>> items);
    const QKHorizontalSlidePageClass& instanceClass() const { return instanceClass_; }
    void setInstanceClass(QKHorizontalSlidePageClass pageClass) { instanceClass_ = std::move(pageClass); }
    // Makes pages of class T (made with makeShared, then handed the parameters when it
    // takes them through initWithParams).
    template <class T> void setInstanceClass();

    const std::shared_ptr<platform::ScrollView>& pagingScrollView() const { return pagingScrollView_; }
    const std::vector<Page>& visiblePages() const { return visiblePages_; }
    const std::vector<Page>& recycledPages() const { return recycledPages_; }
    int selectedPage() const { return selectedPage_; }
    void setSelectedPage(int page) { selectedPage_ = page; }
    const std::shared_ptr<platform::Button>& leftArrowButton() const { return leftArrowButton_; }
    const std::shared_ptr<platform::Button>& rightArrowButton() const { return rightArrowButton_; }

    // Shown at once and reported.
    void toPage(int index);
    void toPageAnimate(int index, bool animate) { toPageWithAnimate(index, animate); }
    void toPageWithAnimate(int index, bool animate);
    void nextPage();
    void prePage();

    virtual platform::Rect frameForPagingScrollView();
    platform::Rect frameForPageAtIndex(unsigned index) const;
    platform::Size contentSizeForPagingScrollView() const;

    void tilePages();
    void callBack();
    void configurePage(const Page& page, unsigned index);
    // Forgets every shown and pooled page (the caller removes their views).
    void clearPages()
    {
        visiblePages_.clear();
        recycledPages_.clear();
    }
    // Any one pooled page, taken out of the pool; null when the pool is empty.
    Page dequeueRecycledPage();
    bool isDisplayingPageForIndex(unsigned index) const
    {
        return getDisplayingPageForIndex(index) != nullptr;
    }
    Page getDisplayingPageForIndex(unsigned index) const;
    // Null when no page is shown.
    std::optional<std::vector<Page>> visibleViews() const;
    void hideArrowButton(bool hide);

    // Hooks.
    virtual void didShowPage(const Page&) { }
    virtual void didHidePage(const Page&) { }
    virtual void clearSubControllers() { }

    void scrollViewDidScroll(platform::ScrollView&) override;
    void scrollViewDidEndDecelerating(platform::ScrollView&) override { callBack(); }
    void scrollViewDidEndScrollingAnimation(platform::ScrollView&) override { callBack(); }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    unsigned supportedInterfaceOrientations() const override
    {
        return platform::InterfaceOrientationMaskPortrait;
    }

protected:
    struct Form {
        bool jumps; // a far move slides one page, then settles
        bool pagesAreChildren; // pages join the screen as child controllers, made with parameters
        bool refillsShownPages; // a shown page holding another object gets its own again
        const char* previousArrow;
        const char* nextArrow;
    };
    QKHorizontalSlide(typename Screen::MakeKey key, Form form)
        : Screen(key)
        , form_(form)
    {
    }
    ~QKHorizontalSlide() override;

    int pageGap_ = 0;
    int moveToPageIndex_ = 0;
    double scrollViewTopMargin_ = 0;

private:
    static QKHorizontalSlidePage* protocol(const Page& page);
    Page makePage(int index);
    void park(const Page& page);
    void showArrowsForPage(int index);
    void fitPagesToPagingView();
    platform::Rect slotRect(int slot);

    Form form_;
    std::vector<std::shared_ptr<platform::Object>> items_;
    QKHorizontalSlidePageClass instanceClass_;
    std::shared_ptr<platform::ScrollView> pagingScrollView_;
    std::vector<Page> visiblePages_;
    std::vector<Page> recycledPages_;
    int selectedPage_ = 0;
    std::shared_ptr<platform::Button> leftArrowButton_;
    std::shared_ptr<platform::Button> rightArrowButton_;
    platform::Size fittedSize_;
};

template <class Screen> template <class T> void QKHorizontalSlide<Screen>::setInstanceClass()
{
    instanceClass_ = [](const platform::Value& params) -> Page {
        auto page = platform::makeShared<T>();
        if constexpr (requires { page->initWithParams(params); })
            if (!params.isNil()) page->initWithParams(params);
        return page;
    };
}
