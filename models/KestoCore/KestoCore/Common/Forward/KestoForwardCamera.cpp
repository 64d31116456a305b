/*
 * Turns a web screen's request for a picture into a tag under which the picture can be found
 * again. showCameraWindowType remembers the command and shows the sheet, the sheet's button opens
 * a picker, and the picked image is scaled down, stored in imgDic_ and reported through
 * callbackfun. The command is held weakly: if it is gone by then, the picture is still stored and
 * nobody is told.
 */
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardCamera.h"

#include "framework/QKUI/UIImage/UIImage+QKCategory.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/H5Command/KestoH5CameraCommand.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"

using namespace platform;

namespace {
// These positions follow from the order of the button texts given to ActionSheet::make, so the two
// must change together.
constexpr int shootIndex = 0;
constexpr int libraryIndex = 1;
} // namespace

std::shared_ptr<KestoForwardCamera> KestoForwardCamera::make()
{
    // Shared ownership is needed because weakAs hands this object to the sheet and the picker as
    // their delegate.
    return std::make_shared<KestoForwardCamera>();
}

std::string KestoForwardCamera::pictureTag(double secondsSince1970)
{
    return "thumbpic" + DateFormatter("yyyyMMddHHmmss").stringFromDate(Date {secondsSince1970});
}

std::shared_ptr<NavigationController> KestoForwardCamera::navigationController() const
{
    auto& forward = KestoForwardSingleton::sharedInstance();
    forward.resetNavigationController();
    return forward.navigationController();
}

void KestoForwardCamera::showCameraWindowType(const std::string& title, const std::shared_ptr<View>&,
    const std::shared_ptr<KestoH5CameraCommand>& cameraCmd)
{
    auto navigation = navigationController();
    auto top = navigation ? navigation->topViewController() : nullptr;
    // Without a screen to show the sheet on, the command remembered earlier stays in place.
    if (!top) return;
    command_ = cameraCmd;
    // An empty title shows no title row.
    sheet_ = ActionSheet::make(title.empty() ? std::nullopt : std::optional<std::string>(title),
        weakAs<KestoForwardCamera>(), std::string("取消"), std::string("拍照上传"), {"手机相册"});
    sheet_->showInView(top->view());
}

void KestoForwardCamera::actionSheetClickedButtonAtIndex(ActionSheet&, int buttonIndex)
{
    Pasteboard::generalPasteboard().setString(std::string());
    if (buttonIndex == shootIndex) shootPicture();
    if (buttonIndex == libraryIndex) selectExistingPicture();
}

void KestoForwardCamera::presentPicker(ImagePickerController::SourceType source, bool editing)
{
    auto navigation = navigationController();
    auto top = navigation ? navigation->topViewController() : nullptr;
    if (!top) return;
    auto picker = ImagePickerController::make();
    picker->setSourceType(source);
    picker->setAllowsEditing(editing);
    picker->setDelegate(weakAs<KestoForwardCamera>());
    top->presentViewController(picker, true);
}

void KestoForwardCamera::shootPicture()
{
    if (!ImagePickerController::isSourceTypeAvailable(ImagePickerController::SourceType::Camera)) return;
    presentPicker(ImagePickerController::SourceType::Camera, false);
}

void KestoForwardCamera::selectExistingPicture()
{
    presentPicker(ImagePickerController::SourceType::PhotoLibrary, false);
}

void KestoForwardCamera::imagePickerControllerDidFinishPickingImage(
    ImagePickerController& picker, const ImagePtr& image, const Value&)
{
    if (image) {
        ImagePtr kept = image;
        const Size size = image->size();
        // Height follows width: 1200 by 800 becomes 300 by 200, while a picture 300 wide or less
        // is kept as it is.
        if (size.width > maxPictureWidth)
            kept = imageScaleToSize(*image, {maxPictureWidth, size.height * maxPictureWidth / size.width});
        if (kept) {
            const std::string tag = pictureTag(clock::now());
            // Stored before the callback runs, so the command can already look the tag up.
            imgDic_[tag] = kept;
            if (auto command = command_.lock()) command->callbackfun(tag);
        }
    }
    picker.dismissViewController(true);
}
