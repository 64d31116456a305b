#pragma once

#include <memory>

#include "platform/ui/Button.h"

// A button whose title is underlined in its own colour.
class KestoUnderlinedButton : public platform::Button {
public:
    static std::shared_ptr<KestoUnderlinedButton> make(const platform::Rect& frame = {});
    explicit KestoUnderlinedButton(MakeKey key, const platform::Rect& frame = {});
    void drawRect(platform::Canvas& canvas, const platform::Rect& rect) override;
};
