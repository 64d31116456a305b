#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/graphics/Image.h"

namespace platform {

enum class PhotoLibraryAuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

// The photo library stand-in: whether the app may read it (a setting), and the
// saved-photos album, a folder of the sandbox ("Documents/Album") that pictures are
// written into as JPEG files IMG_1.jpg, IMG_2.jpg, ... Main thread, except where said.
class PhotoLibrary {
public:
    static PhotoLibraryAuthorizationStatus authorizationStatus();
    static void setAuthorizationStatus(PhotoLibraryAuthorizationStatus status);
    // Asks the user while not determined: the answer (the setting below) becomes the
    // status and comes a short moment later (on the process clock) from the main run loop. Once decided, the
    // handler hears the status at once.
    static void requestAuthorization(std::function<void(bool granted)> handler);
    static void setRequestAnswer(bool granted); // default: grant

    static std::string albumFolder();
    // Writes the picture into the album; the completion hears the error text (none on
    // success) later on the main run loop.
    static void writeImageToSavedPhotosAlbum(
        const ImagePtr& image, std::function<void(const std::optional<std::string>& error)> completion);
    // Makes every later write fail (a full or refused album).
    static void setWritesFail(bool fail);
    // Back to "not determined", granting, writes that succeed.
    static void reset();
};

} // namespace platform
