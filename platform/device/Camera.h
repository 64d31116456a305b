#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Image;

// Whether the app may use the camera for video; a setting here (tests set it).
enum class CameraAuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

// The camera stand-in: no device is opened. What it "sees" are pictures handed to it by a
// test, or the picture files the run command names, taken one frame at a time. Main thread.
class Camera {
public:
    static CameraAuthorizationStatus authorizationStatusForVideo();
    static void setAuthorizationStatusForVideo(CameraAuthorizationStatus status);
    // Asks the user while the status is not determined: the answer (the setting below)
    // becomes the status and comes a short moment later (on the process clock) from the
    // main run loop. Once decided, the handler hears the status at once on the caller's
    // thread.
    static void requestAccessForVideo(std::function<void(bool granted)> handler);
    // What the user answers to the question (default: grant).
    static void setAccessRequestAnswer(bool granted);

    // The files are read at each frame, in turn, round and round.
    static void setFrameFiles(std::vector<std::string> paths);
    // Pictures shown once each, before the files; a null one stands for a frame that is
    // not a picture.
    static void handFrame(std::shared_ptr<Image> picture);
    // The next frame, or null when there is none (or it is not a picture).
    static std::shared_ptr<Image> nextFrame();
    // A still photo of what the camera sees (`seen`, as it is seen), stored as a phone's
    // camera held upright stores one: the bitmap turned a quarter to the left, with the
    // orientation Right that shows it upright again. Null for null.
    static std::shared_ptr<Image> stillPhotoOf(const std::shared_ptr<Image>& seen);
    // Back to nothing to see and "not determined".
    static void reset();
};

} // namespace platform
