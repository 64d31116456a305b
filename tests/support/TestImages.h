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

// A camera frame of the size with the text's QR code (libqrencode) centred on a point
// (pixels); nullptr when the text cannot be encoded.
std::shared_ptr<platform::Image> makeQrFrame(
    const std::string& text, int width = 1280, int height = 720, int centreX = 495, int centreY = 360);
