#include "platform/ui/ImagePickerController.h"

#include <gtest/gtest.h>

#include "platform/device/Camera.h"
#include "platform/foundation/Singleton.h"
#include "platform/graphics/ImageOps.h"
#include "platform/ui/Button.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Window.h"
#include "tests/support/Touch.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

// Records each picture and closes the picker itself, because a finished pick leaves the dismissal
// to the delegate. It leaves the cancel callback alone, so a cancel runs the base class's own
// handling.
struct Listener : Object, ImagePickerControllerDelegate {
    std::vector<ImagePtr> picked;
    void imagePickerControllerDidFinishPickingImage(
        ImagePickerController& picker, const ImagePtr& image, const Value&) override
    {
        picked.push_back(image);
        picker.dismissViewController(false);
    }
};

class ImagePickerControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears settings left by an earlier test, such as an available camera or a sample
        // picture.
        resetSingletons();
        window = Window::make();
        root = ViewController::make();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        // The window is hidden and released while the singletons still exist; only then are they
        // reset.
        window->setHidden(true);
        window.reset();
        resetSingletons();
    }
    std::shared_ptr<Button> button(
        const std::shared_ptr<ImagePickerController>& picker, const std::string& title)
    {
        // Looks at direct subviews only, so a button nested deeper is not found. The result is
        // null when no title matches.
        for (const auto& view : picker->view()->subviews())
            if (auto b = std::dynamic_pointer_cast<Button>(view);
                b && b->titleForState(ControlStateNormal) == title)
                return b;
        return nullptr;
    }

    // Declared first, so it is built before the window and the controller and destroyed after
    // them.
    VirtualClockScope clock;
    std::shared_ptr<Window> window;
    std::shared_ptr<ViewController> root;
};

TEST_F(ImagePickerControllerTest, TheCameraIsASettingAndTheLibraryIsAlwaysThere)
{
    EXPECT_FALSE(ImagePickerController::isSourceTypeAvailable(ImagePickerController::SourceType::Camera));
    EXPECT_TRUE(
        ImagePickerController::isSourceTypeAvailable(ImagePickerController::SourceType::PhotoLibrary));
    ImagePickerController::settings().cameraAvailable = true;
    EXPECT_TRUE(ImagePickerController::isSourceTypeAvailable(ImagePickerController::SourceType::Camera));
    // A second, unrelated singleton, to show that the reset below reaches more than the picker's
    // settings.
    Pasteboard::generalPasteboard().setString(std::string("x"));
    EXPECT_EQ(Pasteboard::generalPasteboard().string(), "x");
    resetSingletons();
    EXPECT_FALSE(ImagePickerController::settings().cameraAvailable);
    EXPECT_FALSE(Pasteboard::generalPasteboard().string());
}

TEST_F(ImagePickerControllerTest, TheDelegateHearsOneOutcome)
{
    auto listener = std::make_shared<Listener>();
    auto picture = Image::make(4, 3);
    ImagePickerController::settings().samplePicture = picture;
    auto picker = ImagePickerController::make();
    picker->setDelegate(listener);
    root->presentViewController(picker, true);
    clock.advance(0.4);
    // The shown picker's button hands over the sample picture.
    auto use = button(picker, "使用照片");
    ASSERT_TRUE(use);
    use->sendActionsForControlEvents(ControlEventTouchUpInside);
    // The button has already settled the outcome, so neither this pick nor the cancel after it may
    // reach the delegate; the list below would otherwise hold two pictures.
    picker->pick(Image::make(1, 1));
    picker->cancel();
    EXPECT_EQ(listener->picked, std::vector<ImagePtr> {picture});
    EXPECT_TRUE(picker->hasFinished());
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(ImagePickerControllerTest, CancellingDismissesWhenTheDelegateDoesNotSayOtherwise)
{
    auto listener = std::make_shared<Listener>();
    auto picker = ImagePickerController::make();
    picker->setDelegate(listener);
    root->presentViewController(picker, false);
    auto cancel = button(picker, "取消");
    ASSERT_TRUE(cancel);
    cancel->sendActionsForControlEvents(ControlEventTouchUpInside);
    clock.advance(0.4);
    EXPECT_FALSE(root->presentedViewController());
    // A cancel must not be reported as a pick without a picture, which would have added a null
    // entry here.
    EXPECT_TRUE(listener->picked.empty());
}

TEST_F(ImagePickerControllerTest, AChoiceTheDelegateRefusesLeavesTheAlbumOpenForAnotherOrACancel)
{
    struct Choosy : Object, ImagePickerControllerDelegate {
        int choices = 0;
        void imagePickerControllerDidFinishPickingImage(ImagePickerController& picker, const ImagePtr&, const Value&) override
        {
            // The count rises before the test: choice 1 leaves the picker open, choice 2 closes
            // it.
            if (++choices > 1) picker.dismissViewController(false); // the first one is too small
        }
    };
    auto listener = std::make_shared<Choosy>();
    auto picker = ImagePickerController::make();
    picker->setDelegate(listener);
    root->presentViewController(picker, false);
    clock.advance(0.4);
    for (int expected : {1, 2}) {
        ASSERT_TRUE(touch::tap(button(picker, "使用照片")));
        EXPECT_EQ(listener->choices, expected);
    }
    EXPECT_TRUE(picker->hasFinished());
    EXPECT_FALSE(root->presentedViewController());

    // Refused once, then cancelled: the album goes.
    listener->choices = 0;
    // The first picker has finished, so a new one is needed. With the count back at 0, its first
    // choice is refused again.
    auto again = ImagePickerController::make();
    again->setDelegate(listener);
    root->presentViewController(again, false);
    clock.advance(0.4);
    ASSERT_TRUE(touch::tap(button(again, "使用照片")));
    EXPECT_EQ(root->presentedViewController(), again);
    ASSERT_TRUE(touch::tap(button(again, "取消")));
    clock.advance(0.4);
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_EQ(listener->choices, 1);
}

} // namespace

TEST_F(ImagePickerControllerTest, TheCameraLendsItsOverlayTheLiveFrameAndTakesItLater)
{
    ImagePickerController::settings().cameraAvailable = true;
    // Taller than wide, so a quarter turn shows up as swapped sides.
    auto frame = Image::make(4, 6);
    frame->fill({200, 200, 200, 255});
    frame->setPixel(0, 0, {255, 0, 0, 255}); // a marker at the top left
    Camera::handFrame(frame);
    auto overlay = View::make(Rect::make(0, 10, 50, 50));
    // Siblings on both sides of the overlay make its index 1, so putting it back at either end
    // would be noticed.
    root->view()->addSubview(View::make());
    root->view()->addSubview(overlay);
    root->view()->addSubview(View::make());
    auto listener = std::make_shared<Listener>();
    auto picker = ImagePickerController::make();
    picker->setSourceType(ImagePickerController::SourceType::Camera);
    picker->setCameraDevice(ImagePickerController::CameraDevice::Front);
    picker->setShowsCameraControls(false);
    picker->setCameraOverlayView(overlay);
    picker->setDelegate(listener);
    root->presentViewController(picker, false);
    clock.advance(0.1);
    // Stored as a camera held upright stores it: turned a quarter to the left, shown upright.
    const ImagePtr preview = picker->previewFrame();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->orientation(), ImageOrientation::Right);
    EXPECT_EQ(preview->width(), 6);
    // Turning the 4 by 6 frame left sends (x, y) to (y, 3 - x), so the marker at (0, 0) is stored
    // at (0, 3) in a 6 by 4 picture.
    EXPECT_EQ(preview->pixel(0, 3), (Image::Pixel {255, 0, 0, 255}));
    EXPECT_EQ(preview->size(), frame->size());
    auto upright = orientImage(*preview);
    ASSERT_TRUE(upright);
    EXPECT_EQ(upright->pixel(0, 0), (Image::Pixel {255, 0, 0, 255}));
    EXPECT_EQ(upright->pixel(3, 5), (Image::Pixel {200, 200, 200, 255}));
    EXPECT_EQ(overlay->superview(), picker->view());
    // While lent, the overlay fills the picker's view; its own frame of (0, 10, 50, 50) has to be
    // restored later.
    EXPECT_EQ(overlay->frame(), picker->view()->bounds());
    // Passes whether the button is absent or merely hidden.
    EXPECT_FALSE(button(picker, "使用照片") && !button(picker, "使用照片")->isHidden());

    picker->takePicture();
    EXPECT_TRUE(listener->picked.empty()); // heard on the main run loop, not at once
    clock.advance(0.1);
    ASSERT_EQ(listener->picked.size(), 1u);
    // The delegate gets the very picture that was previewed, not a newly taken one.
    EXPECT_EQ(listener->picked[0], preview);
    // Back where it was, at its own frame and place among its siblings.
    EXPECT_EQ(overlay->superview(), root->view());
    EXPECT_EQ(root->view()->subviews()[1], overlay);
    EXPECT_EQ(overlay->frame(), Rect::make(0, 10, 50, 50));
}
