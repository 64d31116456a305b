#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

// The index of no page.
inline constexpr int QKPageNotFound = 0x7FFFFFFF;

// A card of the deck: a reuse identifier and the overlay that darkens it away from the
// centre (set by the deck the first time it shows the card).
class QKPaddingPageView : public platform::View {
public:
    static std::shared_ptr<QKPaddingPageView> make(
        const platform::Rect& frame = {}, std::optional<std::string> reuseIdentifier = std::nullopt);
    QKPaddingPageView(MakeKey key, const platform::Rect& frame, std::optional<std::string> reuseIdentifier);

    const std::optional<std::string>& reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(std::optional<std::string> identifier)
    {
        reuseIdentifier_ = std::move(identifier);
    }
    std::shared_ptr<platform::Layer> maskLayer() const { return maskLayer_.lock(); }
    void setMaskLayer(const std::shared_ptr<platform::Layer>& layer) { maskLayer_ = layer; }
    // Back to the identity transform.
    virtual void prepareForReuse();

private:
    std::optional<std::string> reuseIdentifier_;
    std::weak_ptr<platform::Layer> maskLayer_;
};

// Hands every touch inside it to its receiver.
class QKPaddingTouchView : public platform::View {
public:
    static std::shared_ptr<QKPaddingTouchView> make(const platform::Rect& frame = {});
    QKPaddingTouchView(MakeKey key, const platform::Rect& frame);

    const std::shared_ptr<platform::View>& receiver() const { return receiver_; }
    void setReceiver(std::shared_ptr<platform::View> receiver) { receiver_ = std::move(receiver); }
    std::shared_ptr<platform::View> hitTest(platform::Point point) override;

private:
    std::shared_ptr<platform::View> receiver_;
};

class QKHPagePaddingScrollView;

class QKHPagePaddingScrollViewDataSource {
public:
    virtual ~QKHPagePaddingScrollViewDataSource() = default;
    // Not answered (nullopt): one page.
    virtual std::optional<int> numberOfPagesInScrollView(QKHPagePaddingScrollView&) { return std::nullopt; }
    virtual std::shared_ptr<QKPaddingPageView> pageScrollView(QKHPagePaddingScrollView&, int index) = 0;
};

class QKHPagePaddingScrollViewDelegate {
public:
    virtual ~QKHPagePaddingScrollViewDelegate() = default;
    virtual void didSelectPageAtIndex(QKHPagePaddingScrollView&, int) { }
    virtual void willScrollToPage(QKHPagePaddingScrollView&, const std::shared_ptr<QKPaddingPageView>&, int)
    {
    }
    virtual void didScrollToPage(QKHPagePaddingScrollView&, const std::shared_ptr<QKPaddingPageView>&, int) {
    }
    virtual void pageScrollViewWillBeginDragging(QKHPagePaddingScrollView&) { }
    virtual void pageScrollViewDidEndDragging(QKHPagePaddingScrollView&, bool) { }
    virtual void pageScrollViewWillBeginDecelerating(QKHPagePaddingScrollView&) { }
    virtual void pageScrollViewDidEndDecelerating(QKHPagePaddingScrollView&) { }
};

// A horizontal deck of cards: a narrow paged viewport in the middle of a wider view, not
// clipped, so the neighbours of the centred card peek in at both sides; the whole view's
// touches reach the viewport. Only the cards near the viewport are loaded; they darken
// the further they are from the centre (main thread).
class QKHPagePaddingScrollView : public platform::View,
                                 public platform::ScrollViewDelegate,
                                 public platform::GestureRecognizerDelegate {
public:
    struct Range {
        int location = 0;
        int length = 0;
        bool operator==(const Range&) const = default;
    };
    enum class Update { Insert, Delete, Reload };

    // Padding 14 and viewport 262 by default (a viewport below 1 means the defaults).
    static std::shared_ptr<QKHPagePaddingScrollView> make(
        const platform::Rect& frame, double pagePadding = 14, double viewportWidth = 262);
    QKHPagePaddingScrollView(
        MakeKey key, const platform::Rect& frame, double pagePadding, double viewportWidth);

    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<QKPaddingTouchView>& scrollViewTouch() const { return scrollViewTouch_; }
    int numberOfPages() const { return numberOfPages_; }
    // Also sets the viewport's content size.
    void setNumberOfPages(int count);
    Range visibleIndexes() const { return visibleIndexes_; }
    void setVisibleIndexes(Range range) { visibleIndexes_ = range; }
    const std::vector<std::shared_ptr<QKPaddingPageView>>& visiblePages() const { return visiblePages_; }
    const std::map<std::string, std::vector<std::shared_ptr<QKPaddingPageView>>>& reusablePages() const
    {
        return reusablePages_;
    }
    const std::shared_ptr<QKPaddingPageView>& selectedPage() const { return selectedPage_; }
    bool isPendingScrolledPageUpdateNotification() const { return pendingScrolledPage_; }
    double pagePadding() const { return pagePadding_; }
    double viewportWidth() const { return viewportWidth_; }

    std::shared_ptr<QKHPagePaddingScrollViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<QKHPagePaddingScrollViewDataSource> d) { dataSource_ = std::move(d); }
    std::shared_ptr<QKHPagePaddingScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<QKHPagePaddingScrollViewDelegate> d) { delegate_ = std::move(d); }

    // The loaded card of that page index, or null.
    std::shared_ptr<QKPaddingPageView> pageAtIndex(int index) const;
    int indexForVisiblePage(const std::shared_ptr<QKPaddingPageView>& page) const;
    int indexForSelectedPage() const { return indexForVisiblePage(selectedPage_); }
    void scrollToPageAtIndex(int index, bool animated);
    void selectPageAtIndex(int index, bool animated);
    void reloadData();
    // The first card made with that identifier that is not loaded, reset for reuse.
    std::shared_ptr<QKPaddingPageView> dequeueReusablePageWithIdentifier(const std::string& identifier);
    // A page count from the data source that does not match the indexes refuses the
    // update and leaves the view as it was: the reason is returned.
    std::optional<std::string> insertPagesAtIndexes(const std::set<int>& indexes, bool animated);
    std::optional<std::string> reloadPagesAtIndexes(const std::set<int>& indexes);

    void layoutSubviews() override;
    void scrollViewDidScroll(platform::ScrollView&) override;
    void scrollViewWillBeginDragging(platform::ScrollView&) override;
    void scrollViewDidEndDragging(platform::ScrollView&, bool decelerate) override;
    void scrollViewWillBeginDecelerating(platform::ScrollView&) override;
    void scrollViewDidEndDecelerating(platform::ScrollView&) override;
    bool shouldReceiveTouch(platform::GestureRecognizer&, const platform::Touch&) override;

private:
    struct Split {
        std::vector<int> before, within, after;
    };
    void setUp();
    void handleTapGesture();
    std::shared_ptr<QKPaddingPageView> loadPageAtIndex(int index, int position);
    void addPageToScrollView(const std::shared_ptr<QKPaddingPageView>& page, int index);
    void setLayerPropertiesForPage(QKPaddingPageView& page);
    void setFrameForPage(QKPaddingPageView& page, int index);
    void shiftPage(QKPaddingPageView& page, double offset);
    std::optional<std::string> prepareForDataUpdate(Update kind, const std::set<int>& indexes, Split& split);
    void updateScrolledPage(const std::shared_ptr<QKPaddingPageView>& page, int index);
    void updateVisiblePages();
    void setAlphaForPage(QKPaddingPageView& page);
    void removeVisiblePageAt(size_t position);

    std::shared_ptr<platform::ScrollView> scrollView_;
    std::shared_ptr<QKPaddingTouchView> scrollViewTouch_;
    int numberOfPages_ = 1;
    Range visibleIndexes_ {0, 1};
    std::vector<std::shared_ptr<QKPaddingPageView>> visiblePages_;
    std::map<std::string, std::vector<std::shared_ptr<QKPaddingPageView>>> reusablePages_;
    std::shared_ptr<QKPaddingPageView> selectedPage_;
    bool pendingScrolledPage_ = false;
    // A move of the offset by code right before a reload: the scroll feed waits.
    bool movingForReload_ = false;
    double pagePadding_ = 14;
    double viewportWidth_ = 262;
    std::weak_ptr<QKHPagePaddingScrollViewDataSource> dataSource_;
    std::weak_ptr<QKHPagePaddingScrollViewDelegate> delegate_;
};
