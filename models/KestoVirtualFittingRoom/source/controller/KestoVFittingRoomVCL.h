#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "models/KestoCore/KestoCore/Common/Components/AlertView/EFAlertView.h"
#include "platform/ui/ImagePickerController.h"

namespace platform {
class Button;
class GradientLayer;
class ImageView;
class Label;
} // namespace platform
class KestoVFittingRoomEmitterView;
class KestoVFittingRoomModel;

// The object of the screen's picture-cache notification: the three picture addresses in
// the model's order (whole, face-less, guide).
class KestoVFittingRoomImageAddresses : public platform::Object {
public:
    explicit KestoVFittingRoomImageAddresses(std::vector<std::string> urls)
        : addresses(std::move(urls))
    {
    }
    const std::vector<std::string> addresses;
};
class KestoVFittingRoomTipView;

// Trying on one outfit: the screen loads the deal's three pictures, zooms into the
// outfit, takes a face photo from the front camera or the album, lets the user move,
// pinch and rotate it under the outfit whose face is cut out, composes the picture and
// celebrates it; the result can be saved or uploaded and shared. States: 0 entry, 1
// choose the source, 2 live camera, 3 adjust, 4 the result; back steps one state back.
// While an animation runs the screen takes no touches and ignores every action. Opened as
// "KestoVFittingRoom@KestoVFittingRoomVCL" with "deal_vo" and "topic_vo". Main thread.
class KestoVFittingRoomVCL : public QKBaseViewCTL,
                             public platform::ImagePickerControllerDelegate,
                             public EFAlertViewDelegate {
public:
    static constexpr const char* storyboardName = "KestoVFittingRoom";
    static constexpr const char* identifier = "KestoVFittingRoomVCL";
    static constexpr const char* didImageCacheNotification = "KestoVFittingRoomVCLDidImageCacheNotification";
    static constexpr const char* helpTipCameraKey = "KestoVFittingRoomVCLHelpTipCamera";
    static constexpr const char* helpTipPhotoKey = "KestoVFittingRoomVCLHelpTipPhoto";
    static constexpr int failureAlertTag = 2270;
    static constexpr double titleHeight = 44;

    static std::shared_ptr<KestoVFittingRoomVCL> make();
    using QKBaseViewCTL::QKBaseViewCTL;
    static void registerClass();

    // Kept across screens: the final picture's pixels per point, the gap of the source
    // buttons and how far the shoot button drops while the camera is live.
    static double resultScale();
    static double buttonGap();
    static double cameraStateDrop();

    std::shared_ptr<KestoVFittingRoomModel> fittingModel() const { return model_; }
    int snapshotStatus() const { return snapshotStatus_; }
    bool inAnimation() const { return inAnimation_; }
    std::shared_ptr<platform::ImageView> photoImgView() const { return photoImgView_; }
    std::shared_ptr<platform::ImageView> resultPartImgView() const { return resultPartImgView_; }
    const platform::ImagePtr& resultImg() const { return resultImg_; }
    std::shared_ptr<platform::View> bgView() const { return bgView_.lock(); }
    std::shared_ptr<platform::View> bottomView() const { return bottomView_.lock(); }
    std::shared_ptr<platform::View> titleView() const { return titleView_.lock(); }
    const std::shared_ptr<platform::ImageView>& bgAllImgView() const { return bgAllImgView_; }
    const std::shared_ptr<platform::ImageView>& bgFaceLessImgView() const { return bgFaceLessImgView_; }
    const std::shared_ptr<platform::ImageView>& faceImgView() const { return faceImgView_; }
    const std::shared_ptr<platform::ImageView>& waterImgView() const { return waterImgView_; }
    std::shared_ptr<platform::ImageView> thumbnail() const { return thumbnail_.lock(); }
    std::shared_ptr<platform::Label> titleLabel() const { return titleLabel_.lock(); }
    std::shared_ptr<platform::Label> tipLabel() const { return tipLabel_.lock(); }
    std::shared_ptr<platform::Label> snapTipLabel() const { return snapTipLabel_.lock(); }
    std::shared_ptr<platform::Label> photoTipLabel() const { return photoTipLabel_.lock(); }
    std::shared_ptr<platform::Label> shareLabel() const { return shareLabel_.lock(); }
    std::shared_ptr<platform::Label> saveLabel() const { return saveLabel_.lock(); }
    std::shared_ptr<platform::Button> closeBtn() const { return closeBtn_.lock(); }
    std::shared_ptr<platform::Button> helpBtn() const { return helpBtn_.lock(); }
    std::shared_ptr<platform::Button> changeSnapshotBtn() const { return changeSnapshotBtn_.lock(); }
    std::shared_ptr<platform::Button> snapshotBtn() const { return snapshotBtn_.lock(); }
    std::shared_ptr<platform::Button> selectedPhotoBtn() const { return selectedPhotoBtn_.lock(); }
    std::shared_ptr<platform::Button> doneBtn() const { return doneBtn_.lock(); }
    std::shared_ptr<platform::Button> shareBtn() const { return shareBtn_.lock(); }
    std::shared_ptr<platform::Button> saveBtn() const { return saveBtn_.lock(); }
    const std::shared_ptr<platform::ImagePickerController>& picker() const { return picker_; }
    const std::shared_ptr<KestoVFittingRoomEmitterView>& emitterView() const { return emitterView_; }
    std::shared_ptr<KestoVFittingRoomTipView> helpPage() const { return helpPage_.lock(); }
    // The mask revealing the help picture while the help shows.
    std::shared_ptr<platform::GradientLayer> gradientLayer() const { return gradientLayer_.lock(); }
    const std::shared_ptr<EFAlertView>& tips() const { return tips_; }
    platform::Rect rectBgDefault() const { return rectBgDefault_; }
    platform::Rect rectAllBig() const { return rectAllBig_; }

    void setParameters(const platform::Value& params) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    std::shared_ptr<platform::ViewController> goBack(bool animated) override;
    platform::Rect getLoadingRect() override;

    // Button actions.
    void showCameraView();
    void showPhotoSelectVCL();
    void changeCameraStyle();
    void dealImageEnd();
    void shareActionView();
    void saveActionView();
    void closeCurrentVCL();
    void showMaskViewAction();

    void shareFriendFailed();

    void imagePickerControllerDidFinishPickingImage(platform::ImagePickerController& picker,
        const platform::ImagePtr& image, const platform::Value& info) override;
    void imagePickerControllerDidCancel(platform::ImagePickerController& picker) override;
    void EFAlertViewClickedButtonAtIndex(EFAlertView& alert, int index) override;

    // The zoom of the entry and of the way back: 1.8 times larger, the top edge fixed and
    // the horizontal centre kept.
    static platform::Rect zoomedFrame(const platform::Rect& frame);
    // Where the partial result of size (w, h) shrinks to, back onto the unzoomed picture.
    static platform::Rect shrunkFrame(platform::Size size);

private:
    void buildViews();
    void loadItems();
    void initLoadImages();
    void initViewMainView();
    void initViewAndData();
    void reloadView();
    void reloadBottomView();
    void reloadTipLabel();
    void initBottomViewLayout();
    void snapshotStatusAnimation();
    void initShareButtonViewLayout();
    void refreshTitle();
    void bringTitleToFront();
    void setAnimating(bool animating);

    void cameraAccess();
    void openCameraView();
    void showPhotoLibrary();
    void clearResultView();
    void resetResuleImgViewFrame(const platform::ImagePtr& image);
    platform::Size resetSizeOfImage(const platform::ImagePtr& image);

    void scaleBgAllImgViewAnimation();
    void endDissmissViewAnimation();
    void makePartResultImg();
    void zoomResultViewAnimation();
    void endDissmissViewAnimationZoom();
    void dealUserPhotoView();
    void makeResultImg();
    void goBackZoomAnimation();
    void endDissmissViewAnimationShareSave();

    void showEmitterView();
    void showFlashView();
    void playResultSound();
    void tapMaskView();
    void showHelpTipView();
    void performOneAnimation();

    void addGesture();
    void removeGestures();
    void showShareView(const std::shared_ptr<class KestoShareVo>& record);

    std::shared_ptr<KestoVFittingRoomModel> model_;
    int snapshotStatus_ = 0;
    bool initAnimation_ = false;
    bool inAnimation_ = false;
    bool hasScaleAnimation_ = false;
    platform::Rect rectBgDefault_;
    platform::Rect rectAllBig_ = platform::Rect::make(0, 0, 320, 480);
    platform::Rect rectBgAllBig_;
    platform::ImagePtr bgAllImg_, bgFaceLessImg_, faceImg_;
    std::shared_ptr<platform::ImageView> bgAllImgView_, bgFaceLessImgView_, faceImgView_;
    std::shared_ptr<platform::ImageView> photoImgView_, resultPartImgView_, waterImgView_, lineView_;
    std::shared_ptr<KestoVFittingRoomEmitterView> emitterView_;
    std::shared_ptr<platform::ImagePickerController> picker_;
    platform::ImagePtr resultImg_;
    std::shared_ptr<EFAlertView> tips_;
    std::weak_ptr<KestoVFittingRoomTipView> helpPage_;
    std::weak_ptr<platform::GradientLayer> gradientLayer_;
    std::weak_ptr<platform::View> topStatusView_, titleView_, bgView_, bottomView_, bottomBgView_, bottomTopView_;
    std::weak_ptr<platform::ImageView> thumbnail_;
    std::weak_ptr<platform::Label> titleLabel_, tipLabel_, snapTipLabel_, photoTipLabel_, doneTitleLabel_,
        shareLabel_, saveLabel_;
    std::weak_ptr<platform::Button> closeBtn_, helpBtn_, changeSnapshotBtn_, snapshotBtn_, selectedPhotoBtn_,
        doneBtn_, shareBtn_, saveBtn_;
};
