#pragma once

#include <memory>

#include "platform/ui/Label.h"

// A label whose text is struck through in its own colour (list prices).
class KestoDeleteLineLabel : public platform::Label {
public:
    static std::shared_ptr<KestoDeleteLineLabel> make(const platform::Rect& frame = {});
    explicit KestoDeleteLineLabel(MakeKey key, const platform::Rect& frame = {});
    void drawRect(platform::Canvas& canvas, const platform::Rect& rect) override;
};
