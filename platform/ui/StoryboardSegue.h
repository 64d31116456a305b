#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/ui/ViewController.h"

namespace platform {

// One performance of a segue: from the source to a fresh destination.
class StoryboardSegue : public Object {
public:
    StoryboardSegue(std::string identifier, std::shared_ptr<ViewController> source,
        std::shared_ptr<ViewController> destination, SegueKind kind = SegueKind::Show,
        std::function<void(StoryboardSegue&)> custom = {});

    const std::string& identifier() const { return identifier_; }
    std::shared_ptr<ViewController> sourceViewController() const { return source_; }
    std::shared_ptr<ViewController> destinationViewController() const { return destination_; }
    SegueKind kind() const { return kind_; }
    // Show pushes on the source's navigation controller (presents without one); Present
    // presents; Custom calls its function.
    virtual void perform();

private:
    std::string identifier_;
    std::shared_ptr<ViewController> source_;
    std::shared_ptr<ViewController> destination_;
    SegueKind kind_;
    std::function<void(StoryboardSegue&)> custom_;
};

} // namespace platform
