#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

namespace platform {
class Button;
}
class KestoLoadingActivityLabel;

// The pop-up loader: a dark rounded 180 x 106 box with the page loader in it, centred in
// a view that covers the screen or the window; a close button in the box's corner, hidden
// unless the owner hands over a close block. Main thread.
class KestoLoadingView : public platform::View {
public:
    // Without a sub text the second line shows the next loading tip.
    static std::shared_ptr<KestoLoadingView> initWithFrame(const platform::Rect& frame,
        const std::optional<std::string>& text, const std::optional<std::string>& subText);
    explicit KestoLoadingView(MakeKey key);

    std::shared_ptr<KestoLoadingActivityLabel> activityLabel() const { return activityLabel_.lock(); }
    std::shared_ptr<platform::Button> closeButton() const { return closeButton_.lock(); }
    const std::function<void()>& closeCallback() const { return closeCallback_; }
    void setCloseCallback(std::function<void()> callback) { closeCallback_ = std::move(callback); }

    void handlerButtonTap();
    void layoutSubviews() override;

private:
    std::weak_ptr<KestoLoadingActivityLabel> activityLabel_;
    std::weak_ptr<platform::Button> closeButton_;
    std::function<void()> closeCallback_;
};
