#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

namespace platform {
class Label;
}
class KestoActivityIndicatorView;

// One line: the app's small spinner and a text beside it, centred together; the text
// alone is centred while the spinner is stopped. Main thread.
class KestoActivityLabel : public platform::View {
public:
    // The spinner runs from the start.
    static std::shared_ptr<KestoActivityLabel> initWithFrame(
        const platform::Rect& frame, const std::optional<std::string>& text);
    // The bare view: no label and no spinner.
    static std::shared_ptr<KestoActivityLabel> make(const platform::Rect& frame = {});
    explicit KestoActivityLabel(MakeKey key);
    ~KestoActivityLabel() override;

    std::shared_ptr<platform::Label> label() const { return label_.lock(); }
    std::shared_ptr<KestoActivityIndicatorView> activityIndicatorView() const { return indicator_.lock(); }

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const;

    void layoutSubviews() override;

private:
    std::weak_ptr<platform::Label> label_;
    std::weak_ptr<KestoActivityIndicatorView> indicator_;
};
