#include "models/KestoCore/KestoCore/Common/Controllers/KestoKeyboardController.h"

#include "platform/device/Screen.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Responder.h"

using namespace platform;

namespace {
double durationOf(const Notification& n)
{
    return n.userInfo[KeyboardAnimationDurationUserInfoKey].doubleValue();
}

void moveTo(View& view, double y, double duration)
{
    Rect f = view.frame();
    f.origin.y = y;
    View::animate(duration, [&view, f] { view.setFrame(f); });
}
} // namespace

std::shared_ptr<KestoKeyboardController> KestoKeyboardController::make(
    std::weak_ptr<View> view, double offset)
{
    auto controller = makeShared<KestoKeyboardController>(std::move(view), offset);
    controller->observe();
    return controller;
}

KestoKeyboardController::KestoKeyboardController(MakeKey, std::weak_ptr<View> view, double offset)
    : view_(std::move(view))
    , offset_(offset)
{
}

KestoKeyboardController::~KestoKeyboardController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

void KestoKeyboardController::observe()
{
    auto& centre = NotificationCenter::defaultCenter();
    std::weak_ptr<KestoKeyboardController> weak = weakAs<KestoKeyboardController>();
    centre.addObserver(
        shared_from_this(), KeyboardWillShowNotification, nullptr, [weak](const Notification& n) {
            if (auto self = weak.lock()) self->keyboardWillShow(durationOf(n));
        });
    centre.addObserver(
        shared_from_this(), KeyboardWillHideNotification, nullptr, [weak](const Notification& n) {
            if (auto self = weak.lock()) self->keyboardWillHide(durationOf(n));
        });
}

void KestoKeyboardController::keyboardWillShow(double duration)
{
    // Focus moving to another field shows the keyboard again: the first origin stays.
    if (keyboardDisplayed_) return;
    auto v = view();
    if (!v) return;
    viewOriginY_ = v->frame().origin.y;
    keyboardDisplayed_ = true;
    moveTo(*v, -offset_, duration);
}

void KestoKeyboardController::keyboardWillHide(double duration)
{
    if (!keyboardDisplayed_) return;
    keyboardDisplayed_ = false;
    if (auto v = view()) moveTo(*v, viewOriginY_, duration);
}

void KestoKeyboardController::addOffset(double amount, double duration)
{
    if (!keyboardDisplayed_) return;
    if (auto v = view()) moveTo(*v, v->frame().origin.y - amount, duration);
}

std::shared_ptr<Toolbar> KestoKeyboardController::getAccessoryView()
{
    if (toolbar_) return toolbar_;
    toolbar_ = Toolbar::make(Rect::make(0, 0, screenBounds().size.width, ToolbarHeight));
    // The black translucent bar look.
    toolbar_->setBackgroundColor(Color {0, 0, 0, 0.7});
    toolbar_->setTintColor(Color::white());
    std::weak_ptr<KestoKeyboardController> weak = weakAs<KestoKeyboardController>();
    auto hide = BarButtonItem::make("隐藏", [weak] {
        if (auto self = weak.lock()) self->hideKeyboard();
    });
    hide->style = BarButtonItemStyle::Bordered;
    toolbar_->setItems({BarButtonItem::makeWithSystemItem(BarButtonSystemItem::FlexibleSpace), hide});
    return toolbar_;
}

void KestoKeyboardController::hideKeyboard()
{
    auto v = view();
    auto responder = Responder::currentFirstResponder();
    if (!v || !responder) return;
    auto* input = dynamic_cast<View*>(responder.get());
    if (input && (input == v.get() || input->isDescendantOfView(v.get()))) responder->resignFirstResponder();
}
