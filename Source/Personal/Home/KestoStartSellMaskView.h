#pragma once

#include <memory>

#include "platform/ui/View.h"

class QKImageView;
class KestoStartSellMaskView;

class KestoStartSellMaskViewDelegate {
public:
    virtual ~KestoStartSellMaskViewDelegate() = default;
    virtual void startSellMaskViewClicked(KestoStartSellMaskView&) { }
};

// The one-time hint over the window: everything dimmed but a clear hole over the
// start-sell reminders row, with a picture pointing at it; a tap anywhere asks the delegate.
class KestoStartSellMaskView : public platform::View {
public:
    static std::shared_ptr<KestoStartSellMaskView> make(const platform::Rect& frame, const platform::Rect& opaqueRect);
    explicit KestoStartSellMaskView(MakeKey key);

    std::weak_ptr<KestoStartSellMaskViewDelegate> delegate;
    const std::shared_ptr<QKImageView>& hintView() const { return hintView_; }
    const platform::Rect& opaqueRect() const { return opaqueRect_; }

    void maskViewTapped();
    void drawRect(platform::Canvas& canvas, const platform::Rect& rect) override;

private:
    void cutHole();

    std::shared_ptr<QKImageView> hintView_;
    platform::Rect opaqueRect_;
};
