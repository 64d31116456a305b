#include "platform/graphics/TextEngine.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace platform::detail {

namespace {

constexpr const char* kFamily = "Noto Sans CJK SC";
constexpr const char* kDefaultFontDir = "/usr/share/fonts/opentype/noto";

bool fileExists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool loaded = false;

PangoContext* makeContext()
{
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (!map) map = pango_cairo_font_map_new();
    // KESTO_FONT_DIR may name another folder holding the same two files.
    const char* env = std::getenv("KESTO_FONT_DIR");
    std::string dir = env && *env ? env : kDefaultFontDir;
    std::string regular = dir + "/NotoSansCJK-Regular.ttc";
    std::string bold = dir + "/NotoSansCJK-Bold.ttc";
    if (PANGO_IS_FC_FONT_MAP(map) && fileExists(regular)) {
        FcConfig* config = FcConfigCreate();
        bool ok = FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(regular.c_str()));
        if (fileExists(bold)) FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(bold.c_str()));
        if (ok) {
            pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
            loaded = true;
        }
        FcConfigDestroy(config);
    }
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
