#pragma once

#include <memory>
#include <string>

namespace platform {
class Image;
}

// Keeps a test's rendered image as a PNG so a person (or CI, as an artifact) can look at
// it: in the folder KESTO_RENDER_DIR names, or <build folder>/test-renders when unset.
// Failing to write is not a test failure: the images are for looking at.
void keepRender(const std::string& name, const platform::Image& image);
// Does nothing for a null image (the test's own assertion reports it).
void keepRender(const std::string& name, const std::shared_ptr<platform::Image>& image);

// The folder the images go to.
std::string renderArtifactsFolder();
