#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/StoryboardSegue.h"

// Hands its parameters to the destination screen and pushes it, or presents it in a
// navigation controller of its own when the parameters ask for a modal screen.
class QKSimpleSegue : public platform::StoryboardSegue {
public:
    QKSimpleSegue(std::string identifier, std::shared_ptr<platform::ViewController> source,
        std::shared_ptr<platform::ViewController> destination);

    const platform::Value& forwardParams() const { return forwardParams_; }
    void setForwardParams(platform::Value params) { forwardParams_ = std::move(params); }
    bool cancel() const { return cancel_; }
    void setCancel(bool cancel) { cancel_ = cancel; }

    void perform() override;

private:
    platform::Value forwardParams_;
    bool cancel_ = false;
};
