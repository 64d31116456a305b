#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

namespace platform {
class Label;
}
class KestoActivityIndicatorView;

// The page loader: the app's spinner beside a text, a second line under them, centred in
// the view. Style 0 has the big spinner, any other style the small one. It spins from
// creation on. Main thread.
class KestoLoadingActivityLabel : public platform::View {
public:
    static std::shared_ptr<KestoLoadingActivityLabel> initWithFrame(
        const platform::Rect& frame, std::int32_t style, const std::optional<std::string>& text);
    explicit KestoLoadingActivityLabel(MakeKey key);
    ~KestoLoadingActivityLabel() override;

    const std::shared_ptr<platform::Label>& label() const { return label_; }
    std::shared_ptr<platform::Label> subLabel() const { return subLabel_.lock(); }
    const std::shared_ptr<KestoActivityIndicatorView>& activityIndicator() const { return indicator_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<platform::Label> label_;
    std::weak_ptr<platform::Label> subLabel_;
    std::shared_ptr<KestoActivityIndicatorView> indicator_;
};
