#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListVCL.h"

class KestoVFittingRoomTopicListModel;

// The fitting room's first screen: topic tiles two to a row, paged as the reader scrolls,
// one topic a day marked with a red dot; a tile opens the topic's content. The navigator
// lies along the bottom and slides away while the list scrolls down. Opened as
// "KestoVFittingRoomTopicList@KestoVFittingRoomTopicListVCL"; its forward parameters are
// not read. Main thread.
class KestoVFittingRoomTopicListVCL : public KestoDealListVCL {
public:
    static constexpr const char* storyboardName = "KestoVFittingRoomTopicList";
    static constexpr const char* identifier = "KestoVFittingRoomTopicListVCL";
    static constexpr const char* titleText = "虚拟试衣间";
    static constexpr double navAnimationDuration = 0.3;
    static constexpr double titleHeight = 44;
    static constexpr double headerHeight = 7;
    static constexpr double footerHeight = 40;

    static std::shared_ptr<KestoVFittingRoomTopicListVCL> make();
    using KestoDealListVCL::KestoDealListVCL;
    static void registerClass();

    std::shared_ptr<KestoVFittingRoomTopicListModel> topicListModel() const;
    std::shared_ptr<platform::View> titleView() const { return titleView_.lock(); }
    // Shared by every topic list, as the animation state is.
    static bool tabBarAppeared();
    static bool hidAnimation();

    void setParameters(const platform::Value& params) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void loadItems() override;
    void reloadTableData() override;
    void resetLoadState() override;
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        platform::IndexPath indexPath) override;
    void clickItem(platform::Control& sender);
    std::shared_ptr<platform::ViewController> goBack(bool animated) override;
    void displayNavBar(bool show) override;
    platform::Rect getLoadingRect() override;
    void bringNavToFront();

private:
    std::weak_ptr<platform::View> titleView_;
};
