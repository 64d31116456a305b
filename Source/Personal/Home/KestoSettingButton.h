#pragma once

#include "platform/ui/Button.h"

// A button with its picture centred at the top and its 10-point title centred at the bottom.
class KestoSettingButton : public platform::Button {
public:
    static std::shared_ptr<KestoSettingButton> make(const platform::Rect& frame = {});
    explicit KestoSettingButton(MakeKey key)
        : platform::Button(key, platform::ButtonType::Custom)
    {
    }
    void layoutSubviews() override;
};
