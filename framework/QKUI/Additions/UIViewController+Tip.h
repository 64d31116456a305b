#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"

namespace platform {
class ViewController;
class Window;
} // namespace platform

// Overlays every screen finds again by tag.
inline constexpr int kQKLoadingViewTag = 103900; // the blocking loading indicator, on the screen's view
inline constexpr int kQKLoadingLabelTag = 103901; // the inline loading label, on the screen's view
inline constexpr int kQKTipTag = 103902; // the toast, on the application's first window

// A screen that places its page tips and loading labels in a rectangle of its own.
class QKLoadingRectProvider {
public:
    virtual ~QKLoadingRectProvider() = default;
    virtual platform::Rect getLoadingRect() { return {}; }
};

// Short-lived feedback for any screen (main thread).
std::shared_ptr<platform::Window> window(const platform::ViewController& controller);
// The toast, shown 2 s; imageName is a picture address of the URL cache.
void showTip(platform::ViewController& controller, const std::optional<std::string>& text,
    const std::optional<std::string>& imageName);
// These four drop the request while a toast is on the window.
void showSuccessTip(platform::ViewController& controller, const std::optional<std::string>& text);
void showFailTip(platform::ViewController& controller, const std::optional<std::string>& text);
void showErrorTip(platform::ViewController& controller, const std::optional<std::string>& text);
void showTextTip(platform::ViewController& controller, const std::optional<std::string>& text);
void hideTip(platform::ViewController& controller);
bool isTipExits(const platform::ViewController& controller);

void showLoadingView(platform::ViewController& controller, const std::optional<std::string>& text);
void hideLoadingView(platform::ViewController& controller);
bool isLoadingViewExists(platform::ViewController& controller);

void showLoading(platform::ViewController& controller, bool show);
// The screen's own rectangle when it provides one, else the zero rectangle.
platform::Rect getLoadingRect(platform::ViewController& controller);

std::shared_ptr<platform::ViewController> topViewController(platform::ViewController& controller);
int currentOrientation(const platform::ViewController& controller);

void showEmpty(platform::ViewController& controller, bool empty, const std::optional<std::string>& alertMsg);
// Sets the parameters of a QKBaseViewCTL; other controllers keep none.
void assignParamDict(platform::ViewController& controller, const platform::Value& paramDict);
