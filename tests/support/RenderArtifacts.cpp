/*
 * Encodes an image as PNG and writes it to a folder worked out anew on each call, giving up
 * silently when a step fails.
 */
#include "tests/support/RenderArtifacts.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"

#ifndef KESTO_BUILD_DIR
#define KESTO_BUILD_DIR "."
#endif

std::string renderArtifactsFolder()
{
    const char* env = std::getenv("KESTO_RENDER_DIR");
    // A variable set to an empty string counts as unset.
    if (env && *env) return env;
    return std::string(KESTO_BUILD_DIR) + "/test-renders";
}

void keepRender(const std::string& name, const platform::Image& image)
{
    auto png = platform::encodePNG(image);
    if (!png) return;
    std::filesystem::path folder = renderArtifactsFolder();
    // With an error_code create_directories reports failure without throwing; if the folder is
    // missing, fopen returns null and nothing is written.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Only the file name: a name cannot send the image elsewhere.
    std::filesystem::path path = folder / std::filesystem::path(name).filename();
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(png->data(), 1, png->size(), file);
        std::fclose(file);
    }
}

void keepRender(const std::string& name, const std::shared_ptr<platform::Image>& image)
{
    if (image) keepRender(name, *image);
}
