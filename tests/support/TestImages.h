#pragma once

#include <memory>
#include <cstdint>
#include <string>
#include <vector>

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

// An Interleaved 2 of 5 code of an even count of digits as an 8-bit grey picture of the
// height, row by row (its width written to width): pairs of digits, the first in the bars
// and the second in the spaces, between the start and stop patterns, narrow 3 and wide 8
// pixels, in a white quiet zone.
std::vector<std::uint8_t> makeInterleaved2of5Grey(const std::string& digits, int& width, int height);
