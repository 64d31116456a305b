#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Object.h"
#include "platform/foundation/RunLoop.h"

namespace platform {

// Calls back once per screen frame (60 Hz on the main run loop's clock) while running:
// for work that steps with the display, such as a scroll view slowing down.
class DisplayLink : public Object {
public:
    using Callback = std::function<void(DisplayLink&)>;
    static std::shared_ptr<DisplayLink> make(Callback callback);
    explicit DisplayLink(MakeKey, Callback callback)
        : callback_(std::move(callback))
    {
    }
    ~DisplayLink() override;

    static constexpr double frameInterval = 1.0 / 60;

    void start();
    void stop();
    bool isRunning() const { return timer_.isValid(); }
    // Clock time of the frame being called back.
    double timestamp() const { return timestamp_; }

private:
    Callback callback_;
    TimerId timer_;
    double timestamp_ = 0;
};

} // namespace platform
