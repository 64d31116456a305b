/*
 * Checks that a banner can be shown, then installs it in a window and hands it the completion; on
 * each early exit the completion runs here instead, with the same arguments the banner uses when
 * it closes.
 */
#include "models/KestoCore/KestoCore/Common/Components/StartBanner/KestoStartBannerCPT.h"

#include "framework/QKUI/Common/Forward/QKForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Components/StartBanner/KestoStartBannerVCL.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoStartInfoVo.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

void KestoStartBannerCPT::displayOn(
    const std::shared_ptr<platform::ViewController>& controller, QKBaseViewCTL::GoBackBlock closeCallback)
{
    // Holds the callback by reference, so it may run only before the callback is moved into the
    // banner.
    const auto done = [&closeCallback] {
        if (closeCallback) closeCallback(true, nullptr);
    };
    auto [record, picture] = KestoStartBannerVCL::savedBanner();
    if (!record || !picture || !controller) return done();
    auto banner
        = std::dynamic_pointer_cast<KestoStartBannerVCL>(QKForwardSegue::LoadViewControllerFromStoryboard(
            KestoStartBannerVCL::storyboardName, KestoStartBannerVCL::identifier));
    const auto windows = platform::Application::sharedApplication().windows();
    platform::Window* window = windows.empty() ? nullptr : windows.front().get();
    // Asks for the view only when it is loaded, since asking would load it.
    if (!window && controller->isViewLoaded()) window = controller->view()->window();
    if (!banner || !window) return done();
    // Must precede view(): loading the view hands the picture over and starts the close timer.
    banner->setParameters(platform::Value::dictionary(
        {{"startInfoVo", platform::Value(record)}, {"image", platform::Value(picture)}}));
    window->addSubview(banner->view());
    controller->addChildViewController(banner);
    banner->setGoBackBlock(std::move(closeCallback));
    banner->didMoveToParentViewController(controller.get());
    banner->beginAppearanceTransition(true, false);
    banner->endAppearanceTransition();
}
