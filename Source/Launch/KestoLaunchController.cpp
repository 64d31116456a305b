/*
 * Picks a page sequence by comparing the recorded version with the current one, lays a carousel of
 * those pages over the application window and takes the screen down when the carousel reports its
 * end. Control goes from viewDidLoad to showLaunchInView and comes back through the two delegate
 * calls, the last of which leads to goBack. The recorded version is read while the pages are
 * chosen and written when the sequence finishes, so a sequence broken off before its end is not
 * recorded here as seen.
 */
#include "Source/Launch/KestoLaunchController.h"

#include <string>
#include <utility>
#include <vector>

#include "Source/Launch/KestoCustomPanel.h"
#include "framework/QKUI/Common/QKUIFunctions.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "platform/device/Screen.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Window.h"

using namespace platform;

void KestoLaunchController::registerClass()
{
    KestoCustomPanel::registerNibs();
    KestoForwardController::registerPageClass(QKViewControllerClass::of<KestoLaunchController>(className));
}

KestoLaunchController::KestoLaunchController(MakeKey key)
    : QKBaseViewCTL(key)
{
}

void KestoLaunchController::loadView()
{
    auto view = View::make(QKScreenBounds());
    view->setAutoresizesSubviews(true);
    view->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    setView(std::move(view));
}

void KestoLaunchController::viewDidLoad()
{
    QKBaseViewCTL::viewDidLoad();
    if (auto navigation = navigationController()) {
        navigation->setNavigationBarHidden(true, false);
        if (auto bar = navigation->navigationBar()) bar->setHidden(true);
    }
    Application::sharedApplication().setStatusBarHidden(true);
    view()->setBackgroundColor(Color::clear());
    // Over the whole application, tab bar included.
    const auto windows = Application::sharedApplication().windows();
    // The carousel normally becomes a child of the first window, not of this screen's view, so
    // removing the screen does not remove it; the finish call has to do that itself.
    showLaunchInView(windows.empty() ? view() : std::static_pointer_cast<View>(windows.front()));
}

void KestoLaunchController::showLaunchInView(const std::shared_ptr<View>& view)
{
    if (!view) return;
    auto& model = KestoDataModelSingleton::sharedInstance();
    const auto& seen = model.oldCurrVersion();
    std::vector<std::pair<const char*, int>> pages;
    // No recorded version, or an empty one, means an installation: indexes 1 to 4. A different
    // one, say "0.9", means an upgrade: 5, 7, 6. An equal one leaves the list empty, and the
    // carousel is still built, because its finish call is what closes the screen.
    if (!seen || seen->empty()) {
        pages = {{"lunch1", 1}, {"lunch2", 2}, {"lunch3", 3}, {"lunch4", 4}};
    } else if (*seen != model.currentVersion()) {
        model.setCoverInstallFlag(true);
        pages = {{"lunch1", 5}, {"lunch2", 7}, {"lunch4", 6}};
    }
    const Size size = screenBounds().size;
    const Rect whole {0, 0, size.width, size.height};
    std::vector<std::shared_ptr<QKIntroPanel>> panels;
    for (const auto& [nib, index] : pages) {
        auto panel = QKIntroPanel::makePanel<KestoCustomPanel>(whole, nib, index);
        panel->setBackgroundColor(Color::fromRGB(0xFFFFFF));
        panels.push_back(std::move(panel));
    }
    auto carousel = QKIntroView::make(whole);
    carousel->setDelegate(weakAs<KestoLaunchController>());
    carousel->pageControl()->setPageIndicatorTintColor(Color::fromRGB(0xB2B2B2));
    carousel->pageControl()->setCurrentPageIndicatorTintColor(Color::fromRGB(0xE63B53));
    carousel->pageControl()->setUserInteractionEnabled(false);
    // The member is a weak pointer, so the local one keeps the carousel alive until addSubview.
    introView_ = carousel;
    carousel->buildIntroductionWithPanels(std::move(panels));
    carousel->setBackgroundTintColor(Color::fromRGB(0xFFFFFF));
    view->addSubview(carousel);
    view->setUserInteractionEnabled(true);
}

void KestoLaunchController::introductionDidChangeToPanel(QKIntroView& introView, QKIntroPanel& panel, int)
{
    // Undo the previous page's state first: a step back from index 4 to 3 must hide the button
    // again and bring the page dots back before the early return.
    if (auto shown = tapView()) shown->setHidden(true);
    introView.pageControl()->setHidden(false);
    // Index 4 ends the installation sequence and 6 the upgrade's; a new last page has to be added
    // here or its button stays hidden.
    if (panel.panelIndex() != 4 && panel.panelIndex() != 6) return;
    introView.pageControl()->setHidden(true);
    for (const auto& sub : panel.subviews()) {
        if (sub->tag() != KestoCustomPanel::enterTag) continue;
        sub->setHidden(false);
        tapView_ = sub;
        break;
    }
}

void KestoLaunchController::introductionDidFinishWithType(QKIntroView& introView, int)
{
    if (ended_) return;
    // Set before any other work, so a repeated or nested finish call cannot log or go back twice.
    ended_ = true;
    // goBack detaches the screen from its parent, which may drop the last other reference; this
    // one keeps the object alive until the method returns.
    auto keep = sharedAs<KestoLaunchController>();
    introView.removeFromSuperview();
    auto& model = KestoDataModelSingleton::sharedInstance();
    const auto& seen = model.oldCurrVersion();
    if (!seen || seen->empty() || *seen != model.currentVersion()) {
        model.setOldCurrVersion(model.currentVersion());
        model.archive();
    }
    Application::sharedApplication().setStatusBarHidden(false);
    KestoUGCSingleton::sharedInstance().paramsLog(Event_Oobe, Value());
    goBack(false);
}

std::shared_ptr<ViewController> KestoLaunchController::goBack(bool)
{
    // Posted while the screen still has its parent; the detaching follows.
    NotificationCenter::defaultCenter().postNotificationName(
        QKBaseViewCTLWillGobackNotifyCation, nullptr, paramDict());
    willMoveToParentViewController(nullptr);
    view()->removeFromSuperview();
    removeFromParentViewController();
    return nullptr;
}
