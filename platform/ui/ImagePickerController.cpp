/*
 * Shows one picture, from the camera or the sample in the settings, and hands the user's choice or
 * cancel to a weakly held delegate. Buttons and takePicture all end in pick or cancel, which share
 * a flag so that one outcome is not followed by another. While a camera picker is on screen it
 * borrows the caller's overlay view, and afterwards it puts it back where it was.
 */
#include "platform/ui/ImagePickerController.h"

#include "platform/device/Camera.h"
#include "platform/device/Screen.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Singleton.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

#include <algorithm>

namespace platform {

namespace {
// Height of the strip at the bottom that holds the two buttons.
constexpr double barHeight = 54;
}

// The default only closes the picker; a delegate that overrides this has to dismiss it itself.
void ImagePickerControllerDelegate::imagePickerControllerDidCancel(ImagePickerController& picker)
{
    picker.dismissViewController(true);
}

ImagePickerController::Settings& ImagePickerController::settings()
{
    return Singleton<Settings>::shared();
}

bool ImagePickerController::isSourceTypeAvailable(SourceType type)
{
    return type != SourceType::Camera || settings().cameraAvailable;
}

// An unavailable source has no types. A list in the settings replaces the default pair, even when
// that list is empty.
std::vector<std::string> ImagePickerController::availableMediaTypesForSourceType(SourceType type)
{
    if (!isSourceTypeAvailable(type)) return {};
    const auto& types = settings().mediaTypes;
    const auto found = types.find(type);
    return found != types.end() ? found->second : std::vector<std::string> {MediaTypeImage, MediaTypeJPEG};
}

ImagePickerController::ImagePickerController(MakeKey key)
    : ViewController(key)
{
}

void ImagePickerController::pick(const ImagePtr& image, const std::string& mediaType)
{
    if (finished_) return;
    // Set before the delegate is called, so a pick or cancel made from inside the callback does
    // nothing.
    finished_ = true;
    // Keeps the picker alive through the callback, in which the delegate may let go of the last
    // other reference.
    auto self = sharedAs<ImagePickerController>();
    auto info = Value::dictionary({{ImagePickerControllerMediaType, Value(mediaType)}});
    // Without an image the key is left out, but the delegate is still told, with a null image.
    if (image) info.dictionaryPtr()->setObject(ImagePickerControllerOriginalImage, Value(image));
    if (auto delegate = delegate_.lock()) delegate->imagePickerControllerDidFinishPickingImage(*self, image, info);
    // A delegate that refused the choice and kept the picker up wants another (or a cancel).
    if (presentingViewController() && !isBeingDismissed()) finished_ = false;
}

void ImagePickerController::cancel()
{
    if (finished_) return;
    finished_ = true;
    auto self = sharedAs<ImagePickerController>();
    if (auto delegate = delegate_.lock())
        delegate->imagePickerControllerDidCancel(*self);
    else
        dismissViewController(true);
}

void ImagePickerController::loadView()
{
    auto root = View::make(screenBounds());
    root->setBackgroundColor(Color::black());
    if (sourceType_ == SourceType::Camera) {
        // Falls back from a live frame to the camera picture in the settings, then to the sample.
        // The result is kept, so takePicture delivers the very picture on show.
        ImagePtr seen = Camera::nextFrame();
        if (!seen) seen = settings().cameraPicture ? settings().cameraPicture : settings().samplePicture;
        preview_ = Camera::stillPhotoOf(seen);
    }
    auto picture = ImageView::make(sourceType_ == SourceType::Camera ? preview_ : settings().samplePicture);
    // A live camera fills the screen; a chosen picture shows whole.
    picture->setContentMode(sourceType_ == SourceType::Camera ? ContentMode::ScaleAspectFill : ContentMode::ScaleAspectFit);
    picture->setClipsToBounds(true);
    root->addSubview(picture);
    pictureView_ = picture;

    // The picker owns the buttons and they own these handlers; a strong reference here would be a
    // cycle that keeps all of them alive.
    std::weak_ptr<ImagePickerController> weak = sharedAs<ImagePickerController>();
    cancelButton_ = Button::make();
    cancelButton_->setTitle(std::string("取消"), ControlStateNormal);
    cancelButton_->addTarget(
        [weak](Control&) {
            if (auto self = weak.lock()) self->cancel();
        },
        ControlEventTouchUpInside);
    useButton_ = Button::make();
    useButton_->setTitle(std::string("使用照片"), ControlStateNormal);
    useButton_->addTarget(
        [weak](Control&) {
            if (auto self = weak.lock()) self->pick(settings().samplePicture);
        },
        ControlEventTouchUpInside);
    for (const auto& button : {cancelButton_, useButton_}) {
        button->setTitleColor(Color::white(), ControlStateNormal);
        // Hidden rather than left out, so layout can place both buttons in every mode.
        button->setHidden(sourceType_ == SourceType::Camera && !showsCameraControls_);
        root->addSubview(button);
    }
    setView(root);
}

void ImagePickerController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    if (sourceType_ != SourceType::Camera || !overlay_ || overlay_->superview().get() == view().get()) return;
    if (auto home = overlay_->superview()) {
        const auto& siblings = home->subviews();
        const auto at = std::find(siblings.begin(), siblings.end(), overlay_);
        // The place among its siblings must be read before addSubview below takes the overlay away
        // from them.
        overlayIndex_ = static_cast<std::size_t>(at - siblings.begin());
        overlayHome_ = home;
    }
    // Saved before the overlay is stretched over the whole view, to be given back on disappearing.
    overlayFrame_ = overlay_->frame();
    overlay_->setFrame(view()->bounds());
    view()->addSubview(overlay_);
}

void ImagePickerController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    // An overlay that someone has moved elsewhere in the meantime is left alone.
    if (!overlay_ || overlay_->superview().get() != view().get()) return;
    overlay_->removeFromSuperview();
    overlay_->setFrame(overlayFrame_);
    // If its old parent is gone, the overlay stays without one, its frame restored.
    if (auto home = overlayHome_.lock()) home->insertSubviewAt(overlay_, overlayIndex_);
}

void ImagePickerController::takePicture()
{
    if (finished_ || sourceType_ != SourceType::Camera) return;
    std::weak_ptr<ImagePickerController> weak = sharedAs<ImagePickerController>();
    // Posted, so the delegate hears of the picture after takePicture has returned. If the picker
    // is released before then, the shot is dropped.
    RunLoop::main().post([weak] {
        if (auto self = weak.lock()) self->pick(self->preview_ ? self->preview_ : settings().samplePicture);
    });
}

void ImagePickerController::viewWillLayoutSubviews()
{
    const Rect bounds = view()->bounds();
    const bool bare = sourceType_ == SourceType::Camera && !showsCameraControls_;
    // A camera without controls gets the full height. Otherwise the bar is taken off: 480 high
    // leaves 426 for the picture.
    pictureView_->setFrame({0, 0, bounds.size.width, bounds.size.height - (bare ? 0 : barHeight)});
    const double y = bounds.size.height - barHeight;
    cancelButton_->setFrame({10, y, 90, barHeight});
    // Leaves 10 free at the right, as the cancel button does at the left: at a width of 320 it
    // runs from 210 to 310.
    useButton_->setFrame({bounds.size.width - 110, y, 100, barHeight});
}

} // namespace platform
