/*
 * Keeps the permission state and the answer to a permission question in one shared object, and
 * writes pictures as numbered JPEG files into a sandbox folder. A write is done within the call,
 * on the caller's thread, and its result alone is posted to the main run loop. A request made
 * while the status is undecided settles it immediately but passes the answer on later.
 */
#include "platform/device/PhotoLibrary.h"

#include <filesystem>
#include <fstream>

#include "platform/device/AuthorizationAnswer.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Singleton.h"
#include "platform/graphics/ImageCodec.h"

namespace platform {

namespace {

struct LibraryState {
    PhotoLibraryAuthorizationStatus status = PhotoLibraryAuthorizationStatus::NotDetermined;
    bool answer = true;
    bool writesFail = false;
};

LibraryState& state()
{
    return Singleton<LibraryState>::shared();
}

// Returns the error text, so nullopt means success.
std::optional<std::string> writeIntoAlbum(const Image& image)
{
    if (state().writesFail) return std::string("the album refused the picture");
    const auto bytes = encodeJPEG(image, 0.9);
    if (!bytes) return std::string("the picture could not be encoded");
    const std::string folder = PhotoLibrary::albumFolder();
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) return made.message();
    int n = 1;
    // Takes the lowest free number: with IMG_1 and IMG_3 present, the next picture becomes IMG_2.
    while (std::filesystem::exists(folder + "/IMG_" + std::to_string(n) + ".jpg"))
        ++n;
    const std::string path = folder + "/IMG_" + std::to_string(n) + ".jpg";
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    out.close();
    // Checked after close, since buffered bytes may reach the disk only then and a full disk would
    // show no earlier. Removing the partial file frees its number again.
    if (!out) {
        std::filesystem::remove(path, made);
        return std::string("the picture could not be written");
    }
    return std::nullopt;
}

} // namespace

PhotoLibraryAuthorizationStatus PhotoLibrary::authorizationStatus()
{
    return state().status;
}

void PhotoLibrary::setAuthorizationStatus(PhotoLibraryAuthorizationStatus status)
{
    state().status = status;
}

void PhotoLibrary::setRequestAnswer(bool granted)
{
    state().answer = granted;
}

void PhotoLibrary::requestAuthorization(std::function<void(bool granted)> handler)
{
    auto& s = state();
    if (s.status != PhotoLibraryAuthorizationStatus::NotDetermined) {
        if (handler) handler(s.status == PhotoLibraryAuthorizationStatus::Authorized);
        return;
    }
    // The status changes before the handler hears of it, so a second request made in between takes
    // the branch above.
    s.status = s.answer ? PhotoLibraryAuthorizationStatus::Authorized : PhotoLibraryAuthorizationStatus::Denied;
    answerLater(s.answer, std::move(handler));
}

std::string PhotoLibrary::albumFolder()
{
    return Sandbox::documentsPath() + "/Album";
}

void PhotoLibrary::writeImageToSavedPhotosAlbum(
    const ImagePtr& image, std::function<void(const std::optional<std::string>& error)> completion)
{
    // A null picture is reported through the same post, so the completion does not run inside this
    // call whatever the outcome.
    std::optional<std::string> error = image ? writeIntoAlbum(*image) : std::string("no picture");
    RunLoop::main().post([error = std::move(error), completion = std::move(completion)] {
        if (completion) completion(error);
    });
}

void PhotoLibrary::setWritesFail(bool fail)
{
    state().writesFail = fail;
}

void PhotoLibrary::reset()
{
    state() = LibraryState {};
}

} // namespace platform
