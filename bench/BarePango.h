#pragma once

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <cstdlib>
#include <string>

// A context of the font map (taking the map's reference) with the platform's text
// settings: 72 dpi, no hinting, grey antialiasing, unrounded glyph positions, Chinese.
inline PangoContext* bareContextOf(PangoFontMap* map)
{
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
}

// The platform's text setup, done with the bare libraries: a private font configuration
// seeing only the pinned files.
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
        return bareContextOf(map);
    }();
    return context;
}

// One line of text in the pinned family at an absolute size, its top left at (x, y) in the
// context's points, in the colour 0xRRGGBB; what a label's drawing comes to, done bare.
inline void bareDrawText(cairo_t* cr, const char* text, double x, double y, double size, unsigned rgb)
{
    PangoLayout* layout = pango_layout_new(bareTextContext());
    PangoFontDescription* font = pango_font_description_from_string("Noto Sans CJK SC");
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, text, -1);
    cairo_set_source_rgb(cr, (rgb >> 16 & 0xFF) / 255.0, (rgb >> 8 & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
    pango_font_description_free(font);
    g_object_unref(layout);
}
