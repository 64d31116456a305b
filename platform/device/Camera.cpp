#include "platform/device/Camera.h"

#include <deque>
#include <fstream>
#include <iterator>

#include "platform/foundation/Singleton.h"
#include "platform/graphics/ImageCodec.h"

namespace platform {

namespace {

struct CameraState {
    CameraAuthorizationStatus status = CameraAuthorizationStatus::NotDetermined;
    std::vector<std::string> files;
    std::size_t nextFile = 0;
    std::deque<std::shared_ptr<Image>> handed;
};

CameraState& state()
{
    return Singleton<CameraState>::shared();
}

} // namespace

CameraAuthorizationStatus Camera::authorizationStatusForVideo()
{
    return state().status;
}

void Camera::setAuthorizationStatusForVideo(CameraAuthorizationStatus status)
{
    state().status = status;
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
    if (!s.handed.empty()) {
        auto picture = std::move(s.handed.front());
        s.handed.pop_front();
        return picture;
    }
    if (s.files.empty()) return nullptr;
    const std::string& path = s.files[s.nextFile++ % s.files.size()];
    std::ifstream file(path, std::ios::binary);
    if (!file) return nullptr;
    const std::string bytes {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return decodeImage(Data(bytes.begin(), bytes.end()));
}

void Camera::reset()
{
    state() = CameraState {};
}

} // namespace platform
