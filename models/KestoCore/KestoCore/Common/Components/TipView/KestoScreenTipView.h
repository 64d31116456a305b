#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"

namespace platform {
class ImageView;
class Label;
} // namespace platform
class KestoRectangleBorderButton;

// Told of a tap on a full-page tip: sender is the tip itself, or its button.
class KestoScreenTipViewDelegate {
public:
    virtual ~KestoScreenTipViewDelegate() = default;
    virtual void didClickScreenTipView(platform::View& tipView, platform::View& sender) = 0;
};

// The newer tip reports its button on its own.
class KestoNewScreenTipViewDelegate {
public:
    virtual ~KestoNewScreenTipViewDelegate() = default;
    virtual void didClickScreenTipView(platform::View& tipView, platform::View& sender) = 0;
    virtual void didClickButton(platform::View& tipView, platform::View& sender) = 0;
};

// What the two full-page tips share: a centred picture, a title, an optional subtitle and
// an optional button (style 1), stacked in the middle of the view; a tap on anything but
// the button is a tap on the page. Main thread.
class KestoScreenTipBaseView : public platform::View, public platform::GestureRecognizerDelegate {
public:
    std::shared_ptr<platform::ImageView> centerImageView() const { return centerImageView_.lock(); }
    std::shared_ptr<platform::Label> titleLabel() const { return titleLabel_.lock(); }
    std::shared_ptr<platform::Label> subtitleLabel() const { return subtitleLabel_.lock(); }
    std::shared_ptr<KestoRectangleBorderButton> centerButton() const { return centerButton_.lock(); }
    std::int32_t userTag() const { return userTag_; }
    void setUserTag(std::int32_t tag) { userTag_ = tag; }
    const std::shared_ptr<platform::Object>& userData() const { return userData_; }
    void setUserData(std::shared_ptr<platform::Object> data) { userData_ = std::move(data); }
    std::int32_t style() const { return style_; }

    void createTitleLabel(const std::optional<std::string>& text);
    void createSubTitleLabel(const std::optional<std::string>& text);
    void handleGesture(platform::GestureRecognizer& recognizer);
    virtual void handleTouch(platform::View& sender) = 0;

    bool shouldReceiveTouch(platform::GestureRecognizer&, const platform::Touch& touch) override;
    void layoutSubviews() override;

    struct Look {
        double titleFont;
        std::optional<std::uint32_t> titleColor;
        std::optional<std::uint32_t> subtitleColor;
        double buttonFont;
        double pictureWidth;
        double buttonGap; // from the text above it to the button
        double tailWithButton; // added to the height after the texts
        double tailWithoutButton;
    };

protected:
    KestoScreenTipBaseView(MakeKey key, const Look& look);
    // The shared part of the initialisers.
    void setUp(const std::optional<std::string>& title, std::int32_t style);
    virtual void buttonTapped(platform::View& button) = 0;

private:
    Look look_;
    std::int32_t style_ = 0;
    std::weak_ptr<platform::ImageView> centerImageView_;
    std::weak_ptr<platform::Label> titleLabel_;
    std::weak_ptr<platform::Label> subtitleLabel_;
    std::weak_ptr<KestoRectangleBorderButton> centerButton_;
    std::int32_t userTag_ = 0;
    std::shared_ptr<platform::Object> userData_;
};

// The full-page tip of failed loads and empty lists; its button counts as a tap on the page.
class KestoScreenTipView : public KestoScreenTipBaseView {
public:
    static std::shared_ptr<KestoScreenTipView> initWithTitle(const std::optional<std::string>& title,
        std::weak_ptr<KestoScreenTipViewDelegate> delegate, std::int32_t style);
    static std::shared_ptr<KestoScreenTipView> initWithTitle(const std::optional<std::string>& title,
        const std::optional<std::string>& subtitle, std::weak_ptr<KestoScreenTipViewDelegate> delegate,
        std::int32_t style);
    // The bare view: no subviews.
    static std::shared_ptr<KestoScreenTipView> make(const platform::Rect& frame = {});
    explicit KestoScreenTipView(MakeKey key);

    std::shared_ptr<KestoScreenTipViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<KestoScreenTipViewDelegate> delegate) { delegate_ = std::move(delegate); }
    void handleTouch(platform::View& sender) override;

protected:
    void buttonTapped(platform::View& button) override { handleTouch(button); }

private:
    std::weak_ptr<KestoScreenTipViewDelegate> delegate_;
};

// The newer full-page tip: larger title, smaller picture, its button reported apart.
class KestoNewScreenTipView : public KestoScreenTipBaseView {
public:
    static std::shared_ptr<KestoNewScreenTipView> initWithTitle(const std::optional<std::string>& title,
        std::weak_ptr<KestoNewScreenTipViewDelegate> delegate, std::int32_t style);
    static std::shared_ptr<KestoNewScreenTipView> initWithTitle(const std::optional<std::string>& title,
        const std::optional<std::string>& subtitle, std::weak_ptr<KestoNewScreenTipViewDelegate> delegate,
        std::int32_t style);
    static std::shared_ptr<KestoNewScreenTipView> make(const platform::Rect& frame = {});
    explicit KestoNewScreenTipView(MakeKey key);

    std::shared_ptr<KestoNewScreenTipViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<KestoNewScreenTipViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    void handleTouch(platform::View& sender) override;
    void buttonClick(platform::View& sender);

protected:
    void buttonTapped(platform::View& button) override { buttonClick(button); }

private:
    std::weak_ptr<KestoNewScreenTipViewDelegate> delegate_;
};
