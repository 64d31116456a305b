#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// One play of a short sound of the application's bundle.
struct SystemSoundPlay {
    std::string name;
    std::string type;
    std::string path; // the bundle file played
};

// Short sounds of the application bundle, played by name and type ("smashEgg_smash",
// "mp3"). This machine has no speaker the client drives: a play is recorded, in order,
// for whoever wants to know (tests), and nothing is heard. Any thread.
class SystemSound {
public:
    // False, and nothing recorded, when the bundle holds no such file.
    static bool play(const std::string& name, const std::string& type);
    static std::vector<SystemSoundPlay> plays();
    static void clearPlays();
};

} // namespace platform
