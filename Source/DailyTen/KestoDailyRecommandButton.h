#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"

// A related keyword of a daily-ten row: red outlined text that fills red while pressed.
class KestoDailyRecommandButton : public platform::Button {
public:
    static std::shared_ptr<KestoDailyRecommandButton> make(
        const platform::Rect& frame, const std::optional<std::string>& recommandText);
    KestoDailyRecommandButton(
        MakeKey key, const platform::Rect& frame, const std::optional<std::string>& text);

    const std::string& recommandString() const { return recommandString_; }
    // The text in the system font 11 within a height of 15; zero without a text.
    platform::Size buttonSizeWithRecommandText() const;
    void layoutSubviews() override;

private:
    std::string recommandString_;
};
