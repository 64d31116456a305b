#pragma once

#include <memory>
#include <vector>

#include "platform/graphics/Color.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/View.h"

namespace platform {

inline constexpr double ToolbarHeight = 44;

// A bar of buttons, usually at the bottom of a screen: picture, title and system items
// (refresh, stop, action: drawn icons) laid out left to right; flexible spaces share what
// is left over, fixed spaces take their width. A tap on an enabled item calls its action.
class Toolbar : public View {
public:
    static std::shared_ptr<Toolbar> make(const Rect& frame = {});
    explicit Toolbar(MakeKey key, const Rect& frame = {});

    const std::vector<BarButtonItemPtr>& items() const { return items_; }
    void setItems(std::vector<BarButtonItemPtr> items, bool animated = false);
    Color tintColor() const { return tintColor_; }
    void setTintColor(Color color) { tintColor_ = color; }

    // Where each item sits in the bar's bounds, in the items' order (spaces included).
    std::vector<Rect> itemFrames() const;
    // The item under a point of the bar, or null (spaces are never hit).
    BarButtonItemPtr itemAt(Point point) const;
    void tapAt(Point point);

    void drawRect(Canvas& canvas, const Rect& rect) override;
    void touchesEnded(const TouchSet& touches) override;

private:
    std::vector<BarButtonItemPtr> items_;
    Color tintColor_ {0, 0.478, 1, 1};
};

} // namespace platform
