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
    struct Settings {
        bool cameraAvailable = false;
        // What "使用照片" delivers; the run command sets a picture of the bundle.
        ImagePtr samplePicture;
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

    // The user chose image, of the media type given; the delegate's info holds both.
    // Later outcomes are ignored.
    void pick(const ImagePtr& image, const std::string& mediaType = MediaTypeImage);
    // The user cancelled; later outcomes are ignored.
    void cancel();
    bool hasFinished() const { return finished_; }

    void loadView() override;
    void viewWillLayoutSubviews() override;

private:
    SourceType sourceType_ = SourceType::PhotoLibrary;
    bool allowsEditing_ = false;
    std::vector<std::string> mediaTypes_ {MediaTypeImage};
    bool finished_ = false;
    std::weak_ptr<ImagePickerControllerDelegate> delegate_;
    std::shared_ptr<Button> cancelButton_, useButton_;
    std::shared_ptr<View> pictureView_;
};

} // namespace platform
