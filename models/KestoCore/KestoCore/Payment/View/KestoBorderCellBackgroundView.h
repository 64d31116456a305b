#pragma once

#include <memory>

#include "framework/QKUI/Table/QKUICellBackgroundView.h"

// The drawn background of the app's bordered cells: the background colour, the outline of
// the cell's place in a group of rows (rounded only where the group starts or ends), or
// instead a bottom hairline, a covered bottom edge, or a dashed bottom line inset from
// both sides. A cell without a place paints its background and, when asked, the hairline.
// Main thread.
class KestoBorderCellBackgroundView : public QKUICellBackgroundView {
public:
    static std::shared_ptr<KestoBorderCellBackgroundView> make(const platform::Rect& frame = {});
    explicit KestoBorderCellBackgroundView(MakeKey key, const platform::Rect& frame = {});

    bool needDrawDash() const { return needDrawDash_; }
    void setNeedDrawDash(bool draw) { needDrawDash_ = draw; }
    bool hideBottomLine() const { return hideBottomLine_; }
    void setHideBottomLine(bool hide) { hideBottomLine_ = hide; }
    double hPadding() const { return hPadding_; }
    void setHPadding(double padding) { hPadding_ = padding; }
    bool needDrawBottomLine() const { return needDrawBottomLine_; }
    void setNeedDrawBottomLine(bool draw) { needDrawBottomLine_ = draw; }

    void drawRect(platform::Canvas& canvas, const platform::Rect& rect) override;
    void drawBackgroundInContext(platform::Canvas& canvas);
    void drawBottomLine(platform::Canvas& canvas);
    void needHideBottomLine(platform::Canvas& canvas);
    void drawDashInContext(platform::Canvas& canvas);
    // A hook for subclasses; draws nothing.
    virtual void drawCustomRectangle() { }

private:
    // The outline of the position as the current path; false for no place.
    bool addOutline(platform::Canvas& canvas) const;

    bool needDrawDash_ = false;
    bool hideBottomLine_ = false;
    double hPadding_ = 10.0;
    bool needDrawBottomLine_ = false;
};
