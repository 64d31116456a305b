#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"

// Small pictures for tests.
// One colour all over (opaque red unless told), width x height pixels at the scale.
std::shared_ptr<platform::Image> makeTestImage(
    int width, int height, double scale = 1, platform::Color color = {1, 0, 0, 1});
// The same picture as PNG bytes.
platform::Data makeTestPng(int width, int height, platform::Color color = {1, 0, 0, 1});
// Writes the PNG at path (folders made as needed); false when it could not.
bool writeTestPng(const std::string& path, int width, int height, platform::Color color = {1, 0, 0, 1});
