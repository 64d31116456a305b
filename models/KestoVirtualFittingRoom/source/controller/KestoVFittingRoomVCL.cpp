#include "models/KestoVirtualFittingRoom/source/controller/KestoVFittingRoomVCL.h"

#include <filesystem>
#include <fstream>

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoShareSocialBVO.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Share/KestoShareContentManage.h"
#include "models/KestoCore/KestoCore/Share/KestoShareSelectVCL.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomDealVo.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomModel.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomTopicContentModel.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomTopicListVo.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/Render.h"
#include "platform/ui/RotationGestureRecognizer.h"
#include "platform/ui/Storyboard.h"

using namespace platform;

namespace {

constexpr double kStatusHeight = 20;
constexpr double kButtonWidth = 90;
constexpr double kButtonHeight = 40;
constexpr double kTipHeight = 30;
const Color kPink = Color::fromRGB(0xFA5D81);

std::shared_ptr<Button> panelButton(const char* title)
{
    auto button = Button::make(Rect::make(0, 0, kButtonWidth, kButtonHeight));
    button->setTitle(std::string(title), ControlStateNormal);
    button->setTitleColor(kPink, ControlStateNormal);
    button->setBackgroundColor(Color::fromRGB(0xFFFFFF));
    button->layer()->setCornerRadius(kButtonHeight / 2);
    return button;
}

} // namespace

std::shared_ptr<KestoVFittingRoomVCL> KestoVFittingRoomVCL::make()
{
    return makeShared<KestoVFittingRoomVCL>();
}

void KestoVFittingRoomVCL::registerClass()
{
    Storyboard::registerFactory(storyboardName, identifier, [] { return make(); });
}

std::string KestoVFittingRoomVCL::albumFolder()
{
    return Sandbox::documentsPath() + "/Album";
}

void KestoVFittingRoomVCL::setParameters(const Value& params)
{
    QKBaseViewCTL::setParameters(params);
    model_ = std::make_shared<KestoVFittingRoomModel>();
    setModel(model_);
    model_->dealVo = params["deal_vo"].objectAs<KestoVFittingRoomDealVo>();
    model_->topicListVo = params["topic_vo"].objectAs<KestoVFittingRoomTopicListVo>();
    if (model_->dealVo)
        model_->imgUrlArray = {model_->dealVo->topicDealBigImageUrl, model_->dealVo->faceBigImageUrl,
            model_->dealVo->faceSmallImageUrl};
}

void KestoVFittingRoomVCL::viewDidLoad()
{
    QKBaseViewCTL::viewDidLoad();
    if (!model_) setParameters(Value::dictionary({}));
    view()->setBackgroundColor(Color::fromRGB(0xFFFFFF));
    buildViews();
    addBackButtonToNavigator(*this);
    if (auto bar = qkNavigatorView()) {
        const auto size = view()->bounds().size;
        bar->setFrame(Rect::make(0, NeedResetUIStyleLikeIOS7() ? kStatusHeight : 0, 60, titleHeight));
        bar->setBackgroundColor(Color::clear());
        (void)size;
        view()->bringSubviewToFront(bar.get());
    }
    const auto& urls = model_->imgUrlArray;
    if (urls.size() != 3 || !urls[0] || !urls[1] || !urls[2])
        showTextTip(*this, std::string("获取图片失败，请重新进入界面"));
    reloadView();
}

void KestoVFittingRoomVCL::buildViews()
{
    const auto size = view()->bounds().size;
    const double top = NeedResetUIStyleLikeIOS7() ? kStatusHeight : 0;
    auto area = View::make(
        Rect::make(0, top + titleHeight, size.width, size.height - top - titleHeight - bottomHeight));
    area->setClipsToBounds(true);
    area->setBackgroundColor(Color::fromRGB(0xFDFDFD));
    area->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    view()->addSubview(area);
    bgView_ = area;
    const Rect whole = area->bounds();
    const auto fill = AutoresizingFlexibleWidth | AutoresizingFlexibleHeight;
    auto faceless = QKImageView::make(whole);
    faceless->setAutoresizingMask(fill);
    faceless->setBackgroundColor(Color::clear());
    faceless->setContentMode(ContentMode::ScaleAspectFit);
    auto guide = QKImageView::make(whole);
    guide->setAutoresizingMask(fill);
    guide->setBackgroundColor(Color::clear());
    guide->setContentMode(ContentMode::ScaleAspectFit);
    guide->setAlpha(0.5);
    guide->setUserInteractionEnabled(false);
    faceless->setUserInteractionEnabled(false);
    area->addSubview(faceless);
    area->addSubview(guide);
    bgFaceLessImgView_ = faceless;
    faceImgView_ = guide;
    if (model_->imgUrlArray.size() == 3) {
        faceless->setUrlPath(model_->imgUrlArray[1]);
        guide->setUrlPath(model_->imgUrlArray[2]);
    }
    resultPartImgView_ = ImageView::make(whole);
    resultPartImgView_->setContentMode(ContentMode::ScaleAspectFit);
    resultPartImgView_->setHidden(true);
    resultPartImgView_->setAutoresizingMask(fill);
    area->addSubview(resultPartImgView_);

    auto title = View::make(Rect::make(0, top, size.width, titleHeight));
    title->setBackgroundColor(Color::fromRGB(0x1A1A1A));
    auto label = Label::make(Rect::make(60, 0, size.width - 120, titleHeight));
    label->setTextColor(Color::fromRGB(0xFFFFFF));
    label->setTextAlignment(TextAlignment::Center);
    label->setFont(Font::systemFont(18));
    title->addSubview(label);
    view()->addSubview(title);
    titleLabel_ = label;

    auto bottom = View::make(Rect::make(0, size.height - bottomHeight, size.width, bottomHeight));
    bottom->setBackgroundColor(kPink);
    bottom->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
    auto tip = Label::make(Rect::make(0, 0, size.width, kTipHeight));
    tip->setTextColor(Color::fromRGB(0xFFFFFF));
    tip->setFont(Font::systemFont(13));
    tip->setTextAlignment(TextAlignment::Center);
    bottom->addSubview(tip);
    tipLabel_ = tip;
    view()->addSubview(bottom);
    // Two buttons with three equal gaps; the done button alone in the middle.
    const double gap = (size.width - 2 * kButtonWidth) / 3;
    const double y = kTipHeight + (bottomHeight - kTipHeight - kButtonHeight) / 2;
    auto weak = weakAs<KestoVFittingRoomVCL>();
    const auto place = [&](const std::shared_ptr<Button>& button, double x,
                           std::function<void(KestoVFittingRoomVCL&)> action) {
        button->setFrame(Rect::make(x, y, kButtonWidth, kButtonHeight));
        button->addTarget(
            [weak, action](Control&) {
                if (auto self = weak.lock()) action(*self);
            },
            ControlEventTouchUpInside, this);
        bottom->addSubview(button);
    };
    auto shoot = panelButton("拍照");
    auto album = panelButton("相册");
    auto done = panelButton("完成");
    auto share = panelButton("分享");
    auto save = panelButton("保存");
    place(shoot, gap, [](KestoVFittingRoomVCL& self) { self.showCameraView(); });
    place(album, size.width - gap - kButtonWidth,
        [](KestoVFittingRoomVCL& self) { self.showPhotoSelectVCL(); });
    place(done, (size.width - kButtonWidth) / 2, [](KestoVFittingRoomVCL& self) { self.dealImageEnd(); });
    place(share, gap, [](KestoVFittingRoomVCL& self) { self.shareActionView(); });
    place(save, 2 * gap + kButtonWidth, [](KestoVFittingRoomVCL& self) { self.saveActionView(); });
    snapshotBtn_ = shoot;
    selectedPhotoBtn_ = album;
    doneBtn_ = done;
    shareBtn_ = share;
    saveBtn_ = save;
}

void KestoVFittingRoomVCL::reloadView()
{
    const int state = snapshotStatus_;
    if (auto label = titleLabel())
        label->setText(KestoVFittingRoomModel::titleArray()[static_cast<std::size_t>(state)]);
    if (auto tip = tipLabel_.lock())
        tip->setText(state == 2 ? std::optional<std::string>("要对准“下巴”和“眼睛”哦!")
                : state == 3 ? std::optional<std::string>("可以进行移动，缩放，旋转进行调整")
                             : std::optional<std::string>(""));
    if (auto b = snapshotBtn()) b->setHidden(state != 1 && state != 2);
    if (auto b = selectedPhotoBtn()) b->setHidden(state != 1);
    if (auto b = doneBtn()) b->setHidden(state != 3);
    if (auto b = shareBtn()) b->setHidden(state != 4);
    if (auto b = saveBtn()) b->setHidden(state != 4);
    if (auto guide = faceImgView_.lock()) guide->setHidden(state == 4);
    if (auto faceless = bgFaceLessImgView_.lock()) faceless->setHidden(state == 4);
    if (photoImgView_) photoImgView_->setHidden(state != 3);
    resultPartImgView_->setHidden(state != 4);
    if (auto bar = qkNavigatorView()) view()->bringSubviewToFront(bar.get());
}

void KestoVFittingRoomVCL::presentPicker(ImagePickerController::SourceType source)
{
    if (!ImagePickerController::isSourceTypeAvailable(source)) {
        showTextTip(*this,
            std::string(
                source == ImagePickerController::SourceType::Camera ? "设备不支持摄像头" : "设备不支持相册"));
        return;
    }
    picker_ = ImagePickerController::make();
    picker_->setSourceType(source);
    picker_->setDelegate(weakAs<ImagePickerControllerDelegate>());
    if (source == ImagePickerController::SourceType::Camera) {
        snapshotStatus_ = 2;
        reloadView();
    }
    presentViewController(picker_, false);
}

void KestoVFittingRoomVCL::showCameraView()
{
    if (snapshotStatus_ != 1) return;
    presentPicker(ImagePickerController::SourceType::Camera);
}

void KestoVFittingRoomVCL::showPhotoSelectVCL()
{
    if (snapshotStatus_ != 1) return;
    presentPicker(ImagePickerController::SourceType::PhotoLibrary);
}

void KestoVFittingRoomVCL::imagePickerControllerDidFinishPickingImage(
    ImagePickerController& picker, const ImagePtr& image, const Value&)
{
    picker.dismissViewController(false);
    if (!image || image->size().width <= 0) {
        snapshotStatus_ = 1;
        reloadView();
        return;
    }
    auto area = bgView();
    if (!area) return;
    const double width = area->bounds().size.width;
    const double height = width * image->size().height / image->size().width;
    if (!photoImgView_) {
        photoImgView_ = ImageView::make(Rect::make(0, 20, width, height));
        photoImgView_->setUserInteractionEnabled(false);
    }
    photoImgView_->setImage(image);
    photoImgView_->setTransform(AffineTransform::identity());
    photoImgView_->setFrame(Rect::make(0, 20, width, height));
    area->insertSubviewAt(photoImgView_, 0);
    snapshotStatus_ = 3;
    addGesture();
    reloadView();
}

void KestoVFittingRoomVCL::imagePickerControllerDidCancel(ImagePickerController& picker)
{
    picker.dismissViewController(false);
    snapshotStatus_ = 1;
    reloadView();
}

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
        Point centre = self->photoImgView_->center();
        self->photoImgView_->setCenter(Point {centre.x + moved.x, centre.y + moved.y});
        pan.setTranslation(Point {0, 0}, self->photoImgView_->superview().get());
    }));
    view()->addGestureRecognizer(PinchGestureRecognizer::make([weak, active](GestureRecognizer& g) {
        auto self = weak.lock();
        if (!self || self->snapshotStatus_ != 3 || !active(g) || !self->photoImgView_) return;
        auto& pinch = static_cast<PinchGestureRecognizer&>(g);
        self->photoImgView_->setTransform(
            self->photoImgView_->transform().scaled(pinch.scale(), pinch.scale()));
        pinch.setScale(1);
    }));
    view()->addGestureRecognizer(RotationGestureRecognizer::make([weak, active](GestureRecognizer& g) {
        auto self = weak.lock();
        if (!self || self->snapshotStatus_ != 3 || !active(g) || !self->photoImgView_) return;
        auto& rotation = static_cast<RotationGestureRecognizer&>(g);
        self->photoImgView_->setTransform(self->photoImgView_->transform().rotated(rotation.rotation()));
        rotation.setRotation(0);
    }));
}

void KestoVFittingRoomVCL::removeGestures()
{
    const auto recognizers = view()->gestureRecognizers();
    for (const auto& recognizer : recognizers)
        view()->removeGestureRecognizer(recognizer.get());
}

void KestoVFittingRoomVCL::dealImageEnd()
{
    if (snapshotStatus_ != 3) return;
    removeGestures();
    auto area = bgView();
    if (!area) return;
    // The photo under the outfit, without the guide.
    if (auto guide = faceImgView_.lock()) guide->setHidden(true);
    resultImg_ = renderView(*area, 2);
    resultPartImgView_->setImage(resultImg_);
    snapshotStatus_ = 4;
    reloadView();
    auto& deal = model_->dealVo;
    if (deal && !deal->topicDealId) deal->topicDealId = std::string();
    KestoUGCSingleton::sharedInstance().paramsLog(
        "roomdone", Value::dictionary({{"d", Value(deal ? deal->topicDealId.value_or("") : std::string())}}));
}

std::shared_ptr<ViewController> KestoVFittingRoomVCL::goBack(bool animated)
{
    switch (snapshotStatus_) {
    case 2:
        if (picker_) picker_->dismissViewController(false);
        snapshotStatus_ = 1;
        reloadView();
        return nullptr;
    case 3:
        removeGestures();
        if (photoImgView_) photoImgView_->removeFromSuperview();
        snapshotStatus_ = 1;
        reloadView();
        return nullptr;
    case 4:
        snapshotStatus_ = 3;
        addGesture();
        reloadView();
        return nullptr;
    default:
        return QKBaseViewCTL::goBack(animated);
    }
}

void KestoVFittingRoomVCL::saveActionView()
{
    if (snapshotStatus_ != 4 || !resultImg_) return;
    const auto bytes = encodeJPEG(*resultImg_, 0.7);
    const std::string folder = albumFolder();
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    bool saved = false;
    if (bytes && !made) {
        int n = 1;
        while (std::filesystem::exists(folder + "/IMG_" + std::to_string(n) + ".jpg"))
            ++n;
        std::ofstream out(folder + "/IMG_" + std::to_string(n) + ".jpg", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        saved = static_cast<bool>(out);
    }
    showTextTip(*this, std::string(saved ? "您已保存成功" : "保存图片失败"));
}

void KestoVFittingRoomVCL::shareActionView()
{
    auto share = shareBtn();
    if (snapshotStatus_ != 4 || !resultImg_ || !share || !share->isUserInteractionEnabled()) return;
    showLoadingView(*this, std::string("正在合成照片"));
    share->setUserInteractionEnabled(false);
    const auto bytes = encodeJPEG(*resultImg_, 0.7);
    auto record = std::make_shared<KestoShareVo>();
    record->title = std::string(KestoVFittingRoomTopicContentModel::shareTitle);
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
            if (reply["uploadstatus"].stringValue() != "YES" || address.empty())
                return self->shareFriendFailed();
            record->shareUrl = address;
            hideLoadingView(*self);
            if (auto button = self->shareBtn()) button->setUserInteractionEnabled(true);
            auto config = KestoShareContentManage::sharedInstance().getShareContent(30);
            config->socialType = 30;
            const auto methods = config->shareMethodArray();
            if (!methods || std::none_of(methods->begin(), methods->end(), [](const std::string& m) {
                    return !trimWhitespaceAndNewlines(m).empty();
                }))
                return;
            auto storyboard = Storyboard::storyboardWithName(KestoShareSelectVCL::storyboardName);
            auto sheet = storyboard ? std::dynamic_pointer_cast<KestoShareSelectVCL>(
                             storyboard->instantiateViewControllerWithIdentifier(
                                 KestoShareSelectVCL::storyboardIdentifier))
                                    : nullptr;
            if (!sheet) return;
            sheet->setParameters(
                Value::dictionary({{"shareSocialBVO", Value(config)}, {"shareVo", Value(record)}}));
            Rect frame = sheet->view()->frame();
            frame.origin.y = self->view()->bounds().size.height;
            sheet->view()->setFrame(frame);
            self->addChildViewController(sheet);
            self->view()->addSubview(sheet->view());
            sheet->setPreSendBlock(
                [record](int, KestoShareSelectVCL&) { return std::static_pointer_cast<QKShareVo>(record); });
            sheet->setFinishBlock([](int, KestoShareSelectVCL& shown, bool) {
                auto keep = shown.shared_from_this();
                shown.dismissView();
                shown.view()->removeFromSuperview();
                shown.removeFromParentViewController();
            });
            sheet->show();
        },
        [weak](const QKErrorDescriptionPtr&) {
            if (auto self = weak.lock()) self->shareFriendFailed();
        });
}

void KestoVFittingRoomVCL::shareFriendFailed()
{
    hideLoadingView(*this);
    showErrorTip(*this, std::string("当前网络不稳定，请稍后再试"));
    if (auto button = shareBtn()) button->setUserInteractionEnabled(true);
}
