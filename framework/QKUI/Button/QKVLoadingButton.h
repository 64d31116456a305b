#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"

namespace platform {
class ImageView;
}

// A button that trades its title for a turning spinner while something it started runs;
// it takes no touches meanwhile. Main thread.
class QKVLoadingButton : public platform::Button {
public:
    static constexpr const char* spinnerPicture = "bundle://v6_common_message_top_loading.png";
    static constexpr double spinnerSize = 23;

    static std::shared_ptr<QKVLoadingButton> make(const platform::Rect& frame = {});
    QKVLoadingButton(MakeKey key, const platform::Rect& frame);
    // One that is destroyed while turning stops first.
    ~QKVLoadingButton() override;

    std::shared_ptr<platform::ImageView> loadingView() const { return loadingView_.lock(); }
    bool isAnimating() const { return isAnimating_; }
    const std::optional<std::string>& originalTitle() const { return originalTitle_; }

    void startAnimating();
    void stopAnimating();
    void layoutSubviews() override;

private:
    std::weak_ptr<platform::ImageView> loadingView_;
    bool isAnimating_ = false;
    std::optional<std::string> originalTitle_;
};
