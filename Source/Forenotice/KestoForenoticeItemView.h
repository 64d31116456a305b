#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

namespace platform {
class Label;
}
class KestoDealVo;
class KestoDeleteLineLabel;
class QKImageView;

// One coming-soon tile: the picture with its shop mark, title, prices and discount, and
// the reminder panel waiting at the picture's right edge. A tap slides the panel (in and
// back to the clock when setting, out when cancelling) and then hands the tile to the
// screen, which decides. Main thread.
class KestoForenoticeItemView : public platform::View {
public:
    using ClickBlock = std::function<void(KestoForenoticeItemView&)>;
    static constexpr const char* alarmClock = "bundle://forenotice_alarm_clock@2x.png";
    static constexpr double slideIn = 0.5;
    static constexpr double settle = 0.2;

    static std::shared_ptr<KestoForenoticeItemView> make(const platform::Rect& frame = {});
    using View::View;

    // 1, 1.171875 on the 375-point phone, 1.29375 on the 414-point one.
    static double scale();

    std::shared_ptr<KestoDealVo> dealVo;
    std::string startTimeString;
    std::int32_t sortId = 0;
    ClickBlock itemViewClickBlock;
    // The deal starts within 300 s.
    bool onSaleSoon() const { return onSaleSoon_; }
    // The panel stands set: only the clock in view.
    bool isAlarmAppeared() const { return isAlarmAppeared_; }

    const std::shared_ptr<QKImageView>& centerImageView() const { return centerImageView_; }
    const std::shared_ptr<QKImageView>& tiaomaoImageView() const { return tiaomaoImageView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::View>& bottomView() const { return bottomView_; }
    const std::shared_ptr<platform::Label>& priceLabel() const { return priceLabel_; }
    const std::shared_ptr<KestoDeleteLineLabel>& listPriceLabel() const { return listPriceLabel_; }
    const std::shared_ptr<platform::Label>& discountLabel() const { return discountLabel_; }
    const std::shared_ptr<platform::View>& timeBackgroundView() const { return timeBackgroundView_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<platform::View>& remindBackgroundView() const { return remindBackgroundView_; }
    const std::shared_ptr<platform::Label>& remindLabel() const { return remindLabel_; }
    const std::shared_ptr<QKImageView>& remindImageView() const { return remindImageView_; }
    const std::shared_ptr<platform::View>& alarmLabelBGView() const { return alarmLabelBGView_; }

    void prepareForReuse();
    void layoutSubviews() override;
    // Where the panel stands, from the alert switch, the clock and the reminder store.
    void resetRemindTimeLayout();
    void handleTap();
    void animateRemind(double duration);

private:
    void build();

    bool onSaleSoon_ = false;
    bool isAlarmAppeared_ = false;
    std::shared_ptr<platform::View> ownerView_;
    std::shared_ptr<QKImageView> centerImageView_;
    std::shared_ptr<QKImageView> tiaomaoImageView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::View> bottomView_;
    std::shared_ptr<platform::Label> priceLabel_;
    std::shared_ptr<KestoDeleteLineLabel> listPriceLabel_;
    std::shared_ptr<platform::Label> discountLabel_;
    std::shared_ptr<platform::View> timeBackgroundView_;
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<platform::View> remindBackgroundView_;
    std::shared_ptr<platform::Label> remindLabel_;
    std::shared_ptr<QKImageView> remindImageView_;
    std::shared_ptr<platform::View> alarmLabelBGView_;
};
