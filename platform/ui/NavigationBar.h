#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/graphics/Color.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"

namespace platform {

inline constexpr double NavigationBarHeight = 44;

class Image;

// The bar sizes a background picture can be given for; the platform's bars are all Default.
enum class BarMetrics { Default, Compact };

// The bar across the top of a navigation controller: the top item's title (or title
// view), its bar button items, and a back button naming the item below.
class NavigationBar : public View {
public:
    static std::shared_ptr<NavigationBar> make(const Rect& frame = {});
    explicit NavigationBar(MakeKey key, const Rect& frame = {});

    // The item shown and the back title (null: no back button).
    void setTopItem(NavigationItem item, std::optional<std::string> backTitle);
    const NavigationItem& topItem() const { return item_; }
    const std::optional<std::string>& backTitle() const { return backTitle_; }

    const std::optional<Color>& barTintColor() const { return barTintColor_; }
    void setBarTintColor(std::optional<Color> color);
    Color tintColor() const { return tintColor_; }
    void setTintColor(Color color) { tintColor_ = color; }
    Color titleColor() const { return titleColor_; }
    void setTitleColor(Color color) { titleColor_ = color; }
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }
    // A picture stretched over the whole bar in place of its colour (null: the colour).
    std::shared_ptr<Image> backgroundImage(BarMetrics metrics) const
    {
        return backgroundImages_[static_cast<size_t>(metrics)];
    }
    void setBackgroundImage(std::shared_ptr<Image> image, BarMetrics metrics);

    // Called when the back button is tapped.
    void setBackAction(std::function<void()> action) { backAction_ = std::move(action); }
    // What a tap at a point of the bar does (also reached by touches).
    void tapAt(Point point);

    void layoutSubviews() override;
    void drawRect(Canvas& canvas, const Rect& rect) override;
    void touchesEnded(const TouchSet& touches) override;

private:
    NavigationItem item_;
    std::optional<std::string> backTitle_;
    std::optional<Color> barTintColor_;
    Color tintColor_ {0, 0.478, 1, 1};
    Color titleColor_ {0, 0, 0, 1};
    bool translucent_ = true;
    std::array<std::shared_ptr<Image>, 2> backgroundImages_;
    std::function<void()> backAction_;
};

} // namespace platform
