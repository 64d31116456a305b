// The bare side of the cold-start benchmark: a program that starts, makes one loopback GET
// with libcurl and draws what the client's home picture draws, as the client's run recorded
// it (bench/cold_start_bench.cpp, `kesto-client --scene`): its fills, its pictures decoded
// from their PNG files, its texts laid out with Pango in the pinned font, with Cairo at the
// screen's scale, then writes it as one PNG at zlib's fastest level, as the client writes
// its screens. The reply's size is drawn too, so the GET's answer is used.
#include <cairo.h>
#include <curl/curl.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BarePango.h"

namespace {

// libcurl may hand the reply over in several pieces, so each is appended. Returning fewer bytes
// than were given would make libcurl abort the transfer, hence the full product.
std::size_t keep(char* data, std::size_t size, std::size_t count, void* body)
{
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// The client's font setup done bare: a configuration that sees only the two pinned files,
// read through fontconfig's directory caches as the client reads them.
PangoContext* textContext()
{
    // A variable that is set but empty counts as unset, so the default folder is used.
    const char* env = std::getenv("KESTO_FONT_DIR");
    const std::string dir = env && *env ? env : "/usr/share/fonts/opentype/noto";
    // fontconfig lets an accept pattern win over a reject pattern: rejecting the whole folder and
    // accepting two names leaves just those two.
    const std::string xml = "<?xml version=\"1.0\"?><fontconfig>"
                            "<cachedir prefix=\"xdg\">kesto/fontconfig</cachedir>"
                            "<cachedir>/var/cache/fontconfig</cachedir><dir>"
        + dir + "</dir><selectfont><rejectfont><glob>" + dir + "/*</glob></rejectfont><acceptfont><glob>"
        + dir + "/NotoSansCJK-Regular.ttc</glob><glob>" + dir
        + "/NotoSansCJK-Bold.ttc</glob></acceptfont></selectfont>"
          "</fontconfig>";
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    // If the XML does not load or the fonts do not build, the map stays on fontconfig's default
    // configuration.
    FcConfig* config = FcConfigCreate();
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.c_str()), FcFalse)
        && FcConfigBuildFonts(config))
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
    // The font map takes its own reference to a configuration it is given, so this releases only
    // the local one.
    FcConfigDestroy(config);
    return bareContextOf(map);
}

// The opaque frame as an RGB PNG at the fastest level without row filters.
bool writePNG(cairo_surface_t* surface, const char* path)
{
    // Cairo may hold back drawing; the pixels are complete for direct reading only after a flush.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface),
              height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Allocated before setjmp: a libpng error jumps back there, and no C++ object may be created
    // in between whose destructor the jump would skip.
    std::vector<png_byte> row(std::size_t(width) * 3);
    bool ok = png && info;
    // With no error handlers given, libpng reports a failure by jumping here; the second return
    // skips the writing and goes on to the cleanup.
    if (ok && setjmp(png_jmpbuf(png))) ok = false;
    if (ok) {
        png_init_io(png, file);
        png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
            PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(png, 1);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            const auto* in
                = reinterpret_cast<const std::uint32_t*>(data + std::size_t(stride) * std::size_t(y));
            for (int x = 0; x < width; ++x) {
                // A pixel is one native 32-bit word with alpha on top, so shifts work in either
                // byte order: 0xFF336699 gives 33, 66, 99. Alpha can be dropped without
                // unpremultiplying because the frame is opaque.
                row[3 * std::size_t(x)] = png_byte(in[x] >> 16);
                row[3 * std::size_t(x) + 1] = png_byte(in[x] >> 8);
                row[3 * std::size_t(x) + 2] = png_byte(in[x]);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    // The file is closed first, whatever ok holds, and a failed final flush counts as a failed
    // write.
    return std::fclose(file) == 0 && ok;
}

// Empty fields between tabs are kept, so later indexes do not shift, but an empty one after the
// last tab is lost: "a\t\tb" gives three fields, "a\t" gives one.
std::vector<std::string> fields(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
        out.push_back(field);
    return out;
}

// A missing or non-numeric field reads as 0.
double number(const std::vector<std::string>& f, std::size_t i)
{
    return i < f.size() ? std::strtod(f[i].c_str(), nullptr) : 0;
}

} // namespace

// Exits with 2 on a wrong argument count, 1 when the GET, the scene's header or the PNG fails, and
// 0 once the picture is written.
int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: cold_start_bare URL SCENE-FOLDER OUT.png\n");
        return 2;
    }
    std::string body;
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, argv[1]);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, keep);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    // The code covers the transfer alone: without CURLOPT_FAILONERROR, an HTTP error status still
    // gives CURLE_OK.
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (code != CURLE_OK) return 1;

    const std::string folder = argv[2];
    std::ifstream scene(folder + "/scene.txt");
    std::string line;
    if (!std::getline(scene, line)) return 1;
    const auto screen = fields(line);
    if (screen.size() != 4 || screen[0] != "screen") return 1;
    const double width = number(screen, 1), height = number(screen, 2), scale = number(screen, 3);
    // Adding 0.5 rounds to the nearest pixel: a header of 375, 667 and 2 gives 750x1334. The scale
    // set below lets everything after it draw in points.
    cairo_surface_t* surface = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, int(width * scale + 0.5), int(height * scale + 0.5));
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    // This white ground makes every pixel opaque, which writePNG relies on.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    PangoContext* context = textContext();
    std::map<std::string, cairo_surface_t*> pictures;
    // Lines paint in file order, so later ones cover earlier ones. Field 0 is the kind and 1 to 4
    // the box; short lines and unknown kinds are skipped.
    while (std::getline(scene, line)) {
        const auto f = fields(line);
        if (f.size() < 6) continue;
        const double x = number(f, 1), y = number(f, 2), w = number(f, 3), h = number(f, 4);
        if (f[0] == "fill" && f.size() >= 9) {
            cairo_set_source_rgba(cr, number(f, 5), number(f, 6), number(f, 7), number(f, 8));
            cairo_rectangle(cr, x, y, w, h);
            cairo_fill(cr);
        } else if (f[0] == "picture") {
            // A reference into the map, so each file is decoded once and reused when named again.
            cairo_surface_t*& picture = pictures[f[5]];
            if (!picture) picture = cairo_image_surface_create_from_png((folder + "/" + f[5]).c_str());
            const int pw = cairo_image_surface_get_width(picture),
                      ph = cairo_image_surface_get_height(picture);
            // A file that cannot be decoded gives an error surface of size 0, not null; skipping
            // it also avoids dividing by zero below.
            if (pw <= 0 || ph <= 0) continue;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            // Stretches the picture to its box: 200 pixels across a width of 100 points scale by
            // 0.5, which a screen scale of 2 brings back to one pixel each.
            cairo_scale(cr, w / pw, h / ph);
            cairo_set_source_surface(cr, picture, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        } else if (f[0] == "text" && f.size() >= 12) {
            PangoLayout* layout = pango_layout_new(context);
            PangoFontDescription* font = pango_font_description_from_string("Noto Sans CJK SC");
            pango_font_description_set_weight(
                font, number(f, 6) != 0 ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
            // Pango counts in 1/1024 units, so size 17 becomes 17408; absolute means no font
            // resolution is applied on top.
            pango_font_description_set_absolute_size(font, number(f, 5) * PANGO_SCALE);
            pango_layout_set_font_description(layout, font);
            pango_font_description_free(font);
            pango_layout_set_text(layout, f[11].data(), int(f[11].size()));
            pango_layout_set_width(layout, int(w * PANGO_SCALE));
            // Ellipsizing needs the width set above; with no height set, each paragraph stays on
            // one line and is cut there.
            pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
            cairo_set_source_rgba(cr, number(f, 7), number(f, 8), number(f, 9), number(f, 10));
            // Pango places the layout's top left corner here, not its baseline.
            cairo_move_to(cr, x, y);
            pango_cairo_show_layout(cr, layout);
            g_object_unref(layout);
        }
    }
    // The reply is in the picture too.
    PangoLayout* layout = pango_layout_new(context);
    const std::string size = std::to_string(body.size());
    pango_layout_set_text(layout, size.data(), int(size.size()));
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_move_to(cr, 4, 4);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    cairo_destroy(cr);
    for (auto& [name, picture] : pictures)
        cairo_surface_destroy(picture);
    const bool written = writePNG(surface, argv[3]);
    cairo_surface_destroy(surface);
    g_object_unref(context);
    return written ? 0 : 1;
}
