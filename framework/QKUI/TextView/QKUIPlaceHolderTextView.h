#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TextView.h"

namespace platform {
class Label;
}

// A text view that shows a grey placeholder while it is empty. Main thread.
class QKUIPlaceHolderTextView : public platform::TextView {
public:
    static constexpr int kPlaceHolderLabelTag = 999;

    // Observes every text view's changes from then on.
    static std::shared_ptr<QKUIPlaceHolderTextView> make(const platform::Rect& frame = {});
    explicit QKUIPlaceHolderTextView(MakeKey key, const platform::Rect& frame = {});
    ~QKUIPlaceHolderTextView() override;

    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder) { placeholder_ = std::move(placeholder); }
    platform::Color placeholderColor() const { return placeholderColor_; }
    void setPlaceholderColor(platform::Color color) { placeholderColor_ = color; }
    // Made on the first drawing with a placeholder.
    std::shared_ptr<platform::Label> placeHolderLabel() const { return placeHolderLabel_.lock(); }

    void setText(std::optional<std::string> text);
    void textChanged();
    void drawRect(platform::Canvas& canvas, const platform::Rect& rect) override;

private:
    std::string placeholder_;
    platform::Color placeholderColor_ = platform::Color::make(2.0 / 3, 2.0 / 3, 2.0 / 3);
    std::weak_ptr<platform::Label> placeHolderLabel_;
};
