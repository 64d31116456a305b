#pragma once

#include <functional>
#include <vector>

#include "platform/graphics/Color.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"

namespace platform {

inline constexpr double TabBarHeight = 49;

// The bar of a tab bar controller: one equal-width slot per item, the selected one tinted.
class TabBar : public View {
public:
    static std::shared_ptr<TabBar> make(const Rect& frame = {});
    explicit TabBar(MakeKey key, const Rect& frame = {});

    void setItems(std::vector<TabBarItem> items);
    const std::vector<TabBarItem>& items() const { return items_; }
    int selectedIndex() const { return selected_; }
    void setSelectedIndex(int index);
    Color tintColor() const { return tintColor_; }
    void setTintColor(Color color) { tintColor_ = color; }
    const std::optional<Color>& barTintColor() const { return barTintColor_; }
    void setBarTintColor(std::optional<Color> color);

    // Called with the slot a tap lands in.
    void setSelectAction(std::function<void(int)> action) { selectAction_ = std::move(action); }
    // The slot under a point of the bar (-1: none).
    int indexAt(Point point) const;

    void drawRect(Canvas& canvas, const Rect& rect) override;
    void touchesEnded(const TouchSet& touches) override;

private:
    std::vector<TabBarItem> items_;
    int selected_ = -1;
    Color tintColor_ {0, 0.478, 1, 1};
    std::optional<Color> barTintColor_;
    std::function<void(int)> selectAction_;
};

} // namespace platform
