/*
 * Measures a font through Pango and HarfBuzz under the shared text lock; nothing is kept here
 * between calls, so each getter measures again.
 */
#include "platform/graphics/Font.h"

#include <hb-ot.h>
#include <pango/pangocairo.h>

#include "platform/graphics/TextEngine.h"

namespace platform {

namespace {

struct Metrics {
    double ascent = 0, descent = 0, capHeight = 0, xHeight = 0;
};

// A metric that cannot be had stays 0.
Metrics metricsOf(const Font& font)
{
    std::lock_guard lock(detail::textMutex());
    PangoContext* context = detail::textContext();
    PangoFontDescription* d = detail::fontDescription(font);
    Metrics m;
    if (PangoFontMetrics* fm = pango_context_get_metrics(context, d, nullptr)) {
        m.ascent = double(pango_font_metrics_get_ascent(fm)) / PANGO_SCALE;
        m.descent = double(pango_font_metrics_get_descent(fm)) / PANGO_SCALE;
        pango_font_metrics_unref(fm);
    }
    if (PangoFont* pf = pango_context_load_font(context, d)) {
        if (hb_font_t* hb = pango_font_get_hb_font(pf)) {
            int xs = 0, ys = 0;
            hb_font_get_scale(hb, &xs, &ys);
            hb_position_t cap = 0, x = 0;
            // HarfBuzz gives positions in units of its scale, with ys to the em: at 17 points and
            // a scale of 17408, a cap height of 12288 comes to 12 points.
            double unit = ys ? font.pointSize / ys : 0;
            if (hb_ot_metrics_get_position(hb, HB_OT_METRICS_TAG_CAP_HEIGHT, &cap)) m.capHeight = cap * unit;
            if (hb_ot_metrics_get_position(hb, HB_OT_METRICS_TAG_X_HEIGHT, &x)) m.xHeight = x * unit;
        }
        // The HarfBuzz font belongs to pf, so only the reference from loading is dropped.
        g_object_unref(pf);
    }
    pango_font_description_free(d);
    return m;
}

} // namespace

double Font::ascender() const
{
    return metricsOf(*this).ascent;
}
double Font::descender() const
{
    // Pango counts descent as positive below the baseline, hence the sign.
    return -metricsOf(*this).descent;
}
double Font::lineHeight() const
{
    // One measurement serves both terms, so the lock is taken once.
    Metrics m = metricsOf(*this);
    return m.ascent + m.descent;
}
double Font::capHeight() const
{
    return metricsOf(*this).capHeight;
}
double Font::xHeight() const
{
    return metricsOf(*this).xHeight;
}

} // namespace platform
