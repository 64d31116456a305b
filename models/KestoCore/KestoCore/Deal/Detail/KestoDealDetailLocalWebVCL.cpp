/*
 * Extends the base web screen with two native parts: a points strip above the bottom bar and a
 * marketplace button on the navigator bar. loadView() builds both; viewDidLoad() then decides
 * whether the strip stays and gives the button its place. The view tree holds the strip and this
 * class only points to it weakly, so taking it out of its superview also empties tipView(). The
 * marketplace button opens the same deal again with one more parameter, and may then take this
 * screen out of the navigation stack.
 */
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailLocalWebVCL.h"

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailGivePointVCL.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailVCL.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailWebModel.h"
#include "platform/foundation/Format.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

namespace {

constexpr double tipHeight = 40;
constexpr double marketButtonWidth = 90;

} // namespace

std::shared_ptr<KestoDealDetailLocalWebVCL> KestoDealDetailLocalWebVCL::make()
{
    return makeShared<KestoDealDetailLocalWebVCL>();
}

// The text always carries a number, because KestoDealPointsText() gives "0" for a deal without
// points: "z0" of 10 reads 返+10积分, no scores reads 返+0积分.
std::string KestoDealDetailLocalWebVCL::tipText(const KestoDealVo* deal)
{
    return stringWithFormat("亲！购买此商品返+%@积分哦~", KestoDealPointsText(deal));
}

void KestoDealDetailLocalWebVCL::setParameters(const Value& params)
{
    KestoDealDetailWebVCL::setParameters(params);
    // The flag is cleared before reloadUrl(), so that whatever this call reads from the model
    // already sees a page that is not the marketplace one.
    if (auto model = detailModel()) model->isTaoBaoWap = false;
    reloadUrl();
}

void KestoDealDetailLocalWebVCL::loadView()
{
    KestoDealDetailWebVCL::loadView();
    const Size size = view()->bounds().size;
    // The buttons are members and keep their handlers, so a strong capture would make a cycle that
    // keeps the screen alive. The handler locks the pointer for the length of the action and does
    // nothing once the screen is gone.
    auto weak = weakAs<KestoDealDetailLocalWebVCL>();
    auto tap = [weak](void (KestoDealDetailLocalWebVCL::*action)()) {
        return [weak, action](Control&) {
            if (auto self = weak.lock()) (self.get()->*action)();
        };
    };
    // The bottom 44 points are left to the bar. In a view 480 high the strip starts at 480 - 44 -
    // 40 = 396, and the flexible top margin keeps it at that distance from the bottom when the
    // height changes.
    auto tip = View::make(Rect::make(0, size.height - 44 - tipHeight, size.width, tipHeight));
    tip->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
    tipBackgroundView_ = ImageView::make(tip->bounds());
    tipBackgroundView_->setAutoresizingMask(AutoresizingFlexibleWidth);
    tip->addSubview(tipBackgroundView_);
    givePointLeftIcon_ = ImageView::make(Rect::make(8, 5, 30, 30));
    tip->addSubview(givePointLeftIcon_);
    // The row is laid out from both edges. At a width of 320 the label covers 44 to 194, the login
    // button 198 to 282 and the close button 284 to 320; a change to one offset needs the others
    // checked.
    tipLabel_ = Label::make(Rect::make(44, 0, size.width - 44 - 126, tipHeight));
    tipLabel_->setFont(Font::systemFont(13));
    tip->addSubview(tipLabel_);
    getPointButton_ = KestoUnderlinedButton::make(Rect::make(size.width - 122, 0, 84, tipHeight));
    getPointButton_->titleLabel()->setFont(Font::systemFont(13));
    getPointButton_->setTitle(std::string("登录领积分"), ControlStateNormal);
    getPointButton_->addTarget(tap(&KestoDealDetailLocalWebVCL::getPointAction), ControlEventTouchUpInside);
    tip->addSubview(getPointButton_);
    closePointTipButton_ = Button::make(Rect::make(size.width - 36, 2, 36, 36));
    closePointTipButton_->addTarget(tap(&KestoDealDetailLocalWebVCL::tipCloseAction), ControlEventTouchUpInside);
    tip->addSubview(closePointTipButton_);
    view()->addSubview(tip);
    tipView_ = tip;

    // Not added to a view yet: viewDidLoad() puts it on the navigator bar and replaces this frame.
    gotoTaoBaoButton_ = Button::make(Rect::make(size.width - marketButtonWidth, 0, marketButtonWidth, 44));
    gotoTaoBaoButton_->setTitle(std::string("去淘宝购买"), ControlStateNormal);
    gotoTaoBaoButton_->setTitleColor(Color::white(), ControlStateNormal);
    gotoTaoBaoButton_->titleLabel()->setFont(Font::systemFont(14));
    gotoTaoBaoButton_->setAutoresizingMask(AutoresizingFlexibleLeftMargin);
    gotoTaoBaoButton_->addTarget(tap(&KestoDealDetailLocalWebVCL::gotoTaoBaoAction), ControlEventTouchUpInside);
}

void KestoDealDetailLocalWebVCL::viewDidLoad()
{
    KestoDealDetailWebVCL::viewDidLoad();
    auto model = detailModel();
    // Without a deal there are no points to name, so the strip goes just as it does for a
    // logged-in user.
    if (KestoDataModelSingleton::sharedInstance().isLoggedIn() || !model || !model->deal) {
        removeTip();
    } else {
        auto cache = QKURLCache::sharedCache();
        if (auto border = cache->imageForURL("bundle://tip_border_bg@2x.png"))
            tipBackgroundView_->setImage(border->resizableImageWithCapInsets({10, 10, 10, 10}));
        closePointTipButton_->setBackgroundColor(Color::clear());
        closePointTipButton_->setImage(cache->imageForURL("bundle://tip_give_point_close_btn@2x.png"), ControlStateNormal);
        if (auto tip = tipView()) tip->setBackgroundColor(Color::clear());
        givePointLeftIcon_->setBackgroundColor(Color::clear());
        givePointLeftIcon_->setImage(cache->imageForURL("bundle://tip_give_point_left_octopus@2x.png"));
        getPointButton_->setTitleColor(Color::fromRGB(0xE63955), ControlStateNormal);
        tipLabel_->setText(tipText(model->deal.get()));
    }
    // The marketplace button sits on the bar, as high as the bar.
    gotoTaoBaoButton_->setBackgroundColor(Color::clear());
    gotoTaoBaoButton_->setBackgroundImage(
        KestoUtil::imageWithColor(Color::fromRGB(0xE63955), Rect::make(0, 0, 1, 1)), ControlStateNormal);
    // The position is worked out again from the bar's own width: on a bar 320 wide the button
    // starts at 230. Without a bar the button is attached nowhere and does not show.
    if (auto bar = qkNavigatorView()) {
        Rect frame = gotoTaoBaoButton_->frame();
        frame.origin.x = bar->bounds().size.width - frame.size.width;
        frame.origin.y = 0;
        frame.size.height = bar->frame().size.height;
        gotoTaoBaoButton_->setFrame(frame);
        bar->addSubview(gotoTaoBaoButton_);
    }
}

void KestoDealDetailLocalWebVCL::removeTip()
{
    // May be called repeatedly: after the first removal tipView() is empty, so a login that
    // follows the close button finds nothing to do.
    if (auto tip = tipView()) tip->removeFromSuperview();
}

void KestoDealDetailLocalWebVCL::loginNotify()
{
    KestoDealDetailWebVCL::loginNotify();
    removeTip();
}

void KestoDealDetailLocalWebVCL::tipCloseAction()
{
    removeTip();
}

void KestoDealDetailLocalWebVCL::getPointAction()
{
    // The strip stays while the login page is open; loginNotify() removes it, so a user who leaves
    // without logging in still has it.
    KestoForwardSingleton::sharedInstance().openLoginPage(Value());
}

void KestoDealDetailLocalWebVCL::gotoTaoBaoAction()
{
    // A copy, so that the extra key does not end up in this screen's own parameters.
    Value params = paramDict().isDictionary() ? paramDict().copy() : Value::dictionary({});
    params.dictionaryPtr()->setObject("_toTaoBao", Value(std::string()));
    KestoForwardSingleton::sharedInstance().forward().openDealDetailPage(params);
    // Inside the container it is the container that sits on the stack, so there is no entry of
    // this screen to take out.
    if (std::dynamic_pointer_cast<KestoDealDetailVCL>(parentViewController())) return;
    auto navigation = navigationController();
    if (!navigation || navigation->viewControllers().size() <= 2) return;
    // Going back from the marketplace page skips this one.
    auto stack = navigation->viewControllers();
    // With a root, a middle page and this one, going back from the marketplace page ends on the
    // middle page. The navigation may drop its reference to this screen here; the one locked by
    // the tap handler lasts until the action returns.
    std::erase_if(stack, [this](const auto& screen) { return screen.get() == this; });
    navigation->setViewControllers(stack, false);
}

std::shared_ptr<ViewController> KestoDealDetailLocalWebVCL::goBack(bool animated)
{
    if (auto container = std::dynamic_pointer_cast<KestoDealDetailVCL>(parentViewController()))
        return container->goBack(animated);
    return KestoDealDetailWebVCL::goBack(animated);
}
