#pragma once

#include <vector>

#include "platform/foundation/Object.h"
#include "platform/graphics/Image.h"

// The pictures and style a pull-to-refresh header is made with.
class RefreshTableHeaderViewParam : public platform::Object {
public:
    // 0: arrow, spinner and texts; 1: the pictures below.
    int style = 0;
    // The left picture at rest, and the frames it plays while loading.
    platform::ImagePtr lImage;
    std::vector<platform::ImagePtr> lImages;
    // The right picture, turning while loading.
    platform::ImagePtr rImage;
};
