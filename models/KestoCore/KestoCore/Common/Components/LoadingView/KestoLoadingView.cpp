/*
 * Puts the page loader into a dark box of fixed size and adds a close button to the box's corner.
 * initWithFrame builds the views, and layoutSubviews centres the box and places the button. A tap
 * runs from the button to handlerButtonTap and on to the owner's block, if one is set.
 */
#include "models/KestoCore/KestoCore/Common/Components/LoadingView/KestoLoadingView.h"

#include "framework/Core/QKURLCache.h"
#include "models/KestoCore/KestoCore/Common/Components/LoadingView/KestoLoadingActivityLabel.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

using namespace platform;

namespace {

constexpr double kBoxWidth = 180;
constexpr double kBoxHeight = 106;

} // namespace

KestoLoadingView::KestoLoadingView(MakeKey key)
    : View(key)
{
}

std::shared_ptr<KestoLoadingView> KestoLoadingView::initWithFrame(
    const Rect& frame, const std::optional<std::string>& text, const std::optional<std::string>& subText)
{
    auto view = makeShared<KestoLoadingView>();
    view->setFrame(frame);
    // The empty frame is enough here, as layoutSubviews gives the box its size and place.
    auto box = KestoLoadingActivityLabel::initWithFrame({}, 0, text);
    view->addSubview(box);
    box->layer()->setCornerRadius(3);
    box->setBackgroundColor(Color::black().withAlpha(0.7));
    if (auto sub = box->subLabel())
        sub->setText(subText ? subText : KestoDataModelSingleton::sharedInstance().getLoadingTip());
    view->activityLabel_ = box;

    auto close = Button::make(Rect::make(0, 0, 30, 30));
    close->setImage(
        QKURLCache::sharedCache()->imageForURL("bundle://common_loading_close.png"), ControlStateNormal);
    // This view holds the box and the box holds the button, so a strong pointer in the button's
    // action would form a cycle and keep the view alive for good.
    std::weak_ptr<KestoLoadingView> weakView = view;
    close->addTarget(
        [weakView](Control&) {
            if (auto self = weakView.lock()) self->handlerButtonTap();
        },
        ControlEventTouchUpInside, view.get());
    // setCloseCallback does not show the button; the owner unhides it as a separate step.
    close->setHidden(true);
    box->addSubview(close);
    view->closeButton_ = close;
    return view;
}

void KestoLoadingView::handlerButtonTap()
{
    if (closeCallback_) closeCallback_();
}

void KestoLoadingView::layoutSubviews()
{
    View::layoutSubviews();
    auto box = activityLabel();
    if (!box) return;
    const Size size = bounds().size;
    box->setFrame(
        Rect::make((size.width - kBoxWidth) / 2, (size.height - kBoxHeight) / 2, kBoxWidth, kBoxHeight));
    if (auto close = closeButton()) {
        const Size closeSize = close->frame().size;
        // The button is a child of the box, so this is in the box's coordinates: 180 - 30 = 150
        // from its left edge.
        close->setFrame(Rect::make(kBoxWidth - closeSize.width, 0, closeSize.width, closeSize.height));
    }
}
