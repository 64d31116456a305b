#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/graphics/Image.h"

namespace platform {

// One decoded code: its symbology (zbar's numbers: 64 QR code, 25 Interleaved 2 of 5, ...)
// and its text.
struct BarcodeSymbol {
    int type = 0;
    std::string data;
};

// Reads bar codes and QR codes in pictures (zbar). A symbology can be switched off.
class BarcodeScanner {
public:
    BarcodeScanner();
    ~BarcodeScanner();
    BarcodeScanner(const BarcodeScanner&) = delete;
    BarcodeScanner& operator=(const BarcodeScanner&) = delete;

    // zbar's configuration by symbology, setting and value; setting 0 is "enable".
    void setSymbology(int symbology, int setting, int value);
    // An 8-bit grey picture, row by row.
    std::vector<BarcodeSymbol> scanGrey(const std::uint8_t* pixels, int width, int height);
    // The part of a picture within a normalised rectangle (x, y, right, bottom in 0...1),
    // turned to grey and scanned; nothing for a picture too small or too large.
    std::vector<BarcodeSymbol> scan(const Image& picture, double x0 = 0, double y0 = 0, double x1 = 1, double y1 = 1);

    static constexpr int maximumSide = 4096;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
