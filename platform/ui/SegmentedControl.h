#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/Font.h"
#include "platform/ui/Control.h"

namespace platform {

// A row of segments of equal width, one selected. A touch going up inside a segment
// other than the selected one selects it and sends value-changed (momentary controls
// send it for every tap and keep nothing selected).
class SegmentedControl : public Control {
public:
    static constexpr int NoSegment = -1;

    static std::shared_ptr<SegmentedControl> make(std::vector<std::string> titles = {});
    explicit SegmentedControl(MakeKey key, std::vector<std::string> titles = {});

    size_t numberOfSegments() const { return titles_.size(); }
    std::string titleForSegmentAtIndex(size_t index) const;
    void setTitle(std::string title, size_t index);
    void insertSegmentWithTitle(std::string title, size_t index);
    void removeSegmentAtIndex(size_t index);
    void removeAllSegments();

    int selectedSegmentIndex() const { return selected_; }
    // From code: sends nothing; out of range selects no segment.
    void setSelectedSegmentIndex(int index);
    bool isMomentary() const { return momentary_; }
    void setMomentary(bool momentary) { momentary_ = momentary; }
    std::optional<Color> tintColor() const { return tint_; }
    void setTintColor(std::optional<Color> color) { tint_ = color; }
    // Title attributes per state: the selected segment's and the others'. Unset colours
    // are white on the selected segment and the tint elsewhere.
    struct TitleAttributes {
        std::optional<Font> font;
        std::optional<Color> color;
    };
    void setTitleTextAttributes(TitleAttributes attributes, bool selected);
    const TitleAttributes& titleTextAttributes(bool selected) const
    {
        return selected ? selectedTitle_ : normalTitle_;
    }

    // The segment under a point of the bounds (NoSegment outside).
    int segmentIndexAtPoint(Point point) const;
    Rect segmentRect(size_t index) const;

    Size sizeThatFits(Size size) const override;
    void endTracking(const Touch* touch) override;
    void drawRect(Canvas& canvas, const Rect& rect) override;

private:
    std::vector<std::string> titles_;
    int selected_ = NoSegment;
    bool momentary_ = false;
    std::optional<Color> tint_;
    Font font_ = Font::systemFont(13);
    TitleAttributes normalTitle_;
    TitleAttributes selectedTitle_;
};

} // namespace platform
