#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/QKUI/Navigator/QKNavigatorItem.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
class Label;
} // namespace platform

// The title label of every custom bar carries this tag.
inline constexpr int kQKNavigatorTitleLabelTag = 433322;

// The custom bar most screens show in place of the platform's navigation bar. It mirrors
// a QKNavigatorItem and rebuilds a side or the title whenever the item changes.
class QKNavigatorView : public platform::View {
public:
    static std::shared_ptr<QKNavigatorView> make(const platform::Rect& frame = {});
    explicit QKNavigatorView(MakeKey key, const platform::Rect& frame = {});
    ~QKNavigatorView() override;

    const std::shared_ptr<QKNavigatorItem>& navigatorItem() const { return navigatorItem_; }
    void setNavigatorItem(std::shared_ptr<QKNavigatorItem> item);

    double leftPadding() const { return leftPadding_; }
    void setLeftPadding(double padding) { leftPadding_ = padding; }
    double rightPadding() const { return rightPadding_; }
    void setRightPadding(double padding) { rightPadding_ = padding; }

    bool displayShadow() const { return displayShadow_; }
    void setDisplayShadow(bool display);
    // Unset: bold system font of 18.
    const std::optional<platform::Font>& titleFont() const { return titleFont_; }
    void setTitleFont(std::optional<platform::Font> font);
    // For buttons with both a picture and a title; unset: system font of 14.
    const std::optional<platform::Font>& buttonFont() const { return buttonFont_; }
    void setButtonFont(std::optional<platform::Font> font);
    // Unset: white.
    const std::optional<platform::Color>& titleColor() const { return titleColor_; }
    void setTitleColor(std::optional<platform::Color> color) { titleColor_ = color; }

    const std::vector<std::string>& navigatorItemPropertyNames() const { return navigatorItemPropertyNames_; }
    const std::shared_ptr<platform::View>& leftView() const { return leftView_; }
    const std::shared_ptr<platform::View>& rightView() const { return rightView_; }
    const std::shared_ptr<platform::View>& titleView() const { return titleView_; }

    platform::Rect titleRect() const;
    void layoutSubviews() override;

    // The key-value observer's entry: rebuilds what the key path touches.
    void observeValueForKeyPath(const std::string& keyPath);

private:
    void initContent();
    void createLeftButtons();
    void createRightButtons();
    void createLeftButton(const platform::BarButtonItemPtr& item, size_t index);
    void createRightButton(const platform::BarButtonItemPtr& item, size_t index);
    std::shared_ptr<platform::Button> createButton(const platform::BarButtonItemPtr& item, double buttonX);
    void createTitle();
    void addTitleView();
    void addNavigatorItemPropertyObserver();
    void removeNavigatorItemObserver();
    void setBtnFont(platform::View& container);
    std::shared_ptr<platform::Label> titleLabel() const;
    void applyShadow();

    std::shared_ptr<QKNavigatorItem> navigatorItem_;
    double leftPadding_ = 0;
    double rightPadding_ = 0;
    std::vector<std::string> navigatorItemPropertyNames_;
    std::shared_ptr<platform::View> leftView_;
    std::shared_ptr<platform::View> rightView_;
    std::shared_ptr<platform::View> titleView_;
    bool displayShadow_ = false;
    std::optional<platform::Font> titleFont_;
    std::optional<platform::Font> buttonFont_;
    std::optional<platform::Color> titleColor_;
};
