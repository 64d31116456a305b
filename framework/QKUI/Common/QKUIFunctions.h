#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"

namespace platform {
class Image;
class Layer;
} // namespace platform

// Device and screen questions of the UI framework, and picture decoding with WebP.
// Free functions in the global namespace; stateless. Orientations are the status bar's:
// 1 portrait, 2 upside down, 3 and 4 landscape. Everything but DataToImage is for the
// main thread.

// The device answers the idiom query and says pad.
bool QKIsPad();
// 9 on a phone, 42 on a pad.
double QKGroupedTableCellInset();
// The main screen's bounds, passed through the fetch functions in landscape.
platform::Rect QKScreenBounds();
// The status bar orientation; 2 when it reports 0.
int QKInterfaceOrientation();
// The height when a pad in landscape reports width < height; else the width.
double fetchRealWidthWithParameters(double width, double height);
// The width under the same condition; else the height.
double fetchRealHeightWithParameters(double width, double height);
// The application frame at the origin, less the toolbar height.
platform::Rect QKNavigationFrame();
// 44 in portrait and on a pad; 33 on a phone in landscape.
double QKToolbarHeight();
// Every orientation on a pad; 1, 3 and 4 on a phone.
bool QKIsSupportedOrientation(int orientation);
// A phone whose screen is taller than 480 points.
bool QKIsAfterIphone4();
// The hardware model ("iPhone7,2").
std::string QKMachine();
// Decodes picture data; RIFF/WEBP content goes through the WebP decoder. nullptr when the
// data is no picture. Safe on any thread.
std::shared_ptr<platform::Image> DataToImage(const platform::Data& data);
// Release callback of a malloc'd pixel buffer handed to a data provider: frees the buffer.
void free_image_data(void* info, const void* data, std::size_t size);
// A pad in landscape: the rectangle with width and height through the fetch functions;
// the zero rectangle everywhere else.
platform::Rect fetRealRectWithParameters(platform::Rect rect);
// Adds the sublayer inside its own layer transaction with implicit actions disabled, so
// it appears at once instead of fading in. Nothing when either layer is null.
void QKAddSublayerWithoutAnimation(
    const std::shared_ptr<platform::Layer>& layer, const std::shared_ptr<platform::Layer>& sublayer);
// Runs the layer changes inside their own transaction with implicit actions disabled.
void QKPerformWithoutActions(const std::function<void()>& changes);
