#pragma once

#include <string>

namespace client {

// What the shown windows draw, as plain drawing steps a program without the client can
// repeat: `folder`/scene.txt, one step a line, tab-separated -- "screen W H SCALE" first,
// then in drawing order "fill X Y W H R G B A", "picture X Y W H FILE" (a PNG of the
// folder) and "text X Y W H SIZE BOLD R G B A TEXT" -- in window points, colours 0 to 1.
// False when the folder cannot be written.
bool writeSceneRecord(const std::string& folder);

} // namespace client
