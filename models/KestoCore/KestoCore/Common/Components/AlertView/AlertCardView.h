#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

// What the client's two modal alerts share: the dimmed screen over the last window, the
// white card that grows in and shrinks away, the rows the card is built of and the buttons
// that report their index. Main thread.
class AlertCardView : public platform::View {
public:
    using Completion = std::function<void()>;
    static constexpr double cardWidth = 280;

    explicit AlertCardView(MakeKey key, const platform::Rect& frame = {});

    bool enableClose() const { return enableClose_; }
    void setEnableClose(bool enable) { enableClose_ = enable; }
    std::shared_ptr<platform::Label> detailLabel() const { return detailLabel_.lock(); }
    // Free for the owner; the alert does not fill it.
    platform::ArrayPtr buttonArray = platform::makeArray();

    const std::shared_ptr<platform::View>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::View>& buttonContainer() const { return buttonContainer_; }
    const std::shared_ptr<platform::View>& checkContainer() const { return checkContainer_; }

    // Into the application's last window, the card centred, appearing in 0.2 s.
    void show();
    void close();
    void closeSelf() { close(); }
    void close(double duration, Completion completion);
    // Appearing: the card grows from 0.3 to full size; disappearing: it shrinks back and
    // the alert fades, then the completion runs and the alert leaves its window (neither
    // when the animation is interrupted).
    void disSelf(bool appear, double duration, Completion completion = {});
    // The action of every button: the delegate hears the button's tag, then the alert
    // closes unless closing is off.
    void handleTitleButton(platform::Button& button);
    void resetTitleWithColor(platform::Color color, platform::Font font);

protected:
    // Tells the alert's delegate.
    virtual void reportTap(int index) = 0;
    // The card and what moves with it, centred and scaled.
    virtual void placeCard();
    virtual void scaleCard(double scale);
    // The button reports its taps through handleTitleButton.
    void attachTitleAction(platform::Button& button);

    bool enableClose_ = true;
    std::weak_ptr<platform::Label> detailLabel_;
    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::View> checkContainer_;
    std::shared_ptr<platform::View> buttonContainer_;
    double contentHeight_ = 0;
};

// A hairline layer of the alerts' grey, placed without implicit animation.
void addAlertHairline(platform::View& view, const platform::Rect& frame);
