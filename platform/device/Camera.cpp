/*
 * Plays the camera from one shared state: the permission, the answer to give, and the frames to
 * show. nextFrame() serves handed pictures before files, and stillPhotoOf() turns a seen frame
 * into a stored photo. Permission answers go through answerLater(), also defined here, which posts
 * them to the main run loop. The state has no lock.
 */
#include "platform/device/Camera.h"

#include "platform/device/AuthorizationAnswer.h"

#include <deque>
#include <fstream>
#include <iterator>
#include <mutex>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Singleton.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/graphics/ImageOps.h"

namespace platform {

namespace {

struct CameraState {
    CameraAuthorizationStatus status = CameraAuthorizationStatus::NotDetermined;
    bool answer = true;
    std::vector<std::string> files;
    std::size_t nextFile = 0;
    std::deque<std::shared_ptr<Image>> handed;
};

CameraState& state()
{
    return Singleton<CameraState>::shared();
}

} // namespace

void answerLater(bool granted, std::function<void(bool)> handler)
{
    if (!handler) return;
    // A timer of the main loop rather than a thread that sleeps: the moment the person
    // answers follows the process clock, virtual one included, never the machine's speed.
    RunLoop::main().postDelayed(accessAnswerDelay, [granted, handler = std::move(handler)] { handler(granted); });
}

CameraAuthorizationStatus Camera::authorizationStatusForVideo()
{
    return state().status;
}

void Camera::setAuthorizationStatusForVideo(CameraAuthorizationStatus status)
{
    state().status = status;
}

void Camera::setAccessRequestAnswer(bool granted)
{
    state().answer = granted;
}

void Camera::requestAccessForVideo(std::function<void(bool granted)> handler)
{
    auto& s = state();
    // Restricted and Denied both answer false.
    if (s.status != CameraAuthorizationStatus::NotDetermined) {
        if (handler) handler(s.status == CameraAuthorizationStatus::Authorized);
        return;
    }
    const bool granted = s.answer;
    // The status changes before the handler hears of it, so a second request made in between is
    // answered at once, ahead of the first.
    s.status = granted ? CameraAuthorizationStatus::Authorized : CameraAuthorizationStatus::Denied;
    answerLater(granted, std::move(handler));
}

void Camera::setFrameFiles(std::vector<std::string> paths)
{
    state().files = std::move(paths);
    state().nextFile = 0;
}

void Camera::handFrame(std::shared_ptr<Image> picture)
{
    state().handed.push_back(std::move(picture));
}

std::shared_ptr<Image> Camera::nextFrame()
{
    auto& s = state();
    // A handed null is used up and returned as such; the files are not tried in its place.
    if (!s.handed.empty()) {
        auto picture = std::move(s.handed.front());
        s.handed.pop_front();
        return picture;
    }
    // Also keeps the remainder below from dividing by zero.
    if (s.files.empty()) return nullptr;
    // With two files the counter 0, 1, 2 picks the first, the second, then the first again. It
    // moves on even if the file cannot be opened, so the next call tries the next file.
    const std::string& path = s.files[s.nextFile++ % s.files.size()];
    std::ifstream file(path, std::ios::binary);
    if (!file) return nullptr;
    const std::string bytes {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return decodeImage(Data(bytes.begin(), bytes.end()));
}

std::shared_ptr<Image> Camera::stillPhotoOf(const std::shared_ptr<Image>& seen)
{
    if (!seen) return nullptr;
    // A frame not marked Up is redrawn first, so the quarter turn starts from upright pixels. If
    // either redraw yields null, so does the photo.
    ImagePtr upright = seen->orientation() == ImageOrientation::Up ? seen : orientImage(*seen);
    ImagePtr turned = upright ? orientImage(*upright, ImageOrientation::Left) : nullptr;
    return turned ? turned->withScaleAndOrientation(turned->scale(), ImageOrientation::Right) : nullptr;
}

void Camera::reset()
{
    // Drops files and handed frames too, and sets the answer back to granting.
    state() = CameraState {};
}

} // namespace platform
