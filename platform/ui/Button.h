#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/Image.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace platform {

// Custom buttons draw only what they are given; system buttons have tinted titles that
// fade while highlighted.
enum class ButtonType { Custom, System };

// A control showing a title, an image and a background image chosen by its state. A
// value not set for the current state falls back to the normal state's. The title and
// image sit side by side (image first) in the content rectangle, the bounds less the
// content insets, placed by the content alignments; each is then moved by its own insets.
class Button : public Control {
public:
    static std::shared_ptr<Button> buttonWithType(ButtonType type);
    static std::shared_ptr<Button> make(const Rect& frame = {}, ButtonType type = ButtonType::Custom);
    explicit Button(MakeKey key, ButtonType type = ButtonType::Custom, const Rect& frame = {});

    ButtonType buttonType() const { return type_; }

    void setTitle(std::optional<std::string> title, unsigned state);
    std::optional<std::string> titleForState(unsigned state) const;
    void setTitleColor(std::optional<Color> color, unsigned state);
    std::optional<Color> titleColorForState(unsigned state) const;
    void setImage(ImagePtr image, unsigned state);
    ImagePtr imageForState(unsigned state) const;
    void setBackgroundImage(ImagePtr image, unsigned state);
    ImagePtr backgroundImageForState(unsigned state) const;

    std::optional<std::string> currentTitle() const { return titleForState(state()); }
    Color currentTitleColor() const;
    ImagePtr currentImage() const { return imageForState(state()); }
    ImagePtr currentBackgroundImage() const { return backgroundImageForState(state()); }

    // Made on first use; the button keeps their content in step with its state.
    const std::shared_ptr<Label>& titleLabel();
    const std::shared_ptr<ImageView>& imageView();

    EdgeInsets contentEdgeInsets() const { return contentEdgeInsets_; }
    void setContentEdgeInsets(EdgeInsets insets);
    EdgeInsets titleEdgeInsets() const { return titleEdgeInsets_; }
    void setTitleEdgeInsets(EdgeInsets insets);
    EdgeInsets imageEdgeInsets() const { return imageEdgeInsets_; }
    void setImageEdgeInsets(EdgeInsets insets);
    // Whether the image dims while highlighted (custom buttons without a highlighted image).
    bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
    void setAdjustsImageWhenHighlighted(bool adjusts) { adjustsImageWhenHighlighted_ = adjusts; }

    virtual Rect backgroundRectForBounds(const Rect& bounds) const;
    virtual Rect contentRectForBounds(const Rect& bounds) const;
    virtual Rect titleRectForContentRect(const Rect& contentRect) const;
    virtual Rect imageRectForContentRect(const Rect& contentRect) const;

    // The image and title side by side plus the content insets.
    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;
    void drawRect(Canvas& canvas, const Rect& rect) override;
    void stateDidChange() override;

    static Color systemTintColor() { return Color::fromRGB(0x007AFF); }

private:
    template <typename T> static std::optional<T> lookUp(const std::map<unsigned, T>& values, unsigned state);
    Size titleSize() const;
    Size imageSize() const;
    void updateContent();

    ButtonType type_;
    std::map<unsigned, std::string> titles_;
    std::map<unsigned, Color> titleColors_;
    std::map<unsigned, ImagePtr> images_;
    std::map<unsigned, ImagePtr> backgroundImages_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<ImageView> imageView_;
    EdgeInsets contentEdgeInsets_;
    EdgeInsets titleEdgeInsets_;
    EdgeInsets imageEdgeInsets_;
    bool adjustsImageWhenHighlighted_ = true;
};

using ButtonPtr = std::shared_ptr<Button>;

} // namespace platform
