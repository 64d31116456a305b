#include "models/KestoCore/KestoCore/Common/Segue/KestoSimpleSegue.h"

#include "platform/ui/ViewController.h"

void KestoSimpleSegue::presentModelViewCTL(const std::shared_ptr<platform::ViewController>& controller,
    const std::shared_ptr<platform::ViewController>& currentCTL)
{
    if (controller && currentCTL) currentCTL->presentViewController(controller, true, [] {});
}
