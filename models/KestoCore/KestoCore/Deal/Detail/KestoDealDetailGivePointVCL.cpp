/*
 * Shows a card with the points a deal earns and two buttons, one to cancel and one to go on to the
 * login. setParameters puts the deal into a model, loadView builds the card, and viewDidLoad
 * styles it and fills in the points from that model. Both buttons dismiss the screen, but only the
 * points button then runs the block its owner has set.
 */
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailGivePointVCL.h"

#include "framework/Core/QKURLCache.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "platform/foundation/Format.h"

using namespace platform;

// Falls back to "0" at each gap: no deal, no scores, or no value under "z0". A value that gives no
// string is shown through its description.
std::string KestoDealPointsText(const KestoDealVo* deal)
{
    if (!deal || !deal->scores) return "0";
    const Value points = deal->scores->objectForKey("z0");
    if (points.isNilOrNull()) return "0";
    if (auto text = points.optionalString()) return *text;
    return points.description();
}

std::shared_ptr<KestoDealDetailGivePointVCL> KestoDealDetailGivePointVCL::make()
{
    return makeShared<KestoDealDetailGivePointVCL>();
}

// Empty when no model is set or the model is of another type; viewDidLoad allows for that.
std::shared_ptr<KestoDealDetailGivePointModel> KestoDealDetailGivePointVCL::pointModel() const
{
    return std::dynamic_pointer_cast<KestoDealDetailGivePointModel>(model());
}

// Each call makes a new model. viewDidLoad reads it once for the label, so the parameters have to
// be set before the view loads.
void KestoDealDetailGivePointVCL::setParameters(const Value& params)
{
    KestoVCL::setParameters(params);
    auto model = std::make_shared<KestoDealDetailGivePointModel>();
    model->dealVo = params["deal"].objectAs<KestoDealVo>();
    setModel(model);
}

// The number is set large and the unit small: "50" gives 50 at size 40 followed by the unit at
// size 15.
std::string KestoDealDetailGivePointVCL::pointsMarkup(const std::string& points)
{
    return stringWithFormat(
        "<font size=40 color='#ffffff'>%@</font><font size=15 color='#ffffff'>积分</font>", points);
}

void KestoDealDetailGivePointVCL::loadView()
{
    KestoVCL::loadView();
    const Size size = view()->bounds().size;
    // The card in the middle of the screen: the red top with the points, the picture,
    // the tip and the two buttons.
    const double width = 280, height = 330;
    // Centred by halving the space left over: in a 320 by 568 view the card starts at x 20, y 119.
    // The flexible margins on all sides keep it centred when the view resizes.
    panel_ = View::make(Rect::make((size.width - width) / 2, (size.height - height) / 2, width, height));
    panel_->setAutoresizingMask(AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin
        | AutoresizingFlexibleTopMargin | AutoresizingFlexibleBottomMargin);
    view()->addSubview(panel_);
    topBackgroundView_ = View::make(Rect::make(0, 0, width, 120));
    panel_->addSubview(topBackgroundView_);
    topTipLabel_ = Label::make(Rect::make(0, 12, width, 20));
    topTipLabel_->setText(std::string("购买此商品可获得"));
    topTipLabel_->setTextColor(Color::white());
    topTipLabel_->setFont(Font::systemFont(14));
    topTipLabel_->setTextAlignment(TextAlignment::Center);
    topBackgroundView_->addSubview(topTipLabel_);
    pointShowHtml_ = QKHtmlLabel::make(Rect::make(0, 40, width, 60));
    topBackgroundView_->addSubview(pointShowHtml_);
    centerImageView_ = QKImageView::make(Rect::make((width - 100) / 2, 130, 100, 80));
    panel_->addSubview(centerImageView_);
    bottomTipLabel_ = Label::make(Rect::make(10, 215, width - 20, 40));
    bottomTipLabel_->setText(std::string("登录后购买，积分才能到账哦~"));
    bottomTipLabel_->setFont(Font::systemFont(13));
    bottomTipLabel_->setTextAlignment(TextAlignment::Center);
    bottomTipLabel_->setNumberOfLines(2);
    panel_->addSubview(bottomTipLabel_);
    // The view tree keeps the buttons and their handlers, so a strong capture would keep this
    // controller alive through its own view.
    auto weak = weakAs<KestoDealDetailGivePointVCL>();
    cancelButton_ = KestoRectangleBorderButton::make(Rect::make(15, 270, 115, 40));
    cancelButton_->setTitle(std::string("取消"), ControlStateNormal);
    cancelButton_->addTarget(
        [weak](Control&) {
            if (auto self = weak.lock()) self->cancelAction();
        },
        ControlEventTouchUpInside);
    panel_->addSubview(cancelButton_);
    // Starts at 280 - 130 = 150 and ends at 265, which mirrors the 15 points left of the cancel
    // button and leaves 20 between the two.
    getPointButon_ = Button::make(Rect::make(width - 130, 270, 115, 40));
    getPointButon_->setTitle(std::string("登录领积分"), ControlStateNormal);
    getPointButon_->setTitleColor(Color::white(), ControlStateNormal);
    getPointButon_->addTarget(
        [weak](Control&) {
            if (auto self = weak.lock()) self->getPointAction();
        },
        ControlEventTouchUpInside);
    panel_->addSubview(getPointButon_);
}

// Works on the subviews that loadView created, so it relies on that having run.
void KestoDealDetailGivePointVCL::viewDidLoad()
{
    KestoVCL::viewDidLoad();
    auto cache = QKURLCache::sharedCache();
    centerImageView_->setDefaultImage(cache->imageForURL("bundle://tip_give_point_bg@2x.png"));
    view()->setBackgroundColor(Color::white());
    panel_->setBackgroundColor(Color::white());
    centerImageView_->setBackgroundColor(Color::white());
    topBackgroundView_->setBackgroundColor(Color::fromRGB(0xE63955));
    bottomTipLabel_->setTextColor(Color::fromRGB(0xA0A0A0));
    cancelButton_->redBorderButtonStyle();
    getPointButon_->setBackgroundImage(cache->imageForURL("bundle://tip_red_bg_btn@2x.png"), ControlStateNormal);
    // A picture that is missing still leaves a red button.
    getPointButon_->setBackgroundColor(Color::fromRGB(0xE63955));
    pointShowHtml_->setHtmlTextAlignment(2);
    auto model = pointModel();
    // A missing model is passed on as a null deal, so the label shows "0" instead of failing.
    pointShowHtml_->setMarkup(pointsMarkup(KestoDealPointsText(model ? model->dealVo.get() : nullptr)));
}

void KestoDealDetailGivePointVCL::getPointAction()
{
    // Copied first, so the completion does not depend on this controller still being alive. The
    // block runs from the dismissal's completion, not before it.
    auto block = givePointBlock_;
    dismissViewController(false, [block] {
        if (block) block();
    });
}

// Leaves without running the points block, so its owner gets no call from here.
void KestoDealDetailGivePointVCL::cancelAction()
{
    dismissViewController(true);
}
