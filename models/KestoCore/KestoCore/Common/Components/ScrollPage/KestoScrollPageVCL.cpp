/*
 * Arranges the screen once, after the base class has built its views: strip, hairline and pages
 * from the top, navigator at the bottom. Each position derives from the one above it, so the
 * strip's height must be set before the rest is computed.
 */
#include "models/KestoCore/KestoCore/Common/Components/ScrollPage/KestoScrollPageVCL.h"

#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/ScrollPage/KestoScrollPageTopBarCell.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"
#include "platform/ui/Transaction.h"

using namespace platform;

QKScrollPageTopBarCellClass KestoScrollPageVCL::cellClassForObject(TableView&, const std::shared_ptr<Object>&)
{
    return QKScrollPageTopBarCellClass::of<KestoScrollPageTopBarCell>("KestoScrollPageTopBarCell");
}

void KestoScrollPageVCL::viewDidLoad()
{
    QKScrollPageController::viewDidLoad();
    auto line = Layer::make();
    view()->layer()->addSublayer(line);
    // Only a weak reference is kept; the view's layer owns the line from here on.
    lineLayer_ = line;
    addBackButtonToNavigator(*this);
    auto paging = pagingScrollView();
    if (paging) paging->setBackgroundColor(Color::white());
    auto strip = scrollPageTopBar();
    if (!strip) return;
    Rect bar = strip->frame();
    bar.size.height = stripHeight;
    strip->setFrame(bar);
    // Turns off the layer's implicit animations, so the hairline does not glide or fade into
    // place.
    Transaction::begin();
    Transaction::setDisableActions(true);
    line->setFrame(Rect::make(bar.origin.x, bar.origin.y + bar.size.height, bar.size.width, SuitOnePixelHeight()));
    line->setBackgroundColor(Color::fromRGB(0xE5E5E5));
    Transaction::commit();
    if (!paging) return;
    // With the strip at y 20 and a hairline of 0.5, the pages start at 60.5. In a view 568 high
    // the navigator then sits at 524 and the pages get 568 - 44 - 60.5 = 463.5.
    const double y = bar.origin.y + stripHeight + SuitOnePixelHeight();
    // The strip takes the top; the navigator with its back button lies along the bottom.
    auto navigator = qkNavigatorView();
    const auto size = view()->bounds().size;
    // Stays 0 without a navigator, so the pages reach the bottom edge.
    double navigatorHeight = 0;
    if (navigator) {
        navigatorHeight = navigatorBarHeight;
        navigator->setFrame(Rect::make(0, size.height - navigatorHeight, size.width, navigatorHeight));
        // The flexible top margin keeps the navigator at the bottom when the view's height
        // changes.
        navigator->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
        view()->bringSubviewToFront(navigator.get());
    }
    Rect frame = paging->frame();
    paging->setFrame(Rect::make(frame.origin.x, y, frame.size.width, view()->bounds().size.height - navigatorHeight - y));
}
