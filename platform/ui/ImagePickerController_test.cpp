#include "platform/ui/ImagePickerController.h"

#include <gtest/gtest.h>

#include "platform/foundation/Singleton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Window.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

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
        resetSingletons();
        window = Window::make();
        root = ViewController::make();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        window->setHidden(true);
        window.reset();
        resetSingletons();
    }
    std::shared_ptr<Button> button(
        const std::shared_ptr<ImagePickerController>& picker, const std::string& title)
    {
        for (const auto& view : picker->view()->subviews())
            if (auto b = std::dynamic_pointer_cast<Button>(view);
                b && b->titleForState(ControlStateNormal) == title)
                return b;
        return nullptr;
    }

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
    EXPECT_TRUE(listener->picked.empty());
}

} // namespace
