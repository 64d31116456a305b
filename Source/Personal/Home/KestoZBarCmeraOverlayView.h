#pragma once

#include "platform/ui/View.h"

// The reader's overlay: its background colour everywhere but a clear square scan window,
// where the camera picture shows undimmed. Carries the reader's other views.
class KestoZBarCmeraOverlayView : public platform::View {
public:
    static std::shared_ptr<KestoZBarCmeraOverlayView> make(const platform::Rect& frame);
    explicit KestoZBarCmeraOverlayView(MakeKey key)
        : platform::View(key)
    {
    }
    // The window's top edge by phone size.
    static double scanWindowTop();
    void drawRect(platform::Canvas& canvas, const platform::Rect& rect) override;
};
