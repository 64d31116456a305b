#pragma once

#include <array>
#include <string_view>

// The first three "."-separated integer parts of a version text (major, minor, patch); a
// missing or unreadable part counts as 0. Arrays compare part by part, so 5.10.0 > 5.2.1.
std::array<int, 3> QKVersionParts(std::string_view version);
