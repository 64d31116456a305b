#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "framework/QKUI/ScrollPage/QKScrollPageTopBar.h"
#include "framework/QKUI/ScrollPage/QKScrollPageView.h"
#include "framework/QKUI/Table/QKTableViewDataSource.h"
#include "platform/ui/ScrollViewDelegate.h"

// What a page of a scroll-page screen is: a view controller that also implements this.
class QKScrollPageControllerDelegate {
public:
    virtual ~QKScrollPageControllerDelegate() = default;
    virtual int index() const = 0;
    virtual void setIndex(int index) = 0;
    // The item at the page's index.
    virtual void setObject(const std::shared_ptr<platform::Object>& object) = 0;
    virtual void prepareForReuse() = 0;
    // Optional: a page that answers getObject is given its item again when it holds another.
    virtual bool answersGetObject() const { return false; }
    virtual std::shared_ptr<platform::Object> getObject() const { return nullptr; }
};

using QKScrollPage = std::shared_ptr<platform::ViewController>;

// Tabs over swipeable pages (main thread): a strip of titles over a paged scroll view
// whose pages are child screens, one per title. Only the pages meeting the visible area
// are in the scroll view; the others are parked by class name for reuse. A jump of two
// or more pages shows as a one-page slide: the target is placed next to the current
// page, slid to, then moved to its own place without animation, so the pages between
// are never made. Subclasses name and make the pages through the hooks.
class QKScrollPageController : public QKBaseViewCTL,
                               public QKScrollPageTopBarDataSource,
                               public QKScrollPageTopBarDelegate,
                               public platform::ScrollViewDelegate {
public:
    using QKBaseViewCTL::QKBaseViewCTL;
    ~QKScrollPageController() override;

    const QKItems& items() const { return items_; }
    void setItems(QKItems items);
    const std::vector<QKScrollPage>& visiblePages() const { return visiblePages_; }
    const std::map<std::string, QKScrollPage>& recycledPages() const { return recycledPages_; }
    int selectedPage() const { return selectedPage_; }
    void setSelectedPage(int page) { selectedPage_ = page; }
    int clickedPage() const { return clickedPage_; }
    int pageGap() const { return pageGap_; }
    int moveToPageIndex() const { return moveToPageIndex_; }
    std::shared_ptr<QKScrollPageView> pagingScrollView() const { return pagingScrollView_.lock(); }
    std::shared_ptr<QKScrollPageTopBar> scrollPageTopBar() const { return scrollPageTopBar_.lock(); }
    const platform::Rect& viewRect() const { return viewRect_; }
    void setViewRect(const platform::Rect& rect) { viewRect_ = rect; }

    void reloadData();
    // Forgets every shown and parked page (their views and screens stay where they are).
    void clearPages()
    {
        visiblePages_.clear();
        recycledPages_.clear();
    }
    void reloadSelectedData();
    // Shows the page at once (no animation) and reports it.
    void toPage(int index);
    void toPageAnimate(int index, bool animate);
    void toPageWithAnimate(unsigned index, bool animate);

    virtual std::shared_ptr<QKScrollPageTopBar> createTopBar(const platform::Rect& rect);
    platform::Rect frameForPagingScrollView() const;
    platform::Rect frameForPageAtIndex(unsigned index) const;
    platform::Size contentSizeForPagingScrollView() const;

    void tilePages();
    void callBack();
    void configurePage(const QKScrollPage& page, unsigned index);
    // Takes the page parked under that class name out of the pool.
    QKScrollPage dequeueReusablePageWithIdentifier(const std::string& identifier);
    bool isDisplayingPageForIndex(unsigned index) const;
    QKScrollPage getDisplayingPageForIndex(unsigned index) const;
    // Null when there is none.
    std::optional<std::vector<QKScrollPage>> visibleViews() const;
    // The name pages are parked under and strip cells are pooled under.
    static std::string getNameFromClass(const std::type_info& type);
    template <typename T> static std::string getNameFromClass() { return getNameFromClass(typeid(T)); }
    void setEnableDragToRight(bool enable);

    // Hooks.
    virtual std::optional<std::string> getIdentifierByIndex(unsigned) { return std::nullopt; }
    virtual QKScrollPage pageForRowAtIndex(unsigned) { return nullptr; }
    virtual void didShowPage(const QKScrollPage&) { }
    virtual void clearSubControllers() { }

    // The strip's rows.
    int numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView&, platform::IndexPath) override;
    std::shared_ptr<platform::Object> objectForRowAtIndexPath(
        platform::TableView&, platform::IndexPath) override;
    QKScrollPageTopBarCellClass cellClassForObject(
        platform::TableView&, const std::shared_ptr<platform::Object>&) override;
    void didSelectItemAtIndex(platform::IndexPath indexPath) override;

    void scrollViewDidScroll(platform::ScrollView&) override { tilePages(); }
    void scrollViewDidEndDecelerating(platform::ScrollView&) override { callBack(); }
    void scrollViewDidEndScrollingAnimation(platform::ScrollView&) override;

    void viewDidLoad() override;
    unsigned supportedInterfaceOrientations() const override
    {
        return platform::InterfaceOrientationMaskPortrait;
    }

private:
    void park(const QKScrollPage& page);
    void fitPagesToPagingView();
    static QKScrollPageControllerDelegate* protocol(const QKScrollPage& page);

    QKItems items_;
    std::vector<QKScrollPage> visiblePages_;
    std::map<std::string, QKScrollPage> recycledPages_;
    int selectedPage_ = 0;
    int clickedPage_ = 0;
    int pageGap_ = 0;
    int moveToPageIndex_ = 0;
    std::weak_ptr<QKScrollPageView> pagingScrollView_;
    std::weak_ptr<QKScrollPageTopBar> scrollPageTopBar_;
    platform::Rect viewRect_;
};
