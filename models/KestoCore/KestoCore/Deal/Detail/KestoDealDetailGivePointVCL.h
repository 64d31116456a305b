#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/QKUI/ImageView/QKImageView.h"
#include "framework/QKUI/Label/QKHtmlLabel.h"
#include "framework/QKUI/Table/QKModel.h"
#include "models/KestoCore/KestoCore/Common/Components/Button/KestoRectangleBorderButton.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoVCL.h"
#include "platform/ui/Label.h"

class KestoDealVo;

class KestoDealDetailGivePointModel : public QKModel {
public:
    std::shared_ptr<KestoDealVo> dealVo;
};

// The "z0" points of the deal as text; "0" without them.
std::string KestoDealPointsText(const KestoDealVo* deal);

// The popup that offers a logged-out user the points a points-back deal gives: log in
// ("get points", which closes it at once and runs givePointBlock) or cancel.
// "KestoDealDetail@KestoDealDetailGivePointVCL". Main thread.
class KestoDealDetailGivePointVCL : public KestoVCL {
public:
    using KestoVCL::KestoVCL;
    static std::shared_ptr<KestoDealDetailGivePointVCL> make();

    void setParameters(const platform::Value& params) override;
    void loadView() override;
    void viewDidLoad() override;
    void getPointAction();
    void cancelAction();

    const std::function<void()>& givePointBlock() const { return givePointBlock_; }
    void setGivePointBlock(std::function<void()> block) { givePointBlock_ = std::move(block); }
    std::shared_ptr<KestoDealDetailGivePointModel> pointModel() const;

    const std::shared_ptr<platform::View>& topBackgroundView() const { return topBackgroundView_; }
    const std::shared_ptr<QKHtmlLabel>& pointShowHtml() const { return pointShowHtml_; }
    const std::shared_ptr<platform::Button>& getPointButon() const { return getPointButon_; }
    const std::shared_ptr<KestoRectangleBorderButton>& cancelButton() const { return cancelButton_; }
    // The popup's text of the points: large number, then "积分".
    static std::string pointsMarkup(const std::string& points);

private:
    std::function<void()> givePointBlock_;
    std::shared_ptr<platform::View> panel_, topBackgroundView_;
    std::shared_ptr<platform::Label> topTipLabel_, bottomTipLabel_;
    std::shared_ptr<QKHtmlLabel> pointShowHtml_;
    std::shared_ptr<QKImageView> centerImageView_;
    std::shared_ptr<platform::Button> getPointButon_;
    std::shared_ptr<KestoRectangleBorderButton> cancelButton_;
};
