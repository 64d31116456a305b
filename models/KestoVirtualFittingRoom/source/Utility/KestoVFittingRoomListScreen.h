#pragma once

#include <functional>
#include <memory>

#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListVCL.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Button.h"

namespace platform {
class Label;
class TableView;
} // namespace platform
class QKErrorDescription;

// What the fitting room's two list screens (topics, a topic's outfits) build and do alike.
struct KestoVFittingRoomListParts {
    std::shared_ptr<platform::View> titleBar;
    std::shared_ptr<platform::Label> title;
    std::shared_ptr<platform::TableView> table;
};

// The title bar (under the status strip where the system draws one) with its centred
// 18-point title, `titleInset` in from each side, and the screen's table under it down to
// the 44-point navigator along the bottom edge.
KestoVFittingRoomListParts KestoVFittingRoomBuildList(KestoDealListVCL& screen, double titleHeight, double titleInset);
// The title bar's bottom line, then the back button on the navigator, in front.
void KestoVFittingRoomFinishList(KestoDealListVCL& screen, platform::View& titleBar, double titleHeight,
    double lineHeight, platform::Color lineColor);
// Before a load: no tip, the page loading only while the list is empty.
void KestoVFittingRoomWillLoad(KestoDealListVCL& screen, bool empty);
// Before the rows are shown: no tip or loading, the list's end laid out, the no-data tip
// when there are no rows. True when there are rows.
bool KestoVFittingRoomWillShowRows(KestoDealListVCL& screen, bool empty);
// The end of a complete list carries `footer`; none while more pages can come.
void KestoVFittingRoomSetEndFooter(
    KestoDealListVCL& screen, const std::function<std::shared_ptr<platform::View>()>& footer);
// The tile's mask button sends its taps to `tapped` on the screen, once however often the
// row is shown.
template <class Screen>
void KestoVFittingRoomWireMask(platform::Button& mask, Screen& screen, void (Screen::*tapped)(platform::Control&))
{
    mask.removeTarget(&screen, platform::ControlEventTouchUpInside);
    mask.addTarget(
        [weak = screen.template weakAs<Screen>(), tapped](platform::Control& sender) {
            if (auto self = weak.lock()) ((*self).*tapped)(sender);
        },
        platform::ControlEventTouchUpInside, &screen);
}
// Loads the model's next page: the rows shown on success, the error on failure; the screen
// is held weakly.
template <class Screen, class Model>
void KestoVFittingRoomLoad(Screen& screen, Model& model, const platform::Dictionary& params)
{
    KestoVFittingRoomWillLoad(screen, model.items().empty());
    auto weak = screen.template weakAs<Screen>();
    model.loadItems(
        params,
        [weak](std::shared_ptr<platform::Object>) {
            if (auto self = weak.lock()) self->reloadTableData();
        },
        [weak](std::shared_ptr<QKErrorDescription> error) {
            if (auto self = weak.lock()) self->dealError(error);
        });
}
