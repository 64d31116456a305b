#include "platform/graphics/TextEngine.h"

#include "platform/graphics/FontSetup.h"

#include "platform/foundation/Text.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace platform::detail {

namespace {

constexpr const char* kFamily = "Noto Sans CJK SC";
constexpr const char* kDefaultFontDir = "/usr/share/fonts/opentype/noto";
// Pango falls back to it for the emoji the CJK faces lack (drawn in colour).
constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

bool fileExists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool loaded = false;

// A configuration that sees only the pinned files of the folder. The folder is read through
// fontconfig's directory caches (the system's, or ours, written on the first run), so a start
// does not open and measure every face of the font collections; the other files of the
// folder are turned away.
FcConfig* pinnedConfig(std::initializer_list<std::string> files)
{
    std::vector<std::string> dirs;
    for (const std::string& file : files) {
        const std::string dir = file.substr(0, file.rfind('/'));
        if (fileExists(file) && std::find(dirs.begin(), dirs.end(), dir) == dirs.end()) dirs.push_back(dir);
    }
    std::string xml = "<?xml version=\"1.0\"?><fontconfig>"
                      "<cachedir prefix=\"xdg\">kesto/fontconfig</cachedir>"
                      "<cachedir>/var/cache/fontconfig</cachedir>";
    for (const std::string& dir : dirs)
        xml += "<dir>" + htmlEscape(dir) + "</dir>";
    xml += "<selectfont><rejectfont>";
    for (const std::string& dir : dirs)
        xml += "<glob>" + htmlEscape(dir) + "/*</glob>";
    xml += "</rejectfont><acceptfont>";
    for (const std::string& file : files)
        if (fileExists(file)) xml += "<glob>" + htmlEscape(file) + "</glob>";
    xml += "</acceptfont></selectfont></fontconfig>";
    FcConfig* config = FcConfigCreate();
    if (!config) return nullptr;
    if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.c_str()), FcFalse)
        || !FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        return nullptr;
    }
    const FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
    if (!fonts || fonts->nfont == 0) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

// The pinned files' configuration, or null when the regular face is not there.
FcConfig* fontConfig()
{
    // KESTO_FONT_DIR may name another folder holding the same two files.
    const char* env = std::getenv("KESTO_FONT_DIR");
    std::string dir = env && *env ? env : kDefaultFontDir;
    std::string regular = dir + "/NotoSansCJK-Regular.ttc";
    std::string bold = dir + "/NotoSansCJK-Bold.ttc";
    if (!fileExists(regular)) return nullptr;
    if (FcConfig* config = pinnedConfig({regular, bold, kEmojiFont})) return config;
    // Without a usable cache folder: the files measured one by one.
    FcConfig* config = FcConfigCreate();
    if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(regular.c_str()))) {
        FcConfigDestroy(config);
        return nullptr;
    }
    for (const char* other : {bold.c_str(), kEmojiFont})
        if (fileExists(other)) FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(other));
    return config;
}

PangoContext* makeContext()
{
    // The pinned configuration is the process's own before the font map starts fontconfig on
    // its thread: that thread would otherwise read the system's whole configuration, which
    // nothing here uses, and the first text laid out waits for it.
    FcConfig* config = fontConfig();
    if (config) FcConfigSetCurrent(config);
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (!map) map = pango_cairo_font_map_new();
    if (config && PANGO_IS_FC_FONT_MAP(map)) {
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
        loaded = true;
    }
    if (config) FcConfigDestroy(config);
    PangoContext* context = pango_font_map_create_context(map);
    g_object_unref(map); // the context holds it
    pango_cairo_context_set_resolution(context, 72); // one point is one unit, as on the phone
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
    pango_context_set_language(context, pango_language_from_string("zh-cn"));
    pango_context_set_base_dir(context, PANGO_DIRECTION_LTR);
    return context;
}

} // namespace

std::recursive_mutex& textMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

PangoContext* textContext()
{
    std::lock_guard lock(textMutex());
    static PangoContext* context = makeContext();
    return context;
}

bool pinnedFontLoaded()
{
    textContext();
    return loaded;
}

PangoFontDescription* fontDescription(const Font& font)
{
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, kFamily);
    pango_font_description_set_weight(d, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    double size = std::isfinite(font.pointSize) ? std::clamp(font.pointSize, 0.5, 2000.0) : 17.0;
    pango_font_description_set_absolute_size(d, size * PANGO_SCALE);
    return d;
}

} // namespace platform::detail

namespace platform {

void prepareFonts()
{
    std::lock_guard lock(detail::textMutex());
    PangoLayout* layout = pango_layout_new(detail::textContext());
    // Han, Latin and digits: the scripts a screen shows, each shaped once.
    pango_layout_set_text(layout, "\u4eca\u65e5\u7279\u4ef7 \u00a599.00 Deal 0123456789", -1);
    for (const Font& font : {Font::systemFont(14), Font::boldSystemFont(14)}) {
        PangoFontDescription* description = detail::fontDescription(font);
        pango_layout_set_font_description(layout, description);
        pango_font_description_free(description);
        int width = 0, height = 0;
        pango_layout_get_size(layout, &width, &height);
    }
    g_object_unref(layout);
}

} // namespace platform
