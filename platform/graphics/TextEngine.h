#pragma once

// The text machinery shared by Font and TextLayout: one Pango context on a private font
// configuration that sees only the pinned font files. Internal to the graphics library;
// every call into Pango holds textMutex().

#include <mutex>

#include "platform/graphics/Font.h"

typedef struct _PangoContext PangoContext;
typedef struct _PangoFontDescription PangoFontDescription;

namespace platform::detail {

std::recursive_mutex& textMutex();
// Made on first use; never null (without the pinned files, the system's fonts serve).
PangoContext* textContext();
// A new description of the font (the caller frees it).
PangoFontDescription* fontDescription(const Font& font);
// Whether the pinned font files were found.
bool pinnedFontLoaded();

} // namespace platform::detail
