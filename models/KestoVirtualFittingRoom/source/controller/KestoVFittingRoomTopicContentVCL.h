/*
 * Declares a table screen that takes a topic as its parameter, loads the topic's outfits through a
 * model and answers taps on their tiles. The parameters go in before the view loads; loadItems
 * then fetches a page, reloadTableData puts the rows up, and clickItem leads on to the unlock
 * panel or the camera screen. The topic and the chosen outfit are held by strong pointers, while
 * the views are held weakly and belong to the view tree. The navigator's state is static, so it
 * outlives a single screen.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListVCL.h"

namespace platform {
class Label;
class ImageView;
} // namespace platform
class QKImageView;
class KestoVFittingRoomDealVo;
class KestoVFittingRoomTopicContentModel;
class KestoVFittingRoomTopicListVo;

// The outfits of one topic, two to a row. A locked outfit opens the unlock panel, whose
// share to the moments feed unlocks every locked outfit loaded, for good; an unlocked one
// opens the camera screen. Opened as the first screen of "KestoVFittingRoomTopicContentVCL"
// with the topic under "topic_vo". Main thread.
class KestoVFittingRoomTopicContentVCL : public KestoDealListVCL {
public:
    static constexpr const char* storyboardName = "KestoVFittingRoomTopicContentVCL";
    static constexpr const char* identifier = "KestoVFittingRoomTopicContentVCL";
    // Storyboard name and screen identifier joined by "@". Both halves must match the pair the
    // camera screen is registered under, "KestoVFittingRoom" and "KestoVFittingRoomVCL".
    static constexpr const char* cameraScreen = "KestoVFittingRoom@KestoVFittingRoomVCL";
    static constexpr double navAnimationDuration = 0.3;
    static constexpr double titleHeight = 44;
    static constexpr double footerHeight = 40;
    // The tests measure the hint in the system font at 15 points to work out where the lines
    // beside it go, so change both together.
    static constexpr double hintFontSize = 15;

    static std::shared_ptr<KestoVFittingRoomTopicContentVCL> make();
    using KestoDealListVCL::KestoDealListVCL;
    static void registerClass();

    std::shared_ptr<KestoVFittingRoomTopicContentModel> contentModel() const;
    const std::shared_ptr<KestoVFittingRoomTopicListVo>& topicVo() const { return topicVo_; }
    const std::optional<std::string>& topicId() const { return topicId_; }
    const std::optional<std::string>& titleText() const { return titleText_; }
    const std::shared_ptr<KestoVFittingRoomDealVo>& selectedDealVo() const { return selectedDealVo_; }
    // Like the other view getters, this locks a weak pointer: the result is null before the view
    // is built and after it has gone.
    std::shared_ptr<platform::View> topTitleBar() const { return topTitleBar_.lock(); }
    std::shared_ptr<platform::Label> titleLabel() const { return titleLabel_.lock(); }
    // The unlock panel's parts while it is shown.
    std::shared_ptr<platform::View> shareAndUnlockView() const { return shareAndUnlockView_.lock(); }
    std::shared_ptr<QKImageView> shareTipImageView() const { return shareTipImageView_.lock(); }
    std::shared_ptr<platform::Label> shareTipLabel() const { return shareTipLabel_.lock(); }
    std::shared_ptr<platform::Button> shareTipCloseButton() const { return shareTipCloseButton_.lock(); }
    std::shared_ptr<platform::Button> shareButton() const { return shareButton_.lock(); }
    std::shared_ptr<platform::View> firstSepratingView() const { return firstSepratingView_.lock(); }
    std::shared_ptr<platform::View> secondSepratingView() const { return secondSepratingView_.lock(); }
    // Static, as is hidAnimation: the answer is common to all screens of this class, not kept per
    // instance.
    static bool tabBarAppeared();
    static bool hidAnimation();

    // The topic may be missing. The deals are then asked for under collect_id 0, and the camera
    // screen gets a nil "topic_vo".
    void setParameters(const platform::Value& params) override;
    void viewDidLoad() override;
    void loadItems() override;
    void reloadTableData() override;
    void resetLoadState() override;
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        platform::IndexPath indexPath) override;
    void clickItem(platform::Control& sender);
    void showShareAndUnlockView();
    void shareToUnlock();
    void userDidFinishShare();
    // A second name for shareToUnlock, with no step of its own.
    void shareAndUnlock() { shareToUnlock(); }
    void closeShareAndUnlock();
    void displayNavBar(bool show) override;
    platform::Rect getLoadingRect() override;

private:
    std::shared_ptr<platform::View> makeShareAndUnlockView();

    std::shared_ptr<KestoVFittingRoomTopicListVo> topicVo_;
    std::optional<std::string> topicId_;
    std::optional<std::string> titleText_;
    std::shared_ptr<KestoVFittingRoomDealVo> selectedDealVo_;
    platform::Rect tableViewFrame_;
    platform::Rect qkNavigationFrame_;
    std::weak_ptr<platform::View> topTitleBar_;
    std::weak_ptr<platform::Label> titleLabel_;
    std::weak_ptr<platform::View> shareAndUnlockView_;
    std::weak_ptr<QKImageView> shareTipImageView_;
    std::weak_ptr<platform::Label> shareTipLabel_;
    std::weak_ptr<platform::Button> shareTipCloseButton_;
    std::weak_ptr<platform::Button> shareButton_;
    std::weak_ptr<platform::View> firstSepratingView_;
    std::weak_ptr<platform::View> secondSepratingView_;
};
