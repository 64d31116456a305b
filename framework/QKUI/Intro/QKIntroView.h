#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Color.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

namespace platform {
class ImageView;
class PageControl;
} // namespace platform

class QKIntroView;

// One page of an introduction. Made by makePanel, which loads the nib of the name: the
// nib's first top-level view lends the panel its subviews and background, then
// panelDidLoadNib and loadImageByPanelIndex run on the finished panel.
class QKIntroPanel : public platform::View {
public:
    template <class T = QKIntroPanel>
    static std::shared_ptr<T> makePanel(
        const platform::Rect& frame, const std::string& nibName, int panelIndex)
    {
        auto panel = platform::makeShared<T>(frame);
        panel->loadNib(nibName, panelIndex);
        return panel;
    }
    explicit QKIntroPanel(MakeKey key, const platform::Rect& frame = {});

    int panelIndex() const { return panelIndex_; }
    // The page picture's size in pixels, read by the panel's layout.
    double imageWidth() const { return imageWidth_; }
    double imageHeight() const { return imageHeight_; }
    void setImageSize(double width, double height)
    {
        imageWidth_ = width;
        imageHeight_ = height;
    }
    bool isCustomPanel() const { return isCustomPanel_; }
    bool hasCustomAnimation() const { return hasCustomAnimation_; }
    std::shared_ptr<QKIntroView> parentIntroductionView() const { return parent_.lock(); }
    void setParentIntroductionView(std::weak_ptr<QKIntroView> parent) { parent_ = std::move(parent); }

    // After the nib's views are in.
    virtual void panelDidLoadNib() { }
    // Picks the panel's pictures; the index is the one the panel was made with.
    virtual void loadImageByPanelIndex(int /*panelIndex*/) { }

private:
    void loadNib(const std::string& nibName, int panelIndex);

    int panelIndex_ = 0;
    double imageWidth_ = 0;
    double imageHeight_ = 0;
    bool isCustomPanel_ = false;
    bool hasCustomAnimation_ = false;
    std::weak_ptr<QKIntroView> parent_;
};

// What the carousel tells: the end (0 after scrolling past the last panel, 1 after skip)
// and every settled change of panel.
class QKIntroDelegate {
public:
    virtual ~QKIntroDelegate() = default;
    virtual void introductionDidFinishWithType(QKIntroView&, int /*finishType*/) { }
    virtual void introductionDidChangeToPanel(QKIntroView&, QKIntroPanel&, int /*panelIndex*/) { }
};

// A full-screen introduction (main thread): the panels side by side on a paged scroll view
// with one empty page after the last, a page control along the bottom, over a blurred copy
// of what lies beneath under a tint. Scrolling onto the empty page fades the carousel and
// finishes it; it finishes once.
class QKIntroView : public platform::View, public platform::ScrollViewDelegate {
public:
    static std::shared_ptr<QKIntroView> make(const platform::Rect& frame);
    explicit QKIntroView(MakeKey key, const platform::Rect& frame);

    std::shared_ptr<QKIntroDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<QKIntroDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<platform::PageControl>& pageControl() const { return pageControl_; }
    const std::shared_ptr<platform::ScrollView>& masterScrollView() const { return scrollView_; }
    const std::vector<std::shared_ptr<QKIntroPanel>>& panels() const { return panels_; }
    int currentPanelIndex() const { return currentPanelIndex_; }
    bool finished() const { return finished_; }

    // Lays the panels out in order and tells of the first; with none, finishes on the next
    // turn of the run loop.
    void buildIntroductionWithPanels(std::vector<std::shared_ptr<QKIntroPanel>> panels);
    void setBackgroundTintColor(platform::Color color);
    // Tells the delegate (type 1) and fades out over 0.3 s.
    void skipIntroduction();

    void didMoveToSuperview() override;
    void scrollViewDidScroll(platform::ScrollView&) override;
    void scrollViewDidEndDecelerating(platform::ScrollView&) override;
    void scrollViewDidEndScrollingAnimation(platform::ScrollView&) override;

private:
    void settle();
    void finish(int type);

    std::shared_ptr<platform::ImageView> backdrop_;
    std::shared_ptr<platform::View> tint_;
    std::shared_ptr<platform::ScrollView> scrollView_;
    std::shared_ptr<platform::PageControl> pageControl_;
    std::vector<std::shared_ptr<QKIntroPanel>> panels_;
    std::weak_ptr<QKIntroDelegate> delegate_;
    int currentPanelIndex_ = 0;
    bool finished_ = false;
};
