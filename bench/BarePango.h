#pragma once

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <cstdlib>
#include <string>

// The platform's text setup, done with the bare libraries: a private font configuration
// seeing only the pinned files, 72 dpi, no hinting, unrounded glyph positions.
inline PangoContext* bareTextContext()
{
    static PangoContext* context = [] {
        PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        const char* env = std::getenv("KESTO_FONT_DIR");
        std::string dir = env && *env ? env : "/usr/share/fonts/opentype/noto";
        FcConfig* config = FcConfigCreate();
        for (const char* file : {"/NotoSansCJK-Regular.ttc", "/NotoSansCJK-Bold.ttc"})
            FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>((dir + file).c_str()));
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
        FcConfigDestroy(config);
        PangoContext* c = pango_font_map_create_context(map);
        g_object_unref(map);
        pango_cairo_context_set_resolution(c, 72);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(c, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(c, FALSE);
        pango_context_set_language(c, pango_language_from_string("zh-cn"));
        return c;
    }();
    return context;
}
