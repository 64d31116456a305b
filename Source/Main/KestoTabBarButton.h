#pragma once

#include <functional>
#include <memory>

#include "framework/QKUI/Button/QKButton.h"

// A tab button that also answers a double tap: the second tap of a double tap calls the
// block instead of acting as a tap of the button.
class KestoTabBarButton : public QKButton {
public:
    static std::shared_ptr<KestoTabBarButton> make(const platform::Rect& frame = {});
    explicit KestoTabBarButton(MakeKey key, const platform::Rect& frame = {});

    const std::function<void()>& doubleTapBlock() const { return doubleTapBlock_; }
    void setDoubleTapBlock(std::function<void()> block) { doubleTapBlock_ = std::move(block); }

    void touchesBegan(const platform::TouchSet& touches) override;
    void touchesMoved(const platform::TouchSet& touches) override;
    void touchesEnded(const platform::TouchSet& touches) override;
    void touchesCancelled(const platform::TouchSet& touches) override;

private:
    // The rest of a double tap's second touch goes nowhere.
    bool swallowing_ = false;
    std::function<void()> doubleTapBlock_;
};
