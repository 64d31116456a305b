#pragma once

#include <memory>
#include <string>

#include "framework/QKUI/Common/QKSimpleSegue.h"

// The app's storyboard segue: hands its parameters to the destination and pushes it, or
// presents it in a navigation controller of its own when they ask for a modal screen. It
// does what the framework's segue does, so it is one.
class KestoSimpleSegue : public QKSimpleSegue {
public:
    using QKSimpleSegue::QKSimpleSegue;

    // Animated, with an empty completion.
    static void presentModelViewCTL(const std::shared_ptr<platform::ViewController>& controller,
        const std::shared_ptr<platform::ViewController>& currentCTL);
};
