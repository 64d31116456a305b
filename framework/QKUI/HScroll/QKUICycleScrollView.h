#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

class QKPageControlExt;
class QKUICycleScrollView;

namespace platform {
class TapGestureRecognizer;
}

// The base of a banner page; pages are reused by identifier like table cells.
class QKUICycleScrollSubView : public platform::View {
public:
    explicit QKUICycleScrollSubView(
        MakeKey key, const platform::Rect& frame = {}, std::string reuseIdentifier = "circleScrollView")
        : platform::View(key, frame)
        , reuseIdentifier_(std::move(reuseIdentifier))
    {
    }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }

private:
    std::string reuseIdentifier_;
};

class QKUICycleScrollViewDataSource {
public:
    virtual ~QKUICycleScrollViewDataSource() = default;
    virtual int numberOfPagesInScrollView(QKUICycleScrollView&) = 0;
    // The page view for an index (scrollView:pageAtIndex:).
    virtual std::shared_ptr<QKUICycleScrollSubView> scrollView(QKUICycleScrollView&, int index) = 0;
};

class QKUICycleScrollViewDelegate {
public:
    virtual ~QKUICycleScrollViewDelegate() = default;
    // A tap on the current page (cycleScrollView:didClickPageAtIndex:).
    virtual void cycleScrollView(QKUICycleScrollView&, int /*index*/) { }
    virtual void cycleScrollViewWillBeginDragging(QKUICycleScrollView&) { }
    virtual void cycleScrollViewDidEndDragging(QKUICycleScrollView&, bool /*decelerate*/) { }
};

// An endless banner (main thread): a paged scroll view of three slots (previous, current,
// next) that always comes to rest on the middle one, and a row of dots along the bottom.
// Reaching an outer slot moves the current page by one, wrapping at both ends, and fills
// the slots again around it. It has no timer: owners turn it with setCenterPageIndex.
class QKUICycleScrollView : public platform::View, public platform::ScrollViewDelegate {
public:
    static std::shared_ptr<QKUICycleScrollView> make(const platform::Rect& frame);
    explicit QKUICycleScrollView(MakeKey key, const platform::Rect& frame);
    ~QKUICycleScrollView() override;

    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<QKPageControlExt>& pageControl() const { return pageControl_; }
    int totalPages() const { return totalPages_; }
    int currentPage() const { return curPage_; }
    void setCurrentPage(int page) { curPage_ = page; }
    const std::vector<std::shared_ptr<QKUICycleScrollSubView>>& curViews() const { return curViews_; }
    bool animating() const { return animating_; }
    // Reuse identifier -> every page view made with it.
    const std::map<std::string, std::vector<std::shared_ptr<QKUICycleScrollSubView>>>& cacheDict() const
    {
        return cacheDict_;
    }

    std::shared_ptr<QKUICycleScrollViewDataSource> dataSource() const { return dataSource_.lock(); }
    // Reloads.
    void setDataSource(std::weak_ptr<QKUICycleScrollViewDataSource> dataSource);
    std::shared_ptr<QKUICycleScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<QKUICycleScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // Asks for the count; with none, leaves everything as it was.
    void reloadData();
    // Fills the three slots around the current page and rests on the middle one.
    void loadData();
    // A cached view of the identifier that is not in a slot; null when all are in use.
    std::shared_ptr<QKUICycleScrollSubView> dequeueReusablePage(const std::string& reuseIdentifier);
    // Animated: always advances exactly one page (the index is only checked to be a page).
    void setCenterPageIndex(unsigned page, unsigned oldPage, bool animated);
    // The view replaces the middle slot when index is the current page.
    void setViewContent(const std::shared_ptr<QKUICycleScrollSubView>& view, int index);
    int validPageValue(int value) const;

    void layoutSubviews() override;
    void scrollViewDidScroll(platform::ScrollView&) override;
    void scrollViewDidEndDecelerating(platform::ScrollView&) override;
    void scrollViewWillBeginDragging(platform::ScrollView&) override;
    void scrollViewDidEndDragging(platform::ScrollView&, bool decelerate) override;

private:
    void initContent();
    void addToCache(const std::shared_ptr<QKUICycleScrollSubView>& view);
    void getDisplayImagesWithCurpage(int page);
    bool isInCurViews(const QKUICycleScrollSubView* view) const;
    void addTap(const std::shared_ptr<QKUICycleScrollSubView>& view);
    void handleTap();

    std::shared_ptr<platform::ScrollView> scrollView_;
    std::shared_ptr<QKPageControlExt> pageControl_;
    int totalPages_ = 0;
    int curPage_ = 0;
    std::vector<std::shared_ptr<QKUICycleScrollSubView>> curViews_;
    bool curViewsMade_ = false;
    std::map<std::string, std::vector<std::shared_ptr<QKUICycleScrollSubView>>> cacheDict_;
    bool animating_ = false;
    std::weak_ptr<QKUICycleScrollViewDataSource> dataSource_;
    std::weak_ptr<QKUICycleScrollViewDelegate> delegate_;
};
