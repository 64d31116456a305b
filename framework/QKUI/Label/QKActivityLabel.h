#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/Image.h"
#include "platform/ui/View.h"

namespace platform {
class ActivityIndicatorView;
class ImageView;
class Label;
} // namespace platform

// A loading line (main thread): a spinner beside a text, centred in the view, or an
// animated picture above a centred text. Indicator styles are the platform's: 0 large
// white, 1 white, 2 grey (any other value gets the white spinner and the label's own
// text colour).
class QKActivityLabel : public platform::View {
public:
    // Indicator mode, the indicator started; style 1 and no text by default.
    static std::shared_ptr<QKActivityLabel> make(
        const platform::Rect& frame, int style = 1, std::optional<std::string> text = std::nullopt);
    // A zero frame, no text.
    static std::shared_ptr<QKActivityLabel> makeWithStyle(int style);
    // Picture mode: the pictures cycle every 0.8 s above the text; no indicator.
    static std::shared_ptr<QKActivityLabel> make(const platform::Rect& frame,
        std::vector<platform::ImagePtr> images, double imgWidth, double imgHeight,
        std::optional<std::string> text);

    QKActivityLabel(MakeKey key, const platform::Rect& frame, int style, std::optional<std::string> text);
    QKActivityLabel(MakeKey key, const platform::Rect& frame, std::vector<platform::ImagePtr> images,
        double imgWidth, double imgHeight, std::optional<std::string> text);
    ~QKActivityLabel() override;

    const std::shared_ptr<platform::Label>& label() const { return label_; }
    // Null in picture mode.
    const std::shared_ptr<platform::ActivityIndicatorView>& activityIndicator() const
    {
        return activityIndicator_;
    }
    // Null in indicator mode.
    const std::shared_ptr<platform::ImageView>& centerImageView() const { return centerImageView_; }

    void layoutSubviews() override;

private:
    void layoutPicture();
    void layoutIndicator();

    std::shared_ptr<platform::Label> label_;
    std::shared_ptr<platform::ActivityIndicatorView> activityIndicator_;
    std::shared_ptr<platform::ImageView> centerImageView_;
    double imgWidth_ = 0;
    double imgHeight_ = 0;
};
