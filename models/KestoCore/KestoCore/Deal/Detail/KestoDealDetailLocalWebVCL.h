#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Common/Components/Button/KestoUnderlinedButton.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailWebVCL.h"
#include "platform/ui/Label.h"

class KestoDealVo;

// The page whose address the deal record carries (detailUrl), shown when the remote
// configuration turns it on: a points tip for logged-out users and a button that opens
// the marketplace page of the same deal. Main thread.
class KestoDealDetailLocalWebVCL : public KestoDealDetailWebVCL {
public:
    using KestoDealDetailWebVCL::KestoDealDetailWebVCL;
    static std::shared_ptr<KestoDealDetailLocalWebVCL> make();

    void setParameters(const platform::Value& params) override;
    void loadView() override;
    void viewDidLoad() override;
    void loginNotify() override;
    // Inside the container the container is left.
    std::shared_ptr<platform::ViewController> goBack(bool animated) override;

    void tipCloseAction();
    void getPointAction();
    void gotoTaoBaoAction();
    // "亲！购买此商品返+%@积分哦~" with the deal's points.
    static std::string tipText(const KestoDealVo* deal);

    // nullptr once removed.
    std::shared_ptr<platform::View> tipView() const { return tipView_.lock(); }
    const std::shared_ptr<platform::Label>& tipLabel() const { return tipLabel_; }
    const std::shared_ptr<platform::Button>& gotoTaoBaoButton() const { return gotoTaoBaoButton_; }
    const std::shared_ptr<platform::Button>& closePointTipButton() const { return closePointTipButton_; }

private:
    void removeTip();

    std::weak_ptr<platform::View> tipView_;
    std::shared_ptr<platform::ImageView> tipBackgroundView_, givePointLeftIcon_;
    std::shared_ptr<platform::Label> tipLabel_;
    std::shared_ptr<KestoUnderlinedButton> getPointButton_;
    std::shared_ptr<platform::Button> closePointTipButton_, gotoTaoBaoButton_;
};
