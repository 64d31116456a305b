#pragma once

#include <memory>
#include <optional>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/BarcodeScanner.h"
#include "platform/ui/ViewController.h"

namespace platform {

class ReaderViewController;

// Hears each decode of a shown reader, on the main run loop.
class ReaderDelegate {
public:
    virtual ~ReaderDelegate() = default;
    // info["ZBarReaderControllerResults"]: the decoded symbols of one frame, each
    // {"data": text, "type": symbology}.
    virtual void imagePickerControllerDidFinishPickingMediaWithInfo(ReaderViewController&, const Value& info) = 0;
};

// The camera reader screen: while it is shown the camera stand-in delivers a frame a
// second; each is cut to the scan crop (normalised, in the camera's rotated picture),
// scanned, and every decode goes to the delegate. Main thread.
class ReaderViewController : public ViewController {
public:
    static constexpr const char* resultsKey = "ZBarReaderControllerResults";
    static constexpr double frameInterval = 1.0;

    static std::shared_ptr<ReaderViewController> make();
    explicit ReaderViewController(MakeKey key);
    ~ReaderViewController() override;

    std::weak_ptr<ReaderDelegate> readerDelegate;
    unsigned supportedOrientationsMask = 0;
    bool showsZBarControls = true;
    bool wantsFullScreenLayout = true;
    int videoQuality = 0;
    int cameraFlashMode = 0;
    // x, y, right, bottom in 0...1.
    Rect scanCrop {0, 0, 1, 1};

    const std::shared_ptr<View>& cameraOverlayView() const { return cameraOverlayView_; }
    void setCameraOverlayView(std::shared_ptr<View> overlay);
    BarcodeScanner& scanner() { return scanner_; }

    // One frame now, as the camera's clock would deliver it.
    void readFrame();

    void loadView() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void stop();

    std::shared_ptr<View> cameraOverlayView_;
    BarcodeScanner scanner_;
    std::optional<TimerId> frames_;
};

} // namespace platform
