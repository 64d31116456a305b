/*
 * Lays out a bar from a background picture, a tag button and a logo, and keeps it in step with the
 * stored promotion info. The storyboard factory makes the bar and subscribes it to the
 * operation-model notification. That notification, viewDidLoad and loadItems meet in
 * refreshTopBgView, which asks backgroundPicture for an address and hides the logo once it has
 * one. A refresh before the view is loaded does nothing; viewDidLoad catches up.
 */
#include "models/KestoHome/PromotionHome/KestoPromotionHomeTopVCL.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoPromotionHomeOperationVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBackgroundServiceManage.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeButtons.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeOperationModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Storyboard.h"

using namespace platform;

void KestoPromotionHomeTopVCL::registerClass()
{
    // Subscribing needs a shared owner, so it happens here and not in the constructor. The handler
    // holds the bar weakly: a strong capture would keep it alive through its own subscription, and
    // the destructor that ends that subscription would not run.
    Storyboard::registerFactory(storyboardName, storyboardIdentifier, [] {
        auto bar = makeShared<KestoPromotionHomeTopVCL>();
        std::weak_ptr<KestoPromotionHomeTopVCL> weakBar = bar;
        bar->changeObserver_ = NotificationCenter::defaultCenter().addObserver(
            bar, KestoPromotionOperationModelDidChangeNotification, nullptr, [weakBar](const Notification&) {
                if (auto self = weakBar.lock()) self->refreshTopBgView();
            });
        return bar;
    });
}

KestoPromotionHomeTopVCL::KestoPromotionHomeTopVCL(MakeKey key)
    : KestoSearchTopBarVCL(key)
    , promotionButton_(platform::makeShared<KestoPromotionHomeButton>(Rect()))
{
}

KestoPromotionHomeTopVCL::~KestoPromotionHomeTopVCL()
{
    NotificationCenter::defaultCenter().removeObserver(changeObserver_);
}

double KestoPromotionHomeTopVCL::barHeight()
{
    return NeedResetUIStyleLikeIOS7() ? 64 : 44;
}

double KestoPromotionHomeTopVCL::searchBarTop() const
{
    return NeedResetUIStyleLikeIOS7() ? 20 : 0;
}

// The scene: the background picture under everything, the tag button on the left of the
// bar and the logo in its middle.
void KestoPromotionHomeTopVCL::loadView()
{
    KestoSearchTopBarVCL::loadView();
    const double width = view()->bounds().size.width;
    const double top = searchBarTop();
    // The frame comes first because the background takes its size from the bounds.
    view()->setFrame(Rect::make(0, 0, width, barHeight()));
    bgImageView_ = QKImageView::make(view()->bounds());
    bgImageView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    auto tag = Button::make(Rect::make(0, top, 44, 44));
    auto logo = QKImageView::make(Rect::make(0, top + 7, 80, 28));
    view()->addSubview(bgImageView_);
    view()->addSubview(tag);
    view()->addSubview(logo);
    setTagButton(tag);
    // Only a weak handle is kept, since the view tree owns the logo from addSubview on. Users of
    // quillaImageView() must therefore expect null.
    quillaImageView_ = logo;
}

void KestoPromotionHomeTopVCL::viewDidLoad()
{
    KestoSearchTopBarVCL::viewDidLoad();
    // The bar reaches under the status bar itself.
    if (auto strip = view()->viewWithTag(kKestoStatusStripTag)) strip->removeFromSuperview();
    bgImageView_->setFrame(view()->bounds());
    auto weakSelf = weakAs<KestoPromotionHomeTopVCL>();
    tagButton()->addTarget(
        [weakSelf](Control&) {
            if (auto self = weakSelf.lock()) self->handleTag();
        },
        ControlEventTouchUpInside, this);
    refreshTopBgView();
    styleBar();
}

void KestoPromotionHomeTopVCL::viewDidLayoutSubviews()
{
    KestoSearchTopBarVCL::viewDidLayoutSubviews();
    styleBar();
}

void KestoPromotionHomeTopVCL::styleBar()
{
    // The locked pointer lasts until the end of this statement, so the raw one is good for the
    // length of the call.
    KestoSearchTopBarVCL::styleBar(quillaImageView().get());
}

std::optional<std::string> KestoPromotionHomeTopVCL::backgroundPicture(const KestoPromotionHomePictureVo& picture)
{
    std::optional<std::string> chosen;
    bool found = false;
    if (QKIsIPhone6()) {
        chosen = picture.iphone6Image;
        found = true;
    } else if (QKIsIPhone6Plus()) {
        chosen = picture.iphone6plusImage;
        found = true;
    } else if (QKIsIPhone5() || QKIsIphone4OrLess()) {
        chosen = picture.iphone5Image;
        found = true;
    }
    // The system check comes last and overrides the screen class: a 375 by 667 screen on system
    // 6.1 first gets iphone6Image, then iphone4Image.
    if (!NeedResetUIStyleLikeIOS7()) {
        chosen = picture.iphone4Image;
        found = true;
    }
    // A screen of no phone class: nothing chosen, which is not an empty choice.
    if (!found) return std::nullopt;
    return chosen ? chosen : std::optional<std::string>(std::string());
}

void KestoPromotionHomeTopVCL::refreshTopBgView()
{
    // The notification can arrive before loadView has made the image view used below.
    if (!isViewLoaded()) return;
    const auto info = KestoPromotionHomeOperationModel::getOperationVo();
    auto logo = quillaImageView();
    if (!info->showPromotionHomePage) {
        if (logo) logo->setHidden(false);
        return;
    }
    const auto picture
        = info->promotionHomePictureVo ? info->promotionHomePictureVo : std::make_shared<KestoPromotionHomePictureVo>();
    const auto chosen = backgroundPicture(*picture);
    // No choice leaves picture and logo as they are, while an empty address brings the logo back.
    if (!chosen) return;
    if (chosen->empty()) {
        if (logo) logo->setHidden(false);
        return;
    }
    bgImageView_->setUrlPath(*chosen);
    if (logo) logo->setHidden(true);
}
