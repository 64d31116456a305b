/*
 * Loads the footer from its nib, remembers where the nib placed the line and the button, and
 * shifts both sideways on wider phones. make does all the wiring, layoutSubviews reuses the
 * remembered rectangles, and a tap travels through findMoreBtnClicked to the delegate if one is
 * still alive.
 */
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoFindMoreTipView.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "models/KestoCore/KestoCore/Common/Components/NoData/KestoNoDataView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Nib.h"

using namespace platform;

std::shared_ptr<KestoFindMoreTipView> KestoFindMoreTipView::make(const Rect& frame)
{
    auto view = makeShared<KestoFindMoreTipView>();
    view->setFrame(frame);
    registerKestoTipNibs();
    const auto objects = Nib::loadNibNamed("KestoFindMoreTipView");
    view->setBackgroundColor(Color::clear());
    if (!objects.empty()) view->customView_ = std::dynamic_pointer_cast<View>(objects.front());
    // Without the nib's view the footer stays empty and clear, and layoutSubviews returns early
    // for it.
    if (!view->customView_) return view;
    view->addSubview(view->customView_);
    auto line = std::dynamic_pointer_cast<ImageView>(view->customView_->viewWithTag(1));
    auto button = std::dynamic_pointer_cast<Button>(view->customView_->viewWithTag(2));
    view->endingLine_ = line;
    view->moreButton_ = button;
    if (line) view->endinglineRect_ = line->frame();
    if (button) {
        view->moreButtonRect_ = button->frame();
        // Weak, because the view holds the button through its subviews and a strong capture would
        // form a cycle.
        std::weak_ptr<KestoFindMoreTipView> weakView = view;
        button->addTarget(
            [weakView](Control&) {
                if (auto self = weakView.lock()) self->findMoreBtnClicked();
            },
            ControlEventTouchUpInside, view.get());
    }
    return view;
}

KestoFindMoreTipView::KestoFindMoreTipView(MakeKey key)
    : View(key)
{
}

void KestoFindMoreTipView::findMoreBtnClicked()
{
    if (auto delegate = delegate_.lock()) delegate->findMore(*this);
}

void KestoFindMoreTipView::layoutSubviews()
{
    View::layoutSubviews();
    if (!customView_) return;
    Rect content = customView_->frame();
    content.size.width = bounds().size.width;
    customView_->setFrame(content);
    const double offset = QKIsIPhone6Plus() ? 47 : QKIsIPhone6() ? 27 : 0;
    // Moves from the nib's rectangle rather than the current frame, so repeated layouts do not add
    // up: x 100 with offset 27 gives 127 each time.
    auto moved = [offset](Rect r) {
        r.origin.x += offset;
        return r;
    };
    if (auto line = endingLine()) line->setFrame(moved(endinglineRect_));
    if (auto button = moreButton()) button->setFrame(moved(moreButtonRect_));
}
