/*
 * Walks the view tree of each window that is not hidden and writes a line per fill, picture and
 * text, a parent's before its subviews'. One Recorder carries the state through the recursion: the
 * open scene file, the images already saved and a success flag. The screen line must go out before
 * the walk, and the flag and the stream's state together make the result.
 */
#include "tools/client/SceneRecord.h"

#include <filesystem>
#include <fstream>
#include <map>

#include "framework/QKUI/ImageView/QKImageView.h"
#include "platform/device/Screen.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

namespace client {

namespace {

struct Recorder {
    std::string folder;
    std::ofstream out;
    std::map<const platform::Image*, std::string> written;
    bool ok = true;

    void rect(const platform::Rect& r)
    {
        out << '\t' << r.origin.x << '\t' << r.origin.y << '\t' << r.size.width << '\t' << r.size.height;
    }
    void color(const platform::Color& c) { out << '\t' << c.r << '\t' << c.g << '\t' << c.b << '\t' << c.a; }

    void picture(const platform::Image& image, const platform::Rect& r)
    {
        // The name takes the map's size before the insertion: the first image becomes
        // picture-0.png, the next new one picture-1.png. An image met again keeps its first name
        // and is not encoded twice.
        auto [at, fresh] = written.try_emplace(&image, "picture-" + std::to_string(written.size()) + ".png");
        if (fresh) {
            const auto png = platform::encodePNG(image);
            std::ofstream file(folder + "/" + at->second, std::ios::binary | std::ios::trunc);
            if (png) file.write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
            // Once false it stays false; the walk still goes on and writes the step.
            ok = ok && png && file;
        }
        out << "picture";
        rect(r);
        out << '\t' << at->second << '\n';
    }

    void view(const platform::View& v, double height)
    {
        if (v.isHidden() || v.alpha() <= 0) return;
        const platform::Rect r = v.convertRectToView(v.bounds(), nullptr);
        // Only the vertical position counts, and a view left out takes its subviews with it: at
        // height 667, one starting at 700 is dropped, one at 667 kept.
        if (r.maxY() < 0 || r.minY() > height) return;
        if (const auto& c = v.backgroundColor(); c && c->a > 0) {
            out << "fill";
            rect(r);
            color(*c);
            out << '\n';
        }
        platform::ImagePtr shown;
        if (auto* picture = dynamic_cast<const QKImageView*>(&v))
            shown = picture->image() ? picture->image() : picture->defaultImage();
        else if (auto* plain = dynamic_cast<const platform::ImageView*>(&v))
            shown = plain->image();
        if (shown) picture(*shown, r);
        if (auto* label = dynamic_cast<const platform::Label*>(&v); label && label->hasText()) {
            std::string text = *label->text();
            // A tab would split the field and a line break the step, so each becomes one space.
            for (char& ch : text)
                if (ch == '\n' || ch == '\t' || ch == '\r') ch = ' ';
            out << "text";
            rect(r);
            out << '\t' << label->font().pointSize << '\t' << (label->font().bold ? 1 : 0);
            color(label->textColor());
            out << '\t' << text << '\n';
        }
        for (const auto& sub : v.subviews())
            view(*sub, height);
    }
};

} // namespace

bool writeSceneRecord(const std::string& folder)
{
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    Recorder recorder;
    recorder.folder = folder;
    recorder.out.open(folder + "/scene.txt", std::ios::trunc);
    if (!recorder.out) return false;
    const auto& screen = platform::screen();
    recorder.out << "screen\t" << screen.width << '\t' << screen.height << '\t' << screen.scale << '\n';
    for (const auto& window : platform::Application::sharedApplication().windows())
        if (window && !window->isHidden()) recorder.view(*window, screen.height);
    // Pushes out buffered lines first, so that a late write error shows in the stream's state
    // below.
    recorder.out.flush();
    return recorder.ok && bool(recorder.out);
}

} // namespace client
