#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomModel.h"

#include "framework/Core/QKURLCache.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBackgroundServiceManage.h"
#include "models/KestoVirtualFittingRoom/source/service/KestoVFittingRoomService.h"

KestoVFittingRoomModel::KestoVFittingRoomModel()
    : service_(std::make_shared<KestoVFittingRoomService>())
{
    // The notification comes on the main thread, where the model also goes away, and the
    // registration ends with the model.
    observation_ = platform::NotificationCenter::defaultCenter().addObserver(nullptr,
        KestoBackgroundServiceDownImageFinish, nullptr, [this](const platform::Notification&) { resetImgArray(); });
}

KestoVFittingRoomModel::~KestoVFittingRoomModel()
{
    platform::NotificationCenter::defaultCenter().removeObserver(observation_);
    stopCountdownTimer();
}

void KestoVFittingRoomModel::loadImagesData()
{
    if (imgUrlArray.empty() && finishCallBack) finishCallBack();
    for (const auto& url : imgUrlArray)
        KestoBackgroundServiceManage::sharedInstance().downloadImage(url);
    stopCountdownTimer();
    std::weak_ptr<KestoVFittingRoomModel> weak = weakAs<KestoVFittingRoomModel>();
    countdownTimer_ = platform::RunLoop::main().scheduleTimer(timeOutSeconds, false, [weak] {
        if (auto self = weak.lock()) self->requestTimeOut();
    });
}

void KestoVFittingRoomModel::requestTimeOut()
{
    countdownTimer_ = {};
    if (waiting_ && failCallBack) failCallBack();
}

void KestoVFittingRoomModel::resetImgArray()
{
    if (!waiting_) return;
    auto cache = QKURLCache::sharedCache();
    int cached = 0;
    for (const auto& url : imgUrlArray)
        if (url && cache->imageForURL(*url)) ++cached;
    if (cached < 3) return;
    waiting_ = false;
    if (finishCallBack) finishCallBack();
}

void KestoVFittingRoomModel::stopCountdownTimer()
{
    if (countdownTimer_) platform::RunLoop::main().cancel(countdownTimer_);
    countdownTimer_ = {};
}

const std::vector<std::string>& KestoVFittingRoomModel::titleArray()
{
    static const std::vector<std::string> titles {"选择方式", "选择方式", "拍摄", "调整图片", "明星“秀”"};
    return titles;
}

void KestoVFittingRoomModel::getShareURLWith(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    service_->getShareURLWith(params, std::move(completion), std::move(failure));
}
