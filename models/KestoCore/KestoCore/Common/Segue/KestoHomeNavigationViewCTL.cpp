#include "models/KestoCore/KestoCore/Common/Segue/KestoHomeNavigationViewCTL.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "platform/ui/NavigationBar.h"

std::shared_ptr<KestoHomeNavigationViewCTL> KestoHomeNavigationViewCTL::makeWithRoot(
    std::shared_ptr<platform::ViewController> root)
{
    auto navigation = platform::makeShared<KestoHomeNavigationViewCTL>();
    if (root) navigation->setViewControllers({std::move(root)});
    auto bar = navigation->navigationBar();
    bar->setTintColor(platform::Color::black());
    if (auto cache = QKURLCache::sharedCache())
        bar->setBackgroundImage(cache->imageForURL("bundle://nav_bg@2x.png"), platform::BarMetrics::Default);
    return navigation;
}

void KestoHomeNavigationViewCTL::viewDidLoad()
{
    KestoNavigationVCL::viewDidLoad();
    // A bar-high strip at the foot of where the view stood; a presentation gives it the
    // whole window again.
    auto root = view();
    platform::Rect frame = root->frame();
    frame.origin.y = frame.size.height - platform::NavigationBarHeight - (NeedResetUIStyleLikeIOS7() ? 0 : 20);
    frame.size.height = platform::NavigationBarHeight;
    root->setFrame(frame);
}
