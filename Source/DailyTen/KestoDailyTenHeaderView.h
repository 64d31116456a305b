#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/Font.h"
#include "platform/ui/View.h"

namespace platform {
class Label;
}
class QKImageView;

// The list's header: the banner picture, 122 points high, and under it the banner's text
// when it has one.
class KestoDailyTenHeaderView : public platform::View {
public:
    static constexpr double pictureHeight = 122;

    static std::shared_ptr<KestoDailyTenHeaderView> make(const platform::Rect& frame = {});
    using View::View;

    // The text wrapped in the width, at least 21 high; zero for no text.
    static platform::Size dynamicHeight(
        double width, const platform::Font& font, const std::optional<std::string>& text);

    const std::shared_ptr<QKImageView>& bannerImageView();
    const std::shared_ptr<platform::Label>& primaryLabel();
    void layoutSubviews() override;

private:
    void build();

    std::shared_ptr<QKImageView> bannerImageView_;
    std::shared_ptr<platform::Label> primaryLabel_;
};
