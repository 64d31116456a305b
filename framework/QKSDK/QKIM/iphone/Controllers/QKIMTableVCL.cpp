/*
 * Gives the chat screens their shared look and forwards loader and error calls to the app's common
 * helpers. Styling happens in viewDidLoad, after a subclass's loadView has supplied the view and,
 * if it has one, the table.
 */
#include "framework/QKSDK/QKIM/iphone/Controllers/QKIMTableVCL.h"

#include "framework/Core/QKURLCache.h"
#include "framework/QKSDK/QKIM/Common/QKIMStyle.h"
#include "framework/QKUI/Common/QKScreenHelpers.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"

using platform::Color;
using platform::Rect;

QKIMTableVCL::QKIMTableVCL(MakeKey key)
    : QKTableViewCTL(key)
{
    // Set at construction because the flag is read when the controller is pushed.
    setHidesBottomBarWhenPushed(true);
}

void QKIMTableVCL::viewDidLoad()
{
    QKTableViewCTL::viewDidLoad();
    const auto& style = QKIMStyle::sharedInstance();
    // A screen may have no table, and the same goes for the navigator bar below; each is styled
    // only if present.
    if (auto table = tableView()) {
        table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
        table->setBackgroundColor(Color::clear());
    }
    auto strip = platform::View::make(Rect::make(0, 0, view()->bounds().size.width, statusStripHeight));
    strip->setTag(statusStripTag);
    strip->setBackgroundColor(style.navigatorBGColor);
    // Flexible width keeps the strip across the full screen when the view's width changes.
    strip->setAutoresizingMask(platform::AutoresizingFlexibleWidth);
    view()->addSubview(strip);
    view()->setBackgroundColor(style.backgroundColor);
    if (auto bar = qkNavigatorView()) resetTBIMNavigatorView(*bar);
}

void QKIMTableVCL::resetTBIMNavigatorView(QKNavigatorView& bar)
{
    bar.layer()->setContents(QKImage("bundle://common_navbar_bg@2x.png"));
    // Centred vertically: (44 - 36) / 2 leaves 4 points above and below the button.
    auto back = platform::Button::make(Rect::make(5, (navigatorBarHeight - 36) / 2, 36, 36));
    back->setImage(QKImage("bundle://common_goback_btn@2x.png"), platform::ControlStateNormal);
    // The button sits inside this controller's own view, so a strong capture would form a cycle
    // and keep the screen alive.
    std::weak_ptr<QKIMTableVCL> weak = weakAs<QKIMTableVCL>();
    back->addTarget(
        [weak](platform::Control&) {
            if (auto self = weak.lock()) self->goBackFromNavigator();
        },
        platform::ControlEventTouchUpInside, this);
    bar.addSubview(back);
    bar.setDisplayShadow(false);
    bar.setBackgroundColor(Color::clear());
    const auto size = view()->bounds().size;
    // Moves the bar to the bottom edge: in a view 667 high it starts at 667 - 44 = 623. The
    // flexible top margin keeps it there when the height changes.
    bar.setFrame(Rect::make(0, size.height - navigatorBarHeight, size.width, navigatorBarHeight));
    bar.setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleTopMargin);
}

void QKIMTableVCL::showIMPageLoading(bool show)
{
    QKShowPageLoading(*this, show);
}

// Works on a copy of the table's frame, so the table keeps its size. A table 559 high gives a
// loading area 601 high from the same top; without a table the result is an empty rectangle.
Rect QKIMTableVCL::getLoadingRect()
{
    auto table = tableView();
    if (!table) return {};
    Rect frame = table->frame();
    frame.size.height += 42;
    return frame;
}

void QKIMTableVCL::showIMPopUpLoading(const std::optional<std::string>& text)
{
    QKShowPopupLoading(*this, text);
}

void QKIMTableVCL::hideIMPopUpLoading()
{
    QKHidePopupLoading(*this);
}

// Virtual, so a screen can replace the shared error handling with its own.
void QKIMTableVCL::dealIMError(const std::shared_ptr<QKErrorDescription>& error)
{
    QKDealError(*this, error);
}
