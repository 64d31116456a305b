/*
 * Moves a list screen's bottom navigator out of or into view, using the caller's state both to
 * refuse overlapping slides and to remember the side reached.
 */
#include "models/KestoVirtualFittingRoom/source/Utility/KestoVFittingRoomNavBarSlide.h"

#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListVCL.h"
#include "platform/ui/TableView.h"

using platform::Rect;

bool KestoVFittingRoomSlideNavBar(KestoDealListVCL& screen, bool show, KestoVFittingRoomNavBarState& state,
    std::function<void(KestoDealListVCL& screen)> shown)
{
    if (!KestoVFittingRoomNavBarWouldSlide(state, show)) return false;
    state.tabBarAppeared = show;
    state.hidAnimation = true;
    // A strong reference, so the screen outlives the animation and its completion.
    auto self = screen.sharedAs<KestoDealListVCL>();
    platform::View::animate(
        0.3,
        [self, show] {
            auto bar = self->qkNavigatorView();
            if (!bar) return;
            const double height = bar->frame().size.height;
            Rect frame = bar->frame();
            frame.origin.y += show ? -height : height;
            bar->setFrame(frame);
            // Only hiding resizes the table, say from 460 to 504 for a 44-point bar; on a show,
            // `shown` has to bring it back.
            if (show) return;
            if (auto table = self->tableView()) {
                Rect tall = table->frame();
                tall.size.height += height;
                table->setFrame(tall);
            }
        },
        [self, show, &state, shown = std::move(shown)](bool) {
            if (show && shown) shown(*self);
            // The state is held by reference and must outlive the slide.
            state.hidAnimation = false;
        });
    return true;
}
