#pragma once

#include <string>
#include <string_view>

namespace platform {
class Bundle;
}

// Picture addresses "bundle://name" and "documents://name" name files of the
// application bundle and of the documents folder.
bool QKIsBundleURL(std::string_view url);
bool QKIsDocumentsURL(std::string_view url);

// The application's main bundle.
platform::Bundle& QKGetDefaultBundle();
// The bundle's resource folder joined with the relative path.
std::string QKPathForBundleResource(std::string_view relativePath);
// The documents folder joined with the relative path. The folder is asked of the sandbox
// on every call: its root changes between tests, and asking costs next to nothing.
std::string QKPathForDocumentsResource(std::string_view relativePath);
