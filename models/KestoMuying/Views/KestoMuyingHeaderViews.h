#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/QKUI/Label/QKHtmlLabel.h"
#include "models/KestoCore/KestoCore/Common/Components/HorizontalScrollBar/KestoHorizontalScrollBar.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform

// The title of the channel: the baby's age and child word (or "母婴"), an arrow, and a
// subtitle inviting to set the baby's data; the whole is one button.
class KestoMuyingTitleView : public platform::View {
public:
    static constexpr const char* nibName = "KestoMuyingTitleView";
    static void registerNib();
    using platform::View::View;

    std::shared_ptr<platform::Label> title;
    std::shared_ptr<platform::Label> subTitle;
    std::shared_ptr<platform::ImageView> selectIcon;
    std::shared_ptr<platform::ImageView> hintIcon;
    std::shared_ptr<platform::Button> muyingButton;
    std::function<void()> muyingButtonClick;
    const std::string& titleStr() const { return titleStr_; }
    // Lays the title out centred, the arrow 5 points to its right.
    void setTitleStr(std::string text);
    void setSubTitleHidden(bool hidden);

private:
    std::string titleStr_;
    platform::Rect buttonFrame_;
};

// The one-time bubble under the title.
class KestoMuyingSettingHintView : public platform::View {
public:
    static constexpr const char* nibName = "KestoMuyingSettingHintView";
    static void registerNib();
    using platform::View::View;

    std::shared_ptr<platform::ImageView> bgView;
    std::shared_ptr<platform::Label> tipLabel;
    std::shared_ptr<platform::Button> closeButton;
    std::function<void()> hideHintView;
    void closeTipView();
    // The tip in the bubble, which grows or shrinks about its centre to hold it on one line.
    void setTipText(const std::string& text);
};

// The daily bar counting today's new brands and single deals.
class KestoMuyingUpdateView : public platform::View {
public:
    static constexpr const char* nibName = "KestoMuyingUpdateView";
    static void registerNib();
    using platform::View::View;

    std::int32_t brandCount = 0;
    std::int32_t dealCount = 0;
    std::shared_ptr<QKHtmlLabel> infoLabel;
    // The markup the bar shows for the counts; "" when both are 0.
    static std::string infoText(std::int32_t brands, std::int32_t deals);
    void layoutSubviews() override;
};

// A tab of the channel's bar: bold 16-point red while selected, a strip picture under it.
class KestoMuYingHorizontalScrollBarCell : public KestoHorizontalScrollBarCell {
public:
    KestoMuYingHorizontalScrollBarCell(
        MakeKey key, platform::TableViewCellStyle style, std::string reuseIdentifier);
    void setSelected(bool selected, bool animated) override;
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ImageView> strip_;
};

// The channel's tab bar: each tab as wide as its name in the 14-point font plus 16.
class KestoMuYingHorizontalScrollBar : public KestoHorizontalScrollBar {
public:
    static std::shared_ptr<KestoMuYingHorizontalScrollBar> make(const platform::Rect& frame);
    using KestoHorizontalScrollBar::KestoHorizontalScrollBar;

    using platform::TableView::cellForRowAtIndexPath;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView&, platform::IndexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
};
