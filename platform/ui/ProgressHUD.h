#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/View.h"

namespace platform {

class ActivityIndicatorView;
class Label;

enum class ProgressHUDMode { Indeterminate, CustomView };

// A rounded panel over a view with a spinner or a custom view, a main label and a detail
// label. Hiding may be delayed; a HUD that removes itself on hide leaves its superview.
class ProgressHUD : public View {
public:
    static std::shared_ptr<ProgressHUD> make(const Rect& frame = {});
    // Sized to the view; not yet added.
    static std::shared_ptr<ProgressHUD> makeWithView(const std::shared_ptr<View>& view);
    explicit ProgressHUD(MakeKey key, const Rect& frame = {});
    ~ProgressHUD() override;

    ProgressHUDMode mode() const { return mode_; }
    void setMode(ProgressHUDMode mode);
    const std::shared_ptr<View>& customView() const { return customView_; }
    void setCustomView(std::shared_ptr<View> view);
    const std::shared_ptr<Label>& label() const { return label_; }
    const std::shared_ptr<Label>& detailsLabel() const { return detailsLabel_; }
    void setLabelText(std::optional<std::string> text);
    std::optional<std::string> labelText() const;
    void setDetailsLabelText(std::optional<std::string> text);
    std::optional<std::string> detailsLabelText() const;
    bool removeFromSuperViewOnHide() const { return removeFromSuperViewOnHide_; }
    void setRemoveFromSuperViewOnHide(bool remove) { removeFromSuperViewOnHide_ = remove; }

    void show(bool animated);
    void hide(bool animated);
    // Cancels an earlier delayed hide.
    void hide(bool animated, double afterDelay);
    bool isShowing() const { return showing_; }

    // The dark rounded box the indicator or picture and the labels stand in, centred.
    Rect boxFrame() const { return box_; }

    void layoutSubviews() override;
    void drawRect(Canvas& canvas, const Rect& rect) override;

private:
    void done();

    Rect box_;
    ProgressHUDMode mode_ = ProgressHUDMode::Indeterminate;
    std::shared_ptr<View> customView_;
    std::shared_ptr<ActivityIndicatorView> indicator_;
    std::shared_ptr<Label> label_;
    std::shared_ptr<Label> detailsLabel_;
    bool removeFromSuperViewOnHide_ = false;
    bool showing_ = false;
    TimerId hideTimer_;
};

} // namespace platform
