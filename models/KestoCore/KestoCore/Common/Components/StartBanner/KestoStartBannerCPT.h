#pragma once

#include <memory>

#include "framework/QKUI/Common/QKBaseViewCTL.h"

namespace platform {
class ViewController;
}

// Shows the saved start banner over any screen, with a completion: the banner's view
// lies in the application's first window as a child of the given screen, and the block
// runs once when it closes. Without a displayable banner (none saved, picture not
// cached, expired) the block runs at once.
class KestoStartBannerCPT {
public:
    static void displayOn(const std::shared_ptr<platform::ViewController>& controller,
        QKBaseViewCTL::GoBackBlock closeCallback);
};
