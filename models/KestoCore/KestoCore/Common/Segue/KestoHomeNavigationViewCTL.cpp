#include "models/KestoCore/KestoCore/Common/Segue/KestoHomeNavigationViewCTL.h"

#include "platform/ui/NavigationBar.h"

std::shared_ptr<KestoHomeNavigationViewCTL> KestoHomeNavigationViewCTL::makeWithRoot(
    std::shared_ptr<platform::ViewController> root)
{
    auto navigation = platform::makeShared<KestoHomeNavigationViewCTL>();
    if (root) navigation->setViewControllers({std::move(root)});
    navigation->navigationBar()->setTintColor(platform::Color::black());
    return navigation;
}
