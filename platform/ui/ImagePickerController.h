#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ViewController.h"

namespace platform {

class Button;
class ImagePickerController;

class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    // A picture was chosen (image may be nullptr when the source gave none).
    virtual void imagePickerControllerDidFinishPickingImage(
        ImagePickerController&, const ImagePtr& /*image*/, const Value& /*editingInfo*/)
    {
    }
    // Not overridden: the picker dismisses itself, as the platform's does.
    virtual void imagePickerControllerDidCancel(ImagePickerController& picker);
};

// The keys of a pick's info: the media type (text) and the unedited picture.
inline constexpr const char* ImagePickerControllerMediaType = "UIImagePickerControllerMediaType";
inline constexpr const char* ImagePickerControllerOriginalImage = "UIImagePickerControllerOriginalImage";
inline constexpr const char* MediaTypeImage = "public.image";
inline constexpr const char* MediaTypeJPEG = "public.jpeg";

// The camera and photo-library picker. Whether the device has a camera is a setting; a
// presented picker shows the settings' sample picture with "取消" and "使用照片", and
// tests hand it the picture (pick) or cancel it. The delegate hears one outcome. Main
// thread.
class ImagePickerController : public ViewController {
public:
    enum class SourceType { PhotoLibrary = 0, Camera = 1, SavedPhotosAlbum = 2 };
    enum class CameraDevice { Rear = 0, Front = 1 };
    enum class CameraCaptureMode { Photo = 0, Video = 1 };
    struct Settings {
        bool cameraAvailable = false;
        // What "使用照片" delivers; the run command sets a picture of the bundle.
        ImagePtr samplePicture;
        // What the camera source's preview shows when the camera stand-in has no frame
        // (the sample picture when unset).
        ImagePtr cameraPicture;
        // The media types an available source offers; a source missing here offers both
        // picture types.
        std::map<SourceType, std::vector<std::string>> mediaTypes;
    };

    static Settings& settings();
    static bool isSourceTypeAvailable(SourceType type);
    // Empty for a source that is not available.
    static std::vector<std::string> availableMediaTypesForSourceType(SourceType type);
    static std::shared_ptr<ImagePickerController> make() { return makeShared<ImagePickerController>(); }
    explicit ImagePickerController(MakeKey key);

    SourceType sourceType() const { return sourceType_; }
    void setSourceType(SourceType type) { sourceType_ = type; }
    const std::vector<std::string>& mediaTypes() const { return mediaTypes_; }
    void setMediaTypes(std::vector<std::string> types) { mediaTypes_ = std::move(types); }
    bool allowsEditing() const { return allowsEditing_; }
    void setAllowsEditing(bool allows) { allowsEditing_ = allows; }
    std::shared_ptr<ImagePickerControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ImagePickerControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }

    // The camera source: which camera, what it takes, whether its own controls show, and
    // the app's view laid over the live preview. The preview is the camera stand-in's
    // current still frame (platform/device/Camera.h); the overlay is lent to the picker
    // while it is shown and put back where it was when it goes.
    CameraDevice cameraDevice() const { return cameraDevice_; }
    void setCameraDevice(CameraDevice device) { cameraDevice_ = device; }
    CameraCaptureMode cameraCaptureMode() const { return captureMode_; }
    void setCameraCaptureMode(CameraCaptureMode mode) { captureMode_ = mode; }
    bool showsCameraControls() const { return showsCameraControls_; }
    void setShowsCameraControls(bool shows) { showsCameraControls_ = shows; }
    const std::shared_ptr<View>& cameraOverlayView() const { return overlay_; }
    void setCameraOverlayView(std::shared_ptr<View> overlay) { overlay_ = std::move(overlay); }
    // The frame the preview shows now (the sample picture when the camera sees nothing),
    // stored as a camera held upright stores it (Camera::stillPhotoOf) and shown upright.
    const ImagePtr& previewFrame() const { return preview_; }
    // Takes the preview's frame; the delegate hears it on the main run loop.
    void takePicture();

    // The user chose image, of the media type given; the delegate's info holds both.
    // Later outcomes are ignored.
    void pick(const ImagePtr& image, const std::string& mediaType = MediaTypeImage);
    // The user cancelled; later outcomes are ignored.
    void cancel();
    bool hasFinished() const { return finished_; }

    void loadView() override;
    void viewWillLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    SourceType sourceType_ = SourceType::PhotoLibrary;
    bool allowsEditing_ = false;
    std::vector<std::string> mediaTypes_ {MediaTypeImage};
    bool finished_ = false;
    std::weak_ptr<ImagePickerControllerDelegate> delegate_;
    std::shared_ptr<Button> cancelButton_, useButton_;
    std::shared_ptr<View> pictureView_;
    CameraDevice cameraDevice_ = CameraDevice::Rear;
    CameraCaptureMode captureMode_ = CameraCaptureMode::Photo;
    bool showsCameraControls_ = true;
    std::shared_ptr<View> overlay_;
    ImagePtr preview_;
    // Where the overlay came from, to put it back.
    std::weak_ptr<View> overlayHome_;
    std::size_t overlayIndex_ = 0;
    Rect overlayFrame_;
};

} // namespace platform
