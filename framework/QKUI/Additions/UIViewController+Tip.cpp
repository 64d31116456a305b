/*
 * Puts toasts on the application's first window and loading overlays on a controller's own view.
 * No overlay is remembered in a variable: each is given a fixed tag when created, and the later
 * show, hide and query calls look it up in the view tree by that tag. The typed toasts all pass
 * through one gate that drops them while a toast is up, then through showTip, which builds the
 * toast.
 */
#include "framework/QKUI/Additions/UIViewController+Tip.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "framework/QKUI/Label/QKActivityLabel.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

// Texts from this many UTF-16 units go to the detail label, which wraps.
constexpr size_t kDetailTextLength = 17;

// The gate for the four typed toasts: a request made while a toast is still on the window is lost,
// not queued. Calling showTip directly skips this check.
void showTypedTip(ViewController& controller, const std::optional<std::string>& text,
    const std::optional<std::string>& imageName)
{
    if (isTipExits(controller)) return;
    showTip(controller, text, imageName);
}

} // namespace

// The controller plays no part in the choice, so every screen shares one window and therefore one
// toast tag. Null when the application has no windows.
std::shared_ptr<Window> window(const ViewController&)
{
    auto windows = Application::sharedApplication().windows();
    return windows.empty() ? nullptr : windows.front();
}

void showTip(ViewController& controller, const std::optional<std::string>& text,
    const std::optional<std::string>& imageName)
{
    auto win = window(controller);
    if (!win) return;
    std::shared_ptr<ImageView> imageView;
    if (imageName) {
        auto cache = QKURLCache::sharedCache();
        // A picture missing from the cache is not fetched: the toast then shows with an empty
        // image view.
        imageView = ImageView::make(cache ? cache->imageForURL(*imageName) : nullptr);
        if (auto image = imageView->image()) imageView->setFrame({{0, 0}, image->size()});
    } else {
        imageView = ImageView::make();
    }
    auto hud = ProgressHUD::makeWithView(win);
    // isTipExits tests only whether the tagged view is present, so the toast has to leave the
    // window on hiding; otherwise typed toasts would stay blocked.
    hud->setRemoveFromSuperViewOnHide(true);
    hud->setCustomView(imageView);
    hud->setMode(ProgressHUDMode::CustomView);
    // A text of 16 units stays in the one-line label, one of 17 goes to the detail label and the
    // main label is emptied. A missing text takes the else branch.
    if (text && utf16Length(*text) >= kDetailTextLength) {
        hud->setLabelText(std::string());
        hud->setDetailsLabelText(text);
    } else {
        hud->setLabelText(text);
    }
    hud->setTag(kQKTipTag);
    // A toast only tells: the screen under it keeps taking touches, so a failed request's
    // toast never swallows the next tap (the loading views, which wait, do block).
    hud->setUserInteractionEnabled(false);
    win->addSubview(hud);
    hud->setBounds(win->bounds());
    hud->show(true);
    hud->setAlpha(0.7);
    // The tag stays on the window through the 2 second delay and the fade after it, so typed
    // toasts are dropped for that whole time.
    hud->hide(true, 2.0);
    win->bringSubviewToFront(hud.get());
}

void showSuccessTip(ViewController& controller, const std::optional<std::string>& text)
{
    showTypedTip(controller, text, std::string("bundle://tip_ok.png"));
}

void showFailTip(ViewController& controller, const std::optional<std::string>& text)
{
    showTypedTip(controller, text, std::string("bundle://tip_error.png"));
}

void showErrorTip(ViewController& controller, const std::optional<std::string>& text)
{
    showTypedTip(controller, text, std::string("bundle://network_error.png"));
}

void showTextTip(ViewController& controller, const std::optional<std::string>& text)
{
    showTypedTip(controller, text, std::nullopt);
}

void hideTip(ViewController& controller)
{
    auto win = window(controller);
    if (!win) return;
    // Hides without animation, and only the one toast that the tag lookup returns; showTip can
    // have put up more than one.
    if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(win->viewWithTag(kQKTipTag))) hud->hide(false);
}

bool isTipExits(const ViewController& controller)
{
    auto win = window(controller);
    return win && win->viewWithTag(kQKTipTag) != nullptr;
}

void showLoadingView(ViewController& controller, const std::optional<std::string>& text)
{
    auto view = controller.view();
    auto hud = std::dynamic_pointer_cast<ProgressHUD>(view->viewWithTag(kQKLoadingViewTag));
    // An indicator left from an earlier call is reused, so repeated calls change its text instead
    // of stacking views.
    if (!hud) {
        hud = ProgressHUD::makeWithView(view);
        hud->setMode(ProgressHUDMode::Indeterminate);
        hud->setTag(kQKLoadingViewTag);
        view->addSubview(hud);
    }
    hud->setLabelText(text);
    hud->show(true);
    // Set on every call, so a reused indicator follows a view that has changed size since.
    hud->setFrame(view->bounds());
    view->bringSubviewToFront(hud.get());
}

void hideLoadingView(ViewController& controller)
{
    auto hud = std::dynamic_pointer_cast<ProgressHUD>(controller.view()->viewWithTag(kQKLoadingViewTag));
    if (hud) hud->hide(false);
}

bool isLoadingViewExists(ViewController& controller)
{
    auto view = controller.view()->viewWithTag(kQKLoadingViewTag);
    // Presence alone is not enough: hideLoadingView does not take the indicator out of the view
    // itself, so one that is hidden but still attached is told apart by its alpha of 0.
    return view && view->alpha() > 0;
}

Rect getLoadingRect(ViewController& controller)
{
    // The provider interface is unrelated to ViewController, so only a run-time cast can tell
    // whether this screen also implements it.
    if (auto* provider = dynamic_cast<QKLoadingRectProvider*>(&controller)) return provider->getLoadingRect();
    return {};
}

void showLoading(ViewController& controller, bool show)
{
    auto view = controller.view();
    auto existing = view->viewWithTag(kQKLoadingLabelTag);
    if (!show) {
        if (existing) existing->removeFromSuperview();
        return;
    }
    // A label already up keeps its frame and colour; it is only raised above views added later.
    if (existing) {
        view->bringSubviewToFront(existing.get());
        return;
    }
    // The default area keeps the view's x and width, starts at y 64 or 0 by system style, and is
    // 42 shorter than the view: 480 high gives 438.
    Rect frame = view->frame();
    frame.origin.y = NeedResetUIStyleLikeIOS7() ? 64 : 0;
    frame.size.height -= 42;
    const Rect rect = getLoadingRect(controller);
    // Screens without a rectangle of their own report a zero one, so a width of 1 or less keeps
    // the default frame. A wider one replaces it whole, including y.
    if (rect.size.width > 1) frame = rect;
    auto label = QKActivityLabel::make(frame, 2, std::string("正在加载..."));
    label->setBackgroundColor(view->backgroundColor());
    label->setTag(kQKLoadingLabelTag);
    view->addSubview(label);
}

std::shared_ptr<ViewController> topViewController(ViewController& controller)
{
    // Null when no shared pointer owns the controller, in which case the last return gives null
    // too.
    auto self = std::dynamic_pointer_cast<ViewController>(controller.weak_from_this().lock());
    // Inside a navigation controller the answer comes from that controller alone: its top screen,
    // else what it presents, else itself. A screen presented by this controller is looked at only
    // without one.
    if (auto nav = controller.navigationController()) {
        if (auto top = nav->topViewController()) return top;
        if (auto presented = nav->presentedViewController()) return presented;
        return nav;
    }
    if (auto presented = controller.presentedViewController()) return presented;
    return self;
}

int currentOrientation(const ViewController&)
{
    return Application::sharedApplication().statusBarOrientation();
}

void showEmpty(ViewController&, bool, const std::optional<std::string>&) { }

void assignParamDict(ViewController& controller, const Value& paramDict)
{
    if (auto* screen = dynamic_cast<QKBaseViewCTL*>(&controller)) screen->assignParamDict(paramDict);
}
