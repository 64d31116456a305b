/*
 * Checks that album writes and permission questions report the right result at the right time.
 * Write results are seen by draining the main run loop, while permission answers wait on a virtual
 * clock that the test moves by hand. The camera is asked alongside the photo library because both
 * must keep the same delay and, once decided, answer immediately.
 */
#include "platform/device/PhotoLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/device/Camera.h"
#include "platform/foundation/RunLoop.h"
#include "platform/device/AuthorizationAnswer.h"
#include "tests/support/VirtualClock.h"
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
    // The same picture again still gets a file of its own, as each write looks for the next free
    // number.
    PhotoLibrary::writeImageToSavedPhotosAlbum(picture, listen);
    EXPECT_TRUE(heard.empty()); // reported on the main run loop
    RunLoop::main().runPending();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_FALSE(heard[0]);
    EXPECT_TRUE(std::filesystem::exists(PhotoLibrary::albumFolder() + "/IMG_1.jpg"));
    EXPECT_TRUE(std::filesystem::exists(PhotoLibrary::albumFolder() + "/IMG_2.jpg"));

    PhotoLibrary::setWritesFail(true);
    PhotoLibrary::writeImageToSavedPhotosAlbum(picture, listen);
    // Fails for lack of a picture, before the switch set above is even looked at.
    PhotoLibrary::writeImageToSavedPhotosAlbum(nullptr, listen);
    RunLoop::main().runPending();
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_TRUE(heard[2]);
    EXPECT_TRUE(heard[3]);
    // The refusal comes before a file is opened, so not even an empty one is left.
    EXPECT_FALSE(std::filesystem::exists(PhotoLibrary::albumFolder() + "/IMG_3.jpg"));
}

TEST_F(PhotoLibraryTest, AQuestionIsAnsweredAMomentLaterOnTheClockThenTheStatusHolds)
{
    struct Case {
        bool answer;
        PhotoLibraryAuthorizationStatus photos;
        CameraAuthorizationStatus camera;
    };
    for (const Case& c : {Case {true, PhotoLibraryAuthorizationStatus::Authorized, CameraAuthorizationStatus::Authorized},
             Case {false, PhotoLibraryAuthorizationStatus::Denied, CameraAuthorizationStatus::Denied}}) {
        VirtualClockScope clock;
        // The first case leaves both permissions decided, and a decided status would answer at
        // once, so each case starts from a reset.
        PhotoLibrary::reset();
        Camera::reset();
        PhotoLibrary::setRequestAnswer(c.answer);
        Camera::setAccessRequestAnswer(c.answer);
        int answers = 0;
        // Shared by both questions: the count reaches 2 when each has answered once, and 4 after
        // the repeat.
        const auto hear = [&](bool granted) {
            EXPECT_EQ(granted, c.answer);
            ++answers;
        };
        PhotoLibrary::requestAuthorization(hear);
        Camera::requestAccessForVideo(hear);
        // Nothing at once, nor before the person has had the moment to answer, however
        // long the machine takes meanwhile.
        RunLoop::main().runPending();
        EXPECT_EQ(answers, 0);
        clock.advance(accessAnswerDelay / 2);
        EXPECT_EQ(answers, 0);
        // Together with the half step above this makes one and a half delays, which takes the
        // clock past the moment both answers are due.
        clock.advance(accessAnswerDelay);
        EXPECT_EQ(answers, 2);
        EXPECT_EQ(PhotoLibrary::authorizationStatus(), c.photos);
        EXPECT_EQ(Camera::authorizationStatusForVideo(), c.camera);
        // Decided: heard at once.
        PhotoLibrary::requestAuthorization(hear);
        Camera::requestAccessForVideo(hear);
        // The clock has not moved since the count was 2, so these two answers came from within the
        // calls.
        EXPECT_EQ(answers, 4);
    }
}

} // namespace
} // namespace platform
