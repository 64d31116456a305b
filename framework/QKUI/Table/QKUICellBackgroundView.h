#pragma once

#include "platform/graphics/Color.h"
#include "platform/ui/View.h"

// The drawn background of a grouped cell: an outline by position, rounded at the ends of
// the group, filled and stroked. Position 0 draws nothing.
class QKUICellBackgroundView : public platform::View {
public:
    explicit QKUICellBackgroundView(MakeKey key, const platform::Rect& frame = {});

    int position() const { return position_; }
    // Redraws only on a change.
    void setPosition(int position);
    double radius() const { return radius_; }
    void setRadius(double radius) { radius_ = radius; }
    platform::Color lineColor() const { return lineColor_; }
    void setLineColor(platform::Color color) { lineColor_ = color; }
    double lineWidth() const { return lineWidth_; }
    void setLineWidth(double width) { lineWidth_ = width; }
    platform::Color bgRGBAColor() const { return bgRGBAColor_; }
    void setBgRGBAColor(platform::Color color) { bgRGBAColor_ = color; }

    // How many redraws the position changes asked for.
    int redrawRequests() const { return redrawRequests_; }

    void drawRect(platform::Canvas& canvas, const platform::Rect& rect) override;

private:
    int position_ = 0;
    double radius_ = 0;
    platform::Color lineColor_ = platform::Color::make(208.0 / 255, 208.0 / 255, 208.0 / 255, 1);
    double lineWidth_ = 1.0;
    platform::Color bgRGBAColor_ = platform::Color::white();
    int redrawRequests_ = 0;
};
