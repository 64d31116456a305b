#pragma once

#include <string>

namespace platform {

// The app's home folder and its standard sub-folders. The root is chosen at start
// (setRoot; a temporary folder in tests); by default it is $KESTO_HOME, else
// $HOME/.local/share/kesto. Every folder is created on demand, readable by the owner only.
class Sandbox {
public:
    // An empty path goes back to the default root.
    static void setRoot(std::string path);
    static std::string root();
    // The root as set, without creating it; empty when none was chosen yet.
    static std::string configuredRoot();
    static std::string documentsPath();
    static std::string libraryPath();
    static std::string cachesPath(); // Library/Caches
    static std::string applicationSupportPath(); // Library/Application Support
    static std::string preferencesPath(); // Library/Preferences
    static std::string tmpPath();

    // Creates path and its missing parents with owner-only permissions.
    static bool createDirectory(const std::string& path);
};

} // namespace platform
