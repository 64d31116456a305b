#pragma once

#include <memory>

#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "platform/ui/ImagePickerController.h"

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform
class QKImageView;
class KestoVFittingRoomModel;

// Trying on one outfit: a face photo from the camera or the album lies under the outfit
// picture whose face is cut out; the user moves, pinches and rotates it, then the screen
// composes the picture, which can be saved or uploaded and shared. States: 1 choose the
// source, 2 live camera, 3 adjust, 4 the result; back steps one state back. Opened as
// "KestoVFittingRoom@KestoVFittingRoomVCL" with "deal_vo" and "topic_vo". Main thread.
class KestoVFittingRoomVCL : public QKBaseViewCTL, public platform::ImagePickerControllerDelegate {
public:
    static constexpr const char* storyboardName = "KestoVFittingRoom";
    static constexpr const char* identifier = "KestoVFittingRoomVCL";
    static constexpr double bottomHeight = 120;
    static constexpr double titleHeight = 44;

    static std::shared_ptr<KestoVFittingRoomVCL> make();
    using QKBaseViewCTL::QKBaseViewCTL;
    static void registerClass();

    std::shared_ptr<KestoVFittingRoomModel> fittingModel() const { return model_; }
    int snapshotStatus() const { return snapshotStatus_; }
    std::shared_ptr<platform::ImageView> photoImgView() const { return photoImgView_; }
    const platform::ImagePtr& resultImg() const { return resultImg_; }
    std::shared_ptr<platform::View> bgView() const { return bgView_.lock(); }
    std::shared_ptr<QKImageView> bgFaceLessImgView() const { return bgFaceLessImgView_.lock(); }
    std::shared_ptr<QKImageView> faceImgView() const { return faceImgView_.lock(); }
    std::shared_ptr<platform::Label> titleLabel() const { return titleLabel_.lock(); }
    std::shared_ptr<platform::Button> snapshotBtn() const { return snapshotBtn_.lock(); }
    std::shared_ptr<platform::Button> selectedPhotoBtn() const { return selectedPhotoBtn_.lock(); }
    std::shared_ptr<platform::Button> doneBtn() const { return doneBtn_.lock(); }
    std::shared_ptr<platform::Button> shareBtn() const { return shareBtn_.lock(); }
    std::shared_ptr<platform::Button> saveBtn() const { return saveBtn_.lock(); }
    const std::shared_ptr<platform::ImagePickerController>& picker() const { return picker_; }

    void setParameters(const platform::Value& params) override;
    void viewDidLoad() override;
    std::shared_ptr<platform::ViewController> goBack(bool animated) override;

    void showCameraView();
    void showPhotoSelectVCL();
    void dealImageEnd();
    void shareActionView();
    void saveActionView();
    void shareFriendFailed();

    void imagePickerControllerDidFinishPickingImage(platform::ImagePickerController& picker,
        const platform::ImagePtr& image, const platform::Value& info) override;
    void imagePickerControllerDidCancel(platform::ImagePickerController& picker) override;

    // The album folder of the sandbox the saved pictures go to.
    static std::string albumFolder();

private:
    void buildViews();
    void reloadView();
    void presentPicker(platform::ImagePickerController::SourceType source);
    void addGesture();
    void removeGestures();

    std::shared_ptr<KestoVFittingRoomModel> model_;
    int snapshotStatus_ = 1;
    std::shared_ptr<platform::ImageView> photoImgView_;
    std::shared_ptr<platform::ImageView> resultPartImgView_;
    platform::ImagePtr resultImg_;
    std::shared_ptr<platform::ImagePickerController> picker_;
    std::weak_ptr<platform::View> bgView_;
    std::weak_ptr<QKImageView> bgFaceLessImgView_;
    std::weak_ptr<QKImageView> faceImgView_;
    std::weak_ptr<platform::Label> titleLabel_;
    std::weak_ptr<platform::Label> tipLabel_;
    std::weak_ptr<platform::Button> snapshotBtn_;
    std::weak_ptr<platform::Button> selectedPhotoBtn_;
    std::weak_ptr<platform::Button> doneBtn_;
    std::weak_ptr<platform::Button> shareBtn_;
    std::weak_ptr<platform::Button> saveBtn_;
};
