#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

namespace platform {
class Button;
class Image;
class Label;
} // namespace platform
class QKImageView;

// A no-data panel laid out by its nib: a picture, a title, a detail line and a red
// button, kept together in the middle of the view.
class KestoNoDataView : public platform::View {
public:
    explicit KestoNoDataView(MakeKey key, const platform::Rect& frame = {});

    std::shared_ptr<platform::View> tipBackgroundView() const { return tipBackgroundView_.lock(); }
    std::shared_ptr<QKImageView> centerImageView() const { return centerImageView_.lock(); }
    std::shared_ptr<platform::Label> titleLabel() const { return titleLabel_.lock(); }
    std::shared_ptr<platform::Label> detailLabel() const { return detailLabel_.lock(); }
    std::shared_ptr<platform::Button> button() const { return button_.lock(); }

    void layoutSubviews() override;

    // The nib's outlets.
    std::weak_ptr<platform::View> tipBackgroundView_;
    std::weak_ptr<QKImageView> centerImageView_;
    std::weak_ptr<platform::Label> titleLabel_;
    std::weak_ptr<platform::Label> detailLabel_;
    std::weak_ptr<platform::Button> button_;
};

// Loads the "KestoNoDataView" nib and styles its panel; the caller adds noDataView to its
// screen, frames it and gives the button its action.
class KestoNoDataViewObject : public platform::Object {
public:
    KestoNoDataViewObject();
    KestoNoDataViewObject(const std::optional<std::string>& title, const std::optional<std::string>& detail,
        const std::shared_ptr<platform::Image>& centerImage, const std::optional<std::string>& buttonTitle);

    const std::shared_ptr<KestoNoDataView>& noDataView() const { return noDataView_; }
    // Empty when the nib yields nothing.
    void loadView();

private:
    std::shared_ptr<KestoNoDataView> noDataView_;
};

// Registers the app's own "KestoNoDataView" and "KestoFindMoreTipView" nibs when missing.
void registerKestoTipNibs();
