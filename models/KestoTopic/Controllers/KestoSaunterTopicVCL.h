#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/QKUI/CollectionView/QKWaterfallView.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListVCL.h"

class KestoSaunterTopicModel;
class KestoTabButton;

// A topic of the strolling channel: its header picture over the strolling waterfall of
// its deals, page by page from the strolling id request. The navigator bar at the bottom
// slides away while the user scrolls down and comes back on a scroll up; each page keeps
// its own bar state and starts with the bar shown. Opened as the initial screen of
// "KestoSaunterTopic". Main thread.
class KestoSaunterTopicVCL : public KestoDealListVCL, public QKWaterfallViewDataSource {
public:
    static constexpr const char* storyboardName = "KestoSaunterTopic";
    static constexpr const char* identifier = "KestoSaunterTopicVCL";
    static constexpr double barAnimationDuration = 0.2;
    static constexpr double wishFooterHeight = 154;

    static std::shared_ptr<KestoSaunterTopicVCL> make();
    explicit KestoSaunterTopicVCL(MakeKey key);
    static void registerClass();

    std::shared_ptr<KestoSaunterTopicModel> saunterTopicModel() const;
    const std::shared_ptr<QKWaterfallView>& waterfallView() const { return waterfallView_; }
    const std::optional<std::string>& topicId() const { return topicId_; }
    platform::Rect navigationViewFrame() const { return navigationViewFrame_; }
    bool navBarShown() const { return barShown_; }
    bool navBarAnimating() const { return barAnimating_; }

    void setParameters(const platform::Value& params) override;
    void loadItems() override;
    void reloadsTableData();
    void resetLoadState() override;
    void createtableHeadView();
    void bringNavToFront();
    void displayNavBar(bool show) override;
    void clickMaskButton(KestoTabButton& button);
    void clickFavoritesBtn(KestoTabButton& button);
    platform::Rect getLoadingRect() override;

    int numberOfViewsInWaterfallView(QKWaterfallView&) override;
    std::shared_ptr<QKWaterfallViewCell> waterfallView(QKWaterfallView&, int index) override;
    double waterfallView(QKWaterfallView&, int index, double columnWidth) override;

    void viewDidLoad() override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;

private:
    std::shared_ptr<QKWaterfallView> waterfallView_;
    std::shared_ptr<QKWaterfallScrollForwarder> events_;
    std::optional<std::string> topicId_;
    platform::Rect navigationViewFrame_;
    bool barShown_ = true;
    bool barAnimating_ = false;
};
