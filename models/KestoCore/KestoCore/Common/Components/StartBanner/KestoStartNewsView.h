#pragma once

#include <memory>

#include "framework/QKUI/ImageView/QKImageView.h"
#include "platform/ui/Button.h"

// What the start banner's picture tells its screen; both optional.
class KestoStartNewsViewDelegate {
public:
    virtual ~KestoStartNewsViewDelegate() = default;
    virtual void startNewsViewTouchesMoved(platform::View&) { }
    virtual void startNewsViewClosed() { }
};

// The start banner's picture, with its detail and skip buttons and the darkening strip
// at its foot. The screen does the dragging; the view only looks the part.
class KestoStartNewsView : public QKImageView {
public:
    static std::shared_ptr<KestoStartNewsView> make(const platform::Rect& frame);
    KestoStartNewsView(MakeKey key, const platform::Rect& frame);

    bool dragEnable = false;
    bool isClosed = false;
    std::weak_ptr<KestoStartNewsViewDelegate> startNewsDelegate;
    platform::Point beginPoint;

    std::shared_ptr<platform::Button> detailButton() const { return detailButton_.lock(); }
    std::shared_ptr<platform::Button> skipOverButton() const { return skipOverButton_.lock(); }
    std::shared_ptr<platform::View> shadowView() const { return shadowView_.lock(); }

    void awakeFromNib();
    void layoutSubviews() override;
    // Detail button red, skip button blue, both with white titles.
    void resetButtonStyle();
    // Black, half opaque at its foot.
    void resetShadowViewStyle();

private:
    std::weak_ptr<platform::Button> detailButton_;
    std::weak_ptr<platform::Button> skipOverButton_;
    std::weak_ptr<platform::View> shadowView_;
};
