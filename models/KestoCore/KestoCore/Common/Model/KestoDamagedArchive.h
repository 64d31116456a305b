#pragma once

#include <string>
#include <string_view>

// A file that is there but does not read back as what it should hold: reported on stderr
// and kept aside once as path + ".damaged", so that the next write does not replace the
// only copy. An earlier copy aside is kept. Returns the line reported.
std::string kestoSetDamagedArchiveAside(const std::string& path, std::string_view what);
