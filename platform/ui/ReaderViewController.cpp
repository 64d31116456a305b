/*
 * Runs a repeating timer while the screen is shown and passes what each camera frame decodes to
 * the delegate. viewDidAppear starts the timer; disappearing or destruction stops it. A frame with
 * no symbols is dropped without a call.
 */
#include "platform/ui/ReaderViewController.h"

#include "platform/device/Camera.h"
#include "platform/device/Screen.h"
#include "platform/ui/View.h"

namespace platform {

std::shared_ptr<ReaderViewController> ReaderViewController::make()
{
    return makeShared<ReaderViewController>();
}

ReaderViewController::ReaderViewController(MakeKey key)
    : ViewController(key)
{
}

ReaderViewController::~ReaderViewController()
{
    stop();
}

void ReaderViewController::loadView()
{
    auto root = View::make(screenBounds());
    root->setBackgroundColor(Color::fromRGB(0x202020));
    setView(root);
    // An overlay set before the view loaded is added here; setCameraOverlayView adds later ones
    // itself.
    if (cameraOverlayView_) root->addSubview(cameraOverlayView_);
}

void ReaderViewController::setCameraOverlayView(std::shared_ptr<View> overlay)
{
    if (cameraOverlayView_) cameraOverlayView_->removeFromSuperview();
    cameraOverlayView_ = std::move(overlay);
    if (isViewLoaded() && cameraOverlayView_) view()->addSubview(cameraOverlayView_);
}

void ReaderViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    // Appearing again while the timer runs must not start a second one.
    if (frames_) return;
    std::weak_ptr<ReaderViewController> weak = weakAs<ReaderViewController>();
    // The run loop holds this closure, so a strong reference would keep the controller alive and
    // its destructor from stopping the timer.
    frames_ = RunLoop::main().scheduleTimer(frameInterval, true, [weak] {
        if (auto self = weak.lock()) self->readFrame();
    });
}

void ReaderViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    stop();
}

void ReaderViewController::stop()
{
    if (frames_) RunLoop::main().cancel(*frames_);
    // Emptied so that the next viewDidAppear starts a new timer.
    frames_.reset();
}

void ReaderViewController::readFrame()
{
    auto frame = Camera::nextFrame();
    if (!frame) return;
    // The crop's size fields carry the right and bottom edges, not a width and height.
    const auto symbols = scanner_.scan(*frame, scanCrop.origin.x, scanCrop.origin.y, scanCrop.size.width, scanCrop.size.height);
    if (symbols.empty()) return;
    auto results = makeArray();
    for (const auto& symbol : symbols)
        results->addObject(Value::dictionary({{"data", symbol.data}, {"type", symbol.type}}));
    auto delegate = readerDelegate.lock();
    if (delegate) delegate->imagePickerControllerDidFinishPickingMediaWithInfo(*this, Value::dictionary({{resultsKey, Value(results)}}));
}

} // namespace platform
