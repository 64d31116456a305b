#include "platform/device/PhotoLibrary.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "platform/device/Camera.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/Await.h"
#include "tests/support/KestoTest.h"

namespace platform {
namespace {

class PhotoLibraryTest : public KestoTest { };

TEST_F(PhotoLibraryTest, TheAlbumKeepsEachPictureAndAFailingWriteSaysSo)
{
    std::vector<std::optional<std::string>> heard;
    const auto listen = [&](const std::optional<std::string>& error) { heard.push_back(error); };
    auto picture = Image::make(8, 6);
    picture->fill({10, 200, 30, 255});
    PhotoLibrary::writeImageToSavedPhotosAlbum(picture, listen);
    PhotoLibrary::writeImageToSavedPhotosAlbum(picture, listen);
    EXPECT_TRUE(heard.empty()); // reported on the main run loop
    RunLoop::main().runPending();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_FALSE(heard[0]);
    EXPECT_TRUE(std::filesystem::exists(PhotoLibrary::albumFolder() + "/IMG_1.jpg"));
    EXPECT_TRUE(std::filesystem::exists(PhotoLibrary::albumFolder() + "/IMG_2.jpg"));

    PhotoLibrary::setWritesFail(true);
    PhotoLibrary::writeImageToSavedPhotosAlbum(picture, listen);
    PhotoLibrary::writeImageToSavedPhotosAlbum(nullptr, listen);
    RunLoop::main().runPending();
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_TRUE(heard[2]);
    EXPECT_TRUE(heard[3]);
    EXPECT_FALSE(std::filesystem::exists(PhotoLibrary::albumFolder() + "/IMG_3.jpg"));
}

TEST_F(PhotoLibraryTest, AQuestionIsAnsweredLaterOnAnotherThreadThenTheStatusHolds)
{
    struct Case {
        bool answer;
        PhotoLibraryAuthorizationStatus photos;
        CameraAuthorizationStatus camera;
    };
    for (const Case& c : {Case {true, PhotoLibraryAuthorizationStatus::Authorized, CameraAuthorizationStatus::Authorized},
             Case {false, PhotoLibraryAuthorizationStatus::Denied, CameraAuthorizationStatus::Denied}}) {
        PhotoLibrary::reset();
        Camera::reset();
        PhotoLibrary::setRequestAnswer(c.answer);
        Camera::setAccessRequestAnswer(c.answer);
        const auto caller = std::this_thread::get_id();
        std::atomic<int> answers = 0;
        std::atomic<bool> elsewhere = true;
        const auto hear = [&](bool granted) {
            EXPECT_EQ(granted, c.answer);
            if (std::this_thread::get_id() == caller) elsewhere = false;
            ++answers;
        };
        PhotoLibrary::requestAuthorization(hear);
        Camera::requestAccessForVideo(hear);
        ASSERT_TRUE(waitUntil([&] { return answers == 2; }));
        EXPECT_TRUE(elsewhere);
        EXPECT_EQ(PhotoLibrary::authorizationStatus(), c.photos);
        EXPECT_EQ(Camera::authorizationStatusForVideo(), c.camera);
        // Decided: heard at once.
        PhotoLibrary::requestAuthorization(hear);
        EXPECT_EQ(answers, 3);
    }
}

} // namespace
} // namespace platform
