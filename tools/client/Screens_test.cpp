// Every picture of the gallery, drawn in one run of the client on the virtual clock against
// the demo data, compared with the picture kept under tests/screens (same file name).
// KESTO_RENEW_SCREENSHOTS=1 (or `./kesto screenshots --renew`) keeps the new pictures
// instead, after a change meant, and drops the kept ones no screen draws any more.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"
#include "tests/support/KestoTest.h"
#include "tests/support/RenderArtifacts.h"

namespace {

namespace fs = std::filesystem;

// Rounding in the drawing may move a channel this far.
constexpr int tolerance = 4;
// A page the web engine draws may differ a little more from run to run (its text's
// anti-aliasing, a caret's blink): this share of its pixels may be beyond the tolerance.
constexpr double webShare = 0.002;

// The README's pictures, the same drawings as two of the gallery's: kept anew with the
// others, and failing the test when they drift from what the client draws.
const std::pair<const char*, const char*> readmePictures[] = {
    {"start.png", "docs/home-tab.png"},
    {"KestoTagList-KestoTagListVCL.png", "docs/screen-list.png"},
};

std::string program()
{
    return (fs::read_symlink("/proc/self/exe").parent_path() / "kesto-client").string();
}

std::string read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::shared_ptr<platform::Image> decode(const std::string& bytes)
{
    return bytes.empty() ? nullptr : platform::decodeImage(platform::Data(bytes.begin(), bytes.end()));
}

// The gallery's pictures from its journal ("done" lines): file name, and whether it
// shows a web page.
std::map<std::string, bool> journalPictures(const fs::path& folder)
{
    std::map<std::string, bool> pictures;
    std::ifstream journal(folder / "gallery.journal");
    for (std::string line; std::getline(journal, line);) {
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, '\t');)
            fields.push_back(field);
        if (fields.size() < 3 || fields[0] != "done" || fields[2].empty()) continue;
        pictures[fields[2]] = fields.size() > 6 && fields[6] == "web";
    }
    return pictures;
}

// The picture of where two differ: the kept one faded, the pixels beyond the tolerance red.
// The count of those pixels.
std::size_t difference(const platform::Image& kept, const platform::Image& drawn, platform::Image& out)
{
    std::size_t count = 0;
    for (int y = 0; y < kept.height(); ++y) {
        for (int x = 0; x < kept.width(); ++x) {
            const auto a = kept.pixel(x, y);
            const auto b = drawn.pixel(x, y);
            const int most = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
            if (most > tolerance) {
                ++count;
                out.setPixel(x, y, {0xFF, 0, 0, 0xFF});
            } else {
                const auto fade = [](std::uint8_t c) { return static_cast<std::uint8_t>(191 + c / 4); };
                out.setPixel(x, y, {fade(a.r), fade(a.g), fade(a.b), 0xFF});
            }
        }
    }
    return count;
}

// The gallery run of the program on the screens named: its exit status and what it printed.
int runGallery(const fs::path& out, const std::string& only, std::string& output)
{
    fs::remove_all(out);
    fs::create_directories(out);
    std::string command = "env -u KESTO_HOSTS TZ=Asia/Shanghai '" + program() + "' --screens --fresh --out '"
        + out.string() + "'";
    if (!only.empty()) command += " --only '" + only + "'";
    command += " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

using ScreensTest = KestoTest;

// The top-up's sheet of a contact's numbers stays up over the window when its picture is
// taken: it is closed and named, and the screen after it still opens.
TEST_F(ScreensTest, ASheetLeftUpIsClosedAndTheNextScreenOpens)
{
    const fs::path out = fs::path(renderArtifactsFolder()) / "screens-left-up";
    std::string output;
    const int status = runGallery(out,
        "KestoMobileRecharge@KestoMobileRechargeVCL#people-picker-numbers,KestoAbout@KestoAboutVCL", output);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("KestoMobileRecharge@KestoMobileRechargeVCL#people-picker-numbers: left up, closed before "
                          "the next screen: an action sheet"),
        std::string::npos)
        << output;
    EXPECT_TRUE(decode(read(out / "KestoAbout-KestoAboutVCL.png"))) << output;
    EXPECT_EQ(output.find("FAILED"), std::string::npos) << output;
}

TEST_F(ScreensTest, EveryScreenLooksAsKept)
{
    const char* source = std::getenv("KESTO_SOURCE_DIR");
    ASSERT_TRUE(source && *source) << "KESTO_SOURCE_DIR names the checkout";
    const fs::path kept = fs::path(source) / "tests" / "screens";
    const fs::path out = fs::path(renderArtifactsFolder()) / "screens";
    // The clock and the zone are fixed, the sandbox new: the same pictures every run.
    std::string output;
    // Every screen pictured, none failed.
    ASSERT_EQ(runGallery(out, {}, output), 0) << output;

    const std::map<std::string, bool> pictures = journalPictures(out);
    ASSERT_GE(pictures.size(), 120u) << output;
    const bool renew = std::getenv("KESTO_RENEW_SCREENSHOTS") && *std::getenv("KESTO_RENEW_SCREENSHOTS");
    if (renew) {
        fs::create_directories(kept);
        // A kept picture no screen draws any more goes with the renewal.
        for (const auto& file : fs::directory_iterator(kept))
            if (file.path().extension() == ".png" && !pictures.contains(file.path().filename().string()))
                fs::remove(file.path());
    } else {
        for (const auto& file : fs::directory_iterator(kept)) {
            if (file.path().extension() != ".png") continue;
            EXPECT_TRUE(pictures.contains(file.path().filename().string()))
                << file.path() << " is kept but no screen of the gallery draws it";
        }
    }

    struct Compared {
        std::string picture; // the gallery's file
        fs::path keptPath;
        bool web;
    };
    std::vector<Compared> compared;
    for (const auto& [picture, web] : pictures)
        compared.push_back({picture, kept / picture, web});
    for (const auto& [picture, readme] : readmePictures)
        compared.push_back({picture, fs::path(source) / readme, pictures.contains(picture) && pictures.at(picture)});
    for (const Compared& shown : compared) {
        SCOPED_TRACE(shown.picture);
        const fs::path drawnPath = out / shown.picture;
        const std::string drawnBytes = read(drawnPath);
        const auto drawn = decode(drawnBytes);
        ASSERT_TRUE(drawn) << "not drawn: " << output;
        EXPECT_EQ(drawn->width(), 750);
        EXPECT_EQ(drawn->height(), 1334);
        if (renew) {
            std::ofstream(shown.keptPath, std::ios::binary | std::ios::trunc) << drawnBytes;
            continue;
        }
        const auto reference = decode(read(shown.keptPath));
        if (!reference) {
            ADD_FAILURE() << shown.keptPath << " is missing: `./kesto screenshots --renew` keeps the drawn one";
            continue;
        }
        if (reference->width() != drawn->width() || reference->height() != drawn->height()) {
            ADD_FAILURE() << shown.keptPath << " is " << reference->width() << "x" << reference->height();
            continue;
        }
        auto diff = platform::Image::make(reference->width(), reference->height());
        const std::size_t changed = difference(*reference, *drawn, *diff);
        const std::size_t allowed
            = shown.web ? static_cast<std::size_t>(webShare * reference->width() * reference->height()) : 0;
        if (changed > allowed) {
            const fs::path diffPath = out / (fs::path(shown.keptPath).stem().string() + "-difference.png");
            if (const auto png = platform::encodePNG(*diff))
                std::ofstream(diffPath, std::ios::binary | std::ios::trunc)
                    .write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
            ADD_FAILURE() << shown.picture << ": " << changed << " pixels differ from " << shown.keptPath
                          << " (at most " << allowed << " may; drawn: " << drawnPath
                          << ", difference: " << diffPath << ")";
        }
    }
}

} // namespace
