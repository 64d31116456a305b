/*
 * Runs a photo fitting screen in which a person's picture, from the camera or the album, is placed
 * behind an outfit and merged into one image to save or share. Control follows snapshotStatus_: 0
 * is the opening, 1 the choice of source, 2 the live camera, 3 the adjusting of the photo and 4
 * the finished result. reloadView sets the picture layers for the current state and
 * reloadBottomView the controls, so a change of state is followed by one or both. The moves
 * between states are chains of timed animations whose completions start the next step, and
 * inAnimation_ holds off user actions meanwhile. Nothing can be shown until the three deal
 * pictures are in the shared URL cache, which viewDidLoad checks before it starts a download.
 */
#include "models/KestoVirtualFittingRoom/source/controller/KestoVFittingRoomVCL.h"

#include <algorithm>

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoShareSocialBVO.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Share/KestoShareContentManage.h"
#include "models/KestoCore/KestoCore/Share/KestoShareSelectVCL.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"
#include "models/KestoVirtualFittingRoom/source/Utility/ImageUtil.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomDealVo.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomModel.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomTopicContentModel.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomTopicListVo.h"
#include "models/KestoVirtualFittingRoom/source/view/KestoVFittingRoomEmitterView.h"
#include "models/KestoVirtualFittingRoom/source/view/KestoVFittingRoomTipView.h"
#include "platform/device/Camera.h"
#include "platform/device/PhotoLibrary.h"
#include "platform/device/Screen.h"
#include "platform/device/SystemSound.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/graphics/ImageOps.h"
#include "platform/ui/Application.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/RotationGestureRecognizer.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/ViewSnapshot.h"

using namespace platform;

namespace {

// Layout measures in points. The tall and short heights are for the bottom panel and are chosen by
// tallScreen.
constexpr double kStatusHeight = 20;
constexpr double kTallBottomHeight = 160;
constexpr double kShortBottomHeight = 120;
constexpr double kTipHeight = 30;
constexpr double kButtonSize = 60;
constexpr double kButtonTop = 40;
constexpr double kCaptionHeight = 20;
constexpr double kTitleButton = 44;
const Color kPink = Color::fromRGB(0xFA5D81);

// The process-wide layout values.
double gResultScale = 2.1;
// A starting value. initBottomViewLayout replaces it with the gap worked out from the view's
// width, and snapshotStatusAnimation later uses it as the resting x of the shoot button.
double gButtonGap = 50.0;
// How far the shoot button sinks below its resting row in the camera state. reloadTipLabel sets it
// to 0 on short screens, so it must run before snapshotStatusAnimation reads it.
double gCameraStateDrop = 28.0;

// Goes through the shared URL cache with a bundle address, so pictures packed with the app and
// downloaded ones are fetched by the same call.
ImagePtr bundlePicture(const char* name)
{
    return QKURLCache::sharedCache()->imageForURL(std::string("bundle://") + name);
}

// The comparison is strict: a height of exactly 480 counts as short, 568 as tall. Panel height,
// captions, the tip strip and button positions depend on this answer.
bool tallScreen()
{
    return screenBounds().size.height > 480;
}

// The label is made at the origin with a button's width, so centred text lines up under a button
// once the caller gives it that button's x.
std::shared_ptr<Label> caption(const char* text, const Color& colour)
{
    auto label = Label::make(Rect::make(0, 0, kButtonSize, kCaptionHeight));
    label->setText(std::string(text));
    label->setTextColor(colour);
    label->setFont(Font::systemFont(13));
    label->setTextAlignment(TextAlignment::Center);
    label->setBackgroundColor(Color::clear());
    return label;
}

} // namespace

std::shared_ptr<KestoVFittingRoomVCL> KestoVFittingRoomVCL::make()
{
    auto screen = makeShared<KestoVFittingRoomVCL>();
    // The camera's picture and the bottom panel reach the screen's edges.
    screen->setWantsFullScreenLayout(true);
    return screen;
}

// The storyboard builds the screen through this factory, so registration has to happen before the
// storyboard is asked for this identifier.
void KestoVFittingRoomVCL::registerClass()
{
    Storyboard::registerFactory(storyboardName, identifier, [] { return make(); });
}

double KestoVFittingRoomVCL::resultScale()
{
    return gResultScale;
}

double KestoVFittingRoomVCL::buttonGap()
{
    return gButtonGap;
}

double KestoVFittingRoomVCL::cameraStateDrop()
{
    return gCameraStateDrop;
}

// Enlarges a frame 1.8 times while keeping its top edge and its horizontal centre. The left shift
// is w * 0.8 / 3.6, which equals 0.4 of the old width, half of the 0.8 that was added. A frame at
// x 0 and 320 by 480 becomes x -128 and 576 by 864, and its centre stays at 160.
Rect KestoVFittingRoomVCL::zoomedFrame(const Rect& frame)
{
    const double w = frame.size.width * 1.8;
    return Rect::make(frame.origin.x - w * 0.8 / 3.6, frame.origin.y, w, frame.size.height * 1.8);
}

// The counterpart of zoomedFrame: the area that, enlarged 1.8 times in the same way, fills a frame
// of this size at the origin. For 320 by 480 it gives x 71.1, y 0 and about 177.8 by 266.7, again
// centred on 160. The result ignores the origin of the frame the size came from.
Rect KestoVFittingRoomVCL::shrunkFrame(Size size)
{
    return Rect::make(size.width * 0.8 / 3.6, 0, size.width / 1.8, size.height / 1.8);
}

// Makes a new model on each call, so callbacks set on an earlier model are not carried over.
// viewDidLoad relies on this having run, and calls it with an empty dictionary if nobody has.
void KestoVFittingRoomVCL::setParameters(const Value& params)
{
    QKBaseViewCTL::setParameters(params);
    model_ = std::make_shared<KestoVFittingRoomModel>();
    setModel(model_);
    model_->dealVo = params["deal_vo"].objectAs<KestoVFittingRoomDealVo>();
    model_->topicListVo = params["topic_vo"].objectAs<KestoVFittingRoomTopicListVo>();
    // The order matters: initLoadImages reads position 0 as the full picture, 1 as the one without
    // a face and 2 as the face guide. Without a deal the list is not filled here, and the check
    // for three addresses then fails.
    if (model_->dealVo)
        model_->imgUrlArray = {model_->dealVo->topicDealBigImageUrl, model_->dealVo->faceBigImageUrl,
            model_->dealVo->faceSmallImageUrl};
}

Rect KestoVFittingRoomVCL::getLoadingRect()
{
    return view()->frame();
}

void KestoVFittingRoomVCL::viewDidLoad()
{
    // The order of the steps counts. The model has to exist before its callbacks are set, the
    // views have to be built before the title is refreshed, and the callbacks have to be in place
    // before a load can finish.
    QKBaseViewCTL::viewDidLoad();
    if (!model_) setParameters(Value::dictionary({}));
    showPageLoading(*this, true);
    auto weak = weakAs<KestoVFittingRoomVCL>();
    // The model is owned by this screen and keeps the callback, so the callback holds the screen
    // weakly. A strong hold would keep both alive for good.
    model_->finishCallBack = [weak] {
        if (auto self = weak.lock()) self->initLoadImages();
    };
    model_->failCallBack = [weak] {
        auto self = weak.lock();
        if (!self) return;
        dealError(*self, std::make_shared<QKErrorDescription>());
        self->tips_ = EFAlertView::make(std::nullopt, std::string("获取图片失败，请重新进入界面"),
            self->weakAs<EFAlertViewDelegate>(), 0, {"确定"});
        self->tips_->setTag(failureAlertTag);
        self->tips_->show();
        // Raised last, so that the title view and its back button lie above what the error
        // handling has just added to this view.
        self->bringTitleToFront();
    };
    buildViews();
    // Colours and pictures.
    view()->setBackgroundColor(Color::white());
    // Gives picker_ an object before the first camera or album visit.
    picker_ = ImagePickerController::make();
    refreshTitle();
    addBackButtonToNavigator(*this);
    if (auto bar = qkNavigatorView()) {
        // The bar lends only its back button to the dark title view.
        bar->layer()->setContents(nullptr);
        bar->setBackgroundColor(Color::clear());
        // Sixty points wide to match the left margin of the title label, so the back button and
        // the title text do not overlap. The top is the same as the title view's.
        bar->setFrame(Rect::make(0, NeedResetUIStyleLikeIOS7() ? 0 : kStatusHeight, 60, titleHeight));
        view()->addSubview(bar);
    }
    auto cache = QKURLCache::sharedCache();
    const auto& urls = model_->imgUrlArray;
    // Three addresses, each present and not empty. This is tested before the cache is asked,
    // because the lookup dereferences the optional strings.
    const bool complete = urls.size() == 3
        && std::all_of(urls.begin(), urls.end(), [](const auto& url) { return url && !url->empty(); });
    const bool cached = complete
        && std::all_of(urls.begin(), urls.end(), [&](const auto& url) { return cache->imageForURL(*url) != nullptr; });
    // A deal without its three addresses is told so at once and loads nothing.
    if (cached || !complete)
        initLoadImages();
    else
        loadItems();
}

// The end of the load comes back through finishCallBack or failCallBack, set in viewDidLoad. The
// title is raised after the loading cover so that the way back stays within reach.
void KestoVFittingRoomVCL::loadItems()
{
    showPageLoading(*this, true);
    bringTitleToFront();
    model_->loadImagesData();
}

void KestoVFittingRoomVCL::viewWillAppear(bool animated)
{
    QKBaseViewCTL::viewWillAppear(animated);
    if (NeedResetUIStyleLikeIOS7()) Application::sharedApplication().setStatusBarHidden(true);
    // The screen's own dark title view stands for the bar.
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
}

void KestoVFittingRoomVCL::viewWillDisappear(bool animated)
{
    QKBaseViewCTL::viewWillDisappear(animated);
    // Undoes the hiding done in viewWillAppear under the same condition, so the next screen gets
    // its status bar back.
    if (NeedResetUIStyleLikeIOS7()) Application::sharedApplication().setStatusBarHidden(false);
    if (model_) model_->stopCountdownTimer();
}

// Builds the fixed views once: the picture area at the bottom of the stack, then the status strip,
// the title bar and the bottom panel. Pictures are left out because they may not be loaded yet;
// initViewAndData adds them later. The controls for later states are created here and kept hidden
// until reloadBottomView shows them.
void KestoVFittingRoomVCL::buildViews()
{
    const auto size = view()->bounds().size;
    const double W = size.width, H = size.height;
    const double top = NeedResetUIStyleLikeIOS7() ? 0 : kStatusHeight;
    auto area = View::make(Rect::make(0, 0, W, H));
    area->setBackgroundColor(Color::clear());
    // The outfit is enlarged past the screen's sides during adjusting, so the area cuts off what
    // sticks out.
    area->setClipsToBounds(true);
    area->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    view()->addSubview(area);
    bgView_ = area;

    auto status = View::make(Rect::make(0, 0, W, kStatusHeight));
    status->setBackgroundColor(Color::fromRGB(0x1A1A1A));
    view()->addSubview(status);
    topStatusView_ = status;

    auto title = View::make(Rect::make(0, top, W, titleHeight));
    title->setAutoresizingMask(AutoresizingFlexibleWidth);
    title->setBackgroundColor(Color::fromRGB(0x1A1A1A));
    // Sixty points are left free on both sides, which keeps the text centred and clear of the back
    // button on the left and the corner buttons on the right. On a 320 point screen the label is
    // 200 wide.
    auto label = Label::make(Rect::make(60, 0, W - 120, titleHeight));
    label->setTextColor(Color::white());
    label->setTextAlignment(TextAlignment::Center);
    label->setFont(Font::systemFont(18));
    title->addSubview(label);
    titleLabel_ = label;
    view()->addSubview(title);
    titleView_ = title;

    auto weak = weakAs<KestoVFittingRoomVCL>();
    // Ties a button to a member function. The handler looks the screen up through a weak pointer
    // at each tap, so a button that outlives the screen does nothing.
    const auto wire = [&](const std::shared_ptr<Button>& button, void (KestoVFittingRoomVCL::*action)()) {
        button->setBackgroundColor(Color::clear());
        button->addTarget(
            [weak, action](Control&) {
                if (auto self = weak.lock()) ((*self).*action)();
            },
            ControlEventTouchUpInside, this);
    };
    const auto titleButton = [&](const char* picture, void (KestoVFittingRoomVCL::*action)()) {
        // Right aligned with a margin of 4: at a width of 320 the button starts at 272 and ends at
        // 316.
        auto button = Button::make(Rect::make(W - kTitleButton - 4, 0, kTitleButton, kTitleButton));
        if (picture) button->setImage(bundlePicture(picture), ControlStateNormal);
        wire(button, action);
        title->addSubview(button);
        return button;
    };
    closeBtn_ = titleButton("vfroom_close_btn@2x.png", &KestoVFittingRoomVCL::closeCurrentVCL);
    changeSnapshotBtn_ = titleButton("vfroom_photo_btn@2x.png", &KestoVFittingRoomVCL::changeCameraStyle);
    auto help = titleButton(nullptr, &KestoVFittingRoomVCL::showMaskViewAction);
    help->setTitle(std::string("?"), ControlStateNormal);
    help->setTitleColor(Color::white(), ControlStateNormal);
    help->titleLabel()->setFont(Font::boldSystemFont(20));
    helpBtn_ = help;
    // All three share the corner: until a state shows its own, only the close button.
    changeSnapshotBtn_.lock()->setHidden(true);
    help->setHidden(true);

    const double bottomHeight = tallScreen() ? kTallBottomHeight : kShortBottomHeight;
    auto bottom = View::make(Rect::make(0, H - bottomHeight, W, bottomHeight));
    bottom->setAutoresizingMask(AutoresizingFlexibleTopMargin);
    bottom->setBackgroundColor(Color::clear());
    auto bottomBg = View::make(bottom->bounds());
    bottomBg->setBackgroundColor(kPink);
    bottom->addSubview(bottomBg);
    bottomBgView_ = bottomBg;
    auto strip = View::make(Rect::make(0, 0, W, kTipHeight));
    strip->setBackgroundColor(kPink);
    bottom->addSubview(strip);
    bottomTopView_ = strip;
    auto tip = Label::make(Rect::make(0, 0, W, kTipHeight));
    tip->setTextColor(Color::white());
    tip->setFont(Font::systemFont(13));
    tip->setTextAlignment(TextAlignment::Center);
    tip->setBackgroundColor(Color::clear());
    bottom->addSubview(tip);
    tipLabel_ = tip;

    const auto panelButton = [&](const char* picture, void (KestoVFittingRoomVCL::*action)()) {
        // The x of 0 is provisional. initBottomViewLayout spreads the shoot and album buttons and
        // initShareButtonViewLayout the share and save buttons; the done button is centred just
        // below.
        auto button = Button::make(Rect::make(0, kButtonTop, kButtonSize, kButtonSize));
        button->setImage(bundlePicture(picture), ControlStateNormal);
        wire(button, action);
        bottom->addSubview(button);
        return button;
    };
    const auto panelCaption = [&](const char* text, const Color& colour) {
        auto label = caption(text, colour);
        bottom->addSubview(label);
        return label;
    };
    auto shoot = panelButton("vfroom_shot_btn@2x.png", &KestoVFittingRoomVCL::showCameraView);
    auto album = panelButton("vfroom_select_btn@2x.png", &KestoVFittingRoomVCL::showPhotoSelectVCL);
    auto done = panelButton("vfroom_done_btn@2x.png", &KestoVFittingRoomVCL::dealImageEnd);
    auto share = panelButton("vfroom_share_btn@2x.png", &KestoVFittingRoomVCL::shareActionView);
    auto save = panelButton("vfroom_save_btn@2x.png", &KestoVFittingRoomVCL::saveActionView);
    done->setFrame(Rect::make((W - kButtonSize) / 2, kButtonTop, kButtonSize, kButtonSize));
    snapshotBtn_ = shoot;
    selectedPhotoBtn_ = album;
    doneBtn_ = done;
    shareBtn_ = share;
    saveBtn_ = save;
    auto snapTip = panelCaption("拍照", Color::white());
    auto photoTip = panelCaption("相册", Color::white());
    auto doneTip = panelCaption("完成", Color::white());
    // Four points under its button: 40 + 60 + 4 puts the caption at y 104.
    doneTip->setFrame(Rect::make((W - kButtonSize) / 2, kButtonTop + kButtonSize + 4, kButtonSize, kCaptionHeight));
    // The share caption's pink would not show on the pink panel: the result's two captions
    // stand on white, as their buttons' pictures do.
    auto shareTip = panelCaption("分享", kPink);
    auto saveTip = panelCaption("保存", kPink);
    // The corner radius is half the caption's height, which gives it round ends, and clipping is
    // needed for the white background to follow them.
    for (const auto& label : {shareTip, saveTip}) {
        label->setBackgroundColor(Color::white());
        label->layer()->setCornerRadius(kCaptionHeight / 2);
        label->setClipsToBounds(true);
    }
    snapTipLabel_ = snapTip;
    photoTipLabel_ = photoTip;
    doneTitleLabel_ = doneTip;
    shareLabel_ = shareTip;
    saveLabel_ = saveTip;
    // The explicit element type turns buttons and labels into one list of views. These six belong
    // to states 3 and 4, so they start hidden.
    for (const auto& hidden : std::initializer_list<std::shared_ptr<View>> {done, doneTip, share, shareTip, save, saveTip})
        hidden->setHidden(true);
    for (const auto& b : {share, save}) {
        b->setBackgroundColor(Color::clear());
        b->setFrame(Rect::make(0, kButtonTop, kButtonSize, kButtonSize));
    }
    // The share caption's place relative to its button matters later: initShareButtonViewLayout
    // measures that offset and applies it to both captions.
    shareTip->setFrame(Rect::make(0, kButtonTop + kButtonSize + 4, kButtonSize, kCaptionHeight));
    saveTip->setFrame(Rect::make(0, kButtonTop + kButtonSize + 4, kButtonSize, kCaptionHeight));
    view()->addSubview(bottom);
    bottomView_ = bottom;

    // The separator line, created once, below the tip text; the panel starts hidden.
    lineView_ = ImageView::make(bundlePicture("vfroom_line@2x.png"));
    lineView_->setFrame(Rect::make(0, 0, W, 41));
    lineView_->setHidden(true);
    bottom->insertSubviewBelow(lineView_, tip.get());
    // The panel stays out of sight until the first reloadBottomView, which runs after the pictures
    // have arrived.
    bottom->setHidden(true);
}

// The state number is the index into the list of titles. A state outside the list leaves the old
// text standing.
void KestoVFittingRoomVCL::refreshTitle()
{
    const auto& titles = KestoVFittingRoomModel::titleArray();
    if (auto label = titleLabel(); label && snapshotStatus_ >= 0 && snapshotStatus_ < int(titles.size()))
        label->setText(titles[static_cast<std::size_t>(snapshotStatus_)]);
}

// Called after views have been added or reordered, since a newly added view lies above the title.
// The bar with the back button is raised second and so ends up on top of the title view.
void KestoVFittingRoomVCL::bringTitleToFront()
{
    if (auto title = titleView()) view()->bringSubviewToFront(title.get());
    if (auto bar = qkNavigatorView()) view()->bringSubviewToFront(bar.get());
}

// Sets the flag that the action methods test and blocks touches on the view at the same time. It
// is a plain flag and not a counter: the last call wins, so a chain of animations must set false
// at its end and not in between.
void KestoVFittingRoomVCL::setAnimating(bool animating)
{
    inAnimation_ = animating;
    view()->setUserInteractionEnabled(!animating);
}

// Takes the pictures out of the cache, both after a download and when they were there from the
// start. It checks the result again, because a finished download does not by itself prove that
// three usable images are cached. With one missing it shows a tip and the fitting views are not
// built.
void KestoVFittingRoomVCL::initLoadImages()
{
    auto cache = QKURLCache::sharedCache();
    const auto& urls = model_->imgUrlArray;
    const bool present = urls.size() == 3 && std::all_of(urls.begin(), urls.end(), [](const auto& url) {
        return url && !url->empty();
    });
    if (present) {
        bgAllImg_ = cache->imageForURL(*urls[0]);
        bgFaceLessImg_ = cache->imageForURL(*urls[1]);
        faceImg_ = cache->imageForURL(*urls[2]);
    }
    if (!present || !bgAllImg_ || !bgFaceLessImg_ || !faceImg_) {
        showTextTip(*this, std::string("获取图片失败，请重新进入界面"));
        bringTitleToFront();
        return;
    }
    std::vector<std::string> addresses;
    for (const auto& url : urls)
        addresses.push_back(*url);
    NotificationCenter::defaultCenter().postNotificationName(
        didImageCacheNotification, std::make_shared<KestoVFittingRoomImageAddresses>(std::move(addresses)));
    auto weak = weakAs<KestoVFittingRoomVCL>();
    // The screen may be closed during this delay, in which case the weak pointer yields nothing
    // and the views are not built.
    RunLoop::main().postDelayed(0.3, [weak] {
        if (auto self = weak.lock()) self->initViewMainView();
    });
}

// The order is fixed: initViewAndData creates the picture views and sets state 0, reloadView sizes
// them and schedules the opening zoom, and reloadBottomView does the first button layout, which
// depends on initAnimation_ still being true.
void KestoVFittingRoomVCL::initViewMainView()
{
    showPageLoading(*this, false);
    initViewAndData();
    reloadView();
    reloadBottomView();
}

void KestoVFittingRoomVCL::initViewAndData()
{
    initAnimation_ = true;
    snapshotStatus_ = 0;
    // Wider screens take a smaller scale, so width times scale stays about level: 320 * 2.1 is
    // 672, 375 * 1.8 is 675 and 414 * 1.6 is about 662. makeResultImg uses the value for the final
    // picture.
    if (QKIsIPhone6())
        gResultScale = 1.8;
    else if (QKIsIPhone6Plus())
        gResultScale = 1.6;
    auto area = bgView();
    const Rect whole = view()->frame();
    bgAllImgView_ = ImageView::make(whole);
    bgAllImgView_->setImage(bgAllImg_);
    bgAllImgView_->setBackgroundColor(Color::clear());
    area->addSubview(bgAllImgView_);
    // This view and the face guide are created but not yet placed. reloadView adds this one in
    // state 0, and endDissmissViewAnimation adds the guide after the zoom.
    bgFaceLessImgView_ = ImageView::make(whole);
    bgFaceLessImgView_->setImage(bgFaceLessImg_);
    bgFaceLessImgView_->setBackgroundColor(Color::clear());
    faceImgView_ = ImageView::make(whole);
    faceImgView_->setImage(faceImg_);
    faceImgView_->setBackgroundColor(Color::fromRGB(0xFDFDFD));
    const double W = whole.size.width;
    auto watermark = bundlePicture("vfroom_watermark@2x.png");
    waterImgView_ = ImageView::make(watermark);
    // Full width at the picture's own proportions. A missing picture gives a height of 0, which
    // also avoids a division by zero.
    const double markHeight
        = watermark && watermark->size().width > 0 ? W * watermark->size().height / watermark->size().width : 0;
    waterImgView_->setFrame(Rect::make(0, 0, W, markHeight));
    waterImgView_->setHidden(true);
    view()->addSubview(waterImgView_);
    // A small copy of the full outfit picture in the upper right corner. At a width of 320 it
    // spans x 258 to 310, which leaves a margin of 10.
    auto thumb = ImageView::make(Rect::make(W - 62, titleHeight + 10, 52, 78));
    thumb->setImage(bgAllImg_);
    thumb->setContentMode(ContentMode::ScaleAspectFill);
    thumb->setClipsToBounds(true);
    thumb->setBackgroundColor(Color::clear());
    thumb->layer()->setBorderColor(Color::white());
    thumb->layer()->setBorderWidth(1.5);
    thumb->layer()->setCornerRadius(4);
    area->addSubview(thumb);
    area->bringSubviewToFront(thumb.get());
    thumbnail_ = thumb;
    picker_ = ImagePickerController::make();
    emitterView_ = KestoVFittingRoomEmitterView::make();
    bringTitleToFront();
    initShareButtonViewLayout();
    // A starting value only; scaleBgAllImgViewAnimation replaces it with the real zoomed frame.
    rectAllBig_ = Rect::make(0, 0, 320, 480);
    showPageLoading(*this, false);
}

// Fits an image to the view's width and keeps its proportions: 640 by 960 on a 320 point view
// gives 320 by 480. A missing image or one without width gives height 0, so nothing is divided by
// zero.
Size KestoVFittingRoomVCL::resetSizeOfImage(const ImagePtr& image)
{
    const double W = view()->bounds().size.width;
    if (!image || !(image->size().width > 0)) return {W, 0};
    return {W, W / image->size().width * image->size().height};
}

// Arranges the picture layers for the current state, while reloadBottomView handles the controls.
// State 0 also starts the opening animation, so it is meant to be entered once the picture views
// exist.
void KestoVFittingRoomVCL::reloadView()
{
    auto area = bgView();
    if (!area) return;
    auto thumb = thumbnail();
    switch (snapshotStatus_) {
    case 0: {
        // Remembers the unzoomed frame of the outfit. The later zooms start from it or return to
        // it, so it has to be taken before scaleBgAllImgViewAnimation enlarges the views.
        rectBgDefault_ = Rect {bgAllImgView_->frame().origin, resetSizeOfImage(bgAllImg_)};
        for (const auto& v : {faceImgView_, bgAllImgView_, bgFaceLessImgView_})
            v->setFrame(rectBgDefault_);
        // Added first so that it lies beneath the full picture. When the full one is removed after
        // the zoom, this one is already in place at the same size.
        area->addSubview(bgFaceLessImgView_);
        area->addSubview(bgAllImgView_);
        if (thumb) area->bringSubviewToFront(thumb.get());
        // Blocks touches during the wait before the zoom. The animation then sets the lock itself,
        // and the end of endDissmissViewAnimation gives touches back.
        view()->setUserInteractionEnabled(false);
        auto weak = weakAs<KestoVFittingRoomVCL>();
        RunLoop::main().postDelayed(0.3, [weak] {
            if (auto self = weak.lock()) self->scaleBgAllImgViewAnimation();
        });
        break;
    }
    case 1:
        // Has to come before the shared part below: in state 1 reloadBottomView shows the faceless
        // outfit, and the shared part then hides it again.
        reloadBottomView();
        [[fallthrough]];
    case 2:
    case 3:
        if (thumb) thumb->setHidden(false);
        bgFaceLessImgView_->setHidden(true);
        break;
    case 4:
        if (thumb) thumb->setHidden(true);
        bgFaceLessImgView_->setHidden(false);
        faceImgView_->setHidden(true);
        if (auto bottom = bottomView()) bottom->setHidden(true);
        break;
    default:
        break;
    }
    bringTitleToFront();
    if (auto status = topStatusView_.lock()) {
        if (NeedResetUIStyleLikeIOS7())
            status->setHidden(true);
        else
            view()->bringSubviewToFront(status.get());
    }
}

// Adapts the panel to the screen height. A tall screen gets a pink strip and returns early; a
// short one gets a half transparent grey strip, no line and captions of height 0.
void KestoVFittingRoomVCL::reloadTipLabel()
{
    const bool tall = tallScreen();
    if (auto strip = bottomTopView_.lock()) {
        strip->setBackgroundColor(tall ? kPink : Color::fromRGB(0x808080));
        strip->setAlpha(tall ? 1 : 0.5);
    }
    if (tall) return;
    lineView_->setHidden(true);
    for (const auto& label : {snapTipLabel(), photoTipLabel()}) {
        if (!label) continue;
        Rect frame = label->frame();
        frame.size.height = 0;
        label->setFrame(frame);
    }
    // Moved once, at the first layout.
    if (auto album = selectedPhotoBtn(); album && initAnimation_) {
        Rect frame = album->frame();
        frame.origin.y += 30;
        album->setFrame(frame);
    }
    gCameraStateDrop = 0;
}

// Spreads the two source buttons with three equal gaps. At a width of 320 with buttons of 60 the
// gap is 200 / 3, about 66.7, which puts the shoot button at 66.7 and the album button at 193.3.
void KestoVFittingRoomVCL::initBottomViewLayout()
{
    auto shoot = snapshotBtn();
    auto album = selectedPhotoBtn();
    if (!shoot || !album) return;
    const double W = view()->bounds().size.width;
    gButtonGap = (W - 2 * shoot->frame().size.width) / 3;
    shoot->setFrame(Rect {{gButtonGap, album->frame().origin.y}, shoot->frame().size});
    album->setFrame(Rect {{W - gButtonGap - album->frame().size.width, album->frame().origin.y}, album->frame().size});
    if (auto label = snapTipLabel()) label->setFrame(Rect {{shoot->frame().origin.x, label->frame().origin.y}, label->frame().size});
    if (auto label = photoTipLabel()) label->setFrame(Rect {{album->frame().origin.x, label->frame().origin.y}, label->frame().size});
    // On tall screens the caption's y is worked out from the button as well. On short ones the
    // captions have no height and only follow the x.
    if (auto label = snapTipLabel(); label && tallScreen())
        label->setFrame(Rect::make(shoot->frame().origin.x, shoot->frame().origin.y + kButtonSize + 4, kButtonSize, kCaptionHeight));
    if (auto label = photoTipLabel(); label && tallScreen())
        label->setFrame(Rect::make(album->frame().origin.x, album->frame().origin.y + kButtonSize + 4, kButtonSize, kCaptionHeight));
}

// Slides the shoot button to the middle for the camera state and back to its place beside the
// album button for the others. On a 320 point panel the middle is (320 - 60) / 2 = 130; on tall
// screens it also drops by 28.
void KestoVFittingRoomVCL::snapshotStatusAnimation()
{
    auto shoot = snapshotBtn();
    auto album = selectedPhotoBtn();
    auto bottom = bottomView();
    if (!shoot || !album || !bottom) return;
    Rect target = shoot->frame();
    if (snapshotStatus_ == 2) {
        target.origin.x = (bottom->bounds().size.width - target.size.width) / 2;
        target.origin.y = album->frame().origin.y + gCameraStateDrop;
    } else {
        target.origin.x = gButtonGap;
        target.origin.y = album->frame().origin.y;
    }
    // With nothing to move, no animation runs and the lock is left as it is. This lets
    // reloadBottomView be called inside another animation without releasing that animation's lock.
    if (target == shoot->frame()) return;
    setAnimating(true);
    auto weak = weakAs<KestoVFittingRoomVCL>();
    View::animate(0.2, 0, ViewAnimationOptionCurveLinear, [&] { shoot->setFrame(target); },
        [weak](bool) {
            if (auto self = weak.lock()) self->setAnimating(false);
        });
}

// Places share and save with the same three equal gaps as the source buttons. Both captions are
// moved by the offset the share caption had from its button before the move, so the offset must be
// measured first.
void KestoVFittingRoomVCL::initShareButtonViewLayout()
{
    auto share = shareBtn();
    auto save = saveBtn();
    auto bottom = bottomView();
    if (!share || !save || !bottom) return;
    const double W = view()->bounds().size.width;
    const double gap = (W - 2 * share->frame().size.width) / 3;
    auto shareTip = shareLabel_.lock();
    auto saveTip = saveLabel_.lock();
    const double captionDx = shareTip ? shareTip->frame().origin.x - share->frame().origin.x : 0;
    const double captionDy = shareTip ? shareTip->frame().origin.y - share->frame().origin.y : 0;
    // On a tall panel of 160 this gives (160 - 60) / 2 - 44 = 6. The caption keeps its distance of
    // 64 and lands at y 70.
    const double y = tallScreen() ? (bottom->bounds().size.height - share->frame().size.height) / 2 - 44
                                  : share->frame().origin.y;
    share->setFrame(Rect {{gap, y}, share->frame().size});
    save->setFrame(Rect {{2 * gap + save->frame().size.width, y}, save->frame().size});
    if (shareTip) shareTip->setFrame(Rect {{gap + captionDx, y + captionDy}, shareTip->frame().size});
    if (saveTip) saveTip->setFrame(Rect {{save->frame().origin.x + captionDx, y + captionDy}, saveTip->frame().size});
}

// Shows the controls that belong to the current state and hides the rest. reloadTipLabel runs
// first because the layout and the button animation below use the positions and the drop it sets.
// A new control needs its visibility set in each of the states, or it keeps what the previous
// state left.
void KestoVFittingRoomVCL::reloadBottomView()
{
    auto bottom = bottomView();
    if (!bottom) return;
    reloadTipLabel();
    const bool tall = tallScreen();
    const auto show = [](const std::shared_ptr<View>& v, bool shown) {
        if (v) v->setHidden(!shown);
    };
    auto strip = bottomTopView_.lock();
    auto tip = tipLabel();
    const auto captions = [&](bool shown) {
        show(snapTipLabel(), shown);
        show(photoTipLabel(), shown);
    };
    const auto resultControls = [&](bool shown) {
        show(shareBtn(), shown);
        show(saveBtn(), shown);
        show(shareLabel_.lock(), shown);
        show(saveLabel_.lock(), shown);
    };
    const auto doneControls = [&](bool shown) {
        show(doneBtn(), shown);
        show(doneTitleLabel_.lock(), shown);
    };
    // Help, camera switch and close share one corner, and no two are shown together: help belongs
    // to state 3, the switch to state 2, and close to states 0, 1 and 4.
    show(helpBtn(), snapshotStatus_ == 3);
    switch (snapshotStatus_) {
    case 0:
    case 1:
        show(snapshotBtn(), true);
        show(selectedPhotoBtn(), true);
        show(bgFaceLessImgView_, true);
        if (snapshotStatus_ == 0) show(bgAllImgView_, true);
        else show(faceImgView_, true);
        captions(tall);
        show(changeSnapshotBtn(), false);
        show(lineView_, false);
        show(closeBtn(), true);
        doneControls(false);
        resultControls(false);
        if (!tall) show(strip, false);
        if (tip) tip->setText(std::string());
        // Gives the guide a nearly white backing while no photo lies behind it. The camera state
        // and a picked photo make it clear so that the person shows through.
        if (faceImgView_) faceImgView_->setBackgroundColor(Color::fromRGB(0xFDFDFD));
        view()->setBackgroundColor(Color::white());
        // The first pass places the buttons outright; later passes animate the shoot button back
        // from the middle. The flag is cleared after the layout because reloadTipLabel has relied
        // on it too.
        if (initAnimation_) {
            initBottomViewLayout();
            initAnimation_ = false;
        } else {
            snapshotStatusAnimation();
        }
        if (picker_ && picker_->presentingViewController()) picker_->dismissViewController(false);
        if (auto thumb = thumbnail(); thumb && snapshotStatus_ == 1) {
            if (auto area = bgView()) area->bringSubviewToFront(thumb.get());
        }
        // The subviews are copied into a separate vector, since removing them changes the label's
        // own list during the loop.
        if (tip)
            for (const auto& extra : std::vector<std::shared_ptr<View>>(tip->subviews()))
                extra->removeFromSuperview();
        break;
    case 2:
        show(snapshotBtn(), true);
        show(changeSnapshotBtn(), true);
        show(lineView_, tall);
        show(strip, !tall);
        show(closeBtn(), false);
        captions(false);
        show(selectedPhotoBtn(), false);
        doneControls(false);
        resultControls(false);
        show(bgFaceLessImgView_, false);
        if (tip) tip->setText(std::string("要对准“下巴”和“眼睛”哦!"));
        // The view serves as the overlay of the camera picker in this state, so an opaque
        // background would cover the live picture.
        view()->setBackgroundColor(Color::clear());
        if (faceImgView_) faceImgView_->setBackgroundColor(Color::clear());
        snapshotStatusAnimation();
        break;
    case 3:
        doneControls(true);
        show(lineView_, tall);
        show(strip, !tall);
        show(closeBtn(), false);
        show(selectedPhotoBtn(), false);
        show(snapshotBtn(), false);
        captions(false);
        resultControls(false);
        show(changeSnapshotBtn(), false);
        if (tip) tip->setText(std::string("可以进行移动，缩放，旋转进行调整"));
        break;
    case 4:
        show(closeBtn(), true);
        resultControls(true);
        captions(false);
        show(lineView_, false);
        show(snapshotBtn(), false);
        doneControls(false);
        show(selectedPhotoBtn(), false);
        show(changeSnapshotBtn(), false);
        if (!tall) show(strip, false);
        if (tip) tip->setText(std::string());
        break;
    default:
        break;
    }
    bottom->setHidden(false);
    refreshTitle();
    // While the emitter view is on screen the panel goes beneath it, so the effect plays over the
    // buttons. Otherwise the panel goes on top, and the title follows in both cases.
    if (emitterView_ && emitterView_->superview().get() == view().get())
        view()->insertSubviewBelow(bottom, emitterView_.get());
    else
        view()->bringSubviewToFront(bottom.get());
    bringTitleToFront();
}

// Camera and album.

void KestoVFittingRoomVCL::showCameraView()
{
    if (inAnimation_) return;
    if (snapshotStatus_ == 2) return openCameraView();
    auto weak = weakAs<KestoVFittingRoomVCL>();
    switch (Camera::authorizationStatusForVideo()) {
    case CameraAuthorizationStatus::NotDetermined:
        Camera::requestAccessForVideo([weak](bool granted) {
            if (!granted) return;
            // Returns to the main run loop before views are touched. The screen is looked up again
            // there, as it may have gone while the user was answering.
            RunLoop::main().post([weak] {
                if (auto self = weak.lock()) self->openCameraView();
            });
        });
        break;
    case CameraAuthorizationStatus::Denied:
        showTextTip(*this, std::string("没有获得相机权限"));
        break;
    case CameraAuthorizationStatus::Restricted:
        break;
    case CameraAuthorizationStatus::Authorized:
        openCameraView();
        break;
    }
}

// Takes a picture if the camera is already up, otherwise opens it.
void KestoVFittingRoomVCL::openCameraView()
{
    if (snapshotStatus_ != 0 && snapshotStatus_ != 1) {
        if (picker_) picker_->takePicture();
        // The state moves on before the picture arrives through the delegate. reloadBottomView
        // then hides the shoot button, so a second tap cannot take another picture.
        snapshotStatus_ = 3;
        reloadBottomView();
        return;
    }
    if (!ImagePickerController::isSourceTypeAvailable(ImagePickerController::SourceType::Camera)) {
        showTextTip(*this, std::string("设备不支持摄像头"));
        return;
    }
    picker_ = ImagePickerController::make();
    picker_->setSourceType(ImagePickerController::SourceType::Camera);
    picker_->setDelegate(weakAs<ImagePickerControllerDelegate>());
    picker_->setAllowsEditing(true);
    picker_->setCameraCaptureMode(ImagePickerController::CameraCaptureMode::Photo);
    // The picker's own controls are turned off because this screen's view is laid over the camera
    // and brings its own shutter, switch and back button.
    picker_->setShowsCameraControls(false);
    picker_->setCameraOverlayView(view());
    picker_->setCameraDevice(ImagePickerController::CameraDevice::Front);
    snapshotStatus_ = 2;
    auto weak = weakAs<KestoVFittingRoomVCL>();
    // The controls are refreshed once the picker is up, while reloadView below changes the picture
    // layers at once. Both read state 2, which is therefore set before the presentation.
    presentViewController(picker_, false, [weak] {
        if (auto self = weak.lock()) self->reloadBottomView();
    });
    reloadView();
}

void KestoVFittingRoomVCL::changeCameraStyle()
{
    if (inAnimation_ || !picker_) return;
    picker_->setCameraDevice(picker_->cameraDevice() == ImagePickerController::CameraDevice::Front
            ? ImagePickerController::CameraDevice::Rear
            : ImagePickerController::CameraDevice::Front);
}

void KestoVFittingRoomVCL::showPhotoSelectVCL()
{
    cameraAccess();
}

void KestoVFittingRoomVCL::cameraAccess()
{
    // The album is guarded by the photo library's own permission.
    auto weak = weakAs<KestoVFittingRoomVCL>();
    switch (PhotoLibrary::authorizationStatus()) {
    case PhotoLibraryAuthorizationStatus::NotDetermined:
        PhotoLibrary::requestAuthorization([weak](bool granted) {
            if (!granted) return;
            RunLoop::main().post([weak] {
                if (auto self = weak.lock()) self->showPhotoLibrary();
            });
        });
        break;
    case PhotoLibraryAuthorizationStatus::Denied:
        showTextTip(*this, std::string("没有获得相册权限"));
        break;
    case PhotoLibraryAuthorizationStatus::Restricted:
        break;
    case PhotoLibraryAuthorizationStatus::Authorized:
        showPhotoLibrary();
        break;
    }
}

void KestoVFittingRoomVCL::showPhotoLibrary()
{
    // Repeated here although the button is hidden in other states, because the permission answer
    // comes back later and the state may have changed by then.
    if (inAnimation_ || (snapshotStatus_ != 0 && snapshotStatus_ != 1)) return;
    if (!ImagePickerController::isSourceTypeAvailable(ImagePickerController::SourceType::PhotoLibrary)) {
        showTextTip(*this, std::string("设备不支持相册"));
        return;
    }
    picker_ = ImagePickerController::make();
    picker_->setDelegate(weakAs<ImagePickerControllerDelegate>());
    picker_->setSourceType(ImagePickerController::SourceType::PhotoLibrary);
    presentViewController(picker_, false);
}

// Lays the photo out at full width, 20 points from the top, with its own proportions. The
// transform has to be the identity when this is called, as a view's frame is not meaningful under
// another transform.
void KestoVFittingRoomVCL::resetResuleImgViewFrame(const ImagePtr& image)
{
    const Rect frame = view()->frame();
    const double height = image && image->size().width > 0
        ? frame.size.width * image->size().height / image->size().width
        : 0;
    photoImgView_->setFrame(Rect::make(frame.origin.x, 20, frame.size.width, height));
}

// Takes the new photo into the picture area and moves to adjusting once the picker is gone. The
// original image is preferred over the one passed in directly, which serves as the fallback. An
// image without width is treated like a cancel, since its proportions could not be worked out.
void KestoVFittingRoomVCL::imagePickerControllerDidFinishPickingImage(
    ImagePickerController& picker, const ImagePtr& picked, const Value& info)
{
    ImagePtr image = info[ImagePickerControllerOriginalImage].objectAs<Image>();
    if (!image) image = picked;
    auto area = bgView();
    if (!image || !area || !(image->size().width > 0)) {
        imagePickerControllerDidCancel(picker);
        return;
    }
    // The source is tested first, so the camera device is asked only for pictures that did not
    // come from the album.
    if (picker.sourceType() != ImagePickerController::SourceType::PhotoLibrary
        && picker.cameraDevice() == ImagePickerController::CameraDevice::Front) {
        // The same bitmap, seen transposed: the front camera's sideways frame shows upright
        // and as in a mirror.
        image = image->withScaleAndOrientation(image->scale() * 0.7, ImageOrientation::LeftMirrored);
    }
    if (!photoImgView_) {
        photoImgView_ = ImageView::make(image);
        photoImgView_->setUserInteractionEnabled(false);
    }
    photoImgView_->setImage(image);
    // Clears the moves, zooms and turns of an earlier photo before the frame is set, since the
    // same view is used again.
    photoImgView_->setTransform(AffineTransform::identity());
    resetResuleImgViewFrame(image);
    photoImgView_->setHidden(false);
    faceImgView_->setBackgroundColor(Color::clear());
    area->addSubview(photoImgView_);
    // The stack from bottom to top is photo, face guide, thumbnail. Adding the photo puts it on
    // top, so the other two are raised after it.
    area->bringSubviewToFront(faceImgView_.get());
    if (auto thumb = thumbnail()) area->bringSubviewToFront(thumb.get());
    if (!area->superview()) view()->addSubview(area);
    if (auto bottom = bottomView()) view()->bringSubviewToFront(bottom.get());
    bringTitleToFront();
    refreshTitle();
    auto weak = weakAs<KestoVFittingRoomVCL>();
    picker.dismissViewController(false, [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->snapshotStatus_ = 3;
        // The steps build on the state set just before. reloadView hides the faceless outfit,
        // reloadBottomView shows the done button, and tapMaskView comes last because it gives up
        // while that button is hidden.
        self->addGesture();
        // Only the guide lies over the photo while it is adjusted.
        self->reloadView();
        self->reloadBottomView();
        self->tapMaskView();
    });
}

// Sets state 1 in the completion, so the choice of source appears after the picker has gone. The
// same path takes in unusable images.
void KestoVFittingRoomVCL::imagePickerControllerDidCancel(ImagePickerController& picker)
{
    auto weak = weakAs<KestoVFittingRoomVCL>();
    picker.dismissViewController(false, [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->snapshotStatus_ = 1;
        self->reloadBottomView();
    });
}

// Installs dragging, pinching and turning on the whole view, so the user need not hit the photo
// itself. Old recognizers are removed first; two sets at once would apply each movement twice. The
// handlers act in state 3 only.
void KestoVFittingRoomVCL::addGesture()
{
    removeGestures();
    auto weak = weakAs<KestoVFittingRoomVCL>();
    const auto active = [](GestureRecognizer& g) {
        return g.state() == GestureRecognizerState::Began || g.state() == GestureRecognizerState::Changed;
    };
    view()->addGestureRecognizer(PanGestureRecognizer::make([weak, active](GestureRecognizer& g) {
        auto self = weak.lock();
        if (!self || self->snapshotStatus_ != 3 || !active(g) || !self->photoImgView_) return;
        auto& pan = static_cast<PanGestureRecognizer&>(g);
        const Point moved = pan.translationInView(self->view()->superview().get());
        const Point centre = self->photoImgView_->center();
        self->photoImgView_->setCenter(Point {centre.x + moved.x, centre.y + moved.y});
        // Setting the translation back to zero turns the running total into steps. After moves of
        // 10 and 10 more the photo has moved 20; without the reset the second event would add 20
        // to the first 10.
        pan.setTranslation(Point {0, 0}, self->photoImgView_->superview().get());
    }));
    view()->addGestureRecognizer(PinchGestureRecognizer::make([weak, active](GestureRecognizer& g) {
        auto self = weak.lock();
        if (!self || self->snapshotStatus_ != 3 || !active(g) || !self->photoImgView_) return;
        auto& pinch = static_cast<PinchGestureRecognizer&>(g);
        self->photoImgView_->setTransform(self->photoImgView_->transform().scaled(pinch.scale(), pinch.scale()));
        // Same reason as for the drag. Fingers spread to 1.2 and then 1.5 of the start give
        // factors 1.2 and 1.25, which multiply to 1.5; without the reset they would give 1.8.
        pinch.setScale(1);
    }));
    view()->addGestureRecognizer(RotationGestureRecognizer::make([weak, active](GestureRecognizer& g) {
        auto self = weak.lock();
        if (!self || self->snapshotStatus_ != 3 || !active(g) || !self->photoImgView_) return;
        auto& rotation = static_cast<RotationGestureRecognizer&>(g);
        self->photoImgView_->setTransform(self->photoImgView_->transform().rotated(rotation.rotation()));
        // Restarts the angle for the next event, because rotated adds to the turn already in the
        // transform.
        rotation.setRotation(0);
    }));
}

// Clears the view of its recognizers without sorting out who added them, so one installed
// elsewhere on this view goes too. The list is copied first because it changes during the loop.
void KestoVFittingRoomVCL::removeGestures()
{
    const auto recognizers = view()->gestureRecognizers();
    for (const auto& recognizer : recognizers)
        view()->removeGestureRecognizer(recognizer.get());
}

// Puts the photo back in the middle and drops the user's zoom and turn. goBack calls it when
// leaving state 1 or giving up the adjusting in state 3.
void KestoVFittingRoomVCL::clearResultView()
{
    if (photoImgView_) {
        photoImgView_->setCenter(view()->center());
        photoImgView_->setTransform(view()->transform());
    }
    if (picker_ && picker_->presentingViewController()) picker_->dismissViewController(false);
}

// Composition.

void KestoVFittingRoomVCL::scaleBgAllImgViewAnimation()
{
    if (inAnimation_ || hasScaleAnimation_) return;
    setAnimating(true);
    hasScaleAnimation_ = true;
    const Rect r = zoomedFrame(bgAllImgView_->frame());
    // Kept for makePartResultImg, which puts the faceless outfit back at this frame before the
    // closing zoom.
    rectAllBig_ = r;
    auto area = bgView();
    area->bringSubviewToFront(bgAllImgView_.get());
    faceImgView_->setFrame(Rect {{0, 0}, resetSizeOfImage(faceImg_)});
    auto weak = weakAs<KestoVFittingRoomVCL>();
    View::animate(1.2, 0, ViewAnimationOptionCurveLinear,
        [&] {
            bgAllImgView_->setFrame(r);
            bgFaceLessImgView_->setFrame(r);
        },
        [weak](bool) {
            if (auto self = weak.lock()) self->endDissmissViewAnimation();
        });
}

// Continues the opening with the lock still held. It brings in the face guide, removes the full
// picture and moves to state 1; its completion then releases the lock.
void KestoVFittingRoomVCL::endDissmissViewAnimation()
{
    setAnimating(true);
    auto weak = weakAs<KestoVFittingRoomVCL>();
    View::animate(0.24, 0, ViewAnimationOptionCurveLinear,
        [&] {
            auto area = bgView();
            if (auto bottom = bottomView(); bottom && bottom->superview().get() == area.get())
                area->insertSubviewBelow(faceImgView_, bottom.get());
            else
                area->addSubview(faceImgView_);
            if (auto thumb = thumbnail()) area->bringSubviewToFront(thumb.get());
            bgAllImgView_->setHidden(true);
            bgAllImgView_->removeFromSuperview();
            snapshotStatus_ = 1;
            reloadBottomView();
        },
        [weak](bool) {
            if (auto self = weak.lock()) self->setAnimating(false);
        });
}

// Ends the adjusting and starts the chain that builds the result: makePartResultImg, the zoom
// back, then endDissmissViewAnimationZoom. The gestures go first so that the photo cannot move
// while it is being captured.
void KestoVFittingRoomVCL::dealImageEnd()
{
    if (inAnimation_ || snapshotStatus_ != 3) return;
    removeGestures();
    view()->setBackgroundColor(Color::white());
    snapshotStatus_ = 4;
    bgFaceLessImgView_->setHidden(false);
    makePartResultImg();
    auto& deal = model_->dealVo;
    if (deal && !deal->topicDealId) deal->topicDealId = std::string();
    KestoUGCSingleton::sharedInstance().paramsLog(
        "roomdone", Value::dictionary({{"d", Value(deal ? deal->topicDealId.value_or("") : std::string())}}));
}

// Captures the adjusted scene as one flat picture, which stands in for the live photo during the
// zoom back. The guide, the panel and the title are hidden beforehand because the whole view is
// rendered and they would be in the picture.
void KestoVFittingRoomVCL::makePartResultImg()
{
    auto area = bgView();
    auto bottom = bottomView();
    faceImgView_->setHidden(true);
    if (bottom) bottom->setHidden(true);
    // What the user placed, flat: the photo with the zoomed outfit over it.
    const bool titleHidden = titleView() && titleView()->isHidden();
    if (auto title = titleView()) title->setHidden(true);
    if (auto bar = qkNavigatorView()) bar->setHidden(true);
    auto part = renderViewOpaque(*view(), faceImgView_->bounds().size, 1);
    if (auto title = titleView()) title->setHidden(titleHidden);
    if (auto bar = qkNavigatorView()) bar->setHidden(false);
    if (!resultPartImgView_) resultPartImgView_ = ImageView::make(rectBgDefault_);
    resultPartImgView_->setImage(part);
    // The transform is reset before the frame is set, because this view is kept and used again for
    // later results.
    resultPartImgView_->setTransform(AffineTransform::identity());
    resultPartImgView_->setFrame(rectBgDefault_);
    resultPartImgView_->setHidden(false);
    area->insertSubviewBelow(resultPartImgView_, bgFaceLessImgView_.get());
    bgFaceLessImgView_->setFrame(rectAllBig_);
    if (bottom) bottom->setHidden(false);
    zoomResultViewAnimation();
}

// Shrinks the outfit from its zoomed frame to the default one and the captured picture by the same
// factor of 1.8, so the face stays in its place on the outfit. With a default frame of 320 by 480
// the outfit goes from 576 by 864 to 320 by 480 and the capture to about 177.8 by 266.7 at x 71.1.
void KestoVFittingRoomVCL::zoomResultViewAnimation()
{
    setAnimating(true);
    faceImgView_->setHidden(true);
    if (auto bottom = bottomView()) bottom->setHidden(true);
    if (photoImgView_) photoImgView_->setHidden(true);
    // Kept so that goBackZoomAnimation can return the captured picture to its full size.
    rectBgAllBig_ = resultPartImgView_->frame();
    const Rect shrunk = shrunkFrame(resultPartImgView_->frame().size);
    auto weak = weakAs<KestoVFittingRoomVCL>();
    View::animate(1.2, 0, ViewAnimationOptionCurveLinear,
        [&] {
            bgFaceLessImgView_->setFrame(rectBgDefault_);
            resultPartImgView_->setFrame(shrunk);
        },
        [weak](bool) {
            if (auto self = weak.lock()) self->endDissmissViewAnimationZoom();
        });
}

// The order decides what ends up in the result. The photo is toned and the layers are set before
// makeResultImg renders the view; flash and emitter are added afterwards, or they would be in the
// saved picture. reloadBottomView runs after the emitter is in place so that the panel is put
// beneath it.
void KestoVFittingRoomVCL::endDissmissViewAnimationZoom()
{
    setAnimating(false);
    dealUserPhotoView();
    reloadView();
    makeResultImg();
    showFlashView();
    showEmitterView();
    reloadBottomView();
    playResultSound();
}

// Runs the captured person through the colour matrix and a further processing step, while the
// outfit keeps its own colours. makePartResultImg supplies a fresh capture for each result, so the
// effect does not build up when the user goes back and finishes again.
void KestoVFittingRoomVCL::dealUserPhotoView()
{
    const auto& picture = resultPartImgView_->image();
    if (!picture) return;
    resultPartImgView_->setImage(
        ImageUtil::processImage(ImageUtil::processImage(*picture, ImageUtil::fittingRoomColorMatrix().data())));
}

// Renders the merged picture that save and share use. The watermark is shown just for the
// rendering, and the panel gets back the visibility it had before.
void KestoVFittingRoomVCL::makeResultImg()
{
    auto title = titleView();
    if (title) title->setHidden(true);
    auto bar = qkNavigatorView();
    if (bar) bar->setHidden(true);
    const Size faceless = bgFaceLessImgView_->frame().size;
    Rect mark = waterImgView_->frame();
    // Lines the watermark up with the bottom of the outfit: an outfit 480 high and a mark 40 high
    // give y 440.
    mark.origin.y = faceless.height - mark.size.height;
    waterImgView_->setFrame(mark);
    waterImgView_->setHidden(false);
    view()->bringSubviewToFront(waterImgView_.get());
    // The result leaves the controls out: only the pictures and the watermark.
    auto bottom = bottomView();
    const bool bottomHidden = bottom && bottom->isHidden();
    if (bottom) bottom->setHidden(true);
    resultImg_ = renderViewOpaque(*view(), faceless, gResultScale);
    if (bottom) bottom->setHidden(bottomHidden);
    waterImgView_->setHidden(true);
    if (title) title->setHidden(false);
    if (bar) bar->setHidden(false);
}

// Plays the closing zoom backwards: the outfit grows to 1.8 times its default frame and the
// captured picture returns to the frame saved in rectBgAllBig_.
void KestoVFittingRoomVCL::goBackZoomAnimation()
{
    setAnimating(true);
    const Rect r = zoomedFrame(rectBgDefault_);
    auto weak = weakAs<KestoVFittingRoomVCL>();
    View::animate(1.2, 0, ViewAnimationOptionCurveLinear,
        [&] {
            bgFaceLessImgView_->setFrame(r);
            resultPartImgView_->setFrame(rectBgAllBig_);
        },
        [weak](bool) {
            if (auto self = weak.lock()) self->endDissmissViewAnimationShareSave();
        });
}

// Swaps the flat capture for the live photo again. The photo was merely hidden and still has its
// position, zoom and turn, so the user carries on where he left off. The gestures are installed
// anew because dealImageEnd removed them.
void KestoVFittingRoomVCL::endDissmissViewAnimationShareSave()
{
    setAnimating(false);
    if (auto bottom = bottomView()) bottom->setHidden(false);
    snapshotStatus_ = 3;
    reloadBottomView();
    resultPartImgView_->removeFromSuperview();
    if (photoImgView_) photoImgView_->setHidden(false);
    auto area = bgView();
    area->bringSubviewToFront(bgFaceLessImgView_.get());
    bringTitleToFront();
    addGesture();
    faceImgView_->setHidden(false);
    area->bringSubviewToFront(faceImgView_.get());
    // Comes last because it hides the faceless outfit again for state 3, which leaves the guide
    // over the photo.
    reloadView();
}

// Effects and help.

void KestoVFittingRoomVCL::showEmitterView()
{
    if (!emitterView_) return;
    view()->addSubview(emitterView_);
    view()->bringSubviewToFront(emitterView_.get());
    emitterView_->showEmitterAnimation();
}

// A white sheet over the view that fades out in 0.8 seconds. It takes no touches, so the controls
// beneath it work during the fade, and the completion removes it.
void KestoVFittingRoomVCL::showFlashView()
{
    auto flash = View::make(view()->frame());
    flash->setBackgroundColor(Color::white());
    flash->setUserInteractionEnabled(false);
    view()->addSubview(flash);
    View::animate(0.8, [flash] { flash->setAlpha(0); }, [flash](bool) { flash->removeFromSuperview(); });
}

void KestoVFittingRoomVCL::playResultSound()
{
    SystemSound::play("result", "wav");
}

// Shows the help by itself the first time a photo is adjusted, once for camera pictures and once
// for album pictures, as each has its own key. The key is stored before the help appears, so
// closing the screen early does not bring it back.
void KestoVFittingRoomVCL::tapMaskView()
{
    auto done = doneBtn();
    if (!done || done->isHidden() || snapshotStatus_ != 3) return;
    const bool camera = picker_ && picker_->sourceType() == ImagePickerController::SourceType::Camera;
    const char* key = camera ? helpTipCameraKey : helpTipPhotoKey;
    auto& defaults = UserDefaults::standard();
    const auto seen = defaults.stringForKey(key);
    if (seen && !seen->empty()) return;
    defaults.setObject(Value(std::string("YES")), key);
    defaults.synchronize();
    showHelpTipView();
}

void KestoVFittingRoomVCL::showMaskViewAction()
{
    if (inAnimation_ || snapshotStatus_ != 3) return;
    showHelpTipView();
}

// Shows the help page with a picture that is uncovered from left to right. The page is made on
// first use and reused while it exists; the mask is new each time, so the reveal starts over.
void KestoVFittingRoomVCL::showHelpTipView()
{
    auto page = helpPage();
    if (!page) {
        page = KestoVFittingRoomTipView::make();
        auto weak = weakAs<KestoVFittingRoomVCL>();
        // The page owns this handler, so a strong pointer to the page inside it would keep the
        // page alive through itself.
        std::weak_ptr<KestoVFittingRoomTipView> weakPage = page;
        page->tapToClose = [weak, weakPage] {
            if (auto shown = weakPage.lock()) shown->removeFromSuperview();
            if (auto self = weak.lock()) self->bringTitleToFront();
        };
        helpPage_ = page;
    }
    view()->addSubview(page);
    view()->bringSubviewToFront(page.get());
    page->setFrame(view()->bounds());
    page->layoutIfNeeded();
    // The help picture shows through a gradient from opaque to clear, left to right, over
    // the overlay's width; its locations move on to reveal the picture.
    if (auto help = page->helpImgView()) {
        auto mask = GradientLayer::make();
        mask->setColors({Color::black(), Color::black().withAlpha(0.6), Color::clear()});
        mask->setStartPoint({0, 0});
        mask->setEndPoint({1, 0});
        // Fractions of the page's width. On a 320 point page the picture is opaque up to 16, at
        // 0.6 around 32 and clear from 48 on.
        mask->setLocations({0.05, 0.1, 0.15});
        mask->setFrame(page->bounds());
        help->layer()->setMask(mask);
        gradientLayer_ = mask;
    }
    auto weak = weakAs<KestoVFittingRoomVCL>();
    RunLoop::main().postDelayed(0.1, [weak] {
        if (auto self = weak.lock()) self->performOneAnimation();
    });
}

// Moves the gradient to the right until the picture is uncovered. The user may have closed the
// page during the short delay, which the superview test catches.
void KestoVFittingRoomVCL::performOneAnimation()
{
    auto page = helpPage();
    if (!page || !page->superview()) return;
    view()->bringSubviewToFront(page.get());
    // The title goes to the back so that it does not cover the help. The page's tapToClose handler
    // raises it again.
    if (auto title = titleView()) view()->sendSubviewToBack(title.get());
    auto mask = gradientLayer();
    if (!mask) return;
    // In 3.5 s at the pace of a transaction.
    const std::vector<double> revealed {0.9, 0.95, 1};
    auto reveal = BasicAnimation::make("locations");
    reveal->setDuration(3.5);
    reveal->setTimingFunction(TimingFunction::defaultTiming());
    reveal->setFromValue(mask->presentation().locations);
    reveal->setToValue(revealed);
    // The layer itself gets the end value as well. An animation changes just what is displayed, so
    // without this line the mask would jump back to the narrow strip when it ends.
    mask->setLocations(revealed);
    mask->addAnimation(reveal, "locations");
}

// Back, close and the alert.

std::shared_ptr<ViewController> KestoVFittingRoomVCL::goBack(bool animated)
{
    if (inAnimation_) return nullptr;
    switch (snapshotStatus_) {
    case 0:
        // The view may be missing here, since state 0 also covers the time before the pictures are
        // loaded.
        if (bgFaceLessImgView_) bgFaceLessImgView_->setHidden(true);
        return QKBaseViewCTL::goBack(animated);
    case 1:
        if (bgFaceLessImgView_) bgFaceLessImgView_->setHidden(true);
        clearResultView();
        return QKBaseViewCTL::goBack(animated);
    case 2:
        if (picker_ && picker_->presentingViewController()) picker_->dismissViewController(false);
        snapshotStatus_ = 1;
        // In state 1 reloadView also calls reloadBottomView, so one call restores both pictures
        // and controls.
        reloadView();
        return nullptr;
    case 3:
        removeGestures();
        clearResultView();
        if (photoImgView_) photoImgView_->removeFromSuperview();
        snapshotStatus_ = 1;
        reloadView();
        return nullptr;
    case 4:
        if (auto bottom = bottomView()) bottom->setHidden(true);
        // The state is set before the animation, while the adjusting controls and gestures return
        // in its completion. The lock taken by goBackZoomAnimation covers the time between.
        snapshotStatus_ = 3;
        goBackZoomAnimation();
        return nullptr;
    default:
        return QKBaseViewCTL::goBack(animated);
    }
}

// Leaves the screen at once and skips the steps of goBack. From the result, close ends the visit,
// while the back button returns to adjusting.
void KestoVFittingRoomVCL::closeCurrentVCL()
{
    if (inAnimation_) return;
    QKBaseViewCTL::goBack(true);
}

// The button's index is ignored because the load failure alert has a single button, and it leads
// out of the screen.
void KestoVFittingRoomVCL::EFAlertViewClickedButtonAtIndex(EFAlertView&, int)
{
    goBack(false);
}

// Saving and sharing.

void KestoVFittingRoomVCL::saveActionView()
{
    if (inAnimation_ || snapshotStatus_ != 4 || !resultImg_) return;
    auto weak = weakAs<KestoVFittingRoomVCL>();
    PhotoLibrary::writeImageToSavedPhotosAlbum(resultImg_, [weak](const std::optional<std::string>& error) {
        if (auto self = weak.lock()) showTextTip(*self, std::string(error ? "保存图片失败" : "您已保存成功"));
    });
}

// Uploads the result and opens the share sheet when the reply brings an address. The button's
// interaction flag doubles as the mark of a running request: it is cleared here and tested on
// entry, so each way out must set it again or sharing stays blocked.
void KestoVFittingRoomVCL::shareActionView()
{
    auto share = shareBtn();
    if (inAnimation_ || snapshotStatus_ != 4 || !resultImg_ || !share || !share->isUserInteractionEnabled()) return;
    showLoadingView(*this, std::string("正在合成照片"));
    share->setUserInteractionEnabled(false);
    // If the encoding fails, an empty data object is sent in its place, and the outcome is then
    // decided by the reply.
    const auto bytes = encodeJPEG(*resultImg_, 0.7);
    auto record = std::make_shared<KestoShareVo>();
    record->title = std::string(KestoVFittingRoomTopicContentModel::shareTitle);
    // Without a topic the picture address and message stay unset, and the record goes out with its
    // title and, later, its address.
    if (const auto& topic = model_->topicListVo) {
        record->imageNormal = topic->urlOfWeiXin_Pic;
        record->message = topic->upload_share_info;
    }
    auto weak = weakAs<KestoVFittingRoomVCL>();
    model_->getShareURLWith(
        makeDictionary({{"imageData", Value(bytes.value_or(Data()))}}),
        [weak, record](const Value& reply) {
            auto self = weak.lock();
            if (!self) return;
            const std::string address = reply["share_url"].isString() ? reply["share_url"].stringValue() : "";
            // A stored picture without its address has nothing to share.
            if (reply["uploadstatus"].stringValue() != "YES" || address.empty()) return self->shareFriendFailed();
            record->shareUrl = address;
            self->showShareView(record);
        },
        [weak](const QKErrorDescriptionPtr&) {
            if (auto self = weak.lock()) self->shareFriendFailed();
        });
}

// Opens the share sheet as a child of this screen. With no usable share method, or no sheet from
// the storyboard, it ends quietly after clearing the loading view and freeing the button.
void KestoVFittingRoomVCL::showShareView(const std::shared_ptr<KestoShareVo>& record)
{
    const auto enableShare = [this] {
        hideLoadingView(*this);
        if (auto button = shareBtn()) button->setUserInteractionEnabled(true);
    };
    auto config = KestoShareContentManage::sharedInstance().getShareContent(30);
    config->socialType = 30;
    const auto methods = config->shareMethodArray();
    // An entry made up of blanks does not count, so a list of nothing but blank entries is treated
    // like an empty one.
    if (!methods || std::none_of(methods->begin(), methods->end(), [](const std::string& m) {
            return !trimWhitespaceAndNewlines(m).empty();
        }))
        return enableShare();
    auto storyboard = Storyboard::storyboardWithName(KestoShareSelectVCL::storyboardName);
    auto sheet = storyboard ? std::dynamic_pointer_cast<KestoShareSelectVCL>(
                     storyboard->instantiateViewControllerWithIdentifier(KestoShareSelectVCL::storyboardIdentifier))
                            : nullptr;
    if (!sheet) return enableShare();
    sheet->setParameters(Value::dictionary({{"shareSocialBVO", Value(config)}, {"shareVo", Value(record)}}));
    Rect frame = sheet->view()->frame();
    // Starts just below the visible area; show is called once the sheet is in place as a child.
    frame.origin.y = view()->bounds().size.height;
    sheet->view()->setFrame(frame);
    addChildViewController(sheet);
    view()->addSubview(sheet->view());
    auto weak = weakAs<KestoVFittingRoomVCL>();
    // Hands the sheet the record that already carries the uploaded address. The handler holds the
    // record strongly, so it lasts as long as the sheet may ask for it.
    sheet->setPreSendBlock([weak, record](int, KestoShareSelectVCL&) {
        if (auto self = weak.lock()) hideLoadingView(*self);
        return std::static_pointer_cast<QKShareVo>(record);
    });
    sheet->setFinishBlock([weak](int, KestoShareSelectVCL& shown, bool) {
        // Holds the sheet until the handler ends. Taking it out of its parent could otherwise
        // release the last reference while it is still in use.
        auto keep = shown.shared_from_this();
        shown.dismissView();
        shown.view()->removeFromSuperview();
        shown.removeFromParentViewController();
        if (auto self = weak.lock())
            if (auto button = self->shareBtn()) button->setUserInteractionEnabled(true);
    });
    hideLoadingView(*this);
    sheet->show();
    if (auto button = shareBtn()) button->setUserInteractionEnabled(true);
    for (const auto& sub : sheet->view()->subviews())
        if (sub->tag() == kKestoStatusStripTag) sub->setBackgroundColor(Color::clear());
}

// The common end for a failed request and for a reply without success or address. It undoes what
// shareActionView set up, so the user can try again.
void KestoVFittingRoomVCL::shareFriendFailed()
{
    hideLoadingView(*this);
    showErrorTip(*this, std::string("当前网络不稳定，请稍后再试"));
    if (auto button = shareBtn()) button->setUserInteractionEnabled(true);
}
