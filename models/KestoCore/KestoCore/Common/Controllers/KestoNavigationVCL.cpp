/*
 * Both factories go through one constructor, which calls QKUINavigationControllerEnableUse, so
 * each controller built here has run that call before a caller gets it.
 */
#include "models/KestoCore/KestoCore/Common/Controllers/KestoNavigationVCL.h"

#include "models/KestoCore/KestoCore/Common/Controllers/QKUINavigationController+EnableUse.h"

std::shared_ptr<KestoNavigationVCL> KestoNavigationVCL::make()
{
    auto navigation = platform::makeShared<KestoNavigationVCL>();
    navigation->observeScreens();
    return navigation;
}

std::shared_ptr<KestoNavigationVCL> KestoNavigationVCL::makeWithRoot(
    std::shared_ptr<platform::ViewController> root)
{
    auto navigation = platform::makeShared<KestoNavigationVCL>();
    // A null root leaves the new stack with no screens instead of an entry that holds null.
    if (root) navigation->setViewControllers({std::move(root)});
    return navigation;
}

KestoNavigationVCL::KestoNavigationVCL(MakeKey key)
    : QKNavigationViewCTL(key)
{
    QKUINavigationControllerEnableUse();
}
