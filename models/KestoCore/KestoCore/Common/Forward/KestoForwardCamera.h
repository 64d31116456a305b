#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ImagePickerController.h"

namespace platform {
class NavigationController;
class View;
} // namespace platform

class KestoH5CameraCommand;

// The app's one camera: a sheet offering the camera or the photo library, the picker,
// and the picked pictures kept in memory under their picture tags for the upload
// command of any web screen. The tag goes to the camera command that opened the sheet
// last. Main thread; owned by the router.
class KestoForwardCamera : public platform::Object,
                           public platform::ActionSheetDelegate,
                           public platform::ImagePickerControllerDelegate {
public:
    static constexpr double maxPictureWidth = 300;

    static std::shared_ptr<KestoForwardCamera> make();
    KestoForwardCamera() = default;

    // "thumbpic" and the time as yyyyMMddHHmmss in the device's zone.
    static std::string pictureTag(double secondsSince1970);

    // The sheet, over the router's top screen; nothing without a navigation controller.
    // The view is not used.
    void showCameraWindowType(const std::string& title, const std::shared_ptr<platform::View>& view,
        const std::shared_ptr<KestoH5CameraCommand>& cameraCmd);
    void shootPicture();
    void selectExistingPicture();

    void actionSheetClickedButtonAtIndex(platform::ActionSheet& sheet, int buttonIndex) override;
    void imagePickerControllerDidFinishPickingImage(platform::ImagePickerController& picker,
        const platform::ImagePtr& image, const platform::Value& editingInfo) override;

    // The router's, recomputed.
    std::shared_ptr<platform::NavigationController> navigationController() const;
    // Tag -> picked picture; nothing is removed while the app runs.
    const std::map<std::string, platform::ImagePtr>& imgDic() const { return imgDic_; }
    std::shared_ptr<KestoH5CameraCommand> command() const { return command_.lock(); }

private:
    void presentPicker(platform::ImagePickerController::SourceType source, bool editing);

    std::map<std::string, platform::ImagePtr> imgDic_;
    std::weak_ptr<KestoH5CameraCommand> command_;
    std::shared_ptr<platform::ActionSheet> sheet_;
};
